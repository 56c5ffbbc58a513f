#pragma once
// GL: a switch that scripts flip around a camera's drawing; Gizmos: the editor drawing that the game leaves
// out.

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class GL {
 public:
  /// Swaps which triangle faces count as front, for cameras whose projection mirrors the picture. It is
  /// taken for each camera as it stands after the camera's OnPreRender.
  static bool invertCulling();
  static void SetInvertCulling(bool invert);
  static void SetRevertBackfacing(bool revert) { SetInvertCulling(revert); }
};

/// Gizmos are an editor's drawing; the game has no editor, so they draw nothing.
class Gizmos {
 public:
  static inline Color color = Color::white;
  static void DrawWireSphere(Vector3, float) {}
  static void DrawSphere(Vector3, float) {}
  static void DrawLine(Vector3, Vector3) {}
  static void DrawRay(Vector3, Vector3) {}
  static void DrawWireCube(Vector3, Vector3) {}
  static void DrawCube(Vector3, Vector3) {}
};

}  // namespace engine
