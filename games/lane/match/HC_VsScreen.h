#pragma once
// The versus intro before a match that is not online: two bands slide in, two slash lines
// meet, a white flash, the versus logo pops, and the two player cards slide to their places,
// the player's name and rendered avatar at the bottom, the device opponent's at the top. Two
// seconds after the last step (1.5 s of steps) it hands over to the match manager.
//
// Guarantees: the opponent's name is the app-wide stored opponent nickname and its avatar a
// new draw from the visible player avatars at each intro, both kept in the lane battle's
// profile for the match; an empty avatar list leaves the sprite as it was. Back loads the main
// menu at time scale 1 and starts nothing. Main thread.
//
//   manager->vsScreen->Show();   // ToStartGame 3.5 s later
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_VsScreen : public engine::Behaviour {
 public:
  static constexpr float kStartDelay = 2;

  engine::Handle<engine::ui::Sprite> m_WhiteFlash, m_OverlayBg;
  engine::Handle<engine::ui::Widget> m_TopAnchor, m_BottomAnchor;
  engine::Handle<engine::ui::Sprite> m_TopBand, m_BottomBand, m_LeftLine, m_RightLine;
  engine::Handle<engine::GameObject> m_VsLogo, m_RedContainer, m_BlueContainer;
  engine::Handle<engine::ui::Button> m_RefreshButton, m_BackButton;
  engine::Handle<engine::ui::TextureWidget> texture_BluePlayeriCon;
  engine::Handle<engine::ui::Sprite> spr_BluePlayerIcon, spr_RedPlayerIcon;
  engine::Handle<engine::ui::Label> lbl_BluePlayerName, lbl_RedPlayerName;

  // The screen shown and its intro started.
  void Show();
  engine::Routine ShowVsScreen();
  void StartTheGame();
  void BackButtonOnTap(bool tapped);
  void RefreshButtonOnTap();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FitToAnchors();
  void ShowPlayers();
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::lane
