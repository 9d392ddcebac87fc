/*
 * Shows the currency store one page at a time and passes a tapped row on as a purchase. ShowPage
 * filters and sorts the catalogue into shownItems, and row k always stands for shownItems[k], so a
 * tap is resolved against the page now showing. A purchase holds inFlight_ until its answer, and a
 * success marks bought_ and redraws the balances here and in the top bar. Closing reports bought_
 * to the listeners.
 */
#include "games/board/shell/DQ_StoreScreenScript.h"

#include <algorithm>

#include "games/board/menu/DQ_TopHudScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {

std::vector<std::shared_ptr<StoreItem>> DQ_StoreManager::PageItems(bool coins) {
  std::vector<std::shared_ptr<StoreItem>> page;
  // An item whose page is anything but "coins", even a missing one, lands on the gem page.
  for (const auto& item : Entries())
    if (item->IsCoins() == coins) page.push_back(item);
  std::stable_sort(page.begin(), page.end(), [](const auto& a, const auto& b) { return a->SortOrder() < b->SortOrder(); });
  return page;
}

void DQ_StoreScreenScript::Start() {
  if (m_CoinsTab) m_CoinsTab->onClick.add([this] {
    PlayTapSound();
    ShowPage(true);
  });
  if (m_GemsTab) m_GemsTab->onClick.add([this] {
    PlayTapSound();
    ShowPage(false);
  });
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
}

void DQ_StoreScreenScript::OpenStore(bool coins) {
  // Only an opening from hidden clears bought_; turning the page through here keeps an earlier
  // purchase for the close report.
  if (!IsOpen()) {
    bought_ = false;
    gameObject().setActive(true);
  }
  ShowPage(coins);
}

void DQ_StoreScreenScript::ShowPage(bool coins) {
  bCoinsPage = coins;
  if (m_CoinsTabOn) m_CoinsTabOn->setActive(coins);
  if (m_GemsTabOn) m_GemsTabOn->setActive(!coins);
  shownItems = DQ_StoreManager::PageItems(coins);
  // Starts at the rows already made, so each button is wired once. With 4 coin bundles and then 6
  // gem bundles, the second page makes rows 4 and 5 only, and turning back hides those two.
  for (size_t k = rows.size(); makeRow && m_Table && k < shownItems.size(); ++k) {
    StoreRow row = makeRow(*m_Table, static_cast<int>(k));
    if (row.m_BuyButton) row.m_BuyButton->onClick.add([this, k] { BuyButtonOnTap(static_cast<int>(k)); });
    rows.push_back(row);
  }
  for (size_t k = 0; k < rows.size(); ++k) {
    const StoreRow& row = rows[k];
    const bool shown = k < shownItems.size();
    if (row.object) row.object->setActive(shown);
    if (!shown) continue;
    const StoreItem& item = *shownItems[k];
    if (row.sprt_Icon) row.sprt_Icon->setSpriteName(coins ? kCoinBundleSprite : kGemBundleSprite);
    if (row.lbl_Amount) row.lbl_Amount->setText(DQ_Util::DisplayIndianFormet(item.Amount()));
    if (row.sprt_PriceIcon) row.sprt_PriceIcon->setSpriteName(coins ? kGemSprite : kCoinSprite);
    if (row.lbl_Price) row.lbl_Price->setText(DQ_Util::DisplayIndianFormet(item.Price()));
  }
  UpdateCoinsGems();
}

void DQ_StoreScreenScript::BuyButtonOnTap(int row) {
  PlayTapSound();
  if (inFlight_ || row < 0 || row >= static_cast<int>(shownItems.size())) return;
  const std::shared_ptr<StoreItem> item = shownItems[static_cast<size_t>(row)];
  // A coin bundle is paid with gems, a gem bundle with coins.
  const bool paysGems = item->IsCoins();
  // A balance equal to the price passes.
  if ((paysGems ? PlayerProfile::Gems() : PlayerProfile::Coins()) < item->Price()) {
    if (insufficientCoinGem) insufficientCoinGem->ShowNotEnough(!paysGems);
    return;
  }
  // Set before the request, so an answer that arrives during the call still clears it.
  inFlight_ = true;
  // The answer may come after this screen has gone; the handler's alert says why a buy failed.
  DQ_PurchaseHandler::Instance().PurchaseStoreItem(item->ID(), [this, alive = alive_.Watch()](bool ok) {
    // Must stay ahead of every member access, because `this` is no longer valid once the screen
    // has gone.
    if (alive.Gone()) return;
    inFlight_ = false;
    if (ok) Bought();
  });
}

void DQ_StoreScreenScript::Bought() {
  bought_ = true;
  UpdateCoinsGems();
  if (auto hud = DQ_TopHudScript::Instance()) hud->UpdateCoinsGems();
}

void DQ_StoreScreenScript::CloseButtonOnTap() {
  PlayTapSound();
  // Hidden before the event, so listeners already see IsOpen() as false.
  gameObject().setActive(false);
  onClose.raise(bought_);
}

void DQ_StoreScreenScript::UpdateCoinsGems() {
  if (lbl_CoinsCount) lbl_CoinsCount->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Coins()));
  if (lbl_GemsCount) lbl_GemsCount->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Gems()));
}

}  // namespace jollivo::dicequest
