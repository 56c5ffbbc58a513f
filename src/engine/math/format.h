#pragma once

#include <string>

namespace engine {

/// A float as keys and labels show it, the same in every locale: the fewest digits that read back as the same
/// float, without an exponent from 1E-05 up to below 1E+15 (`12`, `-3`, `2.75`, `100000`, `0.00001`), and
/// with one outside (`1E-06`, `1.5E+15`). Zero is `0` whatever its sign; `NaN`, `Infinity` and `-Infinity` as
/// such.
std::string FormatFloat(float f);

}  // namespace engine
