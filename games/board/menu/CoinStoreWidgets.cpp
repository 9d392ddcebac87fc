/*
 * Assembles the two popups from the shared menu builders and stores handles to their changeable
 * parts in the script on each popup. Labels whose text varies are created empty. Every depth is an
 * offset from the caller's `depth`, which keeps the drawing order inside a popup fixed wherever
 * the popup is placed. The alert is built first because the store takes its handle; the link from
 * alert to store is the caller's to set.
 */
#include "games/board/menu/CoinStoreWidgets.h"

#include <string>

#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/AndroidBackKeyManager.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {

using engine::GameObject;
using engine::Handle;

Handle<DQ_InsufficientCoinGem> BuildInsufficientAlert(GameObject& top, int depth) {
  Handle<GameObject> screen = MenuPanel(top, "InsufficientCoinGem", 600, 460, depth);
  Handle<DQ_InsufficientCoinGem> alert = screen->addComponent<DQ_InsufficientCoinGem>();
  alert->lbl_Title = MenuLabel(*screen, "Title", "", {0, 150, 0}, 44, depth + 3);
  alert->lbl_Msg = MenuLabel(*screen, "Message", "", {0, 30, 0}, 32, depth + 3);
  alert->lbl_Msg->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  alert->lbl_Msg->setSize(520, 80);
  // The button gets no text of its own: its label is made separately so that the alert can keep a
  // handle to it. At 220 wide and centred on -130 and 130, the two buttons leave a gap of 40.
  alert->m_OkayButton = MenuButton(*screen, "Okay", "dq_button", 220, 90, {-130, -130, 0}, "", depth + 2);
  // The back key is given Okay, not Get, so backing out does not take the Get path.
  CloseOnBack(*screen, alert->m_OkayButton);
  alert->lbl_OkayButtonText = MenuLabel(alert->m_OkayButton->gameObject(), "Label", "", {}, 32, depth + 3);
  alert->m_GetButton = MenuButton(*screen, "Get", "dq_button", 220, 90, {130, -130, 0}, "", depth + 2);
  alert->lbl_GetButtonText = MenuLabel(alert->m_GetButton->gameObject(), "Label", "", {}, 32, depth + 3);
  return alert;
}

// The title, the counters, the two tabs, one row per bundle (its picture, amount, price with
// the paying currency's icon and Buy) and the close button.
Handle<DQ_StoreScreenScript> BuildStoreScreen(GameObject& top, const Handle<DQ_InsufficientCoinGem>& alert, int depth) {
  Handle<GameObject> screen = MenuPopup(top, "Store", 640, 1000, depth);
  Handle<DQ_StoreScreenScript> store = screen->addComponent<DQ_StoreScreenScript>();
  MenuLabel(*screen, "Title", "Store", {0, 430, 0}, 48, depth + 3);
  common::MakeSprite("CoinIcon", *screen, DQ_StoreScreenScript::kCoinSprite, 50, 50, {-230, 340, 0}, depth + 3);
  store->lbl_CoinsCount = MenuLabel(*screen, "Coins", "", {-130, 340, 0}, 32, depth + 3);
  common::MakeSprite("GemIcon", *screen, DQ_StoreScreenScript::kGemSprite, 50, 50, {70, 340, 0}, depth + 3);
  store->lbl_GemsCount = MenuLabel(*screen, "Gems", "", {170, 340, 0}, 32, depth + 3);
  // Makes one tab and hands its selected look back through `on`. That look is a child of the
  // button and covers its picture, one depth above it, while the label sits one higher still and
  // stays readable in both states.
  const auto tab = [&](const char* name, const char* text, float x, Handle<GameObject>& on) {
    Handle<engine::ui::Button> button = MenuButton(*screen, name, "dq_store_tab", 260, 90, {x, 230, 0}, "", depth + 2);
    Handle<engine::ui::Sprite> look = common::MakeSprite("On", button->gameObject(), "dq_store_tab_on", 260, 90, {}, depth + 3);
    look->type = engine::ui::Sprite::Type::Sliced;
    on = Handle<GameObject>(&look->gameObject());
    MenuLabel(button->gameObject(), "Label", text, {}, 34, depth + 4);
    return button;
  };
  // Tabs 260 wide centred on -140 and 140 leave a gap of 20.
  store->m_CoinsTab = tab("CoinsTab", "COINS", -140, store->m_CoinsTabOn);
  store->m_GemsTab = tab("GemsTab", "GEMS", 140, store->m_GemsTabOn);
  store->m_Table = GameObject::create("Bundles", *screen);
  // The store keeps this function and can call it after BuildStoreScreen has returned, so `depth`
  // is captured by value; a reference would dangle.
  store->makeRow = [depth](GameObject& table, int k) {
    StoreRow row;
    row.object = GameObject::create(std::to_string(k), table);
    // Rows 0, 1 and 2 sit at 80, -110 and -300; a step of 190 with backgrounds 170 high leaves 20
    // between them.
    row.object->transform().setLocalPosition({0, 80 - 190 * static_cast<float>(k), 0});
    common::MakeSprite("Bg", *row.object, "dq_store_row", 580, 170, {}, depth + 2)->type = engine::ui::Sprite::Type::Sliced;
    // The pictures here and in the price icon are starting values; the handles in the returned row
    // allow them to be changed per bundle.
    row.sprt_Icon = common::MakeSprite("Icon", *row.object, DQ_StoreScreenScript::kCoinBundleSprite, 120, 120, {-205, 0, 0}, depth + 3);
    row.lbl_Amount = MenuLabel(*row.object, "Amount", "", {-80, 0, 0}, 40, depth + 4);
    row.sprt_PriceIcon = common::MakeSprite("PriceIcon", *row.object, DQ_StoreScreenScript::kGemSprite, 44, 44, {10, 0, 0}, depth + 3);
    row.lbl_Price = MenuLabel(*row.object, "Price", "", {95, 0, 0}, 34, depth + 4);
    row.m_BuyButton = MenuButton(*row.object, "Buy", "dq_button", 120, 80, {210, 0, 0}, "Buy", depth + 5);
    return row;
  };
  // Top left: the platform's call bubble may float over the top right.
  store->m_CloseButton = MenuButton(*screen, "Close", "dq_close", 80, 80, {-280, 460, 0}, "", depth + 2);
  CloseOnBack(*screen, store->m_CloseButton);
  store->insufficientCoinGem = alert;
  return store;
}

}  // namespace jollivo::dicequest
