#pragma once
// The quiz's coin shop: the balances of the game's own currencies, the items the settings
// offer in the order the scene lists them, and a tap that buys one with the game's currency
// through the app's purchase service, the answer shown in the screen's pop-up.
//
// Guarantees:
// - Each show lists each listed item once; an id the settings lack is not listed, nor an item
//   that gives gems while gems are not offered (one that costs gems is).
// - One purchase is in flight at a time: item taps are ignored until it answers.
// - A refusal is told by its code: the insufficient-currency code reads "Insufficient " and the
//   cost's currency, any other the display form of the code's name ("PurchaseMakePurchaseInvalidCost"),
//   an unnamed code its digits; code 2 (or no status) shows the unknown panel.
// - A success reads "<Content> <ContentType> added" and refreshes the balances from the game
//   server.
//
//   shop->_ShopItemMap = {{"bkr_coins_50"}, {"bkr_reveals_3"}};
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/content/InitialSettings.h"
#include "platform/downloads/FileDownloader.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class ProfileManager;

// One item of the shop. An icon given by address is downloaded into the deck icons' folder
// (a file already there is used as it is) and tried kIconRetries more times, kIconRetryDelay
// apart, before the item stays without one.
class ShopItem : public engine::Behaviour {
 public:
  using Callback = std::function<void(ShopItem&)>;
  static constexpr int kIconRetries = 4;
  static constexpr float kIconRetryDelay = 0.5f;

  engine::Handle<engine::ui::Label> _TitleLbl, _CostLbl, _DiscountLbl;
  engine::Handle<engine::ui::Sprite> _CostBG, _CostIcon, _NormalBg, _IconSprite;
  engine::Handle<engine::ui::TextureWidget> _Icon;
  engine::Handle<engine::GameObject> _Button, _DiscountObj, _HighlightBg;
  std::string pTitleName;
  ShopData pShopData;

  void SetItem(const ShopData& data, Callback onTap);

 protected:
  void OnDestroy() override;

 private:
  void SetIcon();
  engine::Routine RetryIcon();

  Callback mCallBack;
  int mIconRetryNumber = kIconRetries - 1;
  quenbrook::FileDownloader::FileCallback downloaded_;
  quenbrook::home::OverlayTaps taps_;
};

// The scene's list of items to show, in order.
struct ShopItemMap {
  std::string _ItemID;
};

class ShopScreen : public GenericScreen {
 public:
  ButtonScreenMap _BackKey;
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<engine::ui::Label> _PlayerCoins, _PlayerGems, _PlayerReveal, _PopUpInfoLabel, _OkayLabel;
  engine::Handle<engine::ui::Grid> _Grid;
  engine::Handle<ShopItem> _ShopItemTemplate;
  std::vector<ShopItemMap> _ShopItemMap;
  engine::Handle<engine::ui::Button> _OkayBtn;
  engine::Handle<engine::GameObject> _PopUpObject, _GemsHeader, _Stats, _IAPBG, _IAPScrollView, _KnownObject, _UnknownObject;
  engine::Handle<engine::ui::Sprite> _PopupIcon;

  void ShowScreen() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);
  void OnShopItemelected(ShopItem& item);
  bool IsPurchasing() const { return mPurchasing; }

  // The grid's cell width and the items' scale for a screen of that width / height.
  static float CellWidth(float aspect, float sceneWidth);
  static float ItemScale(float aspect);
  // The display form of a backend code's name ("PurchaseMakePurchaseInvalidCost"); its digits
  // for a code the enumeration does not name.
  static std::string CodeName(int code);

 protected:
  void Start() override;

 private:
  void UpdateBalances();
  void BuildItems(float scale);
  void OnPurchase(int code, const std::string& status);
  void ShowPoupObject(bool success, bool unknown, const std::string& reason, int code);

  ShopData mSelected;
  bool mPurchasing = false;
  float mFirstGridW = 0, mFirstGridPosX = 0;
  std::vector<engine::Handle<engine::GameObject>> mItems;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
