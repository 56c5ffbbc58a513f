#pragma once
// AnimationClip: keyed values of registered fields over time, and events that call operations by name.
// A clip is a data file under data/animation/ (NAME.clip.yaml; docs/animation.md gives the format).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/keys.h"
#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/platform/document_fwd.h"

namespace engine {

/// How time beyond a clip's end is treated. The numbers are the engine's own; Default follows the clip.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// The keys of one field of one object at or below the animated one.
struct ClipCurve {
  /// What the keys hold; integers and truth values step from key to key.
  enum class Kind { Float, Int, Bool, Vector2, Vector3, Vector4, Color, Rotation };

  std::string path;       ///< "" for the animated object itself, else "Child/Grandchild"
  std::string typeName;   ///< the component's script name, as scenes write it
  std::string fieldName;  ///< a registered field or property of that type
  int component = -1;     ///< 0..3 for a field's x, y, z, w (or r, g, b, a); -1 for the whole field
  Kind kind = Kind::Float;
  std::vector<AnimationKey> keys;  ///< sorted by time, never empty

  /// The value at `time`, as a field of this curve's kind takes it.
  Value Evaluate(float time) const;
  /// The root's own keyed position: what root motion is made of.
  bool IsRootPosition() const {
    return path.empty() && typeName == "Transform" && fieldName == "localPosition";
  }
  static int CountOf(Kind kind);
};

/// A call made when playback passes `time`.
struct ClipEvent {
  float time = 0;
  std::string functionName;  ///< an operation of a script on the animated object
  Value argument;            ///< null for none
};

class AnimationClip : public Object {
 public:
  /// Seconds from the start to the last key (or as the file sets it).
  float length() const { return length_; }
  float frameRate() const { return frameRate_; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  bool isLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }
  bool empty() const { return curves_.empty(); }

  const std::vector<ClipCurve>& curves() const { return curves_; }
  /// Sorted by time.
  const std::vector<ClipEvent>& events() const { return events_; }
  const std::vector<float>& eventTimes() const { return eventTimes_; }
  bool keysRootPosition() const { return keysRootPosition_; }

  /// Reads a clip from its data file; a fault throws a DataError with the file and line.
  static std::unique_ptr<AnimationClip> FromData(const DataNode& root);

 private:
  float length_ = 0;
  float frameRate_ = 60;
  WrapMode wrapMode_ = WrapMode::Default;
  std::vector<ClipCurve> curves_;
  std::vector<ClipEvent> events_;
  std::vector<float> eventTimes_;
  bool keysRootPosition_ = false;
};

}  // namespace engine
