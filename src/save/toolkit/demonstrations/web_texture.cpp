// WebTextureExample: sends the object's texture to web storage as a save entry, or fetches it from there,
// shows it and deletes it from the storage.

#include "engine/core/binding.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "save/api/save_global_settings.h"
#include "save/toolkit/save_web_client.h"

namespace save {

// `Start` picks one direction for the run and starts its coroutine. Both directions build their
// clients from the same fields, so a run with `download` set finds what an earlier run sent only
// if address, file name, tag and login are the same in both.
class WebTextureExample : public engine::MonoBehaviour {
 public:
  /// Fetch the texture instead of sending it.
  bool download = false;
  std::string url = "http://localhost/windlass/storage.php";
  std::string webFilename = "texture.sav";
  std::string tag = "texture";
  std::string webUsername = SaveGlobalSettings::Defaults().webUsername;
  std::string webPassword = SaveGlobalSettings::Defaults().webPassword;

  void Start() {
    if (download) {
      StartCoroutine(Download());
    } else if (const engine::Ref<engine::Texture2D> texture = GetTexture()) {
      StartCoroutine(Upload(texture));
    } else {
      engine::Debug::LogError("The object has no texture to send to the web storage.");
    }
  }

  // Carries the storage name, tag and login; the address is added by the client, which clones
  // these settings with `url` as the identifier.
  SaveSettings CreateSettings() const {
    SaveSettings settings;
    settings.webFilename = webFilename;
    settings.set_tag(tag);
    settings.webUsername = webUsername;
    settings.webPassword = webPassword;
    return settings;
  }
  /// The renderer's main texture, when it is a 2D one.
  engine::Ref<engine::Texture2D> GetTexture() {
    const engine::Ref<engine::Renderer> renderer = GetComponent<engine::Renderer>();
    const engine::Ref<engine::Material> material =
        renderer ? renderer->material() : engine::Ref<engine::Material>();
    return material ? material->mainTexture().As<engine::Texture2D>() : engine::Ref<engine::Texture2D>();
  }
  void SetTexture(const engine::Ref<engine::Texture2D>& texture) {
    const engine::Ref<engine::Renderer> renderer = GetComponent<engine::Renderer>();
    const engine::Ref<engine::Material> material =
        renderer ? renderer->material() : engine::Ref<engine::Material>();
    if (!material) return engine::Debug::LogError("The object has no material to show the texture on.");
    material->SetMainTexture(texture);
  }

  engine::Coroutine Upload(engine::Ref<engine::Texture2D> texture) {
    // The client is a local of this coroutine, so it stays alive across the wait, as its request
    // needs.
    SaveWebClient client(url, CreateSettings());
    // The explicit template argument selects the overload that writes a tagged save entry. A plain
    // call would pick the one that sends a PNG picture, which `Download` could not read back by
    // tag.
    co_await StartCoroutine(client.Upload<engine::Ref<engine::Texture2D>>(texture));
    if (client.isError) {
      LogWebError(client);
    } else {
      engine::Debug::Log("The texture was sent to the web storage.");
    }
  }
  engine::Coroutine Download() {
    SaveWebClient client(url, CreateSettings());
    co_await StartCoroutine(client.Download());
    if (client.isError) {
      // Nothing stored yet is no error.
      if (client.errorCode != SaveWebClient::ReplyCode5) LogWebError(client);
      co_return;
    }
    // The texture is read before the delete request goes out: if reading it throws, the coroutine
    // ends here and the stored copy remains.
    SetTexture(client.Load<engine::Ref<engine::Texture2D>>(tag));
    SaveWebClient remover(url, CreateSettings());
    co_await StartCoroutine(remover.Delete());
    if (remover.isError) {
      LogWebError(remover);
    } else {
      engine::Debug::Log("The texture was deleted from the web storage.");
    }
  }

 private:
  static void LogWebError(const SaveWebClient& client) {
    // Gives, for example, "04: The web storage could not delete the data."
    engine::Debug::LogError(client.errorCode + ": " + client.errorMessage);
  }
};

}  // namespace save

COMPONENT(save::WebTextureExample, FIELDS(download, url, webFilename, tag, webUsername, webPassword));
