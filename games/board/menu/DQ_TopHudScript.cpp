/*
 * Keeps the bar's figures, name, avatar and gift in step with the profile and with answers that
 * arrive later. Start wires the buttons and the two gift callbacks, OnEnable redraws name and
 * avatar, and LateUpdate catches a name that changes while the bar is up. A claim runs from the
 * gift through UpdateCoinsAndGems and FlyIcons to UpdateCoinsGems. Callbacks that may fire after
 * the bar is gone either check a watch on alive_ first or hold widget handles instead of the bar
 * itself.
 */
#include "games/board/menu/DQ_TopHudScript.h"

#include <string>

#include "games/board/menu/MenuWidgets.h"
#include "base/profile/PlayerProfile.h"
#include "social/AvatarDisplay.h"
#include "games/board/shell/DQ_CalenderRewardManager.h"
#include "games/board/shell/DQ_LevelManager.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {

using Calendar = DQ_CalenderRewardManager;

void DQ_TopHudScript::Awake() { RegisterInstance(); }

void DQ_TopHudScript::Start() {
  UpdateCoinsGems();
  if (bonus) bonus->CallBAck = [this](engine::GameObject& gofrom) { UpdateCoinsAndGems(gofrom); };
  if (m_CoinsButton) m_CoinsButton->onClick.add([this] { CoinsButtonOnTap(); });
  if (m_GemsButton) m_GemsButton->onClick.add([this] { GemsButtonOnTap(); });
  // Without a calendar there is nothing to listen to, and the rest of Start is skipped; wiring
  // that does not need the calendar belongs above this line.
  if (!Calendar::HasInstance()) return;
  // Each hourly fetch (the menu's, and the one after a claim) re-arms the countdown.
  Calendar::Instance().hourlyFetchedListener = [alive = alive_.Watch(), this] {
    if (!alive.Gone()) CheckForHourlyReward();
  };
}

void DQ_TopHudScript::OnEnable() { UpdateThisSCreen(); }

void DQ_TopHudScript::LateUpdate() {
  const std::string name = quenbrook::PlayerProfile::PlayerName().value_or("");
  // Compared first so that the label is set only when the name differs, not once a frame.
  if (lbl_PlayerName && lbl_PlayerName->text() != name) lbl_PlayerName->setText(name);
}

void DQ_TopHudScript::UpdateThisSCreen() {
  constexpr int kAvatarHeight = 60;
  if (lbl_PlayerName) lbl_PlayerName->setText(quenbrook::PlayerProfile::PlayerName().value_or(""));
  if (sprt_Avatar) sprt_Avatar->setSpriteName(PlayerProfile::AvatarName());
  if (!txt_PlayeriCon) return;
  engine::Handle<engine::ui::TextureWidget> picture = txt_PlayeriCon;
  engine::Handle<engine::ui::Sprite> avatar = sprt_Avatar;
  // The callback captures the two widgets and not this, so a late answer touches no member of the
  // bar. A missing picture or a null render ends it before anything is swapped.
  quenbrook::AvatarDisplay::FetchAvatarRender(true, [picture, avatar](std::shared_ptr<engine::Texture> rendered) {
    if (!picture || !rendered) return;
    picture->setTexture(DQ_Util::EmptySpacesRemovalFromTexture(rendered));
    DQ_Util::SetObjectBySizeHeight(kAvatarHeight, picture->gameObject());
    picture->gameObject().setActive(true);
    if (avatar) avatar->gameObject().setActive(false);
  });
}

void DQ_TopHudScript::OnDestroy() {
  // The listener is held by the calendar and captures this, so it is taken back here; the check
  // covers a calendar that went first.
  if (Calendar::HasInstance()) Calendar::Instance().hourlyFetchedListener = nullptr;
}

void DQ_TopHudScript::CoinsButtonOnTap() {
  PlayTapSound();
  if (storeScreen) storeScreen->OpenStore(true);
}

void DQ_TopHudScript::GemsButtonOnTap() {
  PlayTapSound();
  if (storeScreen) storeScreen->OpenStore(false);
}

void DQ_TopHudScript::UpdateCoinsGems() {
  lbl_Coins->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Coins()));
  lbl_Gems->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Gems()));
}

void DQ_TopHudScript::UpdateLevelCoinGemDetail() {
  const DQ_LevelManager::Shown shown = DQ_LevelManager::DisplayLevel();
  if (XpBar) XpBar->setFillAmount(shown.fill);
  if (lbl_LevelNumber) lbl_LevelNumber->setText("level : " + std::to_string(shown.level));
  UpdateCoinsGems();
}

void DQ_TopHudScript::CheckForHourlyReward() {
  if (bonus) bonus->SetOnEnable(false);
}

void DQ_TopHudScript::UpdateCoinsAndGems(engine::GameObject& gofrom) {
  // Coins live in the record, which the claim's answer brought: the shower adds none.
  PlayerProfile::Coins(PlayerProfile::Coins() + PlayerProfile::iHourlyRewardsCoin);
  // Seven icons give six gaps: 0.2 s, then 6 x 0.15 = 0.9 s, so the last leaves about 1.1 s after
  // the claim.
  const IconFlight flight{.sprite = "coin_icon",
                          .icons = kShowerCoins,
                          .firstWait = kShowerWait,
                          .handOver = kShowerGap,
                          .move = 0.5f,
                          .longerSide = 40,
                          .landScale = 0.4f};
  startRoutine(FlyIcons(prfb_CoinGemIcon, engine::handleOf(gofrom), m_CoinIcon, flight,
                        [this, alive = alive_.Watch()] {
                          // Checked before coinsFlown is touched, since that is a member of the
                          // bar.
                          if (alive.Gone()) return;
                          // The count runs on from one shower to the next, so the remainder marks
                          // each shower's end: 7 and 14 refresh the figures, 8 to 13 do not.
                          if (++coinsFlown % kShowerCoins == 0) UpdateCoinsGems();
                        }),
               "shower");
}

}  // namespace jollivo::dicequest
