// Character packs against the backend stand-in over gRPC with TLS: the catalogue, the
// skeletons it names, what the record owns and wears, and buying one with coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "base/texts/MessageTexts.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "engine/Application.h"
#include "games/board/shell/DQ_HerosScreenScript.h"
#include "games/board/shell/DQ_PackItemScript.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/tests/whole_game.h"
#include "platform/status/QBNetworkStatusManager.h"

namespace jollivo::dicequest {
namespace {

using testing::WholeGame;

constexpr const char* kPacks = R"({"Packs": [
    {"ID": "IGH-003", "Name": "Third", "sort": 3, "isv": true, "SkeletonData": "three", "cost": [{"t": "gem", "v": 20}]},
    {"ID": "IGH-001", "Name": "First", "sort": 1, "isv": true, "SkeletonData": "one", "Skins": "blue,red,green,yellow", "cost": []},
    {"ID": "IGH-009", "Name": "Hidden", "sort": 0, "isv": false},
    {"ID": "IGH-008", "Name": "Spaced", "sort": 8, "isv": false, "Skins": "blue, red,,green,", "SkinsAnim": ""},
    {"ID": "IGH-002", "Name": "Second", "sort": 2, "isv": true, "cost": [{"t": "gem", "v": 0}, {"t": "coin", "v": 300}]}]})";

constexpr const char* kSkeleton = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
    "skins": {"default": {"body": {"body": {"width": 10, "height": 10, "sprite": "dq_hero_blue"}}}}})";

class Packs : public WholeGame {
 protected:
  void SetUp() override {
    WholeGame::SetUp();
    folders.writeResource("R_Dicequest/Packs", kPacks);
    DQ_PackManager::Instance()->Clear();
    network.ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
    quenbrook::QBNetworkStatusManager::SetInstance(&network);
    popupHolder = engine::GameObject::create("Popups");
    popups = popupHolder->addComponent<testing::RecordedAlert>();
  }
  void TearDown() override {
    engine::destroyImmediate(*popupHolder);
    quenbrook::QBNetworkStatusManager::SetInstance(nullptr);
    DQ_PurchaseHandler::DestroyInstance();
    DQ_PackManager::Instance()->Clear();
    WholeGame::TearDown();
  }

  // The record of the loaded board game, registered from the device's seed.
  void HoldTheRecord() {
    DownloadTheItem();
    bool fetched = false;
    DQ_MatchEndAPI::Instance().DQ_RegisterOrRestorePlayerGame([&](const DQ_MatchEndAPI::Record& record) { fetched = record != nullptr; });
    ASSERT_TRUE(Pump([&] { return fetched; }));
  }
  api::PlayerGame StoredRecord() { return *api.player->RecordOf(me, "dq_ludo"); }
  // The answer once it came or an alert asks for a tap.
  void Buy(const std::string& id) {
    DQ_PurchaseHandler::Instance().PurchaseCharacterPack(DQ_PackManager::GetPackById(id), [this](bool ok) { answer = ok; });
    Pump([&] { return answer.has_value() || static_cast<bool>(popups->ok); });
  }

  struct Heroes {
    engine::Handle<engine::GameObject> object;
    engine::Handle<DQ_HerosScreenScript> heroes;
    engine::Handle<engine::GameObject> alertObject;
    engine::Handle<DQ_InsufficientCoinGem> alert;
  };
  // A heroes screen with bare tiles and its not-enough alert, shown once.
  Heroes MakeHeroes() {
    auto object = engine::GameObject::create("Heroes");
    object->setActive(false);
    auto heroes = object->addComponent<DQ_HerosScreenScript>();
    const auto label = [&](const char* name) { return engine::GameObject::create(name, *object)->addComponent<engine::ui::Label>(); };
    const auto button = [&](const char* name) { return engine::GameObject::create(name, *object)->addComponent<engine::ui::Button>(); };
    heroes->lbl_Select = label("Caption"), heroes->lbl_PackPrice = label("Price"), heroes->lbl_PackName = label("Name");
    heroes->lbl_CoinsCount = label("Coins"), heroes->lbl_GemsCount = label("Gems");
    heroes->m_SelectButton = button("Select"), heroes->m_BuyButton = button("Buy"), heroes->m_BackButton = button("Back");
    heroes->PriceTapBg = engine::GameObject::create("PriceBg", *object);
    heroes->sprt_CoinGem = engine::GameObject::create("Icon", *heroes->PriceTapBg)->addComponent<engine::ui::Sprite>();
    heroes->m_Table = engine::GameObject::create("Table", *object);
    heroes->makeTile = [](engine::GameObject& table, int k) {
      auto tile = engine::GameObject::create(std::to_string(k), table)->addComponent<DQ_PackItemScript>();
      tile->arrSelectedBg = {engine::GameObject::create("Selected", tile->gameObject())};
      return tile;
    };
    auto alertObject = engine::GameObject::create("Alert");
    alertObject->setActive(false);
    auto alert = alertObject->addComponent<DQ_InsufficientCoinGem>();
    alert->lbl_Msg = engine::GameObject::create("Msg", *alertObject)->addComponent<engine::ui::Label>();
    alert->lbl_GetButtonText = engine::GameObject::create("Get", *alertObject)->addComponent<engine::ui::Label>();
    heroes->insufficientCoinGem = alert;
    object->setActive(true);
    Pump([] { return false; }, std::chrono::milliseconds(0));
    return {object, heroes, alertObject, alert};
  }

  quenbrook::QBNetworkStatusManager network;
  engine::Handle<engine::GameObject> popupHolder;
  engine::Handle<testing::RecordedAlert> popups;
  std::optional<bool> answer;
};

TEST_F(Packs, TheVisiblePacksComeBySortALookupIsExactAndPricesReadTheirFirstCostAboveZero) {
  std::vector<std::string> ids;
  for (const auto& pack : DQ_PackManager::AllVisiblePacks()) ids.push_back(pack->PackID());
  EXPECT_EQ(ids, (std::vector<std::string>{"IGH-001", "IGH-002", "IGH-003"}));
  ASSERT_TRUE(DQ_PackManager::GetPackById("IGH-001"));
  EXPECT_EQ(DQ_PackManager::GetPackById("IGH-001")->Skins(), (std::vector<std::string>{"blue", "red", "green", "yellow"}));
  EXPECT_FALSE(DQ_PackManager::GetPackById("igh-001")) << "case counts";
  const auto second = DQ_PackManager::GetPackById("IGH-002");
  EXPECT_EQ(second->CurrType(), "coin");
  EXPECT_EQ(second->CurrValue(), 300);
  EXPECT_EQ(DQ_PackManager::GetPackById("IGH-003")->CurrType(), "gem");
  EXPECT_EQ(DQ_PackManager::GetPackById("IGH-001")->CurrType(), "");
  EXPECT_EQ(DQ_PackManager::GetPackById("IGH-001")->CurrValue(), 0);
  // The lists split at every comma as they stand: a blank stays, an empty name counts, and an
  // empty or missing text is no list.
  const auto spaced = DQ_PackManager::GetPackById("IGH-008");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->Skins(), (std::vector<std::string>{"blue", " red", "", "green", ""}));
  EXPECT_TRUE(spaced->SkinsAnim().empty());
  EXPECT_TRUE(second->Skins().empty());
}

TEST_F(Packs, ASkeletonLoadsOnceForTwoAsksAndAMissingOneNeverCallsBack) {
  folders.writeResource(std::string(DQ_PackManager::kSkeletonFolder) + "one", kSkeleton);
  std::vector<DQ_PackManager::SkeletonPtr> given;
  auto holder = engine::GameObject::create("Hero");
  struct Runner : engine::Behaviour {};
  auto runner = holder->addComponent<Runner>();
  for (int i = 0; i < 2; ++i)
    runner->startRoutine(DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle("one", [&](const auto& data) { given.push_back(data); }));
  runner->startRoutine(DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle("none", [&](const auto& data) { given.push_back(data); }));
  PlayUntil([] { return false; }, 0.1);
  ASSERT_EQ(given.size(), 2u) << "the missing one is never called back";
  ASSERT_TRUE(given[0]);
  EXPECT_EQ(given[0], given[1]) << "one load, shared";
  EXPECT_EQ(DQ_PackManager::PackSkeletons().at("one"), given[0]);
  EXPECT_FALSE(DQ_PackManager::PackSkeletons().contains("none"));
  engine::destroyImmediate(*holder);
}

TEST_F(Packs, TheCurrentPackIsTheWornOneElseTheFirstOwnedAndNoneWithoutARecord) {
  auto& handler = DQ_PurchaseHandler::Instance();
  EXPECT_EQ(handler.GetCurrentCharacterPackSelected(), std::nullopt);
  EXPECT_FALSE(handler.IsCharacterPackPurchased("IGH-001"));
  struct Case {
    std::vector<std::string> owned, worn;
    std::optional<std::string> current;
  };
  const Case cases[] = {{{"IGH-003", "IGH-001"}, {}, "IGH-003"}, {{"IGH-003"}, {"IGH-002"}, "IGH-002"}, {{}, {}, std::nullopt}};
  for (const Case& c : cases) {
    auto proto = std::make_shared<api::PlayerGame>();
    for (const auto& id : c.owned) proto->mutable_inventory()->add_items(id);
    for (const auto& id : c.worn) {
      auto* item = proto->mutable_inventory()->add_equipped();
      item->set_slot("char_pack");
      item->set_itemid(id);
    }
    DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
    EXPECT_EQ(handler.GetCurrentCharacterPackSelected(), c.current);
    EXPECT_EQ(PlayerProfile::CurrentPackId(), c.current);
    for (const auto& id : c.owned) EXPECT_TRUE(DQ_PackManager::GetPackById(id)->isPurchased()) << id;
  }
}

// Tiles over a record that owns and wears IGH-001: its tile is selected with no badge; the gem
// pack's badge shows the gem picture at 70, the coin pack's the coin picture at 60; a tap with
// no callback does nothing, one with a callback hears the tapped object.
TEST_F(Packs, ATileShowsTheCurrentPacksSelectionTheBadgesCurrencyAndReportsTapsToItsCallback) {
  auto proto = std::make_shared<api::PlayerGame>();
  proto->mutable_inventory()->add_items("IGH-001");
  auto* worn = proto->mutable_inventory()->add_equipped();
  worn->set_slot("char_pack");
  worn->set_itemid("IGH-001");
  DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
  struct Case {
    const char* id;
    bool selected, badge;
    const char* icon;
    int size;
    const char* price;
  };
  for (const Case& c : {Case{"IGH-001", true, false, "", 0, ""}, Case{"IGH-003", false, true, "gems_icon", 70, "20"},
                        Case{"IGH-002", false, true, "coin_icon", 60, "300"}}) {
    SCOPED_TRACE(c.id);
    auto object = engine::GameObject::create("Tile");
    auto tile = object->addComponent<DQ_PackItemScript>();
    tile->spr_PackBg = object->addComponent<engine::ui::Sprite>();
    tile->lbl_PackName = engine::GameObject::create("Name", *object)->addComponent<engine::ui::Label>();
    tile->m_PackPriceBg = engine::GameObject::create("Price", *object);
    tile->sprt_CoinGem = engine::GameObject::create("Icon", *tile->m_PackPriceBg)->addComponent<engine::ui::Sprite>();
    tile->sprt_CoinGem->setSpriteName("none");
    tile->lbl_PackPrice = engine::GameObject::create("Figure", *tile->m_PackPriceBg)->addComponent<engine::ui::Label>();
    tile->arrSelectedBg = {engine::GameObject::create("Selected", *object), engine::GameObject::create("Frame", *object)};
    tile->UpdateUI(DQ_PackManager::GetPackById(c.id), nullptr);
    EXPECT_EQ(tile->lbl_PackName->text(), DQ_PackManager::GetPackById(c.id)->Name());
    EXPECT_EQ(tile->arrSelectedBg[0]->activeSelf() && tile->arrSelectedBg[1]->activeSelf(), c.selected);
    EXPECT_EQ(tile->m_PackPriceBg->activeSelf(), c.badge);
    if (c.badge) {
      EXPECT_EQ(tile->sprt_CoinGem->spriteName(), c.icon);
      EXPECT_EQ(std::max(tile->sprt_CoinGem->width(), tile->sprt_CoinGem->height()), c.size);
      EXPECT_EQ(tile->lbl_PackPrice->text(), c.price);
    }
    tile->PackBgOnTap(*object);  // no callback: nothing
    std::vector<std::string> heard;
    tile->UpdateUI(DQ_PackManager::GetPackById(c.id), [&](engine::GameObject& tapped) { heard.push_back(tapped.name()); });
    tile->PackBgOnTap(*object);
    EXPECT_EQ(heard, std::vector<std::string>{"Tile"});
    engine::destroyImmediate(*object);
  }
}

// A current pack naming no pack of the catalogue leaves the previews as they were.
TEST_F(Packs, PreviewsOfACurrentPackTheCatalogueLacksStayAsTheyWere) {
  auto proto = std::make_shared<api::PlayerGame>();
  proto->mutable_inventory()->add_items("IGH-404");
  DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
  auto object = engine::GameObject::create("Picker");
  auto figure = object->addComponent<engine::anim::SkeletonAnimation>();
  object->addComponent<DQ_SkinScreenScript>();
  Previews previews{figure};
  object->getComponent<DQ_SkinScreenScript>()->startRoutine(DressFourPreviews(previews));
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_FALSE(figure->valid());
  EXPECT_EQ(figure->skinName(), "");
  engine::destroyImmediate(*object);
}

TEST_F(Packs, AFirstRecordOwnsThePacksThisDeviceBought) {
  DQ_PackManager::GetPackById("IGH-003")->isPurchased(true);
  DQ_PackManager::GetPackById("IGH-009")->isPurchased(true);  // hidden: not offered, not seeded
  HoldTheRecord();
  const auto stored = StoredRecord();
  EXPECT_EQ(std::vector<std::string>(stored.inventory().items().begin(), stored.inventory().items().end()),
            std::vector<std::string>{"IGH-003"});
  EXPECT_TRUE(DQ_PackManager::GetPackById("IGH-003")->isPurchased());
}

TEST_F(Packs, OfflineNothingIsSentAndTheAnswerIsFalseOnlyOnceTheAlertCloses) {
  HoldTheRecord();
  network.ReachabilityStatus = engine::Reachability::NotReachable;
  api.purchases->SetItem("dq_ludo", "IGH-002", "1", {"gold", 300}, {devserver::makeReward("IGH-002", 1)});
  Buy("IGH-002");
  EXPECT_EQ(popups->shown, "Error / " + quenbrook::ErrorMessages::NO_INTERNET() + " / OK");
  EXPECT_EQ(answer, std::nullopt) << "no answer before the alert closes";
  EXPECT_TRUE(DQ_PurchaseHandler::Exists());
  popups->ok(true);
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_FALSE(DQ_PurchaseHandler::Exists()) << "the handler goes with the alert";
  EXPECT_EQ(StoredRecord().wallet().at("gold"), 500) << "nothing reached the backend";
  EXPECT_FALSE(DQ_PackManager::GetPackById("IGH-002")->PurchasedOnDevice());
}

TEST_F(Packs, ARefusedPurchaseShowsTheGenericErrorAndKeepsTheRecordAndTheDevicesFlags) {
  HoldTheRecord();
  api.purchases->SetItem("dq_ludo", "IGH-002", "1", {"gold", 900}, {devserver::makeReward("IGH-002", 1)});
  const auto held = DQ_MatchEndAPI::Instance().PlayerGame();
  Buy("IGH-002");
  EXPECT_EQ(popups->shown, "Error / " + quenbrook::ErrorMessages::GENERIC_ERROR_MESSAGE() + " / OK");
  EXPECT_EQ(answer, std::nullopt) << "no answer before the alert closes";
  popups->ok(true);
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_FALSE(DQ_PurchaseHandler::Exists());
  EXPECT_EQ(DQ_MatchEndAPI::Instance().PlayerGame(), held);
  EXPECT_EQ(StoredRecord().wallet().at("gold"), 500);
  EXPECT_FALSE(DQ_PackManager::GetPackById("IGH-002")->PurchasedOnDevice()) << "a later first record owns no pack never paid for";
  EXPECT_FALSE(DQ_PackManager::GetPackById("IGH-002")->isPurchased());
}

TEST_F(Packs, ABoughtPackIsOwnedAndWornAtOnceAndARefusedSaveKeepsItWornHere) {
  HoldTheRecord();
  api.purchases->SetItem("dq_ludo", "IGH-002", "1", {"gold", 300}, {devserver::makeReward("IGH-002", 1)});
  EXPECT_EQ(PlayerProfile::CurrentPackId(), std::optional<std::string>("IGH-001")) << "the seed's pack";
  Buy("IGH-002");
  EXPECT_EQ(answer, std::optional<bool>(true));
  EXPECT_EQ(popups->shown, "");
  EXPECT_EQ(PlayerProfile::CurrentPackId(), std::optional<std::string>("IGH-002")) << "worn before the save answers";
  EXPECT_EQ(PlayerProfile::Coins(), 200) << "the purchase's record";
  EXPECT_TRUE(DQ_PackManager::GetPackById("IGH-002")->isPurchased());
  EXPECT_TRUE(DQ_PackManager::GetPackById("IGH-002")->PurchasedOnDevice());
  EXPECT_EQ(StoredRecord().wallet().at("gold"), 200);
  // This facade was never started, so it refuses the record's save: the pack stays worn here.
  EXPECT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  Pump([] { return false; }, std::chrono::milliseconds(0));
  EXPECT_EQ(PlayerProfile::CurrentPackId(), std::optional<std::string>("IGH-002")) << "a refused save keeps the local pack";
  EXPECT_EQ(StoredRecord().inventory().equipped(0).itemid(), "IGH-001");
}

// The heroes screen over the seed's record (500 coins, the free IGH-001 worn but not owned):
// the visible packs' tiles in order with the worn one selected and wearable; a tapped pack shows its price; too few gems alert; a
// coin pack is bought and worn and the counters follow; select wears an owned pack; with a
// set-up screen's callback, back answers it and hides the screen.
TEST_F(Packs, TheHeroesScreenShowsEachPackBuysWhatThePlayerAffordsAlertsForTheRestAndWearsOwnedOnes) {
  HoldTheRecord();
  api.purchases->SetItem("dq_ludo", "IGH-002", "1", {"gold", 300}, {devserver::makeReward("IGH-002", 1)});
  ASSERT_LT(PlayerProfile::Gems(), 20) << "the gem pack is out of reach";
  const Heroes made = MakeHeroes();
  auto object = made.object, alertObject = made.alertObject;
  auto heroes = made.heroes;
  auto alert = made.alert;

  ASSERT_EQ(heroes->listPacks.size(), 3u);
  const auto selected = [&] {
    std::string which;
    for (const auto& tile : heroes->listPacks)
      if (tile->arrSelectedBg[0]->activeSelf()) which += tile->packItem->PackID();
    return which;
  };
  const auto tapTile = [&](size_t k) { heroes->OnTapCallBack(heroes->listPacks[k]->gameObject()); };
  EXPECT_EQ(heroes->listPacks[1]->gameObject().name(), "1");
  EXPECT_EQ(heroes->listPacks[1]->packItem->PackID(), "IGH-002");
  EXPECT_EQ(heroes->iCurrentPackIndex, 0);
  EXPECT_EQ(selected(), "IGH-001");
  EXPECT_EQ(heroes->lbl_PackName->text(), "First");
  EXPECT_TRUE(heroes->m_SelectButton->gameObject().activeSelf());
  EXPECT_FALSE(heroes->m_BuyButton->gameObject().activeSelf());
  EXPECT_EQ(heroes->lbl_Select->text(), "Selected");
  EXPECT_EQ(heroes->lbl_CoinsCount->text(), "500");

  tapTile(2);
  EXPECT_EQ(selected(), "IGH-003");
  EXPECT_TRUE(heroes->PriceTapBg->activeSelf());
  EXPECT_EQ(heroes->sprt_CoinGem->spriteName(), "gems_icon");
  EXPECT_EQ(heroes->lbl_PackPrice->text(), "20");
  heroes->BuyButtonOnTap();
  EXPECT_TRUE(alertObject->activeSelf());
  EXPECT_EQ(alert->lbl_Msg->text(), "You do not have enough Gems?");
  EXPECT_EQ(alert->lbl_GetButtonText->text(), "GET GEMS");
  EXPECT_EQ(StoredRecord().wallet().at("gold"), 500) << "nothing bought";

  tapTile(1);
  EXPECT_EQ(heroes->sprt_CoinGem->spriteName(), "coin_icon");
  EXPECT_EQ(std::max(heroes->sprt_CoinGem->width(), heroes->sprt_CoinGem->height()), DQ_HerosScreenScript::kPriceIconSize);
  EXPECT_EQ(heroes->lbl_PackPrice->text(), "300");
  heroes->BuyButtonOnTap();
  ASSERT_TRUE(Pump([&] { return heroes->lbl_CoinsCount->text() == "200"; }));
  EXPECT_EQ(StoredRecord().wallet().at("gold"), 200);
  EXPECT_EQ(PlayerProfile::CurrentPackId(), std::optional<std::string>("IGH-002"));
  EXPECT_TRUE(heroes->m_SelectButton->gameObject().activeSelf());
  EXPECT_FALSE(heroes->PriceTapBg->activeSelf());
  EXPECT_EQ(heroes->lbl_Select->text(), "Selected");
  EXPECT_EQ(selected(), "IGH-002");

  tapTile(0);
  EXPECT_EQ(heroes->lbl_Select->text(), "Select");
  heroes->SelectButtonOnTap();
  EXPECT_EQ(PlayerProfile::CurrentPackId(), std::optional<std::string>("IGH-001"));
  EXPECT_EQ(heroes->lbl_Select->text(), "Selected");
  EXPECT_TRUE(object->activeSelf()) << "no set-up screen to go back to";

  std::vector<bool> answers;
  heroes->CallBack = [&](bool done) { answers.push_back(done); };
  heroes->BackButtonOnTap();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  engine::destroyImmediate(*object);
  engine::destroyImmediate(*alertObject);
}

// Buy asks the purchase handler exactly when the price's own currency covers it, to the unit.
TEST_F(Packs, TheHeroesScreenBuysOnlyWhenThePricesOwnCurrencyCoversIt) {
  struct Case {
    const char* id;
    int gold, gems;
    bool alerts;
  };
  for (const Case& c : {Case{"IGH-002", 300, 0, false}, Case{"IGH-002", 299, 999, true}, Case{"IGH-003", 0, 20, false},
                        Case{"IGH-003", 999, 19, true}}) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.gold) + "/" + std::to_string(c.gems));
    auto proto = std::make_shared<api::PlayerGame>();
    (*proto->mutable_wallet())["gold"] = c.gold;
    (*proto->mutable_wallet())["gem"] = c.gems;
    DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
    const Heroes made = MakeHeroes();
    auto object = made.object, alertObject = made.alertObject;
    auto heroes = made.heroes;
    for (const auto& tile : heroes->listPacks)
      if (tile->packItem->PackID() == c.id) heroes->OnTapCallBack(tile->gameObject());
    network.ReachabilityStatus = engine::Reachability::NotReachable;  // what is bought goes nowhere
    heroes->BuyButtonOnTap();
    EXPECT_EQ(alertObject->activeSelf(), c.alerts);
    EXPECT_EQ(popups->shown.empty(), c.alerts) << "the handler's offline alert, for a purchase tried";
    if (popups->ok) popups->ok(true);
    popups->shown.clear();
    network.ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
    engine::destroyImmediate(*object);
    engine::destroyImmediate(*alertObject);
  }
}

}  // namespace
}  // namespace jollivo::dicequest
