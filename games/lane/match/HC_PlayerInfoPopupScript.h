#pragma once
// The player-info popup of an online match: a tap on a side's avatar shows that side's name,
// trophies and avatar (ours as the platform renders it, the opponent's as its panel shows
// it), 90 high; the close button or the dimmed backdrop hides it.
//
//   popup->SetPlayerInfo(*manager->OpponentScript);
//
// Main thread.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"

namespace jollivo::lane {

class HC_PlayerScript;

class HC_PlayerInfoPopupScript : public engine::Behaviour {
 public:
  static constexpr int kAvatarHeight = 90;
  engine::Handle<engine::ui::TextureWidget> texture_Avatar;
  engine::Handle<engine::ui::Sprite> spr_Avatar;
  engine::Handle<engine::ui::Label> lbl_Name, lbl_Trophy;
  engine::Handle<engine::ui::Button> m_CloseButton, m_OverlayButton;

  // Shows the popup filled from `side`: its labels always, its avatar online only.
  void SetPlayerInfo(const HC_PlayerScript& side);
  void Hide();

 protected:
  void Start() override;
};

// The popup, hidden, under `parent`.
engine::Handle<HC_PlayerInfoPopupScript> BuildPlayerInfoPopup(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
