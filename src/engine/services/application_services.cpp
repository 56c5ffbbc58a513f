// The desktop's side of Application: opening an address in the browser.

#include <SDL.h>

#include <cctype>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

/// Only web and mail addresses go to the desktop: nothing else may reach its opener as an argument.
bool Openable(const std::string& url) {
  std::string scheme;
  for (char c : url.substr(0, url.find(':'))) scheme += char(std::tolower(static_cast<unsigned char>(c)));
  return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https" || scheme == "mailto");
}

}  // namespace

void Application::OpenURL(const std::string& url) {
  if (!Openable(url)) {
    Log::Write(LogType::Error, "OpenURL opens web and mail addresses only, not \"" + url + "\"");
    return;
  }
  Log::Write(LogType::Log, "OpenURL: " + url);
  World* world = World::currentOrNull();
  if (!world || !world->options().display) return;
  // SDL hands the address to the desktop's opener as one argument, with no shell in between.
  if (SDL_OpenURL(url.c_str()) != 0) Log::Write(LogType::Warning, std::string("OpenURL: ") + SDL_GetError());
}

}  // namespace engine
