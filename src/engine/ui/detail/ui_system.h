#pragma once
// The UI's part of the frame, one a world: the event phase, the GUI passes and the quads the screen
// pass draws. Tests read `frame()` back: what was drawn where, in which colour.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/ui/detail/glyph_atlas.h"
#include "engine/ui/detail/text_layout.h"
#include "engine/ui/font.h"

namespace engine {
class Canvas;
class EventSystem;
class GameObject;
class GUITexture;
class Graphic;
class Selectable;
class Text;
class World;
}  // namespace engine

namespace engine::detail {

/// One textured rectangle of the screen pass, pixels from the bottom left.
struct UiQuad {
  Object* texture = nullptr;  ///< a Texture or a Sprite; none for plain colour and for text
  int glyphPage = -1;         ///< text: the page of the glyph atlas
  Rect pixels;
  Rect uv{0, 0, 1, 1};
  Color color;
  const GameObject* source = nullptr;  ///< the object that drew it
};

/// What a graphic draws into.
struct CanvasDraw {
  std::vector<UiQuad>& quads;
  TextCache& texts;
  const GameObject* source = nullptr;
  void Quad(Object* texture, Rect pixels, Color color, Rect uv = {0, 0, 1, 1}) {
    quads.push_back({texture, -1, pixels, uv, color, source});
  }
  /// Text laid out in `box` (pixels from the bottom left), drawn in `color`.
  void Text(std::string_view text, const TextSettings& settings, Rect box, Color color);
};

/// A graphic of a canvas as the last walk found it, in drawing order.
struct CanvasElement {
  Graphic* graphic = nullptr;
  Rect pixels;
  float scale = 1;
  float alpha = 1;  ///< the product of the CanvasGroups above it
  bool blocksRaycasts = true;
};

class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  static UiSystem& Current();

  Ref<Font> DefaultFont();
  GlyphAtlas& atlas() { return atlas_; }
  TextCache& texts() { return texts_; }
  /// The quads of the last frame drawn, in drawing order.
  const std::vector<UiQuad>& frame() const { return frame_; }

  // ---- The immediate-mode GUI's state ----
  Matrix4x4 guiMatrix = Matrix4x4::identity;
  Color guiContentColor = Color::white;
  bool guiDrawing() const;
  void GuiQuad(UiQuad quad) { guiQuads_.push_back(quad); }
  std::vector<UiQuad>& guiQuads() { return guiQuads_; }

  // ---- Registries, kept by the components' OnEnable and OnDisable ----
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  void Add(GUITexture* texture);
  void Remove(GUITexture* texture);
  void Add(Selectable* selectable);
  void Remove(Selectable* selectable);
  void Add(EventSystem* system);
  void Remove(EventSystem* system);
  const std::vector<Selectable*>& selectables() const { return selectables_; }
  EventSystem* eventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

  /// Walks the canvases: every graphic that would be drawn now, in drawing order.
  std::vector<CanvasElement> WalkCanvases() const;

  void UiEvents() override;
  void BeginGuiPass(bool drawing) override;
  void EndGuiPass(bool drawing) override;
  void ComponentDestroyed(Component* component) override;

 private:
  void BuildFrame();
  /// Hands one quad to the screen pass.
  void ToScreen(const UiQuad& quad) const;
  const Text* FocusedText() const;
  void DrawCaret(CanvasDraw& draw, const Text& text, const CanvasElement& element, Color color);
  World& world_;
  GlyphAtlas atlas_;
  TextCache texts_{atlas_};
  Ref<Font> defaultFont_;
  std::vector<UiQuad> frame_, guiQuads_;
  std::vector<Canvas*> canvases_;
  std::vector<GUITexture*> textures_;
  std::vector<Selectable*> selectables_;
  std::vector<EventSystem*> eventSystems_;
};

}  // namespace engine::detail

namespace engine::detail {

/// The rectangle an object takes inside its parent's, in canvas units: by its RectTransform, or the
/// parent's whole rectangle without one.
Rect PlaceInParent(const GameObject& object, Rect parent);
/// How a Text lays out when drawn into `pixels` at `scale` pixels a canvas unit.
TextSettings SettingsOf(const Text& text, float scale, Rect pixels);
/// An object's rectangle in canvas units and its canvas's pixels per unit; false outside a canvas.
bool PlaceOnCanvas(const GameObject& object, Rect* rect, float* scale);

}  // namespace engine::detail
