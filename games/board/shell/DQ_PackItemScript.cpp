/*
 * Fills a pack's tile in two steps. UpdateUI sets the texts, badge and selection at once, then
 * starts PopulatePack, which fetches the skeleton and dresses the preview. A tap only forwards the
 * tapped object to the stored callback, so the selection changes when the owner calls SetSelectBg
 * or UpdateUI again.
 */
#include "games/board/shell/DQ_PackItemScript.h"

#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {

void DQ_PackItemScript::UpdateUI(std::shared_ptr<PackItem> pack, std::function<void(engine::GameObject&)> callback) {
  packItem = std::move(pack);
  _Callback = std::move(callback);
  // A null pack leaves the tile looking as it did, though the new callback is already in place.
  if (!packItem) return;
  if (lbl_PackName) lbl_PackName->setText(packItem->Name());
  if (spr_PackBg) spr_PackBg->setSpriteName(packItem->BgImage());
  const bool owned = packItem->IsOwnedOrFree();
  if (m_PackPriceBg) m_PackPriceBg->setActive(!owned);
  // A price with no positive coin or gem entry keeps the badge's icon as it was.
  if (!owned && sprt_CoinGem) {
    const std::string currency = packItem->CurrType();
    if (currency == "coin" || currency == "gem") {
      sprt_CoinGem->setSpriteName(currency == "coin" ? kCoinIcon : kGemIcon);
      DQ_Util::SetObjectBySize(currency == "coin" ? kCoinIconSize : kGemIconSize, sprt_CoinGem->gameObject());
    }
  }
  // A badge without its figure would show a price of nothing.
  if (!owned && lbl_PackPrice) lbl_PackPrice->setText(DQ_Util::DisplayIndianFormet(packItem->CurrValue()));
  SetSelectBg(PlayerProfile::CurrentPackId() == packItem->PackID());
  // Stops the preview of an earlier pack, which could otherwise finish late and dress a reused
  // tile in the wrong character.
  stopRoutine("populate");
  startRoutine(PopulatePack(), "populate");
}

void DQ_PackItemScript::SetSelectBg(bool bValue) {
  for (const auto& selected : arrSelectedBg)
    if (selected) selected->setActive(bValue);
}

engine::Routine DQ_PackItemScript::PopulatePack() {
  if (!packItem) co_return;
  // Its own copy of the pack, because UpdateUI may replace packItem while this routine is
  // suspended.
  const std::shared_ptr<PackItem> pack = packItem;
  DQ_PackManager::SkeletonPtr data;
  co_await DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle(
      pack->SkeletonData(), [&data](const DQ_PackManager::SkeletonPtr& loaded) { data = loaded; });
  if (!data || !m_Skeleton) co_return;
  // The new data goes in before the skin and animation are chosen, since both are looked up by
  // name in it.
  m_Skeleton->setSkeletonData(data);
  SetSkinAndAnim(*m_Skeleton, pack->SkinIconId(), pack->ColorIconId());
}

void DQ_PackItemScript::PackBgOnTap(engine::GameObject& go) {
  if (_Callback) _Callback(go);
}

}  // namespace jollivo::dicequest
