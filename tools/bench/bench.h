#pragma once
// windlass-bench: speed shown as ratios measured within one run, each against its limit.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

class Report {
 public:
  /// A ratio of two timings of this run; it passes when at most `limit`.
  void Ratio(const std::string& what, double measured, double baseline, double limit);
  /// A figure that passes when at least `minimum` (a speed-up).
  void AtLeast(const std::string& what, double value, double minimum);
  /// A figure shown for reading, with no limit.
  void Figure(const std::string& what, double value, const std::string& unit);
  /// A count that must stay at or below `limit` (draw calls, allocations).
  void Count(const std::string& what, long long value, long long limit);
  bool passed() const { return passed_; }

 private:
  bool passed_ = true;
};

/// Seconds per call of `body`, the best of several rounds of `calls` calls each.
double SecondsPerCall(int calls, const std::function<void()>& body, int rounds = 5);

/// Registers a group of measurements when the program starts.
struct Registration {
  Registration(const char* group, void (*run)(Report&));
};

}  // namespace bench
