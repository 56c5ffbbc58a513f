// Maths values that fields and properties hold as records, field by field.

#include "engine/core/binding.h"
#include "engine/math/bounds.h"

RECORD(engine::Bounds, FIELDS(center, extents));
