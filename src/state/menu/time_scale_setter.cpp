// A scene that runs slower (or faster) than real time from its start.

#include "engine/script.h"

namespace state {

class TimeScaleSetter : public MonoBehaviour {
 public:
  float timeScale = 0.3f;

  void Start() { Time::SetTimeScale(timeScale); }
};

}  // namespace state

COMPONENT(state::TimeScaleSetter, FIELDS(timeScale));
