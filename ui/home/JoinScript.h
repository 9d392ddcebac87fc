#pragma once
// The entry flow's first two panels, on a scene that carries them: the join panel (one
// button) opens the details panel, which asks for the phone number and opens the logged
// panel. Each panel shows and hides through its tweened PanelScript; closing a later panel
// brings the earlier one back once it has finished hiding.
//
// Guarantees:
// - The join panel checks the device store on its first frame: a store that fails
//   validation is wiped before the local profile is reset (so is a first launch's profile).
// - An invalid phone number is not stored; the flow goes on to the logged panel all the
//   same. A player without coins is given 20 on submit; one with coins keeps them.
// Main thread only.
#include "engine/ui/EventSystem.h"
#include "framework/GameViewManager.h"
#include "ui/onboarding/InputCheckScript.h"
#include "ui/widgets/PanelScript.h"

namespace quenbrook::home {

class JoinScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::EventListener> JoinButton;
  engine::Handle<widgets::PanelScript> JoinPanel, DetailsPanel, LoggedPanel;  // the last is not used

  void JoinButtonTapped(engine::GameObject& source);
  void DetailsPanelClosed();

 protected:
  void Start() override;
};

class DetailsEntryScript : public vintor::AbstractGameView {
 public:
  static constexpr int kStarterCoins = 20;

  engine::Handle<engine::ui::EventListener> SubmitButton, CloseButton;
  engine::Handle<widgets::PanelScript> EntryPanel, LoggedPanel;
  engine::Handle<InputCheckScript> entryInput;

  void SubmitButtonTapped(engine::GameObject& source);
  void CloseButtonTapped(engine::GameObject& source);
  void LoggedPanelClosed();
  void Activate(vintor::AbstractGameViewState& state) override;
  void Cleanup(vintor::AbstractGameViewState&) override {}

 protected:
  void Start() override;
};

}  // namespace quenbrook::home
