#pragma once
// SaveWebClient: exchanges save data with a web server. One client serves one web-address identifier;
// each request is a coroutine that posts a multipart form and reads the reply. After it has ended,
// `isError`, `errorMessage` and `errorCode` tell how it went, and the downloaded data can be taken as
// bytes, text, lines, a texture, a value read from save data, or copied into a local save.
//
//   SaveWebClient web("https://example.org/saves.php?tag=lamp");
//   co_await StartCoroutine(web.Download());
//   if (!web.isError) int lamp = web.Load<int>("lamp");

#include <queue>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/render/texture.h"
#include "engine/services/www.h"
#include "save/api/save_settings.h"
#include "save/format/save_reader.h"
#include "save/format/save_writer.h"

namespace save {

class SaveWebClient {
 public:
  // The protocol the server speaks. Three field names are identifier parameter names too.
  static constexpr std::string_view FormFieldFilename = SaveParameterNames::kWebFilename;
  static constexpr std::string_view FormFieldTag = SaveParameterNames::kTag;
  static constexpr std::string_view FormFieldUsername = "username";
  static constexpr std::string_view FormFieldPassword = SaveParameterNames::kPassword;
  static constexpr std::string_view FormFieldAction = "action";
  static constexpr std::string_view FormFieldType = "type";
  static constexpr std::string_view FormFieldData = "data";
  static constexpr std::string_view ActionUpload = "upload", ActionDownload = "download",
                                    ActionDelete = "delete", ActionList = "list";
  static constexpr std::string_view TypeWholeFile = "file";
  /// Two-character replies that report an error; the fifth means there is nothing to fetch.
  static constexpr std::string_view ReplyCode1 = "01", ReplyCode2 = "02", ReplyCode3 = "03",
                                    ReplyCode4 = "04", ReplyCode5 = "05";
  static constexpr std::string_view ReplyMessage1 =
      "The web storage does not know this user name and password.";
  static constexpr std::string_view ReplyMessage2 = "The web storage could not read the request.";
  static constexpr std::string_view ReplyMessage3 = "The web storage could not store the data.";
  static constexpr std::string_view ReplyMessage4 = "The web storage could not delete the data.";
  static constexpr std::string_view ReplyMessage5 = "The web storage holds no such data.";
  static constexpr std::string_view NetworkErrorPrefix = "The web request failed: ";
  static constexpr std::string_view NetworkErrorCode = "network";
  static constexpr std::string_view NotDoneMessage = "The last web request has not finished yet.";
  static constexpr std::string_view NoDataMessage = "The web request brought no data to load.";

  explicit SaveWebClient(std::string_view identifier) : settings(identifier) {}
  SaveWebClient(std::string_view identifier, const SaveSettings& given)
      : settings(given.CloneWithIdentifier(identifier)) {}

  bool isDone = false;  ///< a request has finished, not necessarily the last one
  bool isError = false;
  std::string errorMessage;
  std::string errorCode;
  /// 0: the web password goes as its MD5 digest in lower-case hexadecimal; otherwise as it is.
  int passwordMode = 0;
  SaveSettings settings;
  /// The last request started.
  engine::WWW request;

  // ---- Requests: each a coroutine to start and wait for. The client must outlive it. ------------------

  engine::Coroutine Upload(Bytes bytes) { return Send(ActionUpload, std::move(bytes)); }
  /// The text's UTF-8 bytes.
  engine::Coroutine Upload(std::string text) { return Send(ActionUpload, Bytes(text.begin(), text.end())); }
  /// The texture as a PNG picture.
  engine::Coroutine Upload(engine::Ref<engine::Texture2D> texture) {
    return Send(ActionUpload, texture->EncodeToPNG());
  }
  /// The raw bytes of a local save.
  engine::Coroutine UploadFile(std::string identifier);
  /// Save data of one entry: the value under the identifier's tag.
  template <class T>
  engine::Coroutine Upload(const T& value) {
    return Send(ActionUpload, Entry([&](SaveWriter& w, std::string_view tag) { w.WriteEntry(value, tag); }));
  }
  template <class T>
  engine::Coroutine UploadArray(const std::vector<T>& array) {
    return Send(ActionUpload,
                Entry([&](SaveWriter& w, std::string_view tag) { w.WriteArrayEntry(array, tag); }));
  }
  template <class T>
  engine::Coroutine UploadArray2D(const Array2D<T>& array) {
    return Send(ActionUpload,
                Entry([&](SaveWriter& w, std::string_view tag) { w.WriteArrayEntry(array, tag); }));
  }
  template <class T>
  engine::Coroutine UploadArray3D(const Array3D<T>& array) {
    return Send(ActionUpload,
                Entry([&](SaveWriter& w, std::string_view tag) { w.WriteArrayEntry(array, tag); }));
  }
  template <class K, class V>
  engine::Coroutine UploadDictionary(const Dictionary<K, V>& dictionary) {
    return Send(ActionUpload,
                Entry([&](SaveWriter& w, std::string_view tag) { w.WriteDictionaryEntry(dictionary, tag); }));
  }
  template <class T>
  engine::Coroutine UploadList(const std::vector<T>& list) {
    return Send(ActionUpload,
                Entry([&](SaveWriter& w, std::string_view tag) { w.WriteListEntry(list, tag); }));
  }
  template <class T>
  engine::Coroutine UploadHashSet(const HashSet<T>& set) {
    return Send(ActionUpload,
                Entry([&](SaveWriter& w, std::string_view tag) { w.WriteHashSetEntry(set, tag); }));
  }
  template <class T>
  engine::Coroutine UploadQueue(const std::queue<T>& queue) {
    return Send(ActionUpload,
                Entry([&](SaveWriter& w, std::string_view tag) { w.WriteQueueEntry(queue, tag); }));
  }
  template <class T>
  engine::Coroutine UploadStack(const std::stack<T>& stack) {
    return Send(ActionUpload,
                Entry([&](SaveWriter& w, std::string_view tag) { w.WriteStackEntry(stack, tag); }));
  }
  engine::Coroutine Download() { return Send(ActionDownload, std::nullopt); }
  engine::Coroutine Delete() { return Send(ActionDelete, std::nullopt); }
  /// The names the server holds, one a line.
  engine::Coroutine RequestList() { return Send(ActionList, std::nullopt); }

  // ---- Results of the last request. Before any request they raise NullReferenceException. -------------

  const std::vector<std::uint8_t>& data() const { return request.bytes(); }
  std::string text() const { return request.text(); }
  float progress() const { return request.progress(); }
  float uploadProgress() const { return request.uploadProgress(); }
  Bytes LoadRaw() const;
  engine::Ref<engine::Texture2D> LoadTexture() const;
  /// The reply split at line feeds, empty lines dropped.
  std::vector<std::string> ResponseLines() const;

  template <class T>
  T Load(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.Read<T>(tag);
  }
  template <class T>
  void LoadInto(std::string_view tag, T& target) const {
    SaveReader reader = Downloaded();
    reader.ReadInto<T>(tag, target);
  }
  template <class T>
  std::vector<T> LoadArray(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.ReadArray<T>(tag);
  }
  template <class T>
  void LoadArrayInto(std::string_view tag, std::vector<T>& target) const {
    SaveReader reader = Downloaded();
    reader.ReadArrayInto<T>(tag, target);
  }
  template <class T>
  Array2D<T> LoadArray2D(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.Read2DArray<T>(tag);
  }
  template <class T>
  Array3D<T> LoadArray3D(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.Read3DArray<T>(tag);
  }
  template <class K, class V>
  Dictionary<K, V> LoadDictionary(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.ReadDictionary<K, V>(tag);
  }
  template <class T>
  std::vector<T> LoadList(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.ReadList<T>(tag);
  }
  template <class T>
  HashSet<T> LoadHashSet(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.ReadHashSet<T>(tag);
  }
  template <class T>
  std::queue<T> LoadQueue(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.ReadQueue<T>(tag);
  }
  template <class T>
  std::stack<T> LoadStack(std::string_view tag) const {
    SaveReader reader = Downloaded();
    return reader.ReadStack<T>(tag);
  }

  /// Replaces the local save with the downloaded bytes, but only after a download that finished without
  /// error; otherwise logs and changes nothing.
  void SaveToLocal(std::string_view identifier) const;
  void SaveToLocal(std::string_view identifier, const SaveSettings& localSettings) const;
  /// Adds the downloaded bytes to the local save, on the same condition.
  void AppendToLocal(std::string_view identifier) const;
  void AppendToLocal(std::string_view identifier, const SaveSettings& localSettings) const;

 private:
  engine::Coroutine Send(std::string_view action, std::optional<Bytes> upload);
  template <class Write>
  Bytes Entry(Write&& write) const {
    SaveWriter writer(settings);
    write(writer, settings.tag());
    writer.Save();
    return writer.storage().ReadAllBytes();
  }
  engine::WWWForm Form(std::string_view action, const std::optional<Bytes>& upload) const;
  void ReadReply();
  void CheckDone() const;
  /// A reader over the downloaded bytes, after the two checks.
  SaveReader Downloaded() const;
  bool DownloadSucceeded() const;
};

}  // namespace save
