#pragma once
// Playing an object's legacy Animation clip. Until the animation back-end is in, the clip is asked for by
// the component's script name; the by-name path goes once engine/animation/ has landed.

#include <string_view>

#include "engine/script.h"

#if __has_include("engine/animation/animation.h")
#include "engine/animation/animation.h"
#else
#include "engine/core/errors.h"
#include "engine/core/type_info.h"
#endif

namespace player {

/// Plays the named clip of the object's Animation, or its default clip for an empty name.
inline void PlayLegacyClip(const Ref<GameObject>& object, std::string_view clip = {}) {
#if __has_include("engine/animation/animation.h")
  Ref<Animation> animation = object->GetComponent<Animation>();
  if (clip.empty()) {
    animation->Play();
  } else {
    animation->Play(clip);
  }
#else
  Ref<Component> animation = object->GetComponent("Animation");
  const OperationInfo* play = animation->type()->FindOperation("Play");
  if (!play) throw InvalidOperationException("Animation has no operation Play");
  const Value arguments[] = {std::string(clip)};
  play->invoke(animation->type()->cast(&*animation), std::span<const Value>(arguments, clip.empty() ? 0 : 1));
#endif
}

}  // namespace player
