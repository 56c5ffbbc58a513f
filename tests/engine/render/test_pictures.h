#pragma once
// Pictures for drawing tests, made in code and encoded as PNG files.

#include <functional>
#include <string>

#include "engine/render/texture.h"

namespace pictures {

/// A PNG file's bytes; `pixel(x, y)` counts from the bottom left.
inline std::string Png(int width, int height, const std::function<engine::Color32(int, int)>& pixel) {
  engine::Texture2D texture(width, height);
  std::vector<engine::Color32> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
  texture.SetPixels32(pixels);
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  return std::string(png.begin(), png.end());
}

}  // namespace pictures
