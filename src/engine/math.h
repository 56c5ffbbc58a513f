#pragma once

// The engine's value types: vectors, rotations, colours, rectangles, boxes, matrices, scalar maths, the
// random stream and the text form of floats.

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
