/*
 * Registers the lift's fields and two operations by name; its behaviour is in the header.
 */
#include "world/lifts/saved_lift.h"

COMPONENT(world::SavedLift,
          FIELDS(partnerObject, speed, bottomY, liftId, acceleration, idleTime, returnDelay, wheel,
                 lastContactName, stopped, player, partner, startY),
          OPERATIONS(Sink, SavePosition));
