#pragma once
// The two switches of the card game: sound effects and vibration, kept in the card-game
// profile (ProfileManager::SFX and Vibration). Shown, each toggle takes its stored switch; a
// toggle changed by the player stores both.
//
// Guarantees: showing the screen never changes a stored switch (setting the first toggle does
// not store the second's old value over its own).
//
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"

namespace jollivo::cards {

class SettingsScreen : public engine::Behaviour {
 public:
  // --- set by the scene ---
  engine::Handle<engine::ui::Toggle> sfx, vibration;

  void ChangeSettings();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  bool showing_ = false;
};

}  // namespace jollivo::cards
