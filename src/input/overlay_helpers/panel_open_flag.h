#pragma once

#include "engine/script.h"

namespace input {

/// On a panel object (SwitchObjectB) that an on-screen control switches on: `opened` is raised right
/// after, and a story switch that watches the panel plays its reaction once it sees it.
class PanelOpenFlag : public MonoBehaviour {
 public:
  bool opened = false;
};

}  // namespace input
