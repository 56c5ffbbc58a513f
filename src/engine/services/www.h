#pragma once
// WWW and WWWForm: web requests that scripts start and then poll or wait for with `co_await`. A request
// runs beside the frame and never holds it up; `file://` addresses are read at once, so they are done
// when the constructor returns. Every request has a time limit, and secure ones check the certificate and
// the host name. Nothing a request sends is logged.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ref.h"
#include "engine/forward.h"

namespace engine {

namespace detail {
struct WebTransfer;
}

/// The fields of a form, sent as multipart form data.
class WWWForm {
 public:
  WWWForm();

  void AddField(std::string_view fieldName, std::string_view value);
  void AddField(std::string_view fieldName, int value);
  /// A file part. Without a file name it is named after the field, with ".png" for PNG data and ".dat"
  /// otherwise; without a type it is "image/png" or "application/octet-stream" by the same test.
  void AddBinaryData(std::string_view fieldName, std::span<const std::uint8_t> contents,
                     std::string_view fileName = {}, std::string_view mimeType = {});

  /// The body: every part in the order added, between boundaries that appear in none of them.
  std::vector<std::uint8_t> data() const;
  /// The headers the body needs: its Content-Type with the boundary.
  std::map<std::string, std::string> headers() const;
  /// 40 letters and digits, drawn at random.
  const std::string& boundary() const { return boundary_; }

 private:
  struct Part {
    std::string name, fileName, type;
    std::vector<std::uint8_t> contents;
    bool file = false;
  };
  std::vector<Part> parts_;
  mutable std::string boundary_;
};

/// One request and, once done, its answer. Copies share the request. A WWW made empty raises
/// NullReferenceException when used, as an unset reference does.
class WWW {
 public:
  WWW() = default;
  /// Fetches `url`: http, https or file.
  explicit WWW(std::string url);
  /// Posts the form to `url`.
  WWW(std::string url, const WWWForm& form);
  /// Posts `postData` with the given headers.
  WWW(std::string url, std::vector<std::uint8_t> postData, const std::map<std::string, std::string>& headers);

  explicit operator bool() const { return transfer_ != nullptr; }

  /// True once the answer is in, or the request failed.
  bool isDone() const;
  /// Empty on success; otherwise why it failed: the transport's reason, or an HTTP status of 400 or more
  /// as "404 Not Found" (the body is still kept then).
  const std::string& error() const;
  /// The body so far, as UTF-8 without a byte-order mark.
  std::string text() const;
  const std::vector<std::uint8_t>& bytes() const;
  std::size_t bytesDownloaded() const { return bytes().size(); }
  /// Fractions 0..1 of the body received and of the post sent.
  float progress() const;
  float uploadProgress() const;
  const std::string& url() const;
  /// The answer's headers by lower-case name; "status" holds the status line.
  const std::map<std::string, std::string>& responseHeaders() const;

  /// The body read as a sound by the engine's loader for its file type; unset, with an error logged, when
  /// it is not done or cannot be read.
  template <class Clip = AudioClip>
  Ref<Clip> GetAudioClip() const {
    return Ref<Object>(LoadAsset(typeid(Clip))).template As<Clip>();
  }

  /// Seconds a request may take, from its start to its last byte; 30 in a fresh world. A request keeps
  /// the limit that stood when it started.
  static float timeLimit();
  static void SetTimeLimit(float seconds);

 private:
  Object* LoadAsset(std::type_index type) const;
  detail::WebTransfer& Transfer() const;

  std::shared_ptr<detail::WebTransfer> transfer_;
};

}  // namespace engine
