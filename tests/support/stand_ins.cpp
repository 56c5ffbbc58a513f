#include "support/stand_ins.h"

COMPONENT(stand_ins::Fader, FIELDS(strength));
COMPONENT(stand_ins::Countdown, FIELDS(started, finished), OPERATIONS(Run));
COMPONENT(stand_ins::FollowUp, FIELDS(activations), OPERATIONS(Activate));
COMPONENT(stand_ins::ItemSlotProbe, FIELDS(slotUses, itemUses), OPERATIONS(UseAllSlots, UseItem));
