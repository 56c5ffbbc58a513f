#pragma once
// Analytics: events a script reports. Here they stay on the machine, as one line each in the local log.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace engine {

enum class AnalyticsResult {
  Ok,
  NotInitialized,
  AnalyticsDisabled,
  TooManyItems,
  SizeLimitReached,
  InvalidData
};

/// An event's values, in the order given.
using AnalyticsData = std::vector<std::pair<std::string, Value>>;

class Analytics {
 public:
  /// Logs "Analytics: NAME {key: value, ...}"; an empty name is InvalidData and logs nothing.
  static AnalyticsResult CustomEvent(std::string_view name, const AnalyticsData& data = {});
};

}  // namespace engine
