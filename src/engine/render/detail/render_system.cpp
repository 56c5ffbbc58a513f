/*
 * Draws the world with OpenGL ES 3 into a screen-sized target and copies that to the window when
 * the window's own context is in use. Cameras() runs the camera handlers and records matrices in
 * passes_. Draw() then replays them: it gathers and sorts renderers, batches them through
 * Gpu::Flush and runs image effects through Gpu::Pass. Queued quads go over all cameras; Cameras()
 * empties their list, so they must be queued between its start and Draw(). Each uploaded texture
 * carries a card name set by Gpu::Bind, which must return to zero once that name is deleted.
 */
#include "engine/render/detail/render_system.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/detail/gpu.h"
#include "engine/render/detail/shaders.h"
#include "engine/render/display.h"
#include "engine/render/image_effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {

namespace {

const EngineSystemRegistration registration(40, [](World& world) {
  return std::make_unique<RenderSystem>(world);
});

// The constructor makes one Shader from each row, and FindShader matches rows by name. Draw asks
// for "Standard", "Sprites/Default" and "Particles/Alpha Blended" by these exact strings, so those
// rows have to stay.
const Shader::Definition kShaders[] = {
    {"Sprites/Default", {"_MainTex", "_Color"}, "_Color", 1, true, ShaderBlend::Alpha, false},
    {"Unlit/Texture", {"_MainTex"}, "", 1, true, ShaderBlend::Opaque, true},
    {"Unlit/Color", {"_Color"}, "_Color", 1, false, ShaderBlend::Opaque, true},
    {"Unlit/Transparent", {"_MainTex", "_Color"}, "_Color", 1, true, ShaderBlend::Alpha, true},
    // The game has no lights, so its standard shader shows the albedo: texture times colour.
    {"Standard", {"_MainTex", "_Color"}, "_Color", 1, true, ShaderBlend::Opaque, true},
    {"Particles/Additive", {"_MainTex", "_TintColor"}, "_TintColor", 2, true, ShaderBlend::Additive, false},
    {"Particles/Alpha Blended", {"_MainTex", "_TintColor"}, "_TintColor", 2, true, ShaderBlend::Alpha, false},
};

/// A graphics context that lasts for the process: the replay tool and tests draw in it without a display.
struct OffscreenContext {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Kept after a failed try, so that a later system asking for the same context can still report
  // the reason.
  std::string failure;
  bool tried = false;

  // Tries once per process and remembers the outcome: later calls only tell whether a context
  // exists, and a failure is final.
  bool Open() {
    if (tried) return context != nullptr;
    tried = true;
    // SDL drops controller presses and stick moves while windows exist and none has the keyboard focus,
    // and this hidden window never gets it: controllers would go deaf after the first drawing.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The offscreen driver is started only when no video driver runs yet, so an existing display
    // is left as it is.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_VideoInit("offscreen") != 0) {
      failure = std::string("no display driver for drawing (") + SDL_GetError() + ")";
      return false;
    }
    // These attributes must be set before the window is made, because SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The size hardly matters: pictures are drawn into framebuffer targets of their own size,
    // never into this window.
    window = SDL_CreateWindow("Windlass", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    // Covers a failed window as well, since the context then stays null.
    if (!context) {
      failure = std::string("no OpenGL ES 3 context (") + SDL_GetError() + ")";
      return false;
    }
    return true;
  }
};

// The static is made at the first call and shared by each RenderSystem of the process, so one
// world after another draws in the same context.
OffscreenContext& Offscreen() {
  static OffscreenContext context;
  return context;
}

// Build describes this layout to the card with offsetof, so a changed field needs a matching
// attribute there. Positions are already in world space, or in screen pixels for quads, which lets
// objects with different transforms share one draw call.
struct Vertex {
  float x, y, z;
  float u, v;
  Color32 color;
};

// Throws with the driver's message when the source is rejected. EnsureContext catches that and
// hands the text on as its reason.
GLuint Compile(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("a drawing program does not compile: ") + log);
  }
  return shader;
}

/// A linked program and the places of its uniforms.
struct Program {
  GLuint name = 0;
  // A location of -1 means that the program has no such uniform. OpenGL ignores values sent to -1,
  // which is why Pass can set the same full list for every effect program.
  GLint viewProjection = -1, texture = -1;
  GLint source = -1, second = -1, texel = -1, time = -1, a = -1, b = -1, c = -1;

  void Link(const std::string& vertex, const std::string& fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    name = glCreateProgram();
    glAttachShader(name, vs);
    glAttachShader(name, fs);
    glLinkProgram(name);
    // Deleting an attached shader only marks it: the card keeps it until the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("a drawing program does not link");
    viewProjection = glGetUniformLocation(name, "u_viewProjection");
    texture = glGetUniformLocation(name, "u_texture");
    source = glGetUniformLocation(name, "u_source");
    second = glGetUniformLocation(name, "u_second");
    texel = glGetUniformLocation(name, "u_texel");
    time = glGetUniformLocation(name, "u_time");
    a = glGetUniformLocation(name, "u_a");
    b = glGetUniformLocation(name, "u_b");
    c = glGetUniformLocation(name, "u_c");
  }
};

/// A picture to draw into: a colour texture, with a depth buffer when scenes are drawn into it.
struct Target {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;

  // Leaves the new framebuffer bound, so callers bind the one they want to draw into afterwards.
  void Make(int w, int h, bool withDepth) {
    Free();
    width = w;
    height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // Passing no pixels reserves storage with undefined contents, so a new target must be cleared
    // or fully drawn before it is read.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. With level 0 alone the texture would count as
    // incomplete and could not be sampled properly, so a plain filter is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Effects may sample beyond the border; clamping repeats the edge pixel there instead of
    // bringing in the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
  }
  /// Makes or remakes the target at this size; true when it was remade.
  bool Fit(int w, int h, bool withDepth) {
    // Only the size is compared, so one target must be asked for with the same withDepth each
    // time. Cameras of different sizes share the camera and effect targets, which are then remade
    // as drawing goes from one to the next.
    if (framebuffer && width == w && height == h) return false;
    Make(w, h, withDepth);
    return true;
  }
  // The names return to zero, so a second Free does nothing and the next Fit makes the target
  // anew.
  void Free() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
  }
};

// Uploads have no mipmap levels, so each mode other than Point comes down to plain linear
// filtering.
GLint FilterOf(FilterMode mode) { return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }
GLint WrapOf(TextureWrapMode mode) {
  switch (mode) {
    case TextureWrapMode::Repeat:
      return GL_REPEAT;
    case TextureWrapMode::Mirror:
      return GL_MIRRORED_REPEAT;
    default:
      return GL_CLAMP_TO_EDGE;
  }
}

/// The face that text meshes are drawn in.
std::filesystem::path FontFile() {
  // The first path that exists wins. An empty result tells Font() that there is no face to open.
  for (const char* path :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"})
    if (std::filesystem::exists(path)) return path;
  return {};
}

}  // namespace

// ---- What lives on the graphics card -------------------------------------------------------------------

struct RenderSystem::Gpu {
  // Set at the very end of Build. Free and Forget make their OpenGL calls only while it is true.
  bool ready = false;
  bool ownsContext = false;  ///< False when the window's context is used.
  SDL_Window* window = nullptr;
  Program scene;
  // Bloom has no entry because it takes the three programs below. Draw reads this map with
  // operator[], which would insert an unlinked program for a kind that is absent, so each kind
  // drawn through it has to be linked in Build.
  std::map<ImageEffect::Kind, Program> effects;
  Program bloomBright, blur, bloomCombine;
  // emptyArray has no attributes enabled and serves Pass, while vertexArray holds the layout of
  // Vertex for Flush.
  GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, emptyArray = 0;
  // screen holds the finished frame, and camera the scene of a camera that has effects. The ping
  // pair takes the results of effects in turn, and the glow pair holds bloom's half-size pictures.
  Target screen, camera, pingA, pingB, glowA, glowB;
  std::unordered_map<const ImageEffect*, Target> history;  // motion blur's earlier frames
  // Lists the textures that Bind gave a name, so that Free can reset gpuName in each. A texture
  // must leave this map through Forget before it dies, or Free would write to a dead object.
  std::unordered_map<const Texture*, GLuint> textures;
  std::map<int, TTF_Font*> fonts;
  // Set by the first failure, so that the search and its log message are not repeated for each
  // text in each frame.
  bool fontMissing = false;
  int drawCalls = 0;

  // Gathered over many items until Flush uploads them. Flush empties them with clear(), which
  // keeps their memory for the next batch.
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  // Needs the context that Build ran in to be current. It does nothing when Build never finished
  // or when Free has already run.
  void Free() {
    if (!ready) return;
    for (Target* t : {&screen, &camera, &pingA, &pingB, &glowA, &glowB}) t->Free();
    for (auto& [effect, target] : history) target.Free();
    for (auto& [texture, name] : textures) {
      glDeleteTextures(1, &name);
      // The map holds const keys, but the name in the texture has to be reset: a later system's
      // Bind would otherwise take the deleted name for a valid upload.
      const_cast<Texture*>(texture)->gpuName = 0;
    }
    textures.clear();
    glDeleteProgram(scene.name);
    for (auto& [kind, program] : effects) glDeleteProgram(program.name);
    for (Program* p : {&bloomBright, &blur, &bloomCombine}) glDeleteProgram(p->name);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteVertexArrays(1, &emptyArray);
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    ready = false;
  }

  // Throws when a program does not compile or link. ready then stays false, so the next Draw calls
  // Build again.
  void Build() {
    scene.Link(shaders::kSceneVertex, shaders::kSceneFragment);
    auto effect = [](const char* body) {
      Program p;
      // The common source comes first, so each effect body can use what it declares.
      p.Link(shaders::kEffectVertex, std::string(shaders::kEffectCommon) + body);
      return p;
    };
    effects[ImageEffect::Kind::Antialiasing] = effect(shaders::kAntialiasing);
    effects[ImageEffect::Kind::MotionBlur] = effect(shaders::kMotionBlur);
    effects[ImageEffect::Kind::FilmGrain] = effect(shaders::kFilmGrain);
    effects[ImageEffect::Kind::Scratches] = effect(shaders::kScratches);
    effects[ImageEffect::Kind::SunShafts] = effect(shaders::kSunShafts);
    effects[ImageEffect::Kind::Vignette] = effect(shaders::kVignette);
    effects[ImageEffect::Kind::ColorRamp] = effect(shaders::kColorRamp);
    bloomBright = effect(shaders::kBloomBright);
    blur = effect(shaders::kBlur);
    bloomCombine = effect(shaders::kBloomCombine);

    glGenVertexArrays(1, &vertexArray);
    glGenVertexArrays(1, &emptyArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array records the index buffer and, for each attribute, the buffer bound when its
    // pointer is set. The buffers must therefore be bound before the pointers below.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE turns bytes into fractions, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    ready = true;
  }

  /// The card's copy of a texture, uploaded again when its pixels or sampling changed.
  GLuint Bind(Texture* texture, int unit = 0) {
    // The chosen unit stays active after the call, so a caller that passes another unit than 0 has
    // to switch back itself.
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (texture->gpuName == 0 || texture->gpuRevision != texture->revision()) {
      if (texture->gpuName == 0) {
        glGenTextures(1, &texture->gpuName);
        // Noted at the first upload only; later uploads reuse the name with new contents.
        textures[texture] = texture->gpuName;
      }
      glBindTexture(GL_TEXTURE_2D, texture->gpuName);
      const auto& texels = texture->texels();
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      // The card reads width times height texels from the array, so the count must match or it
      // would read past the end. A texture that is empty or does not match gets a single default
      // texel instead.
      if (texture->width() > 0 && texture->height() > 0 &&
          texels.size() == size_t(texture->width()) * size_t(texture->height()))
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
      else {
        const Color32 none;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &none);
      }
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(texture->filterMode()));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(texture->filterMode()));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture->wrapMode()));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture->wrapMode()));
      texture->gpuRevision = texture->revision();
    } else {
      glBindTexture(GL_TEXTURE_2D, texture->gpuName);
    }
    return texture->gpuName;
  }

  // Opens each size once and keeps it until Free. Returns null when there is no usable font, and
  // Rasterise then makes a blank picture.
  TTF_Font* Font(int size) {
    // The search comes before the fontMissing test, so sizes already open keep working after
    // another size has failed.
    if (auto it = fonts.find(size); it != fonts.end()) return it->second;
    if (fontMissing) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
      fontMissing = true;
      Log::Write(LogType::Error, std::string("text meshes cannot be drawn: ") + TTF_GetError());
      return nullptr;
    }
    const std::filesystem::path file = FontFile();
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!font) {
      fontMissing = true;
      Log::Write(LogType::Error, "text meshes cannot be drawn: the DejaVu Sans font is missing");
      return nullptr;
    }
    return fonts[size] = font;
  }

  /// Draws what has been gathered with one call.
  void Flush(Texture* texture, ShaderBlend blend, bool cullBack, bool writeDepth, bool depthTest) {
    // Must come before Bind: the first flush of a run has no texture yet and passes null. Vertices
    // without indices stay gathered, which does no harm because later indices count from the size
    // of the vertex list.
    if (indices.empty()) return;
    Bind(texture);
    switch (blend) {
      case ShaderBlend::Opaque:
        glDisable(GL_BLEND);
        break;
      case ShaderBlend::Alpha:
        glEnable(GL_BLEND);
        // Colour mixes by the source's alpha: white at alpha 0.5 over 0.2 gives 0.5 + 0.1 = 0.6.
        // Alpha has factors of its own so that coverage adds up: 0.5 over an opaque 1 gives 0.5 +
        // 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case ShaderBlend::Additive:
        glEnable(GL_BLEND);
        // Light is added and nothing behind is dimmed. The factors for alpha, zero and one, leave
        // the target's alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
    if (cullBack)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    if (depthTest)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    glDepthMask(writeDepth ? GL_TRUE : GL_FALSE);
    glBindVertexArray(vertexArray);
    // Binding the vertex array brings back the index buffer but not GL_ARRAY_BUFFER, which is no
    // part of its state, so the upload below needs this line.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Replacing the whole store each time lets the driver hand out fresh memory instead of waiting
    // for a draw that still reads the old data.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
    vertices.clear();
    indices.clear();
  }

  /// One full-target pass of an effect program into `to`, reading `from`.
  void Pass(const Program& program, GLuint from, const Target& to, Vector4 a = {}, Vector4 b = {},
            Vector4 c = {}, GLuint second = 0) {
    // from and second must not be the colour texture of to: reading a texture while drawing into
    // it has undefined results. Draw alternates between two targets for this reason.
    glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
    glViewport(0, 0, to.width, to.height);
    // Scene drawing leaves these switched on or off by its last batch, and a camera without
    // effects leaves the scissor on. A pass has to replace each pixel of its target, so all four
    // go off.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program.name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from);
    glUniform1i(program.source, 0);
    glActiveTexture(GL_TEXTURE1);
    // Without a second picture the first one is bound here too, so that unit 1 does not keep a
    // texture from earlier drawing.
    glBindTexture(GL_TEXTURE_2D, second ? second : from);
    glUniform1i(program.second, 1);
    glActiveTexture(GL_TEXTURE0);
    // The step of one pixel in the picture being written, not in the one being read. For a glow
    // target of 640 by 360 it is 1/640 and 1/360, even though the source may be twice as large.
    glUniform2f(program.texel, 1.0f / float(to.width), 1.0f / float(to.height));
    // Time advances by 0.001 a frame, so frame 2500 gives 2.5. The remainder starts it again at 0
    // after 99.999, which keeps the float fine enough to tell neighbouring frames apart.
    glUniform1f(program.time, float(Time::frameCount() % 100000) * 0.001f);
    glUniform4f(program.a, a.x, a.y, a.z, a.w);
    glUniform4f(program.b, b.x, b.y, b.z, b.w);
    glUniform4f(program.c, c.x, c.y, c.z, c.w);
    glBindVertexArray(emptyArray);
    // One triangle of three vertices without attributes: the vertex shader has to derive the
    // corners from the vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
  }
};

namespace detail {
// Asks the system of the current world. Forget ignores textures that this system did not upload,
// and nothing happens when there is no world or no drawing system.
void ForgetTexture(Texture* texture) {
  if (texture->gpuName == 0) return;  // never uploaded, or its world's drawing has already ended
  if (World* world = World::currentOrNull())
    if (auto* system = world->system<RenderSystem>()) system->Forget(texture);
}
}  // namespace detail

// ---- The system --------------------------------------------------------------------------------------

RenderSystem::RenderSystem(World& world) : world_(world), gpu_(std::make_unique<Gpu>()) {
  // owned_ keeps the shaders alive, while shaders_ holds plain pointers to the same objects in
  // table order for FindShader.
  for (const Shader::Definition& definition : kShaders) {
    owned_.push_back(std::make_unique<Shader>(definition));
    shaders_.push_back(static_cast<Shader*>(owned_.back().get()));
  }
  // Used wherever a material or quad has no texture, so that its colour alone shows.
  auto white = std::make_unique<Texture2D>(1, 1);
  white->SetPixel(0, 0, Color::white);
  white->Apply();
  white->SetName("White");
  white_ = Ref<Texture2D>(white.get());
  owned_.push_back(std::move(white));
  // The number is static and would otherwise still hold the last frame drawn by an earlier world.
  Renderer::drawnFrame_ = -1;
}

RenderSystem::~RenderSystem() {
  // The world's textures outlive this system: none may keep a name that it gave.
  gpu_->Free();
}

// For callers that cannot go on without drawing: throws std::logic_error instead of returning
// null.
RenderSystem& RenderSystem::Of(World& world) {
  RenderSystem* system = world.system<RenderSystem>();
  if (!system) throw std::logic_error("the world has no drawing back-end");
  return *system;
}

// A camera added twice is kept once, so it is not drawn twice. The order of adding decides between
// cameras of equal depth.
void RenderSystem::Add(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}
void RenderSystem::Remove(Camera* camera) { std::erase(cameras_, camera); }

// Particle systems go into a second list as well, which Animate walks without looking at the other
// renderers.
void RenderSystem::Add(Renderer* renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), renderer) != renderers_.end()) return;
  renderers_.push_back(renderer);
  if (auto* particles = dynamic_cast<ParticleSystem*>(renderer)) particles_.push_back(particles);
}
// For other renderers the cast gives null, and erasing null removes nothing since Add never stores
// it. The cast needs the object still whole: once the derived destructor has run, a particle
// system would no longer be recognised.
void RenderSystem::Remove(Renderer* renderer) {
  std::erase(renderers_, renderer);
  std::erase(particles_, static_cast<ParticleSystem*>(dynamic_cast<ParticleSystem*>(renderer)));
}

// Drops each pointer that this system holds to the component. Motion blur's history is keyed by
// the effect's address, so a new effect made at the same address would otherwise start from the
// old one's picture.
void RenderSystem::ComponentDestroyed(Component* component) {
  if (auto* camera = dynamic_cast<Camera*>(component)) Remove(camera);
  if (auto* renderer = dynamic_cast<Renderer*>(component)) Remove(renderer);
  if (auto* effect = dynamic_cast<ImageEffect*>(component))
    if (auto it = gpu_->history.find(effect); it != gpu_->history.end()) {
      it->second.Free();
      gpu_->history.erase(it);
    }
}

// Sorts a copy by rising depth, so cameras with a higher depth draw later and over the others. The
// stable sort keeps equal depths in the order they were added.
std::vector<Camera*> RenderSystem::CamerasInOrder() const {
  std::vector<Camera*> ordered = cameras_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return ordered;
}

// Returns null for an unknown name; case and spelling must match exactly.
Shader* RenderSystem::FindShader(std::string_view name) const {
  for (Shader* shader : shaders_)
    if (shader->name() == name) return shader;
  return nullptr;
}

// Made at the first request for a shader and then shared, so a change to the returned material
// shows on every object that uses it.
Ref<Material> RenderSystem::defaultMaterial(std::string_view shaderName) {
  Shader* shader = FindShader(shaderName);
  for (auto& [s, material] : defaults_)
    if (s == shader) return material;
  auto material = std::make_unique<Material>(Ref<Shader>(shader));
  material->SetName(std::string("Default ") + std::string(shaderName));
  if (shaderName.starts_with("Particles")) {
    // A soft round dot, brightest in the middle.
    auto dot = std::make_unique<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Measures from the centre of the 32 pixels, at 15.5. Pixel (15, 15) lies about 0.71 away,
        // so d is 0.044 and a is 0.956, or 0.91 once squared. Corner (0, 0) gives d = 1.37, which
        // clamps to a clear 0. Squaring makes the dot fade faster towards its rim.
        const float d = Vector2(float(x) - 15.5f, float(y) - 15.5f).magnitude() / 16.0f;
        const float a = Mathf::Clamp01(1 - d);
        dot->SetPixel(x, y, Color(1, 1, 1, a * a));
      }
    dot->SetWrapMode(TextureWrapMode::Clamp);
    dot->Apply();
    dot->SetName("Default Particle");
    material->SetMainTexture(Ref<Texture>(dot.get()));
    owned_.push_back(std::move(dot));
  }
  // Taken before ownership moves into owned_. Moving the unique_ptr does not move the material, so
  // the reference stays good.
  Ref<Material> ref(material.get());
  owned_.push_back(std::move(material));
  defaults_.push_back({shader, ref});
  return ref;
}

Ref<Texture2D> RenderSystem::whiteTexture() const { return white_; }

// pixels counts from the lower left corner of the screen with y upwards, and uv uses fractions of
// the texture. Nothing is drawn until Draw, which sorts by layer and then by the order of
// queueing.
void RenderSystem::QueueQuad(const Ref<Texture>& texture, Rect pixels, Rect uv, Color color, int layer) {
  quads_.push_back({texture, pixels, uv, color, layer});
}

// Deletes the card's copy and resets gpuName, so a texture that is used again is simply uploaded
// afresh.
void RenderSystem::Forget(Texture* texture) {
  auto it = gpu_->textures.find(texture);
  if (it == gpu_->textures.end()) return;
  if (gpu_->ready) glDeleteTextures(1, &it->second);
  gpu_->textures.erase(it);
  texture->gpuName = 0;
}

// ---- The frame ---------------------------------------------------------------------------------------

void RenderSystem::Animate() {
  const float seconds = Time::deltaTime();
  // A copy, so that the loop stays valid when Add or Remove changes particles_ while systems are
  // simulated or destroyed.
  const std::vector<ParticleSystem*> live = particles_;
  for (ParticleSystem* system : live) {
    if (system->destroyed() || !system->isActiveAndEnabled()) continue;
    world_.Guarded(system, "ParticleSystem", [&] { system->Simulate(seconds); });
    // Destroys the whole game object once its particles are used up. Requiring emitted() > 0
    // spares a system that has not started yet, which also has no particles.
    if (Ref<ParticleAnimator> animator = system->GetComponent<ParticleAnimator>())
      if (animator->autodestruct && system->emitted() > 0 && system->particleCount() == 0 &&
          !system->isEmitting())
        world_.Destroy(system->gameObject().Get());
  }
}

// Records what Draw needs and draws nothing itself, so OnPostRender runs before this frame's
// pixels exist.
void RenderSystem::Cameras() {
  passes_.clear();
  // Emptied before any handler is called, so quads that a handler queues in this frame are kept
  // for Draw.
  quads_.clear();
  for (Camera* camera : CamerasInOrder()) {
    // The handlers may destroy the camera. This reference then turns false, which is tested after
    // the first two calls before the camera is touched again.
    Ref<Camera> ref(camera);
    world_.CallOnObject(camera->gameObject().Get(), Handler::OnPreCull);
    if (!ref || !camera->isActiveAndEnabled()) continue;
    world_.CallOnObject(camera->gameObject().Get(), Handler::OnPreRender);
    if (!ref) continue;
    // The matrices and invertCulling are copied after OnPreRender, so its changes count. A handler
    // may put them back in OnPostRender without affecting the later drawing.
    passes_.push_back({ref, camera->worldToCameraMatrix(), camera->projectionMatrix(), invertCulling});
    world_.CallOnObject(camera->gameObject().Get(), Handler::OnPostRender);
  }
}

// Does its work once: after a successful Build it returns at once. On failure it returns false and
// fills reason when one was passed.
bool RenderSystem::EnsureContext(std::string* reason) {
  Gpu& gpu = *gpu_;
  if (gpu.ready) return true;
  // A context that is already current is used as it is. It can also be the offscreen one left
  // current by an earlier world, hence the comparison of windows; ownsContext then keeps Draw from
  // copying to a hidden window.
  if (SDL_GL_GetCurrentContext()) {
    gpu.window = SDL_GL_GetCurrentWindow();
    gpu.ownsContext = gpu.window == Offscreen().window;
  } else {
    OffscreenContext& offscreen = Offscreen();
    if (!offscreen.Open()) {
      if (reason) *reason = offscreen.failure;
      return false;
    }
    SDL_GL_MakeCurrent(offscreen.window, offscreen.context);
    gpu.window = offscreen.window;
    gpu.ownsContext = true;
  }
  try {
    gpu.Build();
  } catch (const std::exception& failure) {
    if (reason) *reason = failure.what();
    return false;
  }
  return true;
}

namespace {

/// One thing to draw: a renderer, or one submesh of it, with what decides its order and its batch.
struct Item {
  Renderer* renderer;
  int subMesh;
  Material* material;
  Shader* shader;
  Texture* texture;
  // Decides first of all: below 2500 items count as opaque, and from there on they are sorted as
  // transparent.
  int queue;
  int sortingLayer, sortingOrder;
  float depth;  ///< Distance along the camera's view.
  // The last tie-breaker between transparent items, which keeps equal ones from swapping places
  // between frames.
  int64_t sequence;
};

// The corners go round the quad: lower left, lower right, upper right, upper left. Two triangles
// share the diagonal from the first to the third, so with 8 vertices already gathered the indices
// are 8, 9, 10 and 8, 10, 11.
void PushQuad(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, const Vector3 corners[4],
              const Vector2 uvs[4], Color32 color) {
  const uint32_t base = uint32_t(vertices.size());
  for (int i = 0; i < 4; ++i)
    vertices.push_back({corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

// The shader's scale applies to alpha too: with a scale of 2, a half grey of 0.5 becomes 1 and an
// alpha of 0.25 becomes 0.5.
Color Tint(const Material* material, const Shader* shader) {
  if (shader->colorProperty().empty()) return Color::white;  // the shader takes no tint
  Color c = material->color();
  const float scale = shader->colorScale();
  return {c.r * scale, c.g * scale, c.b * scale, c.a * scale};
}

/// Renders a text mesh's lines into its picture, when the text or its style changed.
void Rasterise(TextMesh& text, RenderSystem::Gpu& gpu) {
  // Joins everything that affects the layout, with a separator between the parts so that
  // neighbouring values cannot run together. A new property that changes the picture has to be
  // added here.
  const std::string key = text.text() + '\x1f' + std::to_string(text.pixelSize()) + '\x1f' +
                          std::to_string(text.lineSpacing()) + '\x1f' + std::to_string(int(text.alignment()));
  if (text.picture && text.pictureKey == key) return;
  // Stored before the font is asked for, so a text without a font gets one blank picture of 1 by 1
  // and is not laid out again each frame.
  text.pictureKey = key;
  ++text.layouts;
  TTF_Font* font = gpu.Font(text.pixelSize());
  std::vector<SDL_Surface*> lines;
  int width = 1;
  size_t start = 0;
  const std::string& all = text.text();
  // Runs once for each line and not at all without a font. "a\n\nb" gives three entries with a
  // null in the middle: the null holds the line's place, because positions below come from the
  // index. A closing newline adds one more empty line.
  while (font) {
    size_t end = all.find('\n', start);
    std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    SDL_Surface* rendered =
        line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    // This format has the bytes in the order R, G, B, A on any machine, as the pixel copy below
    // expects.
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    lines.push_back(rgba);
    if (rgba) width = std::max(width, rgba->w);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The distance from one line's top to the next, at least 1 pixel. A font skip of 20 with a
  // spacing of 1.5 gives 30.
  const int skip =
      font ? std::max(1, Mathf::RoundToInt(float(TTF_FontLineSkip(font)) * text.lineSpacing())) : 1;
  const int lineHeight = font ? TTF_FontHeight(font) : 1;
  // The last line needs its full height and the others only the skip: three lines with a skip of
  // 20 and a height of 18 take 2 * 20 + 18 = 58 pixels.
  const int height = lines.empty() ? 1 : skip * int(lines.size() - 1) + lineHeight;
  if (!text.picture) text.picture = Texture2D::Create(width, height);
  text.picture->Resize(width, height);
  text.picture->SetWrapMode(TextureWrapMode::Clamp);
  std::vector<Color32> pixels(size_t(width) * size_t(height));
  for (size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* line = lines[i];
    if (!line) continue;
    // width is that of the widest line, so the offset is never negative. In a picture 100 wide, a
    // line of 40 starts at 0, 30 or 60.
    const int left = text.alignment() == TextAlignment::Left     ? 0
                     : text.alignment() == TextAlignment::Center ? (width - line->w) / 2
                                                                 : width - line->w;
    const int top = skip * int(i);
    // The bounds guard against a rendered line that is taller than the font's stated height.
    for (int y = 0; y < line->h && top + y < height; ++y)
      for (int x = 0; x < line->w && left + x < width; ++x) {
        // Rows are found through pitch, because a surface may pad its rows beyond width times 4
        // bytes.
        const auto* p =
            static_cast<const uint8_t*>(line->pixels) + size_t(y) * size_t(line->pitch) + size_t(x) * 4;
        // SDL's first row is the top one and the texture's is the bottom one, so rows are turned
        // over: in a picture 58 high, row 0 goes to row 57. Pixels are copied and not blended, so
        // where tight spacing makes lines overlap the later one wins.
        pixels[size_t(height - 1 - (top + y)) * size_t(width) + size_t(left + x)] =
            Color32(p[0], p[1], p[2], p[3]);
      }
    SDL_FreeSurface(line);
  }
  text.picture->SetPixels32(pixels);
  text.picture->Apply();
}

}  // namespace

// Expects Cameras() to have filled passes_ for this frame. Without a context it draws nothing and
// leaves drawnFrame_ unchanged.
void RenderSystem::Draw() {
  std::string reason;
  if (!EnsureContext(&reason)) {
    // Static, so the log gets one message for the process instead of one for each frame.
    static bool told = false;
    if (!told) Log::Write(LogType::Error, "nothing can be drawn: " + reason);
    told = true;
    return;
  }
  Gpu& gpu = *gpu_;
  gpu.drawCalls = 0;
  // At least one pixel each way, because a framebuffer of size zero cannot be drawn into.
  const int screenWidth = std::max(1, Screen::width()), screenHeight = std::max(1, Screen::height());
  gpu.screen.Fit(screenWidth, screenHeight, true);
  Renderer::drawnFrame_ = world_.frameCount();

  glBindFramebuffer(GL_FRAMEBUFFER, gpu.screen.framebuffer);
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<Item> items;
  for (const CameraPass& pass : passes_) {
    Camera* camera = pass.camera.Get();
    // The camera may have been destroyed since Cameras() recorded it.
    if (!camera) continue;
    const Rect pixels = camera->pixelRect();
    // Both edges are rounded and the size is taken from the results. Two cameras that meet at 50.5
    // then round that edge alike, so no gap or overlap appears between them.
    const int x = Mathf::RoundToInt(pixels.x), y = Mathf::RoundToInt(pixels.y);
    const int w = Mathf::RoundToInt(pixels.xMax()) - x, h = Mathf::RoundToInt(pixels.yMax()) - y;
    if (w <= 0 || h <= 0) continue;

    // Effects run in the order of the components on the camera's object.
    std::vector<ImageEffect*> effects;
    for (Component* component : camera->gameObject()->components())
      if (auto* effect = dynamic_cast<ImageEffect*>(component); effect && effect->isActiveAndEnabled())
        effects.push_back(effect);

    // Without effects the camera draws straight onto its part of the screen.
    const CameraClearFlags clear = camera->clearFlags();
    if (effects.empty()) {
      glBindFramebuffer(GL_FRAMEBUFFER, gpu.screen.framebuffer);
      glViewport(x, y, w, h);
      glScissor(x, y, w, h);
      glEnable(GL_SCISSOR_TEST);
    } else {
      gpu.camera.Fit(w, h, true);
      if (clear == CameraClearFlags::Depth || clear == CameraClearFlags::Nothing) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.screen.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gpu.camera.framebuffer);
        glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      }
      glBindFramebuffer(GL_FRAMEBUFFER, gpu.camera.framebuffer);
      glViewport(0, 0, w, h);
      glDisable(GL_SCISSOR_TEST);
    }
    // glClear obeys the depth mask, and the last batch of the previous camera may have left depth
    // writes off.
    glDepthMask(GL_TRUE);
    const Color background = camera->backgroundColor();
    glClearColor(background.r, background.g, background.b, background.a);
    // No sky is drawn: Skybox clears to the background colour just as SolidColor does.
    if (clear == CameraClearFlags::SolidColor || clear == CameraClearFlags::Skybox)
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    else if (clear == CameraClearFlags::Depth)
      glClear(GL_DEPTH_BUFFER_BIT);

    // Gather what this camera sees.
    const Matrix4x4 cameraToWorld = pass.view.inverse();
    // Taken from the recorded view matrix and not from the transform, so the gathered depths fit
    // the picture even when the camera has moved since.
    const Vector3 eye = cameraToWorld.MultiplyPoint3x4(Vector3::zero);
    // The camera looks along negative z in its own space.
    const Vector3 forward = cameraToWorld.MultiplyVector(Vector3(0, 0, -1)).normalized();
    const Vector3 right = cameraToWorld.MultiplyVector(Vector3::right).normalized();
    const Vector3 up = cameraToWorld.MultiplyVector(Vector3::up).normalized();
    const int mask = camera->cullingMask();
    items.clear();
    for (Renderer* renderer : renderers_) {
      // Layers are bits of the mask: layer 5 tests the bit of value 32. The & 31 keeps the shift
      // within the width of an int.
      if (!(mask & (1 << (renderer->gameObject()->layer() & 31)))) continue;
      auto add = [&](int subMesh, Material* material, Texture* texture) {
        Shader* shader = material->shader() ? material->shader().Get() : FindShader("Standard");
        // Measured to the object's own position and not to its nearest point, so all its submeshes
        // share one depth. An eye at z = -10 looking along +z sees an object at z = 2 at depth 12.
        const float depth = Vector3::Dot(renderer->transform()->position() - eye, forward);
        items.push_back({renderer, subMesh, material, shader, texture, material->renderQueue(),
                         renderer->sortingLayerID(), renderer->sortingOrder(), depth,
                         renderer->gameObject()->sequence()});
      };
      // Submeshes beyond the end of the list use its last material: with two materials, submesh 3
      // takes index 1. A null result makes the callers below choose a default.
      auto materialOf = [&](int index) -> Material* {
        const auto& list = renderer->sharedMaterials();
        if (list.Count() == 0) return nullptr;
        Ref<Material> m = list[std::min(index, list.Count() - 1)];
        return m.Get();
      };
      auto textureOf = [&](Material* material) -> Texture* {
        Ref<Texture> t = material ? material->mainTexture() : Ref<Texture>();
        return t ? t.Get() : white_.Get();
      };
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
        Ref<Sprite> picture = sprite->sprite();
        if (!picture || !picture->texture()) continue;
        Material* material = materialOf(0);
        if (!material) material = defaultMaterial("Sprites/Default").Get();
        add(0, material, picture->texture().Get());
      } else if (auto* text = dynamic_cast<TextMesh*>(renderer)) {
        if (text->text().empty()) continue;
        // Must come before add, because this is where text->picture is created.
        Rasterise(*text, gpu);
        Material* material = materialOf(0);
        if (!material) material = defaultMaterial("Sprites/Default").Get();
        add(0, material, text->picture.Get());
      } else if (auto* particles = dynamic_cast<ParticleSystem*>(renderer)) {
        if (particles->particleCount() == 0) continue;
        Material* material = materialOf(0);
        if (!material) material = defaultMaterial("Particles/Alpha Blended").Get();
        add(0, material, textureOf(material));
      } else if (dynamic_cast<MeshRenderer*>(renderer)) {
        Ref<MeshFilter> filter = renderer->GetComponent<MeshFilter>();
        Ref<Mesh> mesh = filter ? filter->sharedMesh() : Ref<Mesh>();
        if (!mesh || mesh->vertexCount() == 0) continue;
        for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
          Material* material = materialOf(sub);
          if (!material) material = defaultMaterial("Standard").Get();
          // A shader without a texture always gets the white one, so that objects differing only
          // in an unused texture still share a batch.
          add(sub, material,
              material->shader() && !material->shader()->textured() ? white_.Get() : textureOf(material));
        }
      }
      // Marks renderers that passed the layer mask and had something to show. Nothing here tests
      // the camera's field of view, so objects outside it count as visible too. The continue
      // statements above skip this line.
      renderer->visibleFrame_ = world_.frameCount();
    }
    // Lower queues draw first. The sort is stable, so items that compare equal, such as alike
    // submeshes of one renderer, stay in the order they were gathered.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.queue < 2500) {  // opaque: the depth buffer sorts; group for batches
        // Comparing pointers only brings equal shaders and textures together; which group comes
        // first has no meaning.
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.texture != b.texture) return a.texture < b.texture;
        // Nearer first, so that the depth test can reject hidden pixels behind them.
        return a.depth < b.depth;
      }
      if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      // Farther first, since blending needs what lies behind to be drawn already. Only at equal
      // depth may shader and texture group the items.
      if (a.depth != b.depth) return a.depth > b.depth;
      if (a.shader != b.shader) return a.shader < b.shader;
      if (a.texture != b.texture) return a.texture < b.texture;
      return a.sequence < b.sequence;
    });

    glUseProgram(gpu.scene.name);
    // The view applies first and the projection second. The vertices are gathered in world space,
    // so this one matrix serves the whole camera.
    const Matrix4x4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(gpu.scene.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform1i(gpu.scene.texture, 0);
    // Front faces wind clockwise on the screen; a mirrored projection turns them over.
    glFrontFace(pass.invertCulling ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);

    Shader* batchShader = nullptr;
    Texture* batchTexture = nullptr;
    auto flush = [&] {
      if (batchShader)
        gpu.Flush(batchTexture, batchShader->blend(), batchShader->cullBack(), batchShader->writesDepth(),
                  true);
    };
    for (const Item& item : items) {
      // A batch lasts while shader and texture stay the same. The size is tested between items
      // only, so one large mesh may pass 60000 vertices; the 32-bit indices allow that.
      if (item.shader != batchShader || item.texture != batchTexture || gpu.vertices.size() > 60000) {
        flush();
        batchShader = item.shader;
        batchTexture = item.texture;
      }
      Renderer* renderer = item.renderer;
      const Matrix4x4 toWorld = renderer->transform()->localToWorldMatrix();
      // The tint goes into the vertex colours, so materials that differ only in colour can share a
      // batch.
      const Color tint = Tint(item.material, item.shader);
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
        const Sprite& picture = *sprite->sprite();
        const Rect r = picture.rect();
        const Bounds b = picture.bounds();
        float x0 = b.min().x, x1 = b.max().x, y0 = b.min().y, y1 = b.max().y;
        // Negating the edges mirrors the sprite about its local origin, not its middle: edges at
        // -1 and 3 become 1 and -3. The texture coordinates stay with their corners, which turns
        // the picture over.
        if (sprite->flipX()) x0 = -x0, x1 = -x1;
        if (sprite->flipY()) y0 = -y0, y1 = -y1;
        const Vector3 corners[4] = {
            toWorld.MultiplyPoint3x4({x0, y0, 0}), toWorld.MultiplyPoint3x4({x1, y0, 0}),
            toWorld.MultiplyPoint3x4({x1, y1, 0}), toWorld.MultiplyPoint3x4({x0, y1, 0})};
        // At least 1, so that a texture of size zero does not cause a division by zero.
        const float tw = float(std::max(1, picture.texture()->width())),
                    th = float(std::max(1, picture.texture()->height()));
        // Turns the sprite's pixel rectangle into fractions: x = 32 and a width of 16 in a texture
        // 128 wide give 0.25 to 0.375.
        const float u0 = r.x / tw, u1 = r.xMax() / tw, v0 = r.y / th, v1 = r.yMax() / th;
        const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        PushQuad(gpu.vertices, gpu.indices, corners, uvs, Color32(tint * sprite->color()));
      } else if (auto* text = dynamic_cast<TextMesh*>(renderer)) {
        const float w = float(text->picture->width()) * text->unitsPerPixel();
        const float h = float(text->picture->height()) * text->unitsPerPixel();
        // The object's origin sits at the left edge, the middle or the right edge of the text, and
        // always halfway up. A centred text 4 units wide spans -2 to 2.
        const float left = text->alignment() == TextAlignment::Left     ? 0
                           : text->alignment() == TextAlignment::Center ? -w / 2
                                                                        : -w;
        const Vector3 corners[4] = {
            toWorld.MultiplyPoint3x4({left, -h / 2, 0}), toWorld.MultiplyPoint3x4({left + w, -h / 2, 0}),
            toWorld.MultiplyPoint3x4({left + w, h / 2, 0}), toWorld.MultiplyPoint3x4({left, h / 2, 0})};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        PushQuad(gpu.vertices, gpu.indices, corners, uvs, Color32(tint * text->color()));
      } else if (auto* particles = dynamic_cast<ParticleSystem*>(renderer)) {
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const ParticleSystem::Particle& particle : particles->particles()) {
          const Vector3 at = particles->WorldPosition(particle);
          // Half the size along the camera's own axes, so each particle faces the camera whichever
          // way its object is turned. A size of 2 reaches 1 unit to each side.
          const Vector3 r = right * (particle.size * 0.5f), u = up * (particle.size * 0.5f);
          const Vector3 corners[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
          PushQuad(gpu.vertices, gpu.indices, corners, uvs, Color32(tint * particle.color));
        }
      } else {
        // Only mesh renderers get here, because gathering adds items of four kinds and the other
        // three are handled above. It also tested that the filter and its mesh exist.
        const Mesh& mesh = *renderer->GetComponent<MeshFilter>()->sharedMesh();
        const auto& positions = mesh.vertices();
        const auto& uv = mesh.uv();
        const auto& colors = mesh.colors32();
        const Vector2 offset = item.material->mainTextureOffset(), scale = item.material->mainTextureScale();
        // Taken before this mesh's vertices are added, since its triangles count from its own
        // first vertex. Each submesh is an item of its own and adds all the mesh's vertices again.
        const uint32_t base = uint32_t(gpu.vertices.size());
        for (size_t i = 0; i < positions.size(); ++i) {
          const Vector3 p = toWorld.MultiplyPoint3x4(positions[i]);
          // A mesh may have fewer coordinates or colours than positions; the rest get zero and the
          // plain tint. With a scale of 2 and an offset of 0.25, u = 0.5 becomes 1.25.
          const Vector2 t = i < uv.size()
                                ? Vector2(uv[i].x * scale.x + offset.x, uv[i].y * scale.y + offset.y)
                                : Vector2::zero;
          const Color c = i < colors.size() ? tint * Color(colors[i]) : tint;
          gpu.vertices.push_back({p.x, p.y, p.z, t.x, t.y, Color32(c)});
        }
        // A mirrored object turns its triangles over; reversing them keeps their front faces in front.
        const bool mirrored = toWorld.determinant() < 0;
        const std::vector<int> triangles = mesh.GetTriangles(item.subMesh);
        // Stops before an incomplete triple: seven indices give two triangles.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
          gpu.indices.push_back(base + uint32_t(triangles[i]));
          gpu.indices.push_back(base + uint32_t(triangles[mirrored ? i + 2 : i + 1]));
          gpu.indices.push_back(base + uint32_t(triangles[mirrored ? i + 1 : i + 2]));
        }
      }
    }
    // Draws the last batch, which no change of shader or texture has flushed. It has to happen
    // before the effects read the camera's picture.
    flush();
    glFrontFace(GL_CCW);

    if (!effects.empty()) {
      // Each effect reads from and writes the other target: the first goes from the camera's
      // picture to pingA, the second from pingA to pingB, and so on.
      GLuint from = gpu.camera.color;
      bool intoA = true;
      for (ImageEffect* effect : effects) {
        Target& to = intoA ? gpu.pingA : gpu.pingB;
        to.Fit(w, h, false);
        switch (effect->kind()) {
          case ImageEffect::Kind::Antialiasing: {
            auto* e = static_cast<AntialiasingEffect*>(effect);
            gpu.Pass(gpu.effects[effect->kind()], from, to, {e->edgeThreshold, e->edgeSpan, 0, 0});
            break;
          }
          case ImageEffect::Kind::Bloom: {
            auto* e = static_cast<BloomEffect*>(effect);
            // Half the size means a quarter of the pixels to blur, and each blur step reaches
            // twice as far on the screen.
            const int gw = std::max(1, w / 2), gh = std::max(1, h / 2);
            gpu.glowA.Fit(gw, gh, false);
            gpu.glowB.Fit(gw, gh, false);
            gpu.Pass(gpu.bloomBright, from, gpu.glowA, {e->threshold, e->intensity, 0, 0});
            // Each round blurs sideways into glowB and then upright back into glowA, so the result
            // always ends in glowA. The spread grows with each round: a blurSize of 2 gives 2, 4,
            // 6. A setting of zero or less still runs one round.
            for (int i = 0; i < std::max(1, e->blurIterations); ++i) {
              const float spread = e->blurSize * (1.0f + float(i));
              gpu.Pass(gpu.blur, gpu.glowA.color, gpu.glowB, {spread / float(gw), 0, 0, 0});
              gpu.Pass(gpu.blur, gpu.glowB.color, gpu.glowA, {0, spread / float(gh), 0, 0});
            }
            gpu.Pass(gpu.bloomCombine, from, to, {}, {}, {}, gpu.glowA.color);
            break;
          }
          case ImageEffect::Kind::MotionBlur: {
            auto* e = static_cast<MotionBlurEffect*>(effect);
            Target& history = gpu.history[effect];
            // True in the first frame and after a change of size, when the history holds undefined
            // pixels; the amount is then 0.
            const bool fresh = history.Fit(w, h, false);
            gpu.Pass(gpu.effects[effect->kind()], from, to,
                     {fresh ? 0.0f : Mathf::Clamp(e->blurAmount, 0.0f, 0.92f), 0, 0, 0}, {}, {},
                     history.color);
            // Keeps the blurred result and not the plain frame, so older frames live on in it.
            // This has to follow the pass, which still reads the previous contents.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, to.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, history.framebuffer);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            break;
          }
          case ImageEffect::Kind::FilmGrain: {
            auto* e = static_cast<FilmGrainEffect*>(effect);
            gpu.Pass(gpu.effects[effect->kind()], from, to,
                     {e->intensityMultiplier, e->generalIntensity, e->blackIntensity, e->whiteIntensity},
                     {e->monochrome ? 1.0f : 0.0f, 0, 0, 0});
            break;
          }
          case ImageEffect::Kind::Scratches: {
            auto* e = static_cast<ScratchesEffect*>(effect);
            // Counts steps at scratchFPS: 2.35 seconds at 10 a second is step 23, and the value
            // stays the same until 2.4. A negative rate counts as zero.
            const float frame = std::floor(Time::time() * std::max(0.0f, e->scratchFPS));
            // A scattered value from 0 to 0.999 that depends only on the frame number, so a
            // repeated run gives the same picture: frame 1 gives 0.919 and frame 2 gives 0.838.
            // Scratches use 1 - mix, so strong grain comes with weak scratches.
            const float mix = float((Time::frameCount() * 7919) % 1000) / 1000.0f;
            gpu.Pass(gpu.effects[effect->kind()], from, to,
                     {Mathf::Lerp(e->grainIntensityMin, e->grainIntensityMax, mix),
                      Mathf::Lerp(e->scratchIntensityMin, e->scratchIntensityMax, 1 - mix), frame,
                      e->monochrome ? 1.0f : 0.0f});
            break;
          }
          case ImageEffect::Kind::SunShafts: {
            auto* e = static_cast<SunShaftsEffect*>(effect);
            // Without a transform the sun stands at the middle of the top edge, in fractions of
            // the camera's picture.
            Vector3 sun(0.5f, 1.0f, 0);
            if (e->sunTransform) sun = camera->WorldToViewportPoint(e->sunTransform->position());
            gpu.Pass(gpu.effects[effect->kind()], from, to,
                     {sun.x, sun.y, e->sunShaftIntensity, e->sunShaftBlurRadius},
                     {e->sunColor.r, e->sunColor.g, e->sunColor.b, 1},
                     {e->sunThreshold.r, e->sunThreshold.g, e->sunThreshold.b, 1});
            break;
          }
          case ImageEffect::Kind::Vignette: {
            auto* e = static_cast<VignetteEffect*>(effect);
            gpu.Pass(gpu.effects[effect->kind()], from, to, {e->intensity, e->chromaticAberration, 0, 0});
            break;
          }
          case ImageEffect::Kind::ColorRamp: {
            auto* e = static_cast<ColorRampEffect*>(effect);
            if (!e->rampTexture) continue;  // no ramp: the picture stays as it is
            // Bind is called to upload the ramp if needed and to learn its name; Pass then binds
            // that name to unit 1 itself.
            const GLuint ramp = gpu.Bind(e->rampTexture.Get(), 1);
            glActiveTexture(GL_TEXTURE0);
            gpu.Pass(gpu.effects[effect->kind()], from, to, {}, {}, {}, ramp);
            break;
          }
        }
        // An effect skipped with continue does not reach this, so the next one reads the same
        // picture and writes the same target.
        from = to.color;
        intoA = !intoA;
      }
      // intoA has already been switched after the last pass, so true means that pingB was written
      // last. After a single effect it is false and pingA is chosen. If each effect was skipped,
      // the camera's own picture is used.
      const Target& last = from == gpu.camera.color ? gpu.camera : (intoA ? gpu.pingB : gpu.pingA);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, last.framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gpu.screen.framebuffer);
      glBlitFramebuffer(0, 0, w, h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
  }

  // Screen quads, over every camera.
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.screen.framebuffer);
  glViewport(0, 0, screenWidth, screenHeight);
  // The last camera may have left the scissor on its own part of the screen.
  glDisable(GL_SCISSOR_TEST);
  if (!quads_.empty()) {
    std::vector<const Quad*> ordered;
    // Pointers avoid copying the quads. They stay valid because quads_ does not change during the
    // sorting and drawing.
    for (const Quad& quad : quads_) ordered.push_back(&quad);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Quad* a, const Quad* b) { return a->layer < b->layer; });
    glUseProgram(gpu.scene.name);
    // Maps screen pixels straight to the target, with (0, 0) at the lower left: on a screen 1280
    // wide, x = 640 lands in the middle.
    const Matrix4x4 pixels = Matrix4x4::Ortho(0, float(screenWidth), 0, float(screenHeight), -1, 1);
    glUniformMatrix4fv(gpu.scene.viewProjection, 1, GL_FALSE, pixels.m);
    glUniform1i(gpu.scene.texture, 0);
    Texture* batch = nullptr;
    for (const Quad* quad : ordered) {
      Texture* texture = quad->texture ? quad->texture.Get() : white_.Get();
      // Only neighbours with the same texture are joined. Gathering equal textures from farther
      // apart would change which quad covers which.
      if (texture != batch) {
        gpu.Flush(batch, ShaderBlend::Alpha, false, false, false);
        batch = texture;
      }
      const Rect& p = quad->pixels;
      const Rect& t = quad->uv;
      const Vector3 corners[4] = {
          {p.x, p.y, 0}, {p.xMax(), p.y, 0}, {p.xMax(), p.yMax(), 0}, {p.x, p.yMax(), 0}};
      const Vector2 uvs[4] = {{t.x, t.y}, {t.xMax(), t.y}, {t.xMax(), t.yMax()}, {t.x, t.yMax()}};
      PushQuad(gpu.vertices, gpu.indices, corners, uvs, Color32(quad->color));
    }
    gpu.Flush(batch, ShaderBlend::Alpha, false, false, false);
  }
  drawCalls_ = gpu.drawCalls;

  // The window shows the screen, which has the window's size but in a frame that follows a change of it.
  if (gpu.window && !gpu.ownsContext) {
    // Asked for in pixels, which can be more than the window's own size on dense displays.
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(gpu.window, &drawableWidth, &drawableHeight);
    const Rect place = Display::Placement(drawableWidth, drawableHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // The whole window is cleared, so any part outside the placement shows black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // At equal width the pixels are copied exactly; otherwise linear filtering smooths the
    // scaling.
    glBlitFramebuffer(0, 0, screenWidth, screenHeight, Mathf::RoundToInt(place.x), Mathf::RoundToInt(place.y),
                      Mathf::RoundToInt(place.xMax()), Mathf::RoundToInt(place.yMax()), GL_COLOR_BUFFER_BIT,
                      screenWidth == Mathf::RoundToInt(place.width) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

// Returns the picture of the latest Draw with its quads, in rows from bottom to top, or an empty
// list when nothing has been drawn. The call waits until the card has finished drawing.
std::vector<Color32> RenderSystem::ReadScreen() {
  Gpu& gpu = *gpu_;
  if (!gpu.ready || !gpu.screen.framebuffer) return {};
  std::vector<Color32> pixels(size_t(gpu.screen.width) * size_t(gpu.screen.height));
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.screen.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, gpu.screen.width, gpu.screen.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The screen is opaque, whatever alpha the drawing left.
  for (Color32& p : pixels) p.a = 255;
  return pixels;
}

}  // namespace engine
