#pragma once
// The save reader's fuzz target: real saves of every kind as the seed corpus, and every read path of the
// store run over each damaged copy of them.

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

/// A seed input and what it holds, for the report.
struct Seed {
  std::string name;
  Bytes bytes;
};

/// Real saves of every kind: values of every type and shape, encrypted entries, legacy headers, engine
/// objects and scene payloads. Needs a running world.
std::vector<Seed> BuildCorpus();

/// The password of the corpus's encrypted entries.
inline constexpr const char* kPassword = "fuzz-password";

/// Reads `input` through every read path. Errors the store raises for damaged data are expected and
/// swallowed; any other exception escapes. `throughFile` also reads it from a file, streamed.
void ReadEverything(const Bytes& input, bool throughFile);

/// Counts of what the read paths met, for the report.
struct Tally {
  long long reads = 0;     ///< read calls made
  long long refusals = 0;  ///< reads that ended in one of the store's errors
};
Tally& tally();

}  // namespace fuzz
