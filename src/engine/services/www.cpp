// Web requests on libcurl's multi interface: every request of a world shares one multi handle, which is
// pumped without waiting once a frame (and whenever a script asks whether a request is done).

#include "engine/services/www.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine_system.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/services/crypto.h"

namespace engine {

namespace detail {

// One request's whole state, shared by the WWW that asked for it and the WebSystem that runs it.
// The libcurl callbacks write here through a plain pointer, so the object must stay in place while
// easy is set. Close frees the handle and the header list.
struct WebTransfer {
  std::string url;
  bool post = false;
  // libcurl reads the body from here without copying it, so it must not change while the request
  // runs.
  std::vector<std::uint8_t> body;
  std::vector<std::string> requestHeaders;

  // Once set, the answer no longer changes; success is this flag with an empty error.
  bool done = false;
  std::string error;
  std::vector<std::uint8_t> bytes;
  std::map<std::string, std::string> headers;
  float progress = 0, uploadProgress = 0;
  std::filesystem::path localFile;  ///< for a file:// address
  // Assets already made from this answer, by the type asked for.
  std::map<std::type_index, Object*> assets;

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace detail

namespace {

using detail::WebTransfer;

constexpr float kDefaultTimeLimit = 30;
/// An answer longer than this ends the request, so that no server can fill the memory.
constexpr std::size_t kMaxAnswer = std::size_t(256) << 20;

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// The address without its query: what may be logged.
std::string Shown(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// Empty when there is no "://", which Begin then refuses like any unknown scheme.
std::string Scheme(const std::string& url) {
  const std::size_t colon = url.find("://");
  return colon == std::string::npos ? std::string() : Lower(url.substr(0, colon));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

/// The local path of a file:// address; empty with `error` set for one that names another host.
std::filesystem::path LocalPath(const std::string& url, std::string* error) {
  std::string rest = Shown(url).substr(7);  // after "file://"
  const std::size_t slash = rest.find('/');
  const std::string host = rest.substr(0, slash);
  if (slash == std::string::npos || (!host.empty() && Lower(host) != "localhost")) {
    *error = "a file address names a file of this machine: " + Shown(url);
    return {};
  }
  std::string path;
  for (std::size_t i = slash; i < rest.size(); ++i) {
    // "%20" becomes 2 * 16 + 0 = 32, a space. A percent sign without two hexadecimal digits after
    // it stays as it is.
    if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 && HexDigit(rest[i + 2]) >= 0) {
      path += char(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

// Reads the file at once, so a request for a file address is done before its constructor returns
// and needs no running world.
void ReadLocal(WebTransfer& transfer) {
  std::string error;
  transfer.localFile = LocalPath(transfer.url, &error);
  if (!transfer.localFile.empty()) {
    if (std::optional<std::string> contents = ReadFile(transfer.localFile))
      transfer.bytes.assign(contents->begin(), contents->end());
    else
      error = "cannot read " + transfer.localFile.string();
  }
  transfer.error = error;
  transfer.progress = transfer.uploadProgress = 1;
  transfer.done = true;
}

// Every end but a local read comes through here; for a success Close passes an empty reason.
void Fail(WebTransfer& transfer, std::string reason) {
  transfer.error = std::move(reason);
  transfer.done = true;
}

// libcurl calls this for each piece of the body. Returning fewer bytes than were offered makes it
// stop with CURLE_WRITE_ERROR, which Finish explains.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<WebTransfer*>(user);
  const size_t length = size * count;
  if (transfer.bytes.size() + length > kMaxAnswer) return 0;  // ends the transfer with a write error
  transfer.bytes.insert(transfer.bytes.end(), data, data + length);
  return length;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<WebTransfer*>(user);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // Each answer of a redirect chain starts anew.
    transfer.headers.clear();
    transfer.headers["status"] = line;
  } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
    std::string value = line.substr(colon + 1);
    // A value of blanks alone is erased entirely, since the search then finds nothing.
    value.erase(0, value.find_first_not_of(" \t"));
    // Names are kept in lower case, so lookups do not depend on the server's spelling; of a
    // repeated header the last value stays.
    transfer.headers[Lower(line.substr(0, colon))] = value;
  }
  return size * count;
}

// A total is 0 while its size is unknown, and then the old fraction stands. Any result but 0 would
// abort the transfer.
int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
  auto& transfer = *static_cast<WebTransfer*>(user);
  if (downTotal > 0) transfer.progress = float(double(downNow) / double(downTotal));
  if (upTotal > 0) transfer.uploadProgress = float(double(upNow) / double(upTotal));
  return 0;
}

/// "404 Not Found" from "HTTP/1.1 404 Not Found"; the number alone when the line has no words.
std::string StatusText(const WebTransfer& transfer, long code) {
  auto it = transfer.headers.find("status");
  if (it != transfer.headers.end()) {
    const std::size_t space = it->second.find(' ');
    if (space != std::string::npos && space + 1 < it->second.size()) return it->second.substr(space + 1);
  }
  return std::to_string(code);
}

// Runs the web requests of one world. Start hands a request to libcurl, Poll moves all of them on
// and settles those that ended, and Close gives back what libcurl holds. All of it happens on the
// calling thread, the callbacks included, so there are no locks.
class WebSystem final : public EngineSystem {
 public:
  explicit WebSystem(World& world) {
    static std::once_flag once;
    // libcurl's global setup belongs to the process, so it runs once however many worlds are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Each route is a CURLOPT_CONNECT_TO entry, which sends connections for one host and port to
    // another. libcurl does not copy the list, so it is freed after the last request has closed.
    for (const std::string& route : world.options().webRoutes)
      routes_ = curl_slist_append(routes_, route.c_str());
    answersWithinFrame_ = world.options().webAnswersWithinFrame;
  }

  ~WebSystem() override {
    // Easy handles must leave the multi handle before that is cleaned up. A WWW that outlives the
    // world then finds its request done, with this error.
    for (const auto& transfer : running_) Close(*transfer, "the request was abandoned when the game ended");
    running_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    if (routes_) curl_slist_free_all(routes_);
  }

  void EndFrame() override {
    Poll();
    // Each request ends by its time limit at the latest, so the wait does too.
    while (answersWithinFrame_ && multi_ && !running_.empty()) {
      // Sleeps until a connection has something to do, at most 100 milliseconds, rather than
      // spinning.
      curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
      Poll();
    }
  }

  // In seconds. Start reads it once per request, so a change does not touch those already running.
  float timeLimit = kDefaultTimeLimit;

  // Sets a request up and adds it to the multi handle; nothing is sent until the next Poll. A
  // failure is reported in the transfer, like any failed request.
  void Start(const std::shared_ptr<WebTransfer>& transfer) {
    WebTransfer& t = *transfer;
    t.easy = curl_easy_init();
    if (!multi_ || !t.easy) return Fail(t, "the web library could not start a request");
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own list of schemes, so an answer cannot lead on to a file address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The limit covers the whole transfer, redirects included; 30 seconds are passed as 30000
    // milliseconds.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::lround(double(timeLimit) * 1000)));
    // Keeps libcurl from using signals for its timeouts, which would disturb the rest of the
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, ("Windlass/" + Application::version()).c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    // libcurl leaves progress reports off unless asked, and OnProgress would not be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (routes_) curl_easy_setopt(easy, CURLOPT_CONNECT_TO, routes_);
    if (t.post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
      // The size is given outright because the body may hold zero bytes, where a measured string
      // would end.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
      // The whole body goes at once, without waiting for the server's leave.
      t.headerList = curl_slist_append(t.headerList, "Expect:");
    }
    for (const std::string& header : t.requestHeaders)
      t.headerList = curl_slist_append(t.headerList, header.c_str());
    // A header given here replaces the one libcurl would send under the same name, such as the
    // Content-Type of a form.
    if (t.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK)
      return Close(t, "the web library refused the request");
    // Only requests that libcurl accepted are listed, so each entry has a live handle until Close.
    running_.push_back(transfer);
  }

  /// Moves every request on as far as it can go without waiting.
  void Poll() {
    if (!multi_ || running_.empty()) return;
    // A request nobody holds any more is dropped rather than finished.
    for (const auto& transfer : running_)
      if (transfer.use_count() == 1) Close(*transfer, "abandoned");
    // Dropped requests leave the list before libcurl runs again.
    std::erase_if(running_, [](const auto& t) { return t->done; });
    int still = 0;
    // Does what can be done at once; OnBody, OnHeader and OnProgress are called from inside it.
    curl_multi_perform(multi_, &still);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      for (const auto& transfer : running_)
        if (transfer->easy == message->easy_handle) Finish(*transfer, message->data.result);
    }
    // Finished requests are removed after the loops, since erasing inside them would invalidate
    // their iterators.
    std::erase_if(running_, [](const auto& t) { return t->done; });
  }

 private:
  // Settles a request that libcurl has ended: works out its error text, empty for success, then
  // closes it.
  void Finish(WebTransfer& transfer, CURLcode result) {
    std::string error;
    if (result != CURLE_OK) {
      // The request's own text is more exact than the general one for the code, but libcurl does
      // not fill it for every failure.
      error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
      // OnBody refuses the piece that would pass the limit, so the stored size stops short of it.
      // A write error with at least 255 of the 256 MiB stored is taken for that case.
      if (result == CURLE_WRITE_ERROR && transfer.bytes.size() >= kMaxAnswer - (std::size_t(1) << 20))
        error = "the answer is too long";
    } else {
      long code = 0;
      curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
      // To libcurl an answer of 404 is a success; here it counts as an error, while its body stays
      // readable.
      if (code >= 400) error = StatusText(transfer, code);
      // An answer that never stated its length has not moved the fraction, so it is set at the
      // end.
      transfer.progress = transfer.uploadProgress = 1;
    }
    Close(transfer, std::move(error));
  }

  // The order matters: the easy handle leaves the multi handle before it is freed, and the header
  // list goes after the handle that uses it. Both pointers are cleared, so a second call frees
  // nothing again.
  void Close(WebTransfer& transfer, std::string error) {
    if (transfer.easy) {
      if (multi_) curl_multi_remove_handle(multi_, transfer.easy);
      curl_easy_cleanup(transfer.easy);
      transfer.easy = nullptr;
    }
    if (transfer.headerList) curl_slist_free_all(transfer.headerList);
    transfer.headerList = nullptr;
    Fail(transfer, std::move(error));
  }

  CURLM* multi_ = nullptr;
  curl_slist* routes_ = nullptr;
  // When set, EndFrame waits until no request is running, so answers arrive in the frame that
  // asked.
  bool answersWithinFrame_ = false;
  // Holds one reference to each request; when it is the last, no script can see the answer and
  // Poll drops the request.
  std::vector<std::shared_ptr<WebTransfer>> running_;
};

const EngineSystemRegistration registration(0,
                                            [](World& world) { return std::make_unique<WebSystem>(world); });

WebSystem* Web() {
  World* world = World::currentOrNull();
  return world ? world->system<WebSystem>() : nullptr;
}

// Gives back a transfer in every case. A refused header, an unsupported scheme or a missing world
// is reported through its error, with done already set.
std::shared_ptr<WebTransfer> Begin(std::string url, bool post, std::vector<std::uint8_t> body,
                                   const std::map<std::string, std::string>& headers) {
  auto transfer = std::make_shared<WebTransfer>();
  transfer->url = std::move(url);
  transfer->post = post;
  transfer->body = std::move(body);
  for (const auto& [name, value] : headers) {
    // A header is one line; a name or value that would start another is refused.
    if (name.find_first_of("\r\n:") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
      Fail(*transfer, "a request header may not hold a line break");
      return transfer;
    }
    transfer->requestHeaders.push_back(name + ": " + value);
  }
  const std::string scheme = Scheme(transfer->url);
  if (scheme == "file") {
    ReadLocal(*transfer);
  } else if (scheme != "http" && scheme != "https") {
    Fail(*transfer, "only http, https and file addresses can be fetched: " + Shown(transfer->url));
  } else if (WebSystem* web = Web()) {
    web->Start(transfer);
  } else {
    Fail(*transfer, "web requests need a running game");
  }
  return transfer;
}

// Compares the eight-byte PNG signature; the length is tested first, so that shorter data is not
// read past its end.
bool IsPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

/// A header parameter keeps to its quotes and its line: quotes and line breaks are percent-encoded.
std::string Quoted(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

std::string Boundary() {
  static constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string boundary;
  // The remainder maps each byte to one of 62 characters: 61 gives 'z' and 62 starts again at '0'.
  for (std::uint8_t byte : crypto::RandomBytes(40)) boundary += kChars[byte % 62];
  return boundary;
}

void Append(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

// ---- WWWForm --------------------------------------------------------------------------------------------

WWWForm::WWWForm() : boundary_(Boundary()) {}

// Plain fields carry no file name, and the false at the end makes data() write them as fields.
void WWWForm::AddField(std::string_view fieldName, std::string_view value) {
  parts_.push_back(
      {std::string(fieldName), {}, "text/plain; charset=\"utf-8\"", {value.begin(), value.end()}, false});
}

void WWWForm::AddField(std::string_view fieldName, int value) { AddField(fieldName, std::to_string(value)); }

void WWWForm::AddBinaryData(std::string_view fieldName, std::span<const std::uint8_t> contents,
                            std::string_view fileName, std::string_view mimeType) {
  const bool png = IsPng(contents);
  // File name and type are filled in separately. PNG bytes under the field "shot" with neither
  // given become "shot.png" and "image/png"; other bytes become "shot.dat" and
  // "application/octet-stream".
  Part part{std::string(fieldName),
            fileName.empty() ? std::string(fieldName) + (png ? ".png" : ".dat") : std::string(fileName),
            mimeType.empty() ? (png ? "image/png" : "application/octet-stream") : std::string(mimeType),
            {contents.begin(), contents.end()},
            true};
  parts_.push_back(std::move(part));
}

// Builds the multipart body. Although const, it may replace the boundary, so headers() must be
// called after it to name the same one.
std::vector<std::uint8_t> WWWForm::data() const {
  // A boundary must appear in no part; with 40 random characters a clash is all but impossible, but
  // costs nothing to rule out.
  auto clashes = [&] {
    return std::any_of(parts_.begin(), parts_.end(), [&](const Part& part) {
      return std::search(part.contents.begin(), part.contents.end(), boundary_.begin(), boundary_.end()) !=
             part.contents.end();
    });
  };
  while (clashes()) boundary_ = Boundary();
  std::vector<std::uint8_t> out;
  for (const Part& part : parts_) {
    // A part is a boundary line, its headers, an empty line, the contents and a line break.
    Append(out, "--" + boundary_ + "\r\n");
    if (part.file) {
      Append(out, "Content-Disposition: form-data; name=\"" + Quoted(part.name) + "\"; filename=\"" +
                      Quoted(part.fileName) + "\"\r\n");
      Append(out, "Content-Type: " + Quoted(part.type) + "\r\n\r\n");
    } else {
      Append(out, "Content-Type: " + part.type + "\r\n");
      Append(out, "Content-Disposition: form-data; name=\"" + Quoted(part.name) + "\"\r\n\r\n");
    }
    out.insert(out.end(), part.contents.begin(), part.contents.end());
    // This break belongs to the boundary that follows, not to the contents, which arrive
    // unchanged.
    Append(out, "\r\n");
  }
  // Two more dashes mark the end; a form without parts is this line alone.
  Append(out, "--" + boundary_ + "--\r\n");
  return out;
}

std::map<std::string, std::string> WWWForm::headers() const {
  return {{"Content-Type", "multipart/form-data; boundary=\"" + boundary_ + "\""}};
}

// ---- WWW ------------------------------------------------------------------------------------------------

WWW::WWW(std::string url) : transfer_(Begin(std::move(url), false, {}, {})) {}

WWW::WWW(std::string url, const WWWForm& form) {
  std::vector<std::uint8_t> body = form.data();  // fixes the boundary before the headers name it
  transfer_ = Begin(std::move(url), true, std::move(body), form.headers());
}

WWW::WWW(std::string url, std::vector<std::uint8_t> postData,
         const std::map<std::string, std::string>& headers)
    : transfer_(Begin(std::move(url), true, std::move(postData), headers)) {}

// The accessors reach the request through here, so a WWW without one raises an exception instead
// of following a null pointer.
detail::WebTransfer& WWW::Transfer() const {
  if (!transfer_) throw NullReferenceException("The WWW request is not set");
  return *transfer_;
}

// Polls while the request is open, so a script that loops on this within one frame still sees it
// advance. This WWW's own reference keeps the transfer alive when Poll takes it off the list.
bool WWW::isDone() const {
  WebTransfer& transfer = Transfer();
  if (!transfer.done)
    if (WebSystem* web = Web()) web->Poll();
  return transfer.done;
}

// Also empty while the request is still running, so it tells of success only once isDone is true.
const std::string& WWW::error() const { return Transfer().error; }

std::string WWW::text() const {
  const std::vector<std::uint8_t>& bytes = Transfer().bytes;
  // Skips a UTF-8 byte-order mark; bytes() still includes it.
  std::size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  return std::string(bytes.begin() + std::ptrdiff_t(skip), bytes.end());
}

const std::vector<std::uint8_t>& WWW::bytes() const { return Transfer().bytes; }
// A finished request reports 1 even when it failed.
float WWW::progress() const { return Transfer().done ? 1.0f : Transfer().progress; }
float WWW::uploadProgress() const { return Transfer().done ? 1.0f : Transfer().uploadProgress; }
const std::string& WWW::url() const { return Transfer().url; }
const std::map<std::string, std::string>& WWW::responseHeaders() const { return Transfer().headers; }

float WWW::timeLimit() {
  WebSystem* web = Web();
  return web ? web->timeLimit : kDefaultTimeLimit;
}

void WWW::SetTimeLimit(float seconds) {
  // Written as a negation so that NaN, for which every comparison is false, is refused too.
  if (!(seconds > 0) || !std::isfinite(seconds))
    throw ArgumentException("A web request's time limit is a number of seconds above 0");
  WebSystem* web = Web();
  if (!web) throw InvalidOperationException("Web requests need a running game");
  web->timeLimit = seconds;
}

// Turns a finished answer into an object: picks a loader, gives it a file to read and hands the
// result to the world. Failures caught here are logged and give null.
Object* WWW::LoadAsset(std::type_index type) const {
  WebTransfer& transfer = Transfer();
  const std::string shown = Shown(transfer.url);
  if (!transfer.done || !transfer.error.empty()) {
    Log::Write(LogType::Error, "Cannot make an asset of " + shown + ": " +
                                   (transfer.done ? transfer.error : std::string("the request is not done")));
    return nullptr;
  }
  if (auto it = transfer.assets.find(type); it != transfer.assets.end()) return it->second;
  const std::string extension =
      Lower(std::filesystem::path(shown.substr(shown.find("://") + 3)).extension().string());
  const TypeInfo* wanted = TypeRegistry::instance().Find(type);
  const AssetLoaderEntry* loader = nullptr;
  for (const AssetLoaderEntry& entry : AssetLoaders()) {
    const TypeInfo* made = TypeRegistry::instance().Find(entry.type);
    // A loader also qualifies when it makes a type derived from the one asked for.
    if (entry.type != type && !(made && wanted && made->IsA(wanted))) continue;
    const bool fits =
        std::find(entry.extensions.begin(), entry.extensions.end(), extension) != entry.extensions.end();
    // The first qualifying loader is kept as a fallback, because a web address may have no telling
    // extension; one that lists the extension replaces it and ends the search.
    if (!loader || fits) loader = &entry;
    if (fits) break;
  }
  if (!loader) {
    Log::Write(LogType::Error, "Cannot make an asset of " + shown + ": no loader for its type");
    return nullptr;
  }
  // A local file is read where it lies. The second path stays empty then, so the clean-up below
  // cannot delete the user's file.
  std::filesystem::path file = transfer.localFile, temporary;
  try {
    if (file.empty()) {
      // Loaders read files: the answer waits in one beside the cache until it is read.
      std::filesystem::create_directories(Application::temporaryCachePath());
      std::string pattern =
          (std::filesystem::path(Application::temporaryCachePath()) / "download-XXXXXX").string() + extension;
      // mkstemps fills in the six X's in place and must know how many characters follow them: 4
      // for ".png". The extension is kept so that the loader sees it.
      const int fd = mkstemps(pattern.data(), int(extension.size()));
      if (fd < 0) throw std::runtime_error("no temporary file for the download");
      // Only the reserved name is needed; the stream below opens the file again.
      close(fd);
      temporary = file = pattern;
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(transfer.bytes.data()),
                 std::streamsize(transfer.bytes.size()));
    }
    std::unique_ptr<Object> asset = loader->load(file, shown);
    // Done here after a successful load; when the load throws, the handler below does it.
    if (!temporary.empty()) std::filesystem::remove(temporary);
    // An asset that has no name yet takes one from the address: "Pic" for "Pic.PNG".
    if (asset->name().empty()) asset->SetName(std::filesystem::path(shown).stem().string());
    Object* adopted = World::current().Adopt(std::move(asset));
    // The world now owns the object; the map keeps a plain pointer, so that the next call for this
    // type returns the same one.
    transfer.assets[type] = adopted;
    return adopted;
  } catch (const std::exception& failure) {
    // With an error code, a failed removal does not throw out of the handler.
    std::error_code ignored;
    if (!temporary.empty()) std::filesystem::remove(temporary, ignored);
    Log::Write(LogType::Error, "Cannot read " + shown + ": " + failure.what());
    return nullptr;
  }
}

}  // namespace engine
