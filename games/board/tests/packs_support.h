/*
 * Prepares the game for pack tests: a catalogue of five packs, a network whose reachability a test
 * sets by hand, and an alert that records its text and callback. SetUp writes the catalogue and
 * then clears the pack manager, so packs are read from the new text. A test then usually calls
 * HoldTheRecord, buys through Buy or through the screen from MakeHeroes, and compares the device's
 * state with StoredRecord. Buy leaves its outcome in `answer` and `popups`. The manager, the
 * handler and the network status are shared by the whole process, so TearDown resets them.
 */
#pragma once
// The character packs' fixture: the whole game against the backend stand-in with a catalogue of
// packs and skeletons, the heroes screen and an alert to answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "games/board/shell/DQ_HerosScreenScript.h"
#include "games/board/shell/DQ_PackItemScript.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/tests/whole_game.h"
#include "platform/status/QBNetworkStatusManager.h"

namespace jollivo::dicequest::testing {

// The packs stand out of sort order, two are hidden, and IGH-002 lists a gem cost of 0 before its
// 300 coins, so sorting, hiding and the choice of price each have something to get wrong. IGH-008
// carries the untidy skin list.
constexpr const char* kPacks = R"({"Packs": [
    {"ID": "IGH-003", "Name": "Third", "sort": 3, "isv": true, "SkeletonData": "three", "cost": [{"t": "gem", "v": 20}]},
    {"ID": "IGH-001", "Name": "First", "sort": 1, "isv": true, "SkeletonData": "one", "Skins": "blue,red,green,yellow", "cost": []},
    {"ID": "IGH-009", "Name": "Hidden", "sort": 0, "isv": false},
    {"ID": "IGH-008", "Name": "Spaced", "sort": 8, "isv": false, "Skins": "blue, red,,green,", "SkinsAnim": ""},
    {"ID": "IGH-002", "Name": "Second", "sort": 2, "isv": true, "cost": [{"t": "gem", "v": 0}, {"t": "coin", "v": 300}]}]})";

// A small skeleton with one bone, one slot and one skin. SetUp does not write it, so a test that
// loads a skeleton must store it under the name it asks for.
constexpr const char* kSkeleton = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
    "skins": {"default": {"body": {"body": {"width": 10, "height": 10, "sprite": "dq_hero_blue"}}}}})";

class Packs : public WholeGame {
 protected:
  void SetUp() override {
    WholeGame::SetUp();
    folders.writeResource("R_Dicequest/Packs", kPacks);
    DQ_PackManager::Instance()->Clear();
    network.ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
    // The status manager is handed the address of a member of this fixture, so TearDown must
    // withdraw it before the fixture goes.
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
    // A null record leaves `fetched` false, so a failed registration shows up as the pump below
    // running out of time.
    DQ_MatchEndAPI::Instance().DQ_RegisterOrRestorePlayerGame([&](const DQ_MatchEndAPI::Record& record) { fetched = record != nullptr; });
    ASSERT_TRUE(Pump([&] { return fetched; }));
  }
  // Dereferences the backend's record, so one must be registered first. The result is a copy and
  // does not follow later changes.
  api::PlayerGame StoredRecord() { return *api.player->RecordOf(me, "dq_ludo"); }
  // The answer once it came or an alert asks for a tap.
  void Buy(const std::string& id) {
    // `answer` is not reset here, so one test can wait properly for only one Buy: a second would
    // find the old answer and stop pumping at once.
    DQ_PurchaseHandler::Instance().PurchaseCharacterPack(DQ_PackManager::GetPackById(id), [this](bool ok) { answer = ok; });
    Pump([&] { return answer.has_value() || static_cast<bool>(popups->ok); });
  }

  // The screen and the alert are separate root objects, and the caller destroys both. The other
  // two handles are components on them.
  struct Heroes {
    engine::Handle<engine::GameObject> object;
    engine::Handle<DQ_HerosScreenScript> heroes;
    engine::Handle<engine::GameObject> alertObject;
    engine::Handle<DQ_InsufficientCoinGem> alert;
  };
  // A heroes screen with bare tiles and its not-enough alert, shown once.
  Heroes MakeHeroes() {
    auto object = engine::GameObject::create("Heroes");
    // Kept inactive until every widget is assigned, so the screen does not start with empty
    // fields.
    object->setActive(false);
    auto heroes = object->addComponent<DQ_HerosScreenScript>();
    const auto label = [&](const char* name) { return engine::GameObject::create(name, *object)->addComponent<engine::ui::Label>(); };
    const auto button = [&](const char* name) { return engine::GameObject::create(name, *object)->addComponent<engine::ui::Button>(); };
    heroes->lbl_Select = label("Caption"), heroes->lbl_PackPrice = label("Price"), heroes->lbl_PackName = label("Name");
    heroes->lbl_CoinsCount = label("Coins"), heroes->lbl_GemsCount = label("Gems");
    heroes->m_SelectButton = button("Select"), heroes->m_BuyButton = button("Buy"), heroes->m_BackButton = button("Back");
    heroes->PriceTapBg = engine::GameObject::create("PriceBg", *object);
    // The icon is a child of the price background and therefore disappears with it.
    heroes->sprt_CoinGem = engine::GameObject::create("Icon", *heroes->PriceTapBg)->addComponent<engine::ui::Sprite>();
    heroes->m_Table = engine::GameObject::create("Table", *object);
    // The tile is named by its index, which lets a test tell from the name which place it was made
    // for.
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
  // Empty until the purchase calls back, which keeps "not answered yet" apart from a refusal.
  std::optional<bool> answer;
};

}  // namespace jollivo::dicequest::testing
