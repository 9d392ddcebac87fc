#pragma once
// The match's pause screen (resume, the sound-effect and music toggles, the way to the main
// menu) and the online quit confirmation it hands over to, which names the trophy penalty and
// on confirmation reports the match as quit before the room is left.
//
// Guarantees: every way off either screen sets game speed back to 1; in an online match the
// pause screen's main-menu button never leaves the match itself.
//
//   manager->pauseScreen->gameObject().setActive(true);   // showing runs the screen's set-up
//
// Main thread.
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

class HC_PvP_PauseScreenScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Button> m_ResumeButton, m_MainMenuButton, m_HomeButton;
  engine::Handle<engine::ui::Label> lbl_Penalty;

  void ResumeButtonOnTap(bool withSound);
  // The main-menu and home buttons both quit the match.
  void QuitButtonOnTap();

 protected:
  void OnEnable() override;
};

class HC_PauseScreenScript : public engine::Behaviour {
 public:
  static constexpr float iButtonPosXMoveBy = 60;
  static constexpr float kKnobSeconds = 0.1f;

  engine::Handle<HC_PvP_PauseScreenScript> pvpPauseScreen;
  engine::Handle<engine::ui::Button> m_SoundFXButton, m_MusicButton, m_ResumeButton, m_MainMenuButton;
  engine::Handle<engine::ui::Label> lbl_SoundFX, lbl_Music;
  engine::Handle<engine::GameObject> m_SoundFXKnob, m_MusicKnob;

  void ResumeButtonOnTap(bool withSound);
  void SoundFXButtonOnTap();
  void MusicButtonOnTap();
  void MainMenuButtonOnTap();

 protected:
  void OnEnable() override;

 private:
  void ShowToggle(const engine::Handle<engine::ui::Button>& button, const engine::Handle<engine::ui::Label>& label,
                  const engine::Handle<engine::GameObject>& knob, bool on, bool animated);
};

// Both screens, hidden, under `parent`; the pause screen is returned, its online one beside it.
engine::Handle<HC_PauseScreenScript> BuildPauseScreens(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
