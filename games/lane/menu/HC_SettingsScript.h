#pragma once
// The menu's settings popup: the sound-effect and music switches, each stored at once in the
// lane battle's profile and drawn from it (green and "ON" with the knob to the right, red and
// "OFF" to the left), and rate, more games, share and credits; Close hides it. Every tap
// sounds first, under the setting as it was: the tap that turns effects on is silent.
// Switching music on starts the menu music (once), off stops it. Share waits for the frame's
// end, writes the whole screen as "shared img.png" in the temporary cache folder and opens the
// share sheet with it and the game's store address; rate and more games open the store pages
// of the run's settings (Hornclash::StorePages).
// Main thread.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_SettingsScript : public engine::Behaviour {
 public:
  static constexpr const char* kShareFile = "shared img.png";
  static constexpr const char* kShareSubject = "Install and Play Hornclash";
  static constexpr const char* kShareText = "Hey! Can you beat my score at Hornclash?";
  static constexpr float kKnobMove = 0.1f;

  engine::Handle<engine::ui::Button> m_SoundFXButton, m_MusicButton, m_RateUsButton, m_ShareButton, m_MoreGameButton,
      m_CreditsButton, m_ClosedButton, m_DebugButton;
  engine::Handle<engine::ui::Sprite> SoundFXiCon, MusiciCon;
  engine::Handle<engine::ui::Label> lbl_Sound, lbl_Music, lbl_Version;
  engine::Handle<engine::GameObject> m_CreditsScreen;
  int iButtonPosXMoveBy = 0;

  void SoundFXButtonOnTap();
  void MusicButtonOnTap();
  void RateUsButonOnTap();
  void MoreGameButtonOnTap();
  void ShareButtonOnTap();
  void CreditsButtonOnTap();
  void ClosedButtonOnTap();

  // The text the share sheet carries.
  static std::string ShareMessage();

 protected:
  void Start() override;

 private:
  void DrawSwitch(bool on, const engine::Handle<engine::ui::Button>& button, const engine::Handle<engine::ui::Sprite>& knob,
                  const engine::Handle<engine::ui::Label>& label, bool animated);
  engine::Routine ShareRoutine();
  vintor::WeakReceiver alive_;
};

// The popup, hidden, under `parent`, drawn from `depth` up; its credits button opens `credits`.
engine::Handle<HC_SettingsScript> BuildSettingsScreen(engine::GameObject& parent, engine::Handle<engine::GameObject> credits,
                                                      int depth);

}  // namespace jollivo::lane
