// windlass-fuzz-save [--seconds N] [--seed S]: a mutation fuzzer over the save reader. It damages real
// saves of every kind (flipped and set bytes, inserted and cut runs, truncations, stored lengths and counts
// set to edge values, pieces of other saves spliced in) and reads each result through every read path of
// the store. The store may refuse damaged data with its own errors; anything else fails the run: another
// exception, a crash (under the sanitizers, any memory error), an input that takes longer than its time
// budget, or a single allocation above the guard. A failing input is written to the working folder.
//
// The same seed makes the same inputs, so a short seeded run in CI replays exactly.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "fuzz.h"

// ---- Guards -------------------------------------------------------------------------------------------

namespace {

/// No read of a damaged save may ask for more than this at once: every input is at most kMaxInput bytes.
constexpr std::size_t kMaxAllocation = std::size_t(64) << 20;
constexpr std::size_t kMaxInput = std::size_t(16) << 10;
/// An input that takes longer is a hang: a healthy one takes a few milliseconds, even under the sanitizers.
constexpr auto kTimeBudget = std::chrono::seconds(10);

// The input being read, for the guards to write out when they stop the run. Set before each input.
const fuzz::Bytes* currentInput = nullptr;
// Where reports go. The libraries under the store print their own complaints about damaged pictures to
// standard error, so the run sends that to a file, cut short as it grows and removed after a clean run;
// a sanitizer's report lands there too, and then stays.
int reportFd = 2;
constexpr const char* kStandardErrorFile = "fuzz-stderr.log";
constexpr off_t kStandardErrorLimit = off_t(1) << 20;
std::atomic<std::int64_t> inputStartedAt{0};  // steady-clock nanoseconds; 0 between inputs

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// Writes the current input to `name` in the working folder without allocating, and reports it.
void SaveInput(const char* name, const char* why) {
  if (currentInput) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      if (::write(fd, currentInput->data(), currentInput->size()) < 0) {
      }
      ::close(fd);
    }
  }
  dprintf(reportFd, "windlass-fuzz-save: %s; the input is in %s\n", why, name);
}

[[noreturn]] void HugeAllocation(std::size_t size) {
  char why[96];
  std::snprintf(why, sizeof why, "one allocation asked for %zu bytes", size);
  SaveInput("fuzz-huge-allocation.bin", why);
  std::_Exit(3);
}

void* Allocate(std::size_t size) {
  if (size > kMaxAllocation) HugeAllocation(size);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (size > kMaxAllocation) HugeAllocation(size);
  const std::size_t align = std::size_t(alignment);
  if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
  throw std::bad_alloc();
}

void Watchdog() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::int64_t started = inputStartedAt.load();
    if (started && Now() - started > std::chrono::nanoseconds(kTimeBudget).count()) {
      SaveInput("fuzz-hang.bin", "an input ran past its time budget");
      std::_Exit(4);
    }
  }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

// Under the sanitizers, allocations by the libraries' own malloc meet the same bound, and the input that
// led to a report is kept.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=64:allocator_may_return_null=0:detect_leaks=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// ---- Mutations ----------------------------------------------------------------------------------------

namespace {

using fuzz::Bytes;
using Random = std::mt19937_64;

int Below(Random& random, std::size_t bound) {
  return bound ? int(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random)) : 0;
}

/// Values that stored sizes, markers and kinds meet at their edges.
constexpr std::uint8_t kInterestingBytes[] = {0,   1,   2,   0x7F, 0x80, 0xFF, 121, 123,
                                              124, 126, 127, 81,   82,   86,   90};
constexpr std::int32_t kInterestingInts[] = {
    0,  1,    -1,     2,       3,         4,          7,
    16, 255,  256,    0x7FFF,  0x10000,   0x7FFFFFFF, std::int32_t(0x80000000),
    -4, 4096, 100000, 1 << 24, 0x3FFFFFFF};

void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4 && at + std::size_t(i) < bytes.size(); ++i)
    bytes[at + std::size_t(i)] = std::uint8_t(std::uint32_t(value) >> (8 * i));
}

/// Where entry envelopes put their length fields: after a marker and a short tag.
std::vector<std::size_t> LengthFields(const Bytes& bytes) {
  std::vector<std::size_t> fields;
  for (std::size_t i = 0; i + 2 < bytes.size(); ++i)
    if (bytes[i] == 126 && bytes[i + 1] < 0x80 && i + 2 + bytes[i + 1] + 4 <= bytes.size())
      fields.push_back(i + 2 + bytes[i + 1]);
  return fields;
}

void Mutate(Bytes& bytes, const std::vector<fuzz::Seed>& corpus, Random& random) {
  const int steps = 1 + Below(random, 6);
  for (int step = 0; step < steps; ++step) {
    const std::size_t size = bytes.size();
    switch (Below(random, 10)) {
      case 0:  // flip a bit
        if (size) bytes[std::size_t(Below(random, size))] ^= std::uint8_t(1u << Below(random, 8));
        break;
      case 1:  // an edge value for a byte
        if (size)
          bytes[std::size_t(Below(random, size))] =
              kInterestingBytes[Below(random, std::size(kInterestingBytes))];
        break;
      case 2: {  // an edge value for an int32 anywhere
        if (size >= 4)
          PutInt32(bytes, std::size_t(Below(random, size - 3)),
                   kInterestingInts[Below(random, std::size(kInterestingInts))]);
        break;
      }
      case 3: {  // an entry's stored length: edge values, one off, past the end
        const std::vector<std::size_t> fields = LengthFields(bytes);
        if (fields.empty()) break;
        const std::size_t at = fields[std::size_t(Below(random, fields.size()))];
        const std::int64_t stored =
            std::int32_t(std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24);
        // Wrapped to 32 bits as the field holds them.
        const std::int64_t choices[] = {stored - 1, stored + 1, std::int64_t(size), -stored,
                                        kInterestingInts[Below(random, std::size(kInterestingInts))]};
        PutInt32(bytes, at,
                 std::int32_t(std::uint32_t(std::uint64_t(choices[Below(random, std::size(choices))]))));
        break;
      }
      case 4: {  // insert random bytes
        const std::size_t at = std::size_t(Below(random, size + 1));
        const int count = 1 + Below(random, 8);
        for (int i = 0; i < count; ++i)
          bytes.insert(bytes.begin() + std::ptrdiff_t(at), std::uint8_t(random()));
        break;
      }
      case 5: {  // cut a run
        if (!size) break;
        const std::size_t at = std::size_t(Below(random, size));
        const std::size_t count = std::min(size - at, std::size_t(1 + Below(random, 16)));
        bytes.erase(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + count));
        break;
      }
      case 6:  // truncate
        if (size) bytes.resize(std::size_t(Below(random, size)));
        break;
      case 7: {  // repeat a run
        if (!size) break;
        const std::size_t at = std::size_t(Below(random, size));
        const std::size_t count = std::min(size - at, std::size_t(1 + Below(random, 32)));
        const Bytes run(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + count));
        bytes.insert(bytes.begin() + std::ptrdiff_t(Below(random, size + 1)), run.begin(), run.end());
        break;
      }
      case 8: {  // splice in a piece of another save
        const Bytes& other = corpus[std::size_t(Below(random, corpus.size()))].bytes;
        if (other.empty()) break;
        const std::size_t from = std::size_t(Below(random, other.size()));
        const std::size_t count = std::min(other.size() - from, std::size_t(1 + Below(random, 64)));
        bytes.insert(bytes.begin() + std::ptrdiff_t(Below(random, size + 1)),
                     other.begin() + std::ptrdiff_t(from), other.begin() + std::ptrdiff_t(from + count));
        break;
      }
      case 9:  // a random byte
        if (size) bytes[std::size_t(Below(random, size))] = std::uint8_t(random());
        break;
    }
  }
  if (bytes.size() > kMaxInput) bytes.resize(kMaxInput);
}

/// A stream that drops everything: the store logs freely about damaged data, and the log file keeps it.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

struct Options {
  double seconds = 10;
  std::uint64_t seed = 1;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    if (flag == "--seconds") {
      options.seconds = std::atof(argv[++i]);
    } else if (flag == "--seed") {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      return false;
    }
  }
  return options.seconds > 0;
}

/// A world lives for this many inputs: the engine objects that reads create belong to it until it ends.
constexpr long long kInputsPerWorld = 400;

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: windlass-fuzz-save [--seconds N] [--seed S]\n");
    return 2;
  }
  NullBuffer nothing;
  std::ostream quiet(&nothing);
  engine::Log::SetTerminalStream(&quiet);
  reportFd = ::dup(2);
  if (__sanitizer_set_death_callback)
    __sanitizer_set_death_callback(
        [] { SaveInput("fuzz-crash.bin", "a sanitizer stopped the run (see fuzz-stderr.log)"); });
  if (const int file = ::open(kStandardErrorFile, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644); file >= 0)
    ::dup2(file, 2), ::close(file);
  std::thread(Watchdog).detach();

  Random random(options.seed);
  auto world = std::make_unique<engine::World>(engine::WorldOptions{});
  const std::vector<fuzz::Seed> corpus = fuzz::BuildCorpus();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
  long long inputs = 0;
  Bytes input;
  currentInput = &input;
  while (std::chrono::steady_clock::now() < deadline) {
    if (inputs > 0 && inputs % kInputsPerWorld == 0) {
      world.reset();
      world = std::make_unique<engine::World>(engine::WorldOptions{});
    }
    // Each seed is read once as it is, then only damaged copies.
    if (inputs < static_cast<long long>(corpus.size())) {
      input = corpus[std::size_t(inputs)].bytes;
    } else {
      input = corpus[std::size_t(Below(random, corpus.size()))].bytes;
      Mutate(input, corpus, random);
    }
    inputStartedAt = Now();
    try {
      fuzz::ReadEverything(input, inputs % 50 == 0);
    } catch (const std::exception& error) {
      const std::string why = std::string("a read raised an error that is not the store's: ") + error.what();
      SaveInput("fuzz-failure.bin", why.c_str());
      return 1;
    }
    inputStartedAt = 0;
    ++inputs;
    if (::lseek(2, 0, SEEK_END) > kStandardErrorLimit && ::ftruncate(2, 0) != 0) return 1;
  }
  world.reset();
  engine::Log::SetTerminalStream(nullptr);
  ::unlink(kStandardErrorFile);
  std::printf(
      "windlass-fuzz-save: %lld inputs (%lld reads, %lld refused as damaged) in %.0f s with seed %llu: "
      "no crash, hang or huge allocation\n",
      inputs, fuzz::tally().reads, fuzz::tally().refusals, options.seconds,
      static_cast<unsigned long long>(options.seed));
  return 0;
}
