/*
 * Registers the flag component and exposes its solved field by name.
 */
#include "input/puzzles/puzzle_flag.h"

COMPONENT(input::PuzzleFlag, FIELDS(solved));
