/*
 * Registers the two shared test scripts as components, ClickCounter with its field and operation.
 */
#include "ui_test_scripts.h"

COMPONENT(ui_test::ClickCounter, FIELDS(count), OPERATIONS(Bump));
COMPONENT(ui_test::PointerLog);
