#pragma once
// The board game's currency store: two pages, COINS (coin bundles paid with gems) and GEMS (gem
// bundles paid with coins), the player's coins and gems, the page's bundles (icon, amount, price
// with the paying currency's icon, Buy) and a close button; the back key closes it too. Its
// bundles are the config "R_Dicequest/Store" (root key "Store"): id, page ("coins" or "gems"),
// amount, price, sort. The prices shown are the config's; the backend charges its own and its
// reply's record holds the new balances.
//
// Buying: the tap sound; offline, the no-internet alert a pack purchase shows, nothing sent; a
// local balance below the price, the not-enough alert for the paying currency, nothing sent;
// one purchase at a time (taps are ignored until it answers); a refusal shows the generic error
// and keeps the balances. Closing raises `onClose` with whether anything was bought since it
// opened.
//
//   store->onClose.add([this](bool bought) { if (bought) UpdateCoins(); });
//   store->OpenStore(true);  // the coin page
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/BaseModel.h"
#include "framework/WeakReceiver.h"
#include "games/board/shell/DQ_InsufficientCoinGem.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::dicequest {

struct StoreItemSchema {
  static constexpr const char* ID = "ID";
  static constexpr const char* Page = "page";
  static constexpr const char* Amount = "amount";
  static constexpr const char* Price = "price";
  static constexpr const char* SortOrder = "sort";
};

class StoreItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string ID() const { return GetString(StoreItemSchema::ID).value_or(""); }
  // A coin bundle (paid with gems), else a gem bundle (paid with coins).
  bool IsCoins() const { return GetString(StoreItemSchema::Page).value_or("") == "coins"; }
  int Amount() const { return GetInt(StoreItemSchema::Amount); }
  int Price() const { return GetInt(StoreItemSchema::Price); }
  int SortOrder() const { return GetInt(StoreItemSchema::SortOrder); }
};

class DQ_StoreManager : public quenbrook::Catalogue<DQ_StoreManager, StoreItem> {
 public:
  std::string ResourceName() const override { return "R_Dicequest/Store"; }
  std::string RootKey() const override { return "Store"; }
  void Save() override {}

  // One page's bundles by "sort" (ties in document order).
  static std::vector<std::shared_ptr<StoreItem>> PageItems(bool coins);
};

// One bundle's row.
struct StoreRow {
  engine::Handle<engine::GameObject> object;
  engine::Handle<engine::ui::Sprite> sprt_Icon, sprt_PriceIcon;
  engine::Handle<engine::ui::Label> lbl_Amount, lbl_Price;
  engine::Handle<engine::ui::Button> m_BuyButton;
};

class DQ_StoreScreenScript : public engine::Behaviour {
 public:
  static constexpr const char* kCoinSprite = "coin_icon";
  static constexpr const char* kGemSprite = "gems_icon";
  static constexpr const char* kCoinBundleSprite = "dq_store_coins";
  static constexpr const char* kGemBundleSprite = "dq_store_gems";

  engine::Handle<engine::ui::Button> m_CoinsTab, m_GemsTab, m_CloseButton;
  // Each tab's selected look.
  engine::Handle<engine::GameObject> m_CoinsTabOn, m_GemsTabOn;
  engine::Handle<engine::ui::Label> lbl_CoinsCount, lbl_GemsCount;
  engine::Handle<engine::GameObject> m_Table;
  // Makes row k under the table; rows are made as a page needs them and kept.
  std::function<StoreRow(engine::GameObject& table, int k)> makeRow;
  engine::Handle<DQ_InsufficientCoinGem> insufficientCoinGem;

  // The close notification: whether anything was bought while it showed.
  engine::Event<bool> onClose;

  bool bCoinsPage = true;
  std::vector<StoreRow> rows;
  std::vector<std::shared_ptr<StoreItem>> shownItems;

  // Shows the store on its coin page (true) or gem page; while open it only turns the page.
  void OpenStore(bool coins);
  void ShowPage(bool coins);
  void BuyButtonOnTap(int row);
  void CloseButtonOnTap();
  void UpdateCoinsGems();
  bool IsOpen() const { return gameObject().activeSelf(); }
  bool PurchaseInFlight() const { return inFlight_; }

 protected:
  void Start() override;

 private:
  void Bought();
  bool bought_ = false;
  bool inFlight_ = false;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
