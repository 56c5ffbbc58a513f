/*
 * Posts a form to the web address in the settings, waits for the reply and sorts it into success
 * or an error code with a message. `Send` is the path the requests share: it builds the form,
 * suspends until the request ends and then has `ReadReply` set the result fields. The loading
 * methods read the bytes held by the last request, so they belong after the coroutine has ended.
 * Loading only logs when the data is unfinished or empty, while copying into a local save is
 * refused unless the request succeeded.
 */
#include "save/toolkit/save_web_client.h"

#include <cctype>

#include "engine/platform/debug.h"
#include "save/api/save_store.h"
#include "save/format/cipher.h"

namespace save {

using engine::Debug;

namespace {

// The cast matters because `tolower` is undefined for negative values other than EOF, which a
// signed char can hold.
std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The local save is read at once, before the request coroutine is created.
engine::Coroutine SaveWebClient::UploadFile(std::string identifier) {
  return Send(ActionUpload, SaveStore::LoadRaw(identifier));
}

engine::WWWForm SaveWebClient::Form(std::string_view action, const std::optional<Bytes>& upload) const {
  engine::WWWForm form;
  form.AddField(FormFieldFilename, settings.webFilename);
  form.AddField(FormFieldTag, settings.tag());
  form.AddField(FormFieldUsername, settings.webUsername);
  form.AddField(FormFieldPassword, passwordMode == 0 ? Lower(SaveMd5Hasher().HexDigest(settings.webPassword))
                                                     : settings.webPassword);
  form.AddField(FormFieldAction, action);
  // An upload carries its data, while a download or delete says whether it means one tag or the
  // whole file. A list request gets neither field.
  if (upload) {
    form.AddBinaryData(FormFieldData, *upload);
  } else if (action == ActionDownload || action == ActionDelete) {
    form.AddField(FormFieldType, settings.pathInfo.HasTag() ? FormFieldTag : TypeWholeFile);
  }
  return form;
}

// `action` is a view held across the wait, so it must point at text that lives that long; the
// callers pass the class's static constants. `upload` is taken by value and lives in the
// coroutine.
engine::Coroutine SaveWebClient::Send(std::string_view action, std::optional<Bytes> upload) {
  CheckDone();
  request = engine::WWW(settings.pathInfo.fullPath, Form(action, upload));
  co_await request;
  ReadReply();
}

// Clears the previous outcome first, so an error from an earlier request does not stick to this
// one.
void SaveWebClient::ReadReply() {
  isError = false;
  errorMessage.clear();
  errorCode.clear();
  if (!request.error().empty()) {
    isError = true;
    errorMessage = std::string(NetworkErrorPrefix) + request.error();
    errorCode = NetworkErrorCode;
  } else if (const std::string reply = request.text(); reply.size() == 2) {
    const std::pair<std::string_view, std::string_view> replies[] = {{ReplyCode1, ReplyMessage1},
                                                                     {ReplyCode2, ReplyMessage2},
                                                                     {ReplyCode3, ReplyMessage3},
                                                                     {ReplyCode4, ReplyMessage4},
                                                                     {ReplyCode5, ReplyMessage5}};
    for (const auto& [code, message] : replies) {
      if (reply == code) {
        isError = true;
        errorCode = code;
        errorMessage = message;
        break;
      }
    }
  }
  isDone = true;
}

void SaveWebClient::CheckDone() const {
  // An empty `request` means none was started yet, which passes without a message. The check only
  // logs; the caller carries on.
  if (request && !request.isDone()) Debug::LogError(NotDoneMessage);
}

Bytes SaveWebClient::LoadRaw() const {
  CheckDone();
  if (data().empty()) Debug::LogError(NoDataMessage);
  return data();
}

engine::Ref<engine::Texture2D> SaveWebClient::LoadTexture() const {
  return SaveStore::TextureFromBytes(LoadRaw());
}

// The reply "a\n\nb" gives a and b; the text after the last line feed counts as a line too.
std::vector<std::string> SaveWebClient::ResponseLines() const {
  std::vector<std::string> lines;
  const std::string reply = text();
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = reply.find('\n', from);
    std::string line = reply.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!line.empty()) lines.push_back(std::move(line));
    if (end == std::string::npos) return lines;
    from = end + 1;
  }
}

SaveReader SaveWebClient::Downloaded() const {
  CheckDone();
  if (data().empty()) Debug::LogError(NoDataMessage);
  // The reader gets the client's own settings, the same ones `Entry` writes uploads with.
  return SaveReader(data(), settings);
}

bool SaveWebClient::DownloadSucceeded() const {
  // `isError` alone is not enough: it starts out false and keeps the earlier outcome while a new
  // request runs.
  if (request && request.isDone() && !isError) return true;
  // A failed or unfinished request holds nothing, or an error code, that may stand in for a save.
  Debug::LogError("The last web request did not bring data without error, so the local save was left alone.");
  return false;
}

void SaveWebClient::SaveToLocal(std::string_view identifier) const {
  if (DownloadSucceeded()) SaveStore::SaveRaw(data(), identifier);
}

void SaveWebClient::SaveToLocal(std::string_view identifier, const SaveSettings& localSettings) const {
  if (DownloadSucceeded()) SaveStore::SaveRaw(data(), identifier, localSettings);
}

void SaveWebClient::AppendToLocal(std::string_view identifier) const {
  if (DownloadSucceeded()) SaveStore::AppendRaw(data(), identifier);
}

void SaveWebClient::AppendToLocal(std::string_view identifier, const SaveSettings& localSettings) const {
  if (DownloadSucceeded()) SaveStore::AppendRaw(data(), identifier, localSettings);
}

}  // namespace save
