/*
 * Turns a reported event into one line of the local log, its values in the order given; an empty
 * name is the only input refused.
 */
#include "engine/services/analytics.h"

#include "engine/platform/log.h"

namespace engine {

AnalyticsResult Analytics::CustomEvent(std::string_view name, const AnalyticsData& data) {
  if (name.empty()) return AnalyticsResult::InvalidData;
  std::string line = "Analytics: " + std::string(name) + " {";
  for (std::size_t i = 0; i < data.size(); ++i)
    line += (i ? ", " : "") + data[i].first + ": " + data[i].second.ToString();
  Log::Write(LogType::Log, line + "}");
  return AnalyticsResult::Ok;
}

}  // namespace engine
