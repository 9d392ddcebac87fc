#pragma once
// One side's result popup at the end of a match: a banner in the side's colour, its three
// towers (standing or fallen), a crown over each place where this side brought the other's
// tower down, the side's name and avatar, online the trophies won or lost, and the title
// "winner", "loser" or "tie".
//
// Guarantees: a crown never shows over this side's own fallen tower; the second player's
// popup on a shared phone has its left and right swapped and is not turned; only an online
// red popup is turned half round. `SetPopup` never closes the popup, whatever delay it is
// given; `SetPopup_1` closes it that many seconds after its sequence (none for -1). Main thread.
//
//   popup->SetPopup(manager->PlayerScript, GameConfig::WIN, -1);
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"

namespace jollivo::lane {

class HC_PlayerScript;

class HC_WinLosePopupScript : public engine::Behaviour {
 public:
  // The figures' animations, in the order of the design's lists; the skin is the side's colour.
  struct Looks {
    const char* banner;
    const char* bannerWinner;
    const char* towerAppear;
    const char* towerDestroy;
    const char* towerIdle;
    const char* crownAppear;
    const char* crownIdle;
    const char* skin;
  };
  static constexpr Looks kBlue{"blue_banner", "blue_banner_winner", "blue_tower_appear", "blue_tower_destroy",
                               "blue_tower_idle", "crown_appear", "crown_idle", "blue"};
  static constexpr Looks kRed{"red_banner", "red_banner_winner", "red_tower_appear", "red_tower_destroy",
                              "red_tower_idle", "crown_appear", "crown_idle", "red"};
  static constexpr float kAvatarHeight = 90;
  // A fallen tower stands faded after its fall.
  static constexpr float kFallenAlpha = 0.35f;
  static constexpr const char* kBannerSkeleton = "Hornclash/Popup_SkeletonData/banner";
  static constexpr const char* kTowerSkeleton = "Hornclash/Popup_SkeletonData/tower";
  static constexpr const char* kCrownSkeleton = "Hornclash/Popup_SkeletonData/crown";
  // Skinned and played by the result's name ("winner", "loser", "tie"); the title's label
  // rides its "word" bone.
  static constexpr const char* kTitleSkeleton = "Hornclash/Popup_SkeletonData/title";

  engine::Handle<engine::GameObject> m_Container, m_PlayerContainer, m_TowerContainer, m_TrophyGroup;
  engine::Handle<engine::ui::Sprite> spr_Banner;
  // The banner's figure, skinned "blue" or "red", playing the banner animations.
  engine::Handle<engine::anim::SkeletonAnimation> m_BannerSkeleton;
  // Left, middle, right: figures on figure widgets (a widget's alpha fades its figure).
  std::array<engine::Handle<engine::anim::SkeletonAnimation>, 3> listTowers, listCrowns;
  engine::Handle<engine::anim::SkeletonAnimation> m_TitleSkeleton;
  engine::Handle<engine::ui::Label> lbl_Title, lbl_PlayerName, lbl_TrophyCount;
  engine::Handle<engine::ui::Sprite> spr_PlayerIcon;
  engine::Handle<engine::ui::TextureWidget> texture_PlayerIcon;

  // What the sequence showed, for whoever reads the popup.
  engine::Handle<HC_PlayerScript> side;
  int status = 0;
  std::string bannerAnimation;
  std::array<std::string, 3> towerAnimations;
  std::string title;

  void SetPopup(engine::Handle<HC_PlayerScript> playerScript, int status, float autoCloseDelay);
  void SetPopup_1(engine::Handle<HC_PlayerScript> playerScript, int status, float autoCloseDelay);

 protected:
  void Awake() override;

 private:
  engine::Routine Sequence(float autoCloseDelay);
  engine::Routine ShowCrown(engine::Handle<engine::anim::SkeletonAnimation> crown, Looks looks);
  void ShowAvatar();
};

}  // namespace jollivo::lane
