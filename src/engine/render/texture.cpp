/*
 * Holds textures' pixels in memory, reads and writes them with wrapping, and turns picture files
 * into textures and back. Pixels are stored row by row with the bottom row first, while SDL
 * surfaces start at the top, so both decoding and encoding flip the rows. Files named ahead of a
 * scene are decoded on several threads into plain pictures, which wait in a shared map under a
 * mutex. The texture loader takes a waiting picture from there if it can, and otherwise reads and
 * decodes the file itself.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <variant>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/render/detail/gpu.h"

namespace engine {

// The graphics side is told while the address still belongs to this texture, as another one may
// later be created at the same place.
Texture::~Texture() { detail::ForgetTexture(this); }

void Texture::SetFilterMode(FilterMode mode) {
  filterMode_ = mode;
  Changed();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
  wrapMode_ = mode;
  Changed();
}

Texture2D::Texture2D(int width, int height) { Resize(width, height); }

Ref<Texture2D> Texture2D::Create(int width, int height) {
  return Ref<Texture2D>(
      static_cast<Texture2D*>(World::current().Adopt(std::make_unique<Texture2D>(width, height))));
}

namespace {

int Wrap(int i, int size, TextureWrapMode mode) {
  // Avoids dividing by zero below. Index 0 is still out of range in an empty texture, so callers
  // check for pixels first.
  if (size <= 0) return 0;
  switch (mode) {
    case TextureWrapMode::Repeat:
      // In C++ the remainder of a negative number is negative, hence the added size: for size 4,
      // -1 gives -1 + 4 = 3, the last pixel.
      return ((i % size) + size) % size;
    case TextureWrapMode::Mirror: {
      // The pattern repeats every two sizes, its second half running backwards. For size 4, index
      // 5 gives 7 - 5 = 2, and -1 becomes 7 and then 0.
      const int period = ((i % (2 * size)) + 2 * size) % (2 * size);
      return period < size ? period : 2 * size - 1 - period;
    }
    case TextureWrapMode::MirrorOnce:
      // Reflects once about the lower edge and then clamps: for size 4, -3 gives 2, while -9 gives
      // 8 and is held at 3.
      return std::clamp(i < 0 ? -1 - i : i, 0, size - 1);
    case TextureWrapMode::Clamp:
      break;
  }
  return std::clamp(i, 0, size - 1);
}

}  // namespace

// Needs at least one pixel. Coordinates outside the texture are wrapped by its wrap mode, so
// writes through SetPixel wrap as well as reads.
Color32& Texture2D::At(int x, int y) {
  return pixels_[size_t(Wrap(y, height_, wrapMode()) * width_ + Wrap(x, width_, wrapMode()))];
}

Color Texture2D::GetPixel(int x, int y) const {
  if (pixels_.empty()) return Color::clear;
  // At() is not const because SetPixel writes through it; here the pixel is only read and returned
  // as a Color.
  return const_cast<Texture2D*>(this)->At(x, y);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (pixels_.empty()) return Color::clear;
  // Pixel centres lie at half coordinates, hence the -0.5. With width 4, u = 0.5 gives x = 1.5, an
  // even mix of columns 1 and 2. At u = 0, x is -0.5, so column 0 mixes with column -1, which
  // GetPixel wraps: to column 3 under Repeat, to column 0 itself under Clamp.
  const float x = u * float(width_) - 0.5f, y = v * float(height_) - 0.5f;
  const int x0 = Mathf::FloorToInt(x), y0 = Mathf::FloorToInt(y);
  const float fx = x - float(x0), fy = y - float(y0);
  const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
  const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
  return Color::LerpUnclamped(bottom, top, fy);
}

void Texture2D::SetPixel(int x, int y, Color color) {
  // Unlike Resize and LoadImage, the pixel setters do not call Changed(); the screen capture
  // follows its SetPixels32 with Apply().
  if (pixels_.empty()) return;
  At(x, y) = Color32(color);
}

std::vector<Color> Texture2D::GetPixels() const { return {pixels_.begin(), pixels_.end()}; }

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  // Checked before anything is written, so a wrong count leaves the old pixels in place.
  if (colors.size() != pixels_.size())
    throw ArgumentException("SetPixels needs " + std::to_string(pixels_.size()) + " colours, not " +
                            std::to_string(colors.size()));
  std::copy(colors.begin(), colors.end(), pixels_.begin());
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != pixels_.size())
    throw ArgumentException("SetPixels32 needs " + std::to_string(pixels_.size()) + " colours, not " +
                            std::to_string(colors.size()));
  pixels_ = colors;
}

bool Texture2D::Resize(int width, int height) {
  // Negative sizes count as 0: Resize(-3, 5) leaves a texture 0 by 5 with no pixels. The old
  // picture is not kept, as every pixel is reset.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(size_t(width_) * size_t(height_), Color32());
  Changed();
  return true;
}

namespace {

/// An SDL stream that writes into a byte vector.
struct VectorStream {
  static SDL_RWops* Open(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // SDL's callbacks are plain functions that cannot capture, so the state travels in the stream:
    // data1 points at the vector, which must outlive the stream, and data2 holds the write
    // position as an integer.
    rw->hidden.unknown.data1 = out;
    rw->hidden.unknown.data2 = nullptr;
    rw->size = [](SDL_RWops* s) -> Sint64 { return Sint64(Bytes(s).size()); };
    rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
      Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Position(s) : Sint64(Bytes(s).size());
      // Seeking past the end only moves the position; the next write grows the vector and fills
      // the gap with zeros.
      Sint64 to = std::max<Sint64>(0, base + offset);
      s->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(to));
      return to;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
      std::vector<uint8_t>& bytes = Bytes(s);
      const size_t at = size_t(Position(s)), n = size * count;
      // Grows only when the write passes the end, so a writer can go back and patch. With 10 bytes
      // written, 3 more at position 4 replace bytes 4 to 6 and the size stays 10.
      if (bytes.size() < at + n) bytes.resize(at + n);
      std::memcpy(bytes.data() + at, data, n);
      s->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(at + n));
      return count;
    };
    // Frees the stream's handle alone; the bytes stay with the caller.
    rw->close = [](SDL_RWops* s) -> int {
      SDL_FreeRW(s);
      return 0;
    };
    return rw;
  }
  static std::vector<uint8_t>& Bytes(SDL_RWops* s) {
    return *static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1);
  }
  static Sint64 Position(SDL_RWops* s) { return Sint64(reinterpret_cast<intptr_t>(s->hidden.unknown.data2)); }
};

}  // namespace

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> png;
  if (width_ == 0 || height_ == 0) return png;
  // RGBA32 means red, green, blue, alpha in byte order on any machine, and the row copies rely on
  // Color32 being laid out in the same four bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw InvalidOperationException(std::string("cannot encode a picture: ") + SDL_GetError());
  for (int y = 0; y < height_; ++y)  // a file lists its top row first
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                pixels_.data() + size_t(height_ - 1 - y) * size_t(width_), size_t(width_) * 4);
  SDL_RWops* out = VectorStream::Open(&png);
  // The final 1 has SDL_image close the stream, and the surface is freed before the result is
  // checked, so a failure leaves neither behind.
  const int failed = out ? IMG_SavePNG_RW(surface, out, 1) : -1;
  SDL_FreeSurface(surface);
  if (failed) throw InvalidOperationException(std::string("cannot encode a picture: ") + IMG_GetError());
  return png;
}

namespace {

/// A picture's pixels, bottom row first. Making one touches no object, so any thread may.
struct Picture {
  int width = 0, height = 0;
  std::vector<Color32> pixels;
};

Picture DecodePicture(const void* bytes, size_t size) {
  // The stream reads the caller's bytes in place, so they must last until this returns. Empty
  // input gives no stream and ends in the same "not a picture" exception.
  SDL_RWops* in = SDL_RWFromConstMem(bytes, int(size));
  SDL_Surface* loaded = in ? IMG_Load_RW(in, 1) : nullptr;
  if (!loaded) throw std::runtime_error(std::string("not a picture (") + IMG_GetError() + ")");
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw std::runtime_error(std::string("cannot convert the picture (") + SDL_GetError() + ")");
  Picture picture{rgba->w, rgba->h, std::vector<Color32>(size_t(rgba->w) * size_t(rgba->h))};
  // Rows are copied one at a time, because a surface's pitch may be wider than its pixels. In a
  // picture 3 rows high, file row 0 lands in row 2.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(picture.pixels.data() + size_t(rgba->h - 1 - y) * size_t(rgba->w),
                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace

std::unique_ptr<Texture2D> Texture2D::Decode(const void* bytes, size_t size) {
  Picture picture = DecodePicture(bytes, size);
  return Adopt(picture.width, picture.height, std::move(picture.pixels));
}

std::unique_ptr<Texture2D> Texture2D::Adopt(int width, int height, std::vector<Color32> pixels) {
  // The accessors index by width and height alone, so the count has to match exactly: 2 by 3 takes
  // 6 pixels.
  if (width < 0 || height < 0 || pixels.size() != size_t(width) * size_t(height))
    throw ArgumentException("a " + std::to_string(width) + " by " + std::to_string(height) +
                            " texture cannot take " + std::to_string(pixels.size()) + " pixels");
  // Made empty so that no pixels are filled in only to be replaced by the ones moved in.
  auto texture = std::make_unique<Texture2D>(0, 0);
  texture->width_ = width;
  texture->height_ = height;
  texture->pixels_ = std::move(pixels);
  texture->Changed();
  return texture;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
  try {
    // Decoded into a separate texture first, so bytes that are not a picture return false and
    // leave this texture as it was.
    std::unique_ptr<Texture2D> decoded = Decode(bytes.data(), bytes.size());
    width_ = decoded->width_;
    height_ = decoded->height_;
    pixels_ = std::move(decoded->pixels_);
    Changed();
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

namespace {

std::vector<char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the file");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Pictures that a scene about to be built names, decoded ahead on several threads: drawing an SVG's
/// shapes into pixels is most of a scene's load, and each picture is drawn on its own.
struct Prefetched {
  // Held for each use of `pictures`: when ReadAhead stores, when the loader takes, and when
  // leftovers are cleared.
  std::mutex mutex;
  std::map<std::filesystem::path, std::variant<Picture, std::string>> pictures;  ///< or why not
};
Prefetched& Ahead() {
  // Built on first use, so it does not depend on the order in which static objects are set up.
  static Prefetched prefetched;
  return prefetched;
}

void ReadAhead(const std::vector<std::filesystem::path>& files) {
  // A picture's pixels and the surfaces they are drawn on are megabytes each: mapped on their own, they
  // go back to the system when freed, whichever thread's arena they came from.
  static std::once_flag mapped;
  // The threshold holds for the whole process, so it is set just once, before the first helper
  // threads start.
  std::call_once(mapped, [] { mallopt(M_MMAP_THRESHOLD, 1 << 20); });
  // One slot for each file, sized up front: `next` gives each index to a single thread, so the
  // slots are written without a lock.
  std::vector<std::variant<Picture, std::string>> results(files.size());
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      try {
        const std::vector<char> bytes = ReadFile(files[i]);
        results[i] = DecodePicture(bytes.data(), bytes.size());
      } catch (const std::exception& error) {
        // An exception leaving a helper thread would end the program, so its message is kept and
        // thrown again when the asset is loaded.
        results[i] = std::string(error.what());
      }
    }
  };
  // At most one thread a file and eight in all; the inner max covers hardware_concurrency()
  // returning 0. Three files on 16 cores make 3: two helpers and the calling thread, which works
  // too.
  const size_t threads =
      std::min<size_t>({files.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  // The helpers use this function's locals by reference, so they must finish before the results
  // are read or the function returns.
  for (std::thread& helper : helpers) helper.join();
  std::lock_guard lock(Ahead().mutex);
  for (size_t i = 0; i < files.size(); ++i) Ahead().pictures[files[i]] = std::move(results[i]);
}

// The last function drops pictures that no loader collected, so their pixels do not stay in
// memory.
const AssetPrefetchRegistration texturePrefetch({{".png", ".svg"}, ReadAhead, [] {
                                                   std::lock_guard lock(Ahead().mutex);
                                                   Ahead().pictures.clear();
                                                 }});

const AssetLoaderRegistration textureLoader(
    typeid(Texture2D), {".png", ".svg"}, [](const std::filesystem::path& file, std::string_view) {
      std::optional<std::variant<Picture, std::string>> ahead;
      {
        std::lock_guard lock(Ahead().mutex);
        if (auto it = Ahead().pictures.find(file); it != Ahead().pictures.end()) {
          // Moved out and erased, so a prefetched picture serves one load and a later load reads
          // the file again. The lock covers only this step, not the making of the texture.
          ahead = std::move(it->second);
          Ahead().pictures.erase(it);
        }
      }
      if (!ahead) {
        std::vector<char> bytes = ReadFile(file);
        std::unique_ptr<Object> texture = Texture2D::Decode(bytes.data(), bytes.size());
        return texture;
      }
      // Throws the same kind of error with the same message as decoding on the spot would, so
      // callers need not know which way was taken.
      if (const std::string* failure = std::get_if<std::string>(&*ahead)) throw std::runtime_error(*failure);
      Picture& picture = std::get<Picture>(*ahead);
      std::unique_ptr<Object> texture =
          Texture2D::Adopt(picture.width, picture.height, std::move(picture.pixels));
      return texture;
    });

}  // namespace

}  // namespace engine

ENUM(engine::FilterMode, Point, Bilinear, Trilinear);
ENUM(engine::TextureWrapMode, Repeat, Clamp, Mirror, MirrorOnce);
ENUM(engine::TextureFormat, Alpha8, RGB24, RGBA32, ARGB32);
// Width and height are listed without setters, so through the binding they can only be read.
COMPONENT(engine::Texture,
          PROPERTIES((width, width), (height, height), (filterMode, filterMode, SetFilterMode),
                     (wrapMode, wrapMode, SetWrapMode), (anisoLevel, anisoLevel, SetAnisoLevel),
                     (mipMapBias, mipMapBias, SetMipMapBias)));
COMPONENT(engine::Texture2D, BASE(engine::Texture), PROPERTIES((format, format)), OPERATIONS(Apply));
