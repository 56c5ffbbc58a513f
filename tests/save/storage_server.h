#pragma once
// The web storage that the save store's tests talk to: a server on loopback, started by the test, that
// speaks the client's protocol (multipart form posts answered with the data, a list, or a two-character
// code) and checks the project's web login.

#include <httplib.h>

#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "save/api/save_global_settings.h"
#include "save/format/cipher.h"

namespace save_test {

/// Keeps uploads by file name and tag; answers "01" to a wrong login, "05" when there is nothing to give.
class StorageServer {
 public:
  StorageServer() {
    server_.Post("/storage", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      auto field = [&](const char* name) {
        return request.has_file(name) ? request.get_file_value(name).content : std::string();
      };
      last_ = {};
      for (const auto& [name, part] : request.files) last_[name] = part.content;
      actions_.push_back(field("action"));
      const save::SaveProjectDefaults& defaults = save::SaveGlobalSettings::Defaults();
      std::string digest = save::SaveMd5::HexDigest(defaults.webPassword);
      for (char& c : digest) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (field("username") != defaults.webUsername || field("password") != digest)
        return response.set_content("01", "text/plain");
      const std::string action = field("action");
      if (action == "upload") {
        stored_[field("filename") + "?"] = field("data");
      } else if (action == "download") {
        auto it = stored_.find(field("filename") + "?");
        if (it == stored_.end()) return response.set_content("05", "text/plain");
        response.set_content(it->second, "application/octet-stream");
      } else if (action == "delete") {
        stored_.erase(field("filename") + "?");
      } else if (action == "list") {
        std::string names;
        for (const auto& [name, bytes] : stored_) names += name.substr(0, name.size() - 1) + "\n";
        response.set_content(names, "text/plain");
      } else {
        response.status = 400;
      }
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~StorageServer() {
    server_.stop();
    thread_.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/storage"; }
  /// The form fields of the last request.
  std::map<std::string, std::string> LastForm() {
    std::lock_guard lock(mutex_);
    return last_;
  }
  /// The action of every request so far, in order.
  std::vector<std::string> Actions() {
    std::lock_guard lock(mutex_);
    return actions_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::string> stored_;
  std::map<std::string, std::string> last_;
  std::vector<std::string> actions_;
};

}  // namespace save_test
