#pragma once
// The menu's practice screen: an offline match of two players on this phone or one against
// the bot, and Home back to the menu. Shown, it names the player and draws their avatar.
// Main thread.
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_PracticeScreenScript : public engine::Behaviour {
 public:
  static constexpr int kAvatarHeight = 230;
  engine::Handle<engine::ui::Button> m_HomeButton, m_VsPlayerButton, m_VsBotButton;
  engine::Handle<engine::ui::TextureWidget> txt_PlayeriCon;
  engine::Handle<engine::GameObject> spr_PlayeriCon;
  engine::Handle<engine::ui::Label> lbl_PayerName;

  void VsPlayerButtonOnTap();
  void VsBotButtonOnTap();
  void HomeButtonOnTap();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  vintor::WeakReceiver alive_;
};

// The screen, hidden, under `parent`, drawn from `depth` up.
engine::Handle<HC_PracticeScreenScript> BuildPracticeScreen(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
