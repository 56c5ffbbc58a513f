/*
 * Registers one test component along with the fields and operations it exposes.
 */
#include "puzzle_world.h"

COMPONENT(puzzle_test::ItemSlotProbe, FIELDS(slotUses, itemUses), OPERATIONS(UseAllSlots, UseItem));
