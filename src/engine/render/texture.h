#pragma once
// Textures: pictures read from PNG or SVG files under data/, or made in code from pixels.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

/// The base of everything a material can sample. Pixels are kept bottom row first, so that (0, 0) is the
/// picture's bottom left, as texture coordinates count.
class Texture : public Object {
 public:
  ~Texture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 texelSize() const {
    return {1.0f / float(width_ ? width_ : 1), 1.0f / float(height_ ? height_ : 1)};
  }

  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode);
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode);
  /// Kept for the save store; drawing samples without anisotropy.
  int anisoLevel() const { return anisoLevel_; }
  void SetAnisoLevel(int level) { anisoLevel_ = level; }
  /// Kept for the save store; textures are drawn without mipmaps, so no bias applies.
  float mipMapBias() const { return mipMapBias_; }
  void SetMipMapBias(float bias) { mipMapBias_ = bias; }

  // For the drawing back-end: the pixels as RGBA bytes and a count that grows whenever they or the
  // sampling change, so that the copy on the graphics card is refreshed only then.
  virtual const std::vector<Color32>& texels() const = 0;
  uint64_t revision() const { return revision_; }
  uint32_t gpuName = 0;      ///< The card's name for this texture; 0 before the first upload.
  uint64_t gpuRevision = 0;  ///< The revision that the card holds.

 protected:
  void Changed() { ++revision_; }
  int width_ = 0, height_ = 0;

 private:
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  int anisoLevel_ = 1;
  float mipMapBias_ = 0;
  uint64_t revision_ = 1;
};

class Texture2D : public Texture {
 public:
  Texture2D() = default;
  /// Transparent black pixels; a negative size is none.
  Texture2D(int width, int height);
  /// A texture owned by the world, as `new Texture2D(width, height)` makes one.
  static Ref<Texture2D> Create(int width, int height);

  TextureFormat format() const { return TextureFormat::RGBA32; }

  /// (x, y) from the bottom left; coordinates outside follow the wrap mode.
  Color GetPixel(int x, int y) const;
  /// `u` and `v` from 0 to 1, filtered as drawing filters them.
  Color GetPixelBilinear(float u, float v) const;
  void SetPixel(int x, int y, Color color);
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const { return pixels_; }
  /// Row by row from the bottom; a list of the wrong length raises ArgumentException.
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels32(const std::vector<Color32>& colors);
  /// Makes the pixels written since the last Apply the ones drawn.
  void Apply() { Changed(); }
  /// Changes the size; the pixels become transparent black.
  bool Resize(int width, int height);

  /// The picture as a PNG file's bytes.
  std::vector<uint8_t> EncodeToPNG() const;
  /// Replaces size and pixels with those of a PNG (or another picture format that files may hold);
  /// false, with the texture unchanged, when the bytes are no picture.
  bool LoadImage(const std::vector<uint8_t>& bytes);

  const std::vector<Color32>& texels() const override { return pixels_; }

  /// Reads a picture file's bytes; throws std::runtime_error with the reason when they are none.
  static std::unique_ptr<Texture2D> Decode(const void* bytes, size_t size);
  /// Takes rows of pixels from the bottom, `width` by `height` of them, without copying them.
  static std::unique_ptr<Texture2D> Adopt(int width, int height, std::vector<Color32> pixels);

 private:
  Color32& At(int x, int y);
  std::vector<Color32> pixels_;
};

}  // namespace engine
