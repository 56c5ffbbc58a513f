// The kit's test partners, registered once for the whole test program.

#include "player/motor/kit_partners.h"

COMPONENT(kit_test::KitTestFigure, FIELDS(takeOffs), OPERATIONS(OnLeaveGround));
