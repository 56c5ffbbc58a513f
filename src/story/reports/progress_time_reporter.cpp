// How long the player works on one stage of a scene, reported to the engine's analytics log.

#include "engine/services/analytics.h"
#include "names/keys.h"
#include "story/story_links.h"

namespace story {

/// Times the stage while its start condition (or, once running, its continue condition) holds, counts an
/// attempt the first time in a visit that it holds, and reports: solved, with the attempts and the time
/// in whole seconds, once the done condition is met (the object then goes); unsolved, with the exact
/// time, when told to finish before. A stage done at load goes at once and reports nothing.
class ProgressTimeReporter : public MonoBehaviour {
 public:
  static constexpr std::string_view AttemptKeySuffix = "Attempts";
  static constexpr std::string_view SolvedEventPrefix = "Solved";
  static constexpr std::string_view UnsolvedEventPrefix = "Unsolved";
  static constexpr std::string_view ReportEventSuffix = "Stage";
  static constexpr std::string_view ReportCountParam = "attempts";
  static constexpr std::string_view ReportTimeParam = "seconds";
  static constexpr std::string_view ReportFinishTimeParam = "secondsBeforeLeaving";

  std::string startKey;  ///< empty: the condition always holds
  int startValue = 0;
  std::string continueKey;
  int continueValue = 0;
  std::string reportName = "Stage";
  std::string doneKey;  ///< empty: done as soon as the condition holds
  int doneValue = 1;
  float activeTime = 0;  ///< seconds while the condition held
  float checkTimer = 0;  ///< seconds since the last evaluation
  int checkPeriod = 3;   ///< seconds between evaluations
  Ref<player::PlayerController> player;
  bool conditionMet = false;
  bool reported = false;
  bool counted = false;  ///< the attempt was counted in this visit
  std::string sceneName;

  void Start() {
    player = FindPlayer();
    sceneName = state::CurrentSceneName(player->store);
    if (player->store->GetInt(doneKey) != doneValue) {
      Evaluate(false);
    } else {
      reported = true;
      gameObject()->SetActive(false);
    }
  }

  void Update() {
    checkTimer += Time::deltaTime();
    if (conditionMet) activeTime += Time::deltaTime();
    if (checkTimer > float(checkPeriod)) {
      Evaluate(false);
      checkTimer = 0;
    }
  }

  void Finish() {
    if (!reported) Evaluate(true);
  }

  void Evaluate(bool finish) {
    if (startKey.empty() || Stored(startKey) == startValue) {
      conditionMet = true;
    } else if (!continueKey.empty() && Stored(continueKey) == continueValue) {
      if (!conditionMet) return;
    } else {
      conditionMet = false;
      return;
    }
    const std::string attemptKey = sceneName + reportName + std::string(AttemptKeySuffix);
    if (!counted) {
      player->store->SetInt(attemptKey, Stored(attemptKey) + 1);
      counted = true;
    }
    if (doneKey.empty() || Stored(doneKey) == doneValue) {
      Analytics::CustomEvent(std::string(SolvedEventPrefix) + reportName + std::string(ReportEventSuffix),
                             {{std::string(ReportCountParam), Stored(attemptKey)},
                              {std::string(ReportTimeParam), Mathf::Round(activeTime)}});
      gameObject()->SetActive(false);
      reported = true;
      return;
    }
    if (!finish) return;
    Analytics::CustomEvent(std::string(UnsolvedEventPrefix) + reportName + std::string(ReportEventSuffix),
                           {{std::string(ReportCountParam), Stored(attemptKey)},
                            {std::string(ReportFinishTimeParam), activeTime}});
    reported = true;
  }

 private:
  int Stored(const std::string& key) { return player->store->GetInt(key); }

  friend Binding<ProgressTimeReporter>;
};

}  // namespace story

COMPONENT(story::ProgressTimeReporter,
          FIELDS(startKey, startValue, continueKey, continueValue, reportName, doneKey, doneValue, activeTime,
                 checkTimer, checkPeriod, player, conditionMet, reported, counted, sceneName),
          OPERATIONS(Finish, Evaluate));
