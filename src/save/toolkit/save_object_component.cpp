// SaveObjectComponent: an object that saves and restores chosen parts of itself (its pose, its mesh and
// its colliders) with no script of its own: every so often, when it is destroyed and when the game quits,
// and loads them as it starts. Each part is one entry, tagged with the object's identity and the part.

#include "engine/core/binding.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "save/api/save_global_settings.h"
#include "save/api/save_store.h"

namespace save {

class SaveObjectComponent : public engine::MonoBehaviour {
 public:
  bool saveOnDestroy = true;
  bool autoSave = true;
  float autoSaveInterval = 20;  ///< seconds between the periodic saves
  bool loadOnStart = true;
  bool loadOnAwake = false;
  bool loadOnEnable = false;
  /// Neither saves nor loads, and starts nothing.
  bool disabled = false;
  /// The object's identity in the save; while empty, the object's name, taken at the first save or load.
  std::string uniqueId;
  bool savePosition = false, saveRotation = false, saveScale = false, saveMesh = false,
       saveSphereCollider = false, saveBoxCollider = false, saveCapsuleCollider = false,
       saveMeshCollider = false;
  std::string fileName = "objects.sav";
  /// File stands for the platform's own default location.
  SaveLocation saveLocation = SaveLocation::File;
  bool encrypt = false;
  std::string encryptionPassword = SaveGlobalSettings::Defaults().encryptionPassword;
  std::string webUsername = SaveGlobalSettings::Defaults().webUsername;
  std::string webPassword = SaveGlobalSettings::Defaults().webPassword;

  void Awake() {
    BuildSettings();
    if (disabled) return;
    if (autoSave) StartCoroutine(AutoSaveLoop());
    if (loadOnAwake) LoadAll();
  }
  void OnEnable() {
    if (!disabled && loadOnEnable) LoadAll();
  }
  void Start() {
    if (!disabled && loadOnStart) LoadAll();
  }
  void OnApplicationQuit() {
    if (disabled) return;
    isQuitting = true;
    SaveAll();
  }
  void OnDestroy() {
    if (!disabled && saveOnDestroy && !isQuitting) SaveAll();
  }

  void SaveAll() {
    if (savePosition) SavePosition();
    if (saveRotation) SaveRotation();
    if (saveScale) SaveScale();
    if (saveMesh) SaveMesh();
    if (saveSphereCollider) SaveSphereCollider();
    if (saveBoxCollider) SaveBoxCollider();
    if (saveCapsuleCollider) SaveCapsuleCollider();
    if (saveMeshCollider) SaveMeshCollider();
  }
  void LoadAll() {
    if (savePosition) LoadPosition();
    if (saveRotation) LoadRotation();
    if (saveScale) LoadScale();
    if (saveMesh) LoadMesh();
    if (saveSphereCollider) LoadSphereCollider();
    if (saveBoxCollider) LoadBoxCollider();
    if (saveCapsuleCollider) LoadCapsuleCollider();
    if (saveMeshCollider) LoadMeshCollider();
  }

  void SavePosition() { SaveStore::Save(transform()->position(), GetIdentifier(kPosition), settings); }
  void SaveRotation() { SaveStore::Save(transform()->rotation(), GetIdentifier(kRotation), settings); }
  void SaveScale() { SaveStore::Save(transform()->localScale(), GetIdentifier(kScale), settings); }
  void SaveMesh() {
    const engine::Ref<engine::MeshFilter> filter = GetComponent<engine::MeshFilter>();
    if (!filter) return;
    const engine::Ref<engine::Mesh> mesh = filter->mesh();
    if (mesh) SaveStore::Save(mesh, GetIdentifier(kMesh), settings);
  }
  void SaveSphereCollider() { SaveComponent<engine::SphereCollider>(kSphereCollider); }
  void SaveBoxCollider() { SaveComponent<engine::BoxCollider>(kBoxCollider); }
  void SaveCapsuleCollider() { SaveComponent<engine::CapsuleCollider>(kCapsuleCollider); }
  void SaveMeshCollider() { SaveComponent<engine::MeshCollider>(kMeshCollider); }

  void LoadPosition() {
    if (Has(kPosition)) transform()->SetPosition(Load<engine::Vector3>(kPosition));
  }
  void LoadRotation() {
    if (Has(kRotation)) transform()->SetRotation(Load<engine::Quaternion>(kRotation));
  }
  void LoadScale() {
    if (Has(kScale)) transform()->SetLocalScale(Load<engine::Vector3>(kScale));
  }
  void LoadMesh() {
    if (!Has(kMesh)) return;
    engine::Ref<engine::MeshFilter> filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    // The filter's own copy goes, never the shared mesh that other objects draw too.
    if (filter->sharedMesh()) engine::Destroy(filter->mesh());
    filter->SetMesh(Load<engine::Ref<engine::Mesh>>(kMesh));
  }
  void LoadSphereCollider() { LoadComponent<engine::SphereCollider>(kSphereCollider); }
  void LoadBoxCollider() { LoadComponent<engine::BoxCollider>(kBoxCollider); }
  void LoadCapsuleCollider() { LoadComponent<engine::CapsuleCollider>(kCapsuleCollider); }
  void LoadMeshCollider() { LoadComponent<engine::MeshCollider>(kMeshCollider); }

  /// The identifier of one part: the file, then the object's identity and the part as the tag.
  std::string GetIdentifier(std::string_view suffix) {
    if (uniqueId.empty()) uniqueId = gameObject()->name();
    return fileName + "?tag=" + uniqueId + std::string(suffix);
  }

 private:
  static constexpr std::string_view kPosition = ".position", kRotation = ".rotation", kScale = ".scale",
                                    kMesh = ".mesh", kSphereCollider = ".sphereCollider",
                                    kBoxCollider = ".boxCollider", kCapsuleCollider = ".capsuleCollider",
                                    kMeshCollider = ".meshCollider";

  void BuildSettings() {
    settings = SaveSettings(fileName);
    settings.saveLocation =
        saveLocation == SaveLocation::File ? SaveGlobalSettings::GetDefaultSaveLocation() : saveLocation;
    settings.encrypt = encrypt;
    settings.encryptionPassword = encryptionPassword;
    settings.webUsername = webUsername;
    settings.webPassword = webPassword;
  }

  engine::Coroutine AutoSaveLoop() {
    while (!isQuitting) {
      co_await engine::WaitForSeconds(autoSaveInterval);
      SaveAll();
    }
  }

  bool Has(std::string_view suffix) { return SaveStore::Exists(GetIdentifier(suffix), settings); }
  template <class T>
  T Load(std::string_view suffix) {
    return SaveStore::Load<T>(GetIdentifier(suffix), settings);
  }
  template <class T>
  void SaveComponent(std::string_view suffix) {
    if (const engine::Ref<T> component = GetComponent<T>())
      SaveStore::Save(component, GetIdentifier(suffix), settings);
  }
  /// Into the object's own component, added when it has none.
  template <class T>
  void LoadComponent(std::string_view suffix) {
    if (!Has(suffix)) return;
    engine::Ref<T> component = GetComponent<T>();
    if (!component) component = gameObject()->AddComponent<T>();
    SaveStore::LoadInto(GetIdentifier(suffix), component, settings);
  }

  friend engine::Binding<SaveObjectComponent>;
  bool isQuitting = false;
  SaveSettings settings;
};

}  // namespace save

COMPONENT(save::SaveObjectComponent,
          FIELDS(saveOnDestroy, autoSave, autoSaveInterval, loadOnStart, loadOnAwake, loadOnEnable, disabled,
                 uniqueId, savePosition, saveRotation, saveScale, saveMesh, saveSphereCollider,
                 saveBoxCollider, saveCapsuleCollider, saveMeshCollider, fileName, saveLocation, encrypt,
                 encryptionPassword, webUsername, webPassword, isQuitting),
          OPERATIONS(SaveAll, LoadAll, SavePosition, SaveRotation, SaveScale, SaveMesh, SaveSphereCollider,
                     SaveBoxCollider, SaveCapsuleCollider, SaveMeshCollider, LoadPosition, LoadRotation,
                     LoadScale, LoadMesh, LoadSphereCollider, LoadBoxCollider, LoadCapsuleCollider,
                     LoadMeshCollider));
