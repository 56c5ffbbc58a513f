/*
 * Builds the game's input actions and maps keyboard, mouse and controller inputs to them. The
 * constructor registers the actions by name and keeps a pointer to each; the factory function then
 * attaches default bindings through those pointers, so an action must be created before it can be
 * bound. Actions overlap on purpose of the tables below: one physical input can drive several
 * actions, and the reading code picks the action that fits its context.
 */
#include "input/game_action_set.h"

#include "names/input.h"

namespace input {

using engine::InputControlType;
using engine::Key;
using engine::Mouse;

// Creates actions without bindings, so a set constructed directly responds to no default input.
// Each field points at the registered action itself, not at a copy, which is why bindings added
// later through the field reach the set.
GameActionSet::GameActionSet() {
  Click = &CreatePlayerAction("Click");
  Spare1 = &CreatePlayerAction("Spare1");
  Spare2 = &CreatePlayerAction("Spare2");
  Jump = &CreatePlayerAction(names::JumpAction);
  // PointerCursor passes this same name constant to Input::GetButtonDown, so changing its text
  // affects that lookup too.
  Interact = &CreatePlayerAction(names::InteractAction);
  ActionF = &CreatePlayerAction("ActionF");
  Cancel = &CreatePlayerAction(names::CancelAction);
  Submit = &CreatePlayerAction("Submit");
  Left = &CreatePlayerAction("Left");
  Right = &CreatePlayerAction("Right");
  StepLeft = &CreatePlayerAction("StepLeft");
  StepRight = &CreatePlayerAction("StepRight");
  StepDown = &CreatePlayerAction("StepDown");
  AltRight = &CreatePlayerAction("AltRight");
  AltLeft = &CreatePlayerAction("AltLeft");
  StepUp = &CreatePlayerAction("StepUp");
  Up = &CreatePlayerAction("Up");
  Down = &CreatePlayerAction("Down");
  Command = &CreatePlayerAction(names::CommandAction);
  Pause = &CreatePlayerAction(names::PauseAction);
  ActionI = &CreatePlayerAction("ActionI");
  ActionQ = &CreatePlayerAction("ActionQ");
  ActionE = &CreatePlayerAction("ActionE");
}

// The caller owns the returned set. Spare1 and Spare2 get no binding here and stay silent until
// one is added.
std::unique_ptr<GameActionSet> GameActionSet::CreateWithDefaultBindings() {
  auto set = std::make_unique<GameActionSet>();
  GameActionSet& a = *set;

  a.Click->AddDefaultBinding(InputControlType::RightTrigger);
  a.Click->AddDefaultBinding(Mouse::LeftButton);

  // Up arrow and W also drive Up and StepUp, so one press raises all three actions.
  a.Jump->AddDefaultBinding(Key::UpArrow);
  a.Jump->AddDefaultBinding(Key::W);
  a.Jump->AddDefaultBinding(InputControlType::Action1);

  a.Interact->AddDefaultBinding(Key::Space);
  a.Interact->AddDefaultBinding(InputControlType::Action3);
  a.Interact->AddDefaultBinding(Key::Return);
  a.Interact->AddDefaultBinding(Key::PadEnter);

  a.ActionF->AddDefaultBinding(Key::F);
  a.ActionF->AddDefaultBinding(InputControlType::Action4);

  a.Cancel->AddDefaultBinding(Mouse::RightButton);
  a.Cancel->AddDefaultBinding(Key::Escape);
  a.Cancel->AddDefaultBinding(InputControlType::Action2);

  a.Left->AddDefaultBinding(Key::LeftArrow);
  a.Left->AddDefaultBinding(Key::A);
  a.Left->AddDefaultBinding(InputControlType::LeftStickLeft);
  a.Left->AddDefaultBinding(InputControlType::DPadLeft);

  a.Right->AddDefaultBinding(Key::RightArrow);
  a.Right->AddDefaultBinding(Key::D);
  a.Right->AddDefaultBinding(InputControlType::LeftStickRight);
  a.Right->AddDefaultBinding(InputControlType::DPadRight);

  // D raises both Right and AltRight, while the right arrow raises Right but not AltRight.
  a.AltRight->AddDefaultBinding(InputControlType::RightBumper);
  a.AltRight->AddDefaultBinding(Key::D);

  a.AltLeft->AddDefaultBinding(InputControlType::LeftBumper);
  a.AltLeft->AddDefaultBinding(Key::A);

  // Unlike Left, this has neither A nor the stick; the left bumper is shared with AltLeft and
  // ActionQ.
  a.StepLeft->AddDefaultBinding(Key::LeftArrow);
  a.StepLeft->AddDefaultBinding(InputControlType::DPadLeft);
  a.StepLeft->AddDefaultBinding(InputControlType::LeftBumper);

  a.StepRight->AddDefaultBinding(Key::RightArrow);
  a.StepRight->AddDefaultBinding(InputControlType::DPadRight);
  a.StepRight->AddDefaultBinding(InputControlType::RightBumper);

  a.StepDown->AddDefaultBinding(Key::DownArrow);
  a.StepDown->AddDefaultBinding(Key::S);
  a.StepDown->AddDefaultBinding(InputControlType::DPadDown);

  a.StepUp->AddDefaultBinding(Key::UpArrow);
  a.StepUp->AddDefaultBinding(Key::W);
  a.StepUp->AddDefaultBinding(InputControlType::DPadUp);

  a.Up->AddDefaultBinding(Key::UpArrow);
  a.Up->AddDefaultBinding(Key::W);
  a.Up->AddDefaultBinding(InputControlType::LeftStickUp);
  a.Up->AddDefaultBinding(InputControlType::DPadUp);

  // Everything bound to Interact plus Action1, which is also Jump's button.
  a.Submit->AddDefaultBinding(Key::Space);
  a.Submit->AddDefaultBinding(InputControlType::Action1);
  a.Submit->AddDefaultBinding(InputControlType::Action3);
  a.Submit->AddDefaultBinding(Key::Return);
  a.Submit->AddDefaultBinding(Key::PadEnter);

  a.Down->AddDefaultBinding(Key::DownArrow);
  a.Down->AddDefaultBinding(Key::S);
  a.Down->AddDefaultBinding(InputControlType::LeftStickDown);
  a.Down->AddDefaultBinding(InputControlType::DPadDown);

  // Return and keypad Enter therefore raise Interact, Submit and Command together.
  a.Command->AddDefaultBinding(Key::Return);
  a.Command->AddDefaultBinding(Key::PadEnter);
  a.Command->AddDefaultBinding(InputControlType::Command);

  // Escape also raises Cancel, and the controller's Command control also raises Command.
  a.Pause->AddDefaultBinding(Key::Escape);
  a.Pause->AddDefaultBinding(InputControlType::Command);

  a.ActionI->AddDefaultBinding(Key::I);
  a.ActionI->AddDefaultBinding(InputControlType::LeftTrigger);

  a.ActionQ->AddDefaultBinding(InputControlType::LeftBumper);
  a.ActionQ->AddDefaultBinding(Key::Q);

  a.ActionE->AddDefaultBinding(InputControlType::RightBumper);
  a.ActionE->AddDefaultBinding(Key::E);
  return set;
}

}  // namespace input
