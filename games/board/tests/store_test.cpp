// The currency store against the backend stand-in over gRPC with TLS: what opens it on which
// page, its bundles from its config, buying (the record moves, every counter follows), and what
// sends nothing: a short balance, no internet, a tap while a purchase is out.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/texts/MessageTexts.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "devserver/api/ShippedDocuments.h"
#include "engine/Application.h"
#include "engine/SourceTree.h"
#include "games/board/menu/CoinStoreWidgets.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "games/board/shell/DQ_HerosScreenScript.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/shell/DQ_StoreScreenScript.h"
#include "games/board/tests/whole_game.h"
#include "platform/status/QBNetworkStatusManager.h"

namespace jollivo::dicequest {
namespace {

using testing::WholeGame;

class Store : public WholeGame {
 protected:
  void SetUp() override {
    WholeGame::SetUp();
    DQ_StoreManager::Instance()->Clear();
    network.ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
    quenbrook::QBNetworkStatusManager::SetInstance(&network);
    popupHolder = engine::GameObject::create("Popups");
    popups = popupHolder->addComponent<testing::RecordedAlert>();
    top = engine::GameObject::create("Top");
    alert = BuildInsufficientAlert(*top, 290);
    store = BuildStoreScreen(*top, alert, 270);
    // The store and the alert refer to each other. The store receives the alert when it is built,
    // so the link back can be made only now.
    alert->storeScreen = store;
    // Keeps one entry per close, true when something was bought while the store was open.
    store->onClose.add([this](bool bought) { closes.push_back(bought); });
    // The heroes screen's counters and their buttons; it has no tiles.
    auto heroesObject = engine::GameObject::create("Heroes", *top);
    heroes = heroesObject->addComponent<DQ_HerosScreenScript>();
    heroes->lbl_CoinsCount = Label(*heroesObject, "Coins"), heroes->lbl_GemsCount = Label(*heroesObject, "Gems");
    heroes->m_CoinsButton = Button(*heroesObject, "CoinsButton"), heroes->m_GemsButton = Button(*heroesObject, "GemsButton");
    heroes->storeScreen = store;
    auto hudObject = engine::GameObject::create("TopHud", *top);
    hud = hudObject->addComponent<DQ_TopHudScript>();
    hud->lbl_Coins = Label(*hudObject, "Coins"), hud->lbl_Gems = Label(*hudObject, "Gems");
    hud->m_CoinsButton = Button(*hudObject, "CoinsButton"), hud->m_GemsButton = Button(*hudObject, "GemsButton");
    hud->storeScreen = store;
    Pump([] { return false; }, std::chrono::milliseconds(0));
  }
  // The screens go first, while the managers they use still exist. The network instance is a
  // member of this fixture, so its shared pointer has to be cleared before the fixture dies, and
  // the base is torn down last.
  void TearDown() override {
    engine::destroyImmediate(*top);
    engine::destroyImmediate(*popupHolder);
    quenbrook::QBNetworkStatusManager::SetInstance(nullptr);
    DQ_PurchaseHandler::DestroyInstance();
    DQ_StoreManager::Instance()->Clear();
    WholeGame::TearDown();
  }
  static engine::Handle<engine::ui::Label> Label(engine::GameObject& parent, const char* name) {
    return engine::GameObject::create(name, parent)->addComponent<engine::ui::Label>();
  }
  static engine::Handle<engine::ui::Button> Button(engine::GameObject& parent, const char* name) {
    return engine::GameObject::create(name, parent)->addComponent<engine::ui::Button>();
  }

  // The seed's record: 500 coins, 10 gems; the stand-in sells what its shipped catalogue lists.
  void HoldTheRecord() {
    const std::filesystem::path documents = engine::sourceRoot() / "devserver/documents";
    // With its default options copy throws if the target exists, so a second call within one test
    // would fail here.
    std::filesystem::copy(documents / "store.json", folders.root / "store.json");
    // An empty string means the documents loaded. An ASSERT in a helper leaves only the helper, so
    // the test itself would carry on after a failure.
    ASSERT_EQ(devserver::loadShippedDocuments(folders.root, api), "");
    DownloadTheItem();
    bool fetched = false;
    // A null record counts as not fetched, so a failed fetch shows up as the wait below running
    // out.
    DQ_MatchEndAPI::Instance().DQ_RegisterOrRestorePlayerGame([&](const DQ_MatchEndAPI::Record& record) { fetched = record != nullptr; });
    ASSERT_TRUE(Pump([&] { return fetched; }));
  }
  std::map<std::string, int64_t> Wallet() {
    const auto wallet = api.player->RecordOf(me, "dq_ludo")->wallet();
    return {wallet.begin(), wallet.end()};
  }
  // What each shown row says: amount, price icon, price.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // Rows are reused between pages, and one the current page doesn't need stays in the list but
    // inactive, so it is skipped.
    for (const StoreRow& row : store->rows)
      if (row.object->activeSelf())
        rows.push_back(row.lbl_Amount->text() + " " + row.sprt_PriceIcon->spriteName() + " " + row.lbl_Price->text());
    return rows;
  }
  // Taps row k's Buy and waits for the purchase's answer, or for the error alert.
  void Buy(int k) {
    store->rows[static_cast<size_t>(k)].m_BuyButton->click();
    // On an error the test releases the purchase through the alert's ok handler, so waiting for
    // the in-flight flag alone could run until the pump gives up.
    Pump([&] { return !store->PurchaseInFlight() || static_cast<bool>(popups->ok); });
  }
  // One frame: what just showed starts (its buttons are wired).
  void Frame() { Pump([] { return false; }, std::chrono::milliseconds(0)); }
  std::string Counters() { return store->lbl_CoinsCount->text() + " coins " + store->lbl_GemsCount->text() + " gems"; }

  quenbrook::QBNetworkStatusManager network;
  engine::Handle<engine::GameObject> popupHolder, top;
  engine::Handle<testing::RecordedAlert> popups;
  engine::Handle<DQ_InsufficientCoinGem> alert;
  engine::Handle<DQ_StoreScreenScript> store;
  engine::Handle<DQ_HerosScreenScript> heroes;
  engine::Handle<DQ_TopHudScript> hud;
  std::vector<bool> closes;
};

// The icon shows the paying currency: bundles on the coins page are priced in gems, those on the
// gems page in coins.
const std::vector<std::string> kCoinPage = {"500 gems_icon 5", "1,200 gems_icon 10", "3,000 gems_icon 20"};
const std::vector<std::string> kGemPage = {"5 coin_icon 1,000", "12 coin_icon 2,000", "30 coin_icon 4,500"};

TEST_F(Store, EachOpenerShowsItsPageOfTheShippedBundles) {
  struct Case {
    const char* opener;
    std::function<void()> open;
    bool coins;
  };
  // The alert's two entries need a frame between showing and clicking, because its GET button is
  // wired only once the alert has started.
  const std::vector<Case> cases = {
      {"heroes coins", [&] { heroes->m_CoinsButton->click(); }, true},
      {"heroes gems", [&] { heroes->m_GemsButton->click(); }, false},
      {"top bar coins", [&] { hud->m_CoinsButton->click(); }, true},
      {"top bar gems", [&] { hud->m_GemsButton->click(); }, false},
      {"alert GET COINS", [&] { alert->ShowNotEnough(true), Frame(), alert->m_GetButton->click(); }, true},
      {"alert GET GEMS", [&] { alert->ShowNotEnough(false), Frame(), alert->m_GetButton->click(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    c.open();
    EXPECT_TRUE(store->IsOpen());
    EXPECT_FALSE(alert->gameObject().activeSelf());
    EXPECT_EQ(store->bCoinsPage, c.coins);
    EXPECT_EQ(store->m_CoinsTabOn->activeSelf(), c.coins);
    EXPECT_EQ(Rows(), c.coins ? kCoinPage : kGemPage);
    // Closing after each opener makes the next one prove that it opens the store itself.
    store->CloseButtonOnTap();
    EXPECT_FALSE(store->IsOpen());
  }
  EXPECT_EQ(closes, std::vector<bool>(cases.size(), false)) << "each close tells, nothing bought";
  // The tabs turn the page of the open store.
  store->OpenStore(true);
  Frame();
  store->m_GemsTab->click();
  EXPECT_EQ(Rows(), kGemPage);
}

TEST_F(Store, ThePagesFollowTheConfigBySortAndHideRowsAPageLacks) {
  // Written before the store is first opened. Bundle "a" is last in the document but has sort 1,
  // so it comes ahead of "b" with sort 2.
  folders.writeResource("R_Dicequest/Store", R"({"Store": [
      {"ID": "b", "page": "coins", "amount": 20000, "price": 90, "sort": 2},
      {"ID": "g", "page": "gems", "amount": 7, "price": 1500, "sort": 1},
      {"ID": "a", "page": "coins", "amount": 100, "price": 1, "sort": 1}]})");
  store->OpenStore(true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"100 gems_icon 1", "20,000 gems_icon 90"}));
  store->OpenStore(false);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"7 coin_icon 1,500"}));
  // The coins page needed two rows and the gems page one; the second row is hidden, not removed.
  EXPECT_EQ(store->rows.size(), 2U) << "rows are kept";
}

// 5 gems buy 500 coins: the stand-in's record moves by its catalogue, the store, the top bar
// and (once it closes) the heroes screen show the reply's balances. A second tap while the
// purchase is out sends nothing.
TEST_F(Store, ABuyMovesTheRecordAndEveryCounterAndATapWhileItIsOutIsIgnored) {
  HoldTheRecord();
  heroes->m_CoinsButton->click();
  Frame();
  // The balances before the purchase, against which the later numbers are measured.
  ASSERT_EQ(Counters(), "500 coins 10 gems");
  store->rows[0].m_BuyButton->click();
  EXPECT_TRUE(store->PurchaseInFlight());
  // No frame runs between these taps, so the first purchase is still out. The repeated tap and the
  // one on another row must both be ignored.
  store->rows[0].m_BuyButton->click();
  store->rows[1].m_BuyButton->click();
  ASSERT_TRUE(Pump([&] { return !store->PurchaseInFlight(); }));
  // Lets all traffic finish before the wallet is read; a second purchase still on its way would
  // otherwise go unnoticed.
  EXPECT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  Pump([] { return false; }, std::chrono::milliseconds(0));
  EXPECT_EQ(popups->shown, "");
  // One purchase takes 10 - 5 = 5 gems and gives 500 + 500 = 1000 gold; had the repeated tap
  // counted, it would be 0 and 1500.
  EXPECT_EQ(Wallet(), (std::map<std::string, int64_t>{{"gem", 5}, {"gold", 1000}})) << "one purchase";
  EXPECT_EQ(Counters(), "1,000 coins 5 gems");
  EXPECT_EQ(hud->lbl_Coins->text(), "1,000");
  EXPECT_EQ(hud->lbl_Gems->text(), "5");
  store->CloseButtonOnTap();
  EXPECT_EQ(closes, std::vector<bool>{true});
  // The heroes screen is checked after the close, whereas the top bar already follows while the
  // store is open.
  EXPECT_EQ(heroes->lbl_CoinsCount->text(), "1,000");
  EXPECT_EQ(heroes->lbl_GemsCount->text(), "5");
  // A gem bundle the other way: 1,000 coins for 5 gems.
  store->OpenStore(false);
  Buy(0);
  // A price equal to the whole balance is accepted: 1000 - 1000 leaves a gold entry of 0 in the
  // wallet, and 5 + 5 makes 10 gems.
  EXPECT_EQ(Wallet(), (std::map<std::string, int64_t>{{"gem", 10}, {"gold", 0}}));
  EXPECT_EQ(Counters(), "0 coins 10 gems");
}

TEST_F(Store, ABalanceShortOfThePriceAlertsForThePayingCurrencyAndSendsNothing) {
  HoldTheRecord();
  struct Case {
    bool coinPage;
    int row;
    const char* message;
    const char* get;
  };
  // Against 10 gems and 500 coins, row 2 of the coins page costs 20 gems and row 1 of the gems
  // page costs 2,000 coins, so both fall short.
  for (const Case& c : {Case{true, 2, "You do not have enough Gems?", "GET GEMS"}, Case{false, 1, "You do not have enough Coins?", "GET COINS"}}) {
    SCOPED_TRACE(c.message);
    store->OpenStore(c.coinPage);
    store->rows[static_cast<size_t>(c.row)].m_BuyButton->click();
    // The shortage is found on the client before anything is sent.
    EXPECT_FALSE(store->PurchaseInFlight());
    EXPECT_TRUE(alert->gameObject().activeSelf());
    // The alert has just been shown; its texts are read and its GET is clicked after it has had a
    // frame to start.
    Frame();
    EXPECT_EQ(alert->lbl_Msg->text(), c.message);
    EXPECT_EQ(alert->lbl_GetButtonText->text(), c.get);
    // Its GET turns the open store to the currency it lacks.
    alert->m_GetButton->click();
    EXPECT_EQ(store->bCoinsPage, !c.coinPage);
  }
  // Waits out any traffic, so the unchanged wallet shows that no purchase was made.
  EXPECT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  EXPECT_EQ(Wallet(), (std::map<std::string, int64_t>{{"gem", 10}, {"gold", 500}}));
  EXPECT_EQ(popups->shown, "");
}

// The stand-in charges its own price: 50 gems, which the wallet lacks (70101).
TEST_F(Store, ARefusalOrNoInternetShowsTheErrorKeepsTheBalancesAndFreesTheButtons) {
  HoldTheRecord();
  api.purchases->SetItem("dq_ludo", "dq_coins_500", "1", {"gem", 50}, {devserver::makeReward("gold", 500)});
  struct Case {
    engine::Reachability reach;
    std::string message;
  };
  for (const Case& c : {Case{engine::Reachability::ViaLocalNetwork, quenbrook::ErrorMessages::GENERIC_ERROR_MESSAGE()},
                        Case{engine::Reachability::NotReachable, quenbrook::ErrorMessages::NO_INTERNET()}}) {
    SCOPED_TRACE(c.message);
    network.ReachabilityStatus = c.reach;
    // The recorder is shared by both cases; clearing it keeps the first message from passing for
    // the second.
    popups->shown.clear();
    store->OpenStore(true);
    Buy(0);
    EXPECT_EQ(popups->shown, "Error / " + c.message + " / OK");
    // The handler is called next, so the test stops here if the alert set none.
    ASSERT_TRUE(popups->ok);
    popups->ok(true);
    // Buy also stops waiting when this handler is set, so a leftover one would end the next case's
    // wait at once.
    popups->ok = nullptr;
    EXPECT_FALSE(store->PurchaseInFlight()) << "the next tap is heard";
    EXPECT_EQ(Counters(), "500 coins 10 gems");
    store->CloseButtonOnTap();
  }
  EXPECT_EQ(Wallet(), (std::map<std::string, int64_t>{{"gem", 10}, {"gold", 500}}));
  // A failed purchase does not count as bought, so both closes report false.
  EXPECT_EQ(closes, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace jollivo::dicequest
