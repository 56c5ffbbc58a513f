// windlass-bench: runs every registered group of measurements and prints each ratio with its limit.
// Exit status 1 when a ratio is over its limit or a group does not finish.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "bench.h"

namespace bench {

namespace {
struct Group {
  const char* name;
  void (*run)(Report&);
};
std::vector<Group>& Groups() {
  static std::vector<Group> groups;
  return groups;
}
}  // namespace

Registration::Registration(const char* group, void (*run)(Report&)) { Groups().push_back({group, run}); }

void Report::Ratio(const std::string& what, double measured, double baseline, double limit) {
  const double ratio = baseline > 0 ? measured / baseline : std::numeric_limits<double>::infinity();
  const bool ok = ratio <= limit;
  passed_ = passed_ && ok;
  std::printf("  %-64s %8.2f  (limit %.2f) %s\n", what.c_str(), ratio, limit, ok ? "ok" : "OVER");
}

void Report::AtLeast(const std::string& what, double value, double minimum) {
  const bool ok = value >= minimum;
  passed_ = passed_ && ok;
  std::printf("  %-64s %8.2f  (at least %.2f) %s\n", what.c_str(), value, minimum, ok ? "ok" : "UNDER");
}

void Report::Figure(const std::string& what, double value, const std::string& unit) {
  std::printf("  %-64s %8.3f %s\n", what.c_str(), value, unit.c_str());
}

void Report::Count(const std::string& what, long long value, long long limit) {
  const bool ok = value <= limit;
  passed_ = passed_ && ok;
  std::printf("  %-64s %8lld  (limit %lld) %s\n", what.c_str(), value, limit, ok ? "ok" : "OVER");
}

double SecondsPerCall(int calls, const std::function<void()>& body, int rounds) {
  double best = std::numeric_limits<double>::infinity();
  for (int r = 0; r < rounds; ++r) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) body();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count() / calls);
  }
  return best;
}

}  // namespace bench

int main(int argc, char** argv) {
  std::vector<bench::Group> groups = bench::Groups();
  std::sort(groups.begin(), groups.end(),
            [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
  bool passed = true;
  for (const auto& group : groups) {
    if (argc > 1 && std::strcmp(argv[1], group.name) != 0) continue;
    std::printf("%s\n", group.name);
    std::fflush(stdout);
    // Each group runs in a process of its own, so that the memory, caches and drivers one group leaves
    // behind weigh on no other group's figures.
    const pid_t child = fork();
    if (child == 0) {
      bench::Report report;
      group.run(report);
      std::fflush(stdout);
      std::fflush(stderr);
      _exit(report.passed() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (child < 0 || !WIFEXITED(status)) std::printf("  %s did not finish\n", group.name);
      passed = false;
    }
  }
  return passed ? 0 : 1;
}
