#pragma once

// Counts the program's calls of the global operator new, for tests that prove a path allocates nothing.

namespace test_support {

long long Allocations();

}  // namespace test_support
