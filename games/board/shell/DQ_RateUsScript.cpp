/*
 * Runs the parts of a rating popup: its two buttons, the currency labels, a character dressed by
 * option index and a flight of coin icons. The character and coin parts are routines that wait in
 * the middle, so widgets are tested again after the wait. Balances are read from PlayerProfile
 * each time a label is written.
 */
#include "games/board/shell/DQ_RateUsScript.h"

#include <string>

#include "engine/Application.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {

void DQ_RateUsScript::Start() {
  if (m_RateUmButton) m_RateUmButton->onClick.add([this] { RateUsButtonOnTap(); });
  if (m_ClosedButton) m_ClosedButton->onClick.add([this] { CloseButtonOnTap(); });
}

void DQ_RateUsScript::UpdateCoinsGems() {
  if (lbl_GemsCount) lbl_GemsCount->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Gems()));
  if (lbl_CoinsCount) lbl_CoinsCount->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Coins()));
}

// Nothing chooses an option: an index outside the four leaves the character as it is.
engine::Routine DQ_RateUsScript::UpdateSkelAnim() {
  // Guards both arrays, which share this index. Option 1, for example, loads
  // "villain_pack_SkeletonData" and wears skin "4".
  if (iOptionIndex < 0 || iOptionIndex >= static_cast<int>(listSkeletonData.size()) || !Skel_Char) co_return;
  const auto option = static_cast<size_t>(iOptionIndex);
  DQ_PackManager::SkeletonPtr data;
  // The callback writes to a local by reference; that local lives in the suspended routine, so it
  // is still there when the load answers.
  co_await DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle(
      listSkeletonData[option], [&data](const DQ_PackManager::SkeletonPtr& loaded) { data = loaded; });
  // The character may have been destroyed during the load. If the load gave nothing, the old
  // skeleton stays and the skin and animation are still set on it.
  if (!Skel_Char) co_return;
  if (data) Skel_Char->setSkeletonData(data);
  SetSkinAndAnim(*Skel_Char, std::to_string(listCharSkin[option]), "idle_blue");
}

void DQ_RateUsScript::RateUsButtonOnTap() {
  // The flag is stored before the store page opens, since opening it can send the app to the
  // background.
  PlayerProfile::IsShowRateUS(false);
  PlayTapSound();
  engine::Application::openURL(GameConfig::StorePageUrl);
  if (m_RateUsScreenContainer) m_RateUsScreenContainer->setActive(false);
}

void DQ_RateUsScript::CloseButtonOnTap() {
  if (m_RateUsScreenContainer) m_RateUsScreenContainer->setActive(false);
}

engine::Routine DQ_RateUsScript::PlayCoinAnimation(engine::Handle<engine::GameObject> gofrom, int iAddCount) {
  // Coins live in the record: the flight adds none of its own.
  PlayerProfile::Coins(PlayerProfile::Coins() + iAddCount);
  // Ten icons 0.18 s apart put 9 * 0.18 = 1.62 s between the first and the last; iAddCount does
  // not change that.
  const IconFlight flight{.sprite = "coin_icon",
                          .icons = kCoins,
                          .firstWait = kFirstWait,
                          .handOver = kCoinGap,
                          .move = 0.5f,
                          .longerSide = 60,
                          .landScale = 0.4f};
  co_await FlyIcons(prfb_CoinGemIcon, gofrom, m_CoinToIcon, flight, [this] { ++coinsFlown; });
  // Read again after the flight, so a balance that changed during it shows correctly in both
  // labels.
  const std::string coins = DQ_Util::DisplayIndianFormet(PlayerProfile::Coins());
  if (lbl_CoinsCount) lbl_CoinsCount->setText(coins);
  if (podiumCoins) podiumCoins->setText(coins);
}

}  // namespace jollivo::dicequest
