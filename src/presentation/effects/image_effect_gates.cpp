// The camera's image effects as the saved settings want them: seven effects switched by the quality level,
// and the colour ramp picked by the game mode. Both run once as the effect wakes or starts; each run reads
// the stores afresh.

#include "engine/platform/player_prefs.h"
#include "engine/render/image_effects.h"
#include "engine/script.h"
#include "names/keys.h"
#include "save/api/save_store.h"
#include "state/progress_store.h"

namespace presentation {

namespace {

/// Which quality levels switch a gated effect on: every effect wants 2 and above (or a negative level);
/// the optimized bloom is already on at 1. Level 0 switches them all off.
enum class QualityRule { AboveOne, AboveZero };

bool AllowedAt(int level, QualityRule rule) {
  return rule == QualityRule::AboveZero ? level != 0 : level != 0 && level != 1;
}

/// The save entry under the quality key's name: the preferences entry that holds the level, so that an
/// effect which needs it follows every level a player has chosen, 0 included.
std::string QualitySaveEntry() { return std::string(names::QualityLevel) + "?location=playerprefs"; }

/// Switches `effect` on or off for the quality level. An effect that needs a save entry is left as the
/// scene set it while no level has been stored.
void GateByQuality(ImageEffect& effect, QualityRule rule, bool needsSaveEntry) {
  if (!Application::isPlaying()) return;
  if (needsSaveEntry && !save::SaveStore::Exists(QualitySaveEntry())) return;
  const int level = PlayerPrefs::GetInt(names::QualityLevel, 0);
  effect.SetEnabled(AllowedAt(level, rule));
}

}  // namespace

/// The effects that follow the quality level. Each kind keeps its own look; the gate only switches it. It
/// runs as the effect wakes, which an effect the scene left switched off does too.
#define WINDLASS_SETTINGS_GATED(Name, Effect, rule, needsSaveEntry)                      \
  class Name : public Effect {                                                           \
   public:                                                                               \
    void Awake() { ApplyQualityGate(); }                                                 \
    void ApplyQualityGate() { GateByQuality(*this, QualityRule::rule, needsSaveEntry); } \
  };

WINDLASS_SETTINGS_GATED(SettingsGatedAntialiasing, AntialiasingEffect, AboveOne, false)
WINDLASS_SETTINGS_GATED(SettingsGatedBloom, BloomEffect, AboveZero, false)
WINDLASS_SETTINGS_GATED(SettingsGatedMotionBlur, MotionBlurEffect, AboveOne, false)
WINDLASS_SETTINGS_GATED(SettingsGatedFilmGrain, FilmGrainEffect, AboveOne, true)
WINDLASS_SETTINGS_GATED(SettingsGatedScratches, ScratchesEffect, AboveOne, false)
WINDLASS_SETTINGS_GATED(SettingsGatedSunShafts, SunShaftsEffect, AboveOne, false)
WINDLASS_SETTINGS_GATED(SettingsGatedVignette, VignetteEffect, AboveOne, true)

#undef WINDLASS_SETTINGS_GATED

/// The colour ramp that grades with one of three ramps, chosen by the saved game mode.
class SettingColorRamp : public ColorRampEffect {
 public:
  static constexpr std::string_view MissingSettingLine = "No ramp setting saved: the scene's ramp stays";

  Ref<Texture> rampTextureA;  ///< setting 0
  Ref<Texture> rampTextureB;  ///< setting 1
  Ref<Texture> rampTextureC;  ///< any other setting
  /// The save identifier of the setting: the progress entry of the game mode.
  std::string settingId = std::string(state::ProgressStore::kIdPrefix) + std::string(names::GameMode);

  void Start() { RampTextureFromSetting(); }

  void RampTextureFromSetting() {
    if (!save::SaveStore::Exists(settingId)) {
      Debug::Log(MissingSettingLine);
      return;
    }
    const int setting = save::SaveStore::Load<int>(settingId);
    rampTexture = setting == 0 ? rampTextureA : setting == 1 ? rampTextureB : rampTextureC;
  }
};

}  // namespace presentation

COMPONENT(presentation::SettingsGatedAntialiasing, BASE(engine::AntialiasingEffect),
          OPERATIONS(ApplyQualityGate));
COMPONENT(presentation::SettingsGatedBloom, BASE(engine::BloomEffect), OPERATIONS(ApplyQualityGate));
COMPONENT(presentation::SettingsGatedMotionBlur, BASE(engine::MotionBlurEffect),
          OPERATIONS(ApplyQualityGate));
COMPONENT(presentation::SettingsGatedFilmGrain, BASE(engine::FilmGrainEffect), OPERATIONS(ApplyQualityGate));
COMPONENT(presentation::SettingsGatedScratches, BASE(engine::ScratchesEffect), OPERATIONS(ApplyQualityGate));
COMPONENT(presentation::SettingsGatedSunShafts, BASE(engine::SunShaftsEffect), OPERATIONS(ApplyQualityGate));
COMPONENT(presentation::SettingsGatedVignette, BASE(engine::VignetteEffect), OPERATIONS(ApplyQualityGate));
COMPONENT(presentation::SettingColorRamp, BASE(engine::ColorRampEffect),
          FIELDS(rampTextureA, rampTextureB, rampTextureC, settingId), OPERATIONS(RampTextureFromSetting));
