/*
 * Turns a world's canvases, screen textures and OnGUI quads into one ordered list of quads and
 * hands it to ScreenDraw. Components enter and leave the registries, and WalkCanvases works out
 * placement, fading and order from them afresh on each call. EndGuiPass starts the building of a
 * frame; the event system uses the same walk for its raycasts, so a pointer hits what is drawn on
 * top. Text quads name only a page of the atlas, so all text must be laid out before the atlas is
 * uploaded, and the upload must come before the first quad is sent.
 */
#include "engine/ui/detail/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/screen_draw.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui_texture.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/selectable.h"

namespace engine::detail {
namespace {

/// Drawn after the scene's objects; the UI has layers of its own above them.
constexpr int kUiOrder = 500;
const EngineSystemRegistration registration(kUiOrder,
                                            [](World& world) { return std::make_unique<UiSystem>(world); });

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Compares bare addresses, so that ComponentDestroyed can try one component against lists of
// several types without a cast. This relies on the Component part lying at the start of each
// listed type. An item that is not listed changes nothing.
template <class T>
void Erase(std::vector<T*>& list, const void* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  // An item already listed moves to the end, which matters for event systems: the last one is the
  // one in charge.
  Erase(list, item);
  list.push_back(item);
}

Rect ScaledRect(Rect r, float scale) { return {r.x * scale, r.y * scale, r.width * scale, r.height * scale}; }

// Climbs past the first canvas it meets, so of nested canvases the outermost enabled one wins.
// Null when there is none.
Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* at = &object; at; at = at->ParentObject())
    if (Ref<Canvas> canvas = at->GetComponent<Canvas>(); canvas && canvas->enabled()) root = canvas.Get();
  return root;
}

// The screen in canvas units: 1920 by 1080 pixels at a scale factor of 2 give 960 by 540.
Rect CanvasRect(const Canvas& canvas, float* scale) {
  *scale = canvas.scaleFactor();
  return Rect(0, 0, float(Screen::width()) / *scale, float(Screen::height()) / *scale);
}

// Visits an object before its children, so children are drawn over their parents and later
// siblings over earlier ones. Rectangles stay in canvas units on the way down and become pixels
// only in the element. Alpha and blocking are passed by value, so a group affects its own branch
// and not its siblings.
struct Walk {
  std::vector<CanvasElement>& out;
  float scale;
  void Visit(const GameObject& object, Rect parent, float alpha, bool blocks, bool isRoot) {
    if (!object.activeInHierarchy()) return;
    // The root fills the canvas whatever its own RectTransform says; PlaceOnCanvas leaves the root
    // out of its chain to agree with this.
    const Rect rect = isRoot ? parent : PlaceInParent(object, parent);
    // Groups have a loop of their own ahead of the graphics, so a group counts for graphics on its
    // object even when it comes after them in the component list.
    for (Component* component : object.components()) {
      auto* group = dynamic_cast<CanvasGroup*>(component);
      if (!group || !group->enabled() || group->destroyed()) continue;
      // Must come before the group's own alpha: under a parent of 0.5, a group of 0.8 gives 0.8
      // with this flag and 0.4 without.
      if (group->ignoreParentGroups) alpha = 1, blocks = true;
      alpha *= group->alpha;
      blocks = blocks && group->blocksRaycasts;
    }
    // A graphic faded to alpha 0 is still listed, and can still take raycasts.
    for (Component* component : object.components())
      if (auto* graphic = dynamic_cast<Graphic*>(component);
          graphic && graphic->enabled() && !graphic->destroyed())
        out.push_back({graphic, ScaledRect(rect, scale), scale, alpha, blocks});
    for (Transform* child : object.transform().Get()->children())
      Visit(*child->object(), rect, alpha, blocks, false);
  }
};

}  // namespace

void CanvasDraw::Text(std::string_view text, const TextSettings& settings, Rect box, Color color) {
  // Only the corner of the box is read here; wrapping and alignment go by the width and height in
  // the settings, so both must describe the same box. Glyph y grows down and screen y up: with the
  // top at 100, a glyph at y 4 and 10 high has its bottom at 86.
  const TextLayout& layout = texts.Get(text, settings);
  // Glyphs sit on whole pixels, or they blur.
  const float left = std::round(box.x), top = std::round(box.yMax());
  for (const PlacedGlyph& glyph : layout.glyphs)
    quads.push_back({nullptr, glyph.page,
                     Rect(left + glyph.pixels.x, top - glyph.pixels.y - glyph.pixels.height,
                          glyph.pixels.width, glyph.pixels.height),
                     glyph.uv, color, source});
}

// The anchors mark a part of the parent and sizeDelta adds to its size. In a parent of 200 by 100
// with anchors (0,0) and (1,1), sizeDelta (-20,-20), a centred pivot, no offset and scale 1, the
// size is 180 by 80, the pivot is at (100,50) and the corner at (10,10). Scale works around the
// pivot, which stays in place.
Rect PlaceInParent(const GameObject& object, Rect parent) {
  Ref<RectTransform> placed = object.GetComponent<RectTransform>();
  if (!placed) return parent;
  const RectTransform& rt = *placed;
  const Vector2 origin = parent.position(), span = parent.size();
  const Vector2 low = origin + span * rt.anchorMin, high = origin + span * rt.anchorMax;
  const Vector3 scale3 = object.transform()->localScale();
  const Vector2 scale(scale3.x, scale3.y);
  const Vector2 size = (high - low + rt.sizeDelta) * scale;
  const Vector2 pivot = low + (high - low) * rt.pivot + rt.anchoredPosition;
  return Rect(pivot - size * rt.pivot, size);
}

// Collects the parents going up, then places them from the canvas down, since each needs its
// parent's rectangle first. When it returns false, neither output has been written.
bool PlaceOnCanvas(const GameObject& object, Rect* rect, float* scale) {
  Canvas* canvas = RootCanvasOf(object);
  if (!canvas) return false;
  std::vector<const GameObject*> chain;
  for (const GameObject* at = &object; at && at != canvas->gameObject().Get(); at = at->ParentObject())
    chain.push_back(at);
  Rect placed = CanvasRect(*canvas, scale);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) placed = PlaceInParent(**it, placed);
  *rect = placed;
  return true;
}

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

// Needs a current world that has this system; there is no null to test for.
UiSystem& UiSystem::Current() { return *World::current().system<UiSystem>(); }

bool UiSystem::guiDrawing() const { return world_.guiDrawing(); }

Ref<Font> UiSystem::DefaultFont() {
  if (!defaultFont_) {
    std::unique_ptr<Font> font = Font::FromFile(kDefaultFontFile);
    font->SetName("DejaVuSans");
    defaultFont_ = Ref<Font>(static_cast<Font*>(world_.Adopt(std::move(font))));
  }
  return defaultFont_;
}

void UiSystem::Add(Canvas* canvas) { AddOnce(canvases_, canvas); }
void UiSystem::Remove(Canvas* canvas) { Erase(canvases_, canvas); }
void UiSystem::Add(GUITexture* texture) { AddOnce(textures_, texture); }
void UiSystem::Remove(GUITexture* texture) { Erase(textures_, texture); }
void UiSystem::Add(Selectable* selectable) { AddOnce(selectables_, selectable); }
void UiSystem::Remove(Selectable* selectable) { Erase(selectables_, selectable); }
void UiSystem::Add(EventSystem* system) { AddOnce(eventSystems_, system); }
void UiSystem::Remove(EventSystem* system) { Erase(eventSystems_, system); }

// The registries hold plain pointers, so a destroyed component must leave all of them.
void UiSystem::ComponentDestroyed(Component* component) {
  Erase(canvases_, component);
  Erase(textures_, component);
  Erase(selectables_, component);
  Erase(eventSystems_, component);
}

std::vector<CanvasElement> UiSystem::WalkCanvases() const {
  std::vector<Canvas*> roots;
  // Nested canvases are reached by the walk of their root; starting from them too would list their
  // graphics twice.
  for (Canvas* canvas : canvases_)
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
  // Equal sorting orders fall back on the objects' sequence, so the order does not depend on which
  // canvas was enabled last.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject()->sequence() < b->gameObject()->sequence();
  });
  std::vector<CanvasElement> elements;
  for (Canvas* canvas : roots) {
    float scale = 1;
    const Rect rect = CanvasRect(*canvas, &scale);
    Walk{elements, scale}.Visit(*canvas->gameObject(), rect, 1, true, true);
  }
  return elements;
}

void UiSystem::UiEvents() {
  if (EventSystem* system = eventSystem(); system && system->isActiveAndEnabled())
    world_.Guarded(system, "Process", [&] { system->Process(); });
}

// Each pass starts from the defaults, so a matrix or colour set in one does not carry over to the
// next.
void UiSystem::BeginGuiPass(bool) {
  guiMatrix = Matrix4x4::identity;
  guiContentColor = Color::white;
}

void UiSystem::EndGuiPass(bool drawing) {
  if (drawing) BuildFrame();
}

const Text* UiSystem::FocusedText() const {
  EventSystem* system = eventSystem();
  GameObject* selected = system ? system->currentSelectedGameObject().Get() : nullptr;
  Ref<InputField> field = selected ? selected->GetComponent<InputField>() : Ref<InputField>();
  return field && field->isFocused() ? field->textComponent.Get() : nullptr;
}

void UiSystem::DrawCaret(CanvasDraw& draw, const Text& text, const CanvasElement& element, Color color) {
  // Shown for the first half of every real second.
  if (std::fmod(Time::unscaledTimeAsDouble(), 1.0) >= 0.5) return;
  // The same settings and rounding as the text itself, so the caret lands at the pen position
  // after the last character.
  const TextSettings settings = SettingsOf(text, element.scale, element.pixels);
  const TextLayout& layout = texts_.Get(text.text(), settings);
  const float height = float(settings.font->LineHeight(settings.size, settings.style));
  const float x = std::round(element.pixels.x) + layout.end.x;
  const float top = std::round(element.pixels.yMax()) - layout.end.y;
  draw.Quad(nullptr, Rect(x, top - height, std::max(1.0f, std::round(element.scale)), height), color);
}

void UiSystem::BuildFrame() {
  frame_.clear();
  // Textures laid over the screen come first, by their z; then the canvases; then what OnGUI drew.
  std::vector<GUITexture*> textures;
  for (GUITexture* texture : textures_)
    if (texture->isActiveAndEnabled() && texture->texture) textures.push_back(texture);
  // Lower z is drawn first and so lies beneath; equal z keeps the order of registration.
  std::stable_sort(textures.begin(), textures.end(), [](const GUITexture* a, const GUITexture* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  for (GUITexture* texture : textures)
    frame_.push_back({texture->texture.Get(),
                      -1,
                      texture->GetScreenRect(),
                      {0, 0, 1, 1},
                      texture->color,
                      texture->gameObject().Get()});

  // Goes ahead of the loop that reads tint(), so a change made here shows in this frame.
  for (Selectable* selectable : selectables_) selectable->UpdateTint(false);
  const Text* caretText = FocusedText();
  CanvasDraw draw{frame_, texts_};
  for (const CanvasElement& element : WalkCanvases()) {
    Color color = element.graphic->color * element.graphic->tint();
    color.a *= element.alpha;
    draw.source = element.graphic->gameObject().Get();
    world_.Guarded(element.graphic, "Draw", [&] {
      element.graphic->Draw(draw, element.pixels, element.scale, color);
      // Drawn right after its text, so it lies over it and under later graphics.
      if (element.graphic == caretText) DrawCaret(draw, *caretText, element, color);
    });
  }
  frame_.insert(frame_.end(), guiQuads_.begin(), guiQuads_.end());
  guiQuads_.clear();
  // Comes after the last use of the cache in the frame, the caret's included, or layouts still in
  // use would count as unused.
  texts_.EndFrame();
  atlas_.Upload();
  for (const UiQuad& quad : frame_) ToScreen(quad);
}

void UiSystem::ToScreen(const UiQuad& quad) const {
  if (quad.glyphPage >= 0) {
    ScreenDraw::Quad(atlas_.pages()[size_t(quad.glyphPage)]->texture, quad.pixels, quad.uv, quad.color);
  } else if (auto* sprite = dynamic_cast<Sprite*>(quad.texture)) {
    // A sprite shows its rectangle of its texture.
    Ref<Texture2D> texture = sprite->texture();
    // The rectangle is in texels: with texels of 1/256, x 64 and width 32 become 0.25 and 0.125.
    // The quad's own uv is not used for sprites.
    const Rect r = sprite->textureRect();
    const Vector2 texel = texture ? texture->texelSize() : Vector2::one;
    ScreenDraw::Quad(texture, quad.pixels,
                     Rect(r.x * texel.x, r.y * texel.y, r.width * texel.x, r.height * texel.y), quad.color);
  } else {
    ScreenDraw::Quad(Ref<Texture>(dynamic_cast<Texture*>(quad.texture)), quad.pixels, quad.uv, quad.color);
  }
}

}  // namespace engine::detail

namespace engine {

// A GUITexture takes precedence over a RectTransform. An object with neither, or with a
// RectTransform outside a canvas, gives false and leaves the output as it was.
bool UiScreenRect(const GameObject& object, Rect* pixels) {
  if (Ref<GUITexture> texture = object.GetComponent<GUITexture>()) {
    *pixels = texture->GetScreenRect();
    return true;
  }
  float scale = 1;
  if (!object.GetComponent<RectTransform>() || !detail::PlaceOnCanvas(object, pixels, &scale)) return false;
  *pixels = Rect(pixels->x * scale, pixels->y * scale, pixels->width * scale, pixels->height * scale);
  return true;
}

}  // namespace engine
