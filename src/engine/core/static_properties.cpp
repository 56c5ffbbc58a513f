/*
 * Keeps a table from names to getter and setter functions and fills it with the engine's own
 * entries. Constructing a registration object adds its entry during static initialization, and
 * lookups later return a pointer into the same table.
 */
#include "engine/core/static_properties.h"

#include <map>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// The map is a function-local static, built on first call. Registration objects in other source
// files may be constructed before this file's globals, and a plain global map might not exist yet
// by then.
std::map<std::string, StaticProperty, std::less<>>& Properties() {
  static std::map<std::string, StaticProperty, std::less<>> properties;
  return properties;
}
}  // namespace

StaticPropertyRegistration::StaticPropertyRegistration(std::string name, StaticProperty property) {
  // Registering a name again replaces the earlier entry.
  Properties()[std::move(name)] = std::move(property);
}

// Returns null for an unknown name. Map nodes do not move, so the pointer stays good while further
// properties are registered.
const StaticProperty* FindStaticProperty(std::string_view name) {
  auto it = Properties().find(name);
  return it == Properties().end() ? nullptr : &it->second;
}

namespace {
// The lambdas read the clock when called, not when registered. A write goes through SetTimeScale,
// so a refused scale leaves the old one in place.
const StaticPropertyRegistration timeScale("Time.timeScale",
                                           {[] { return Value(Time::timeScale()); },
                                            [](const Value& v) { Time::SetTimeScale(v.AsFloat()); }});
const StaticPropertyRegistration time("Time.time", {[] { return Value(Time::time()); }, {}});
const StaticPropertyRegistration deltaTime("Time.deltaTime", {[] { return Value(Time::deltaTime()); }, {}});
const StaticPropertyRegistration unscaled("Time.unscaledTime",
                                          {[] { return Value(Time::unscaledTime()); }, {}});
const StaticPropertyRegistration frameCount("Time.frameCount",
                                            {[] { return Value(Time::frameCount()); }, {}});
const StaticPropertyRegistration activeScene("SceneManager.activeScene",
                                             {[] { return Value(SceneManager::GetActiveScene().name()); },
                                              {}});
const StaticPropertyRegistration sceneCount("SceneManager.sceneCount",
                                            {[] { return Value(SceneManager::sceneCount()); }, {}});
const StaticPropertyRegistration screenWidth("Screen.width", {[] { return Value(Screen::width()); }, {}});
const StaticPropertyRegistration screenHeight("Screen.height", {[] { return Value(Screen::height()); }, {}});
const StaticPropertyRegistration frameRate("Application.targetFrameRate",
                                           {[] { return Value(Application::targetFrameRate()); },
                                            [](const Value& v) {
                                              Application::SetTargetFrameRate(v.AsInt());
                                            }});
}  // namespace

}  // namespace engine
