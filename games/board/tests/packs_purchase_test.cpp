// Buying a character pack with coins against the backend stand-in over gRPC with TLS: offline,
// refused, bought and worn, and from the heroes screen.
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "games/board/tests/packs_support.h"

namespace jollivo::dicequest {
namespace {

using testing::Packs;

// The record is fetched while the network is still reachable, and only then is the network cut.
// The answer is read twice, once with the alert standing and once after its OK, because the caller
// must not hear the result before the player has dismissed the message.
TEST_F(Packs, OfflineNothingIsSentAndTheAnswerIsFalseOnlyOnceTheAlertCloses) {
  HoldTheRecord();
  network.ReachabilityStatus = engine::Reachability::NotReachable;
  // The price of 300 is within the 500 coins held, so an unchanged wallet at the end cannot come
  // from a lack of money.
  api.purchases->SetItem("dq_ludo", "IGH-002", "1", {"gold", 300}, {devserver::makeReward("IGH-002", 1)});
  Buy("IGH-002");
  EXPECT_EQ(popups->shown, "Error / " + quenbrook::ErrorMessages::NO_INTERNET() + " / OK");
  EXPECT_EQ(answer, std::nullopt) << "no answer before the alert closes";
  EXPECT_TRUE(DQ_PurchaseHandler::Exists());
  // Calling the recorded alert's `ok` plays the player's tap. It is what releases both the answer
  // and the handler.
  popups->ok(true);
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_FALSE(DQ_PurchaseHandler::Exists()) << "the handler goes with the alert";
  EXPECT_EQ(StoredRecord().wallet().at("gold"), 500) << "nothing reached the backend";
  EXPECT_FALSE(DQ_PackManager::GetPackById("IGH-002")->PurchasedOnDevice());
}

// Buy goes straight to the handler and skips the heroes screen's own check of the wallet, so the
// refusal has to come back from the backend.
TEST_F(Packs, ARefusedPurchaseShowsTheGenericErrorAndKeepsTheRecordAndTheDevicesFlags) {
  HoldTheRecord();
  // The backend asks 900 while the catalogue says 300. With 500 coins the device would think the
  // pack affordable, and only the backend's price turns it down.
  api.purchases->SetItem("dq_ludo", "IGH-002", "1", {"gold", 900}, {devserver::makeReward("IGH-002", 1)});
  // Kept from before the purchase, to show that a refusal leaves the held record in place.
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

// The pack costs 300 of the 500 coins, so both the device's record and the stored one must read
// 200. Wearing is a separate save after the purchase, which is why the two sides can end up naming
// different worn packs.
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
  // The condition never holds and the time is zero, so this waits for nothing in particular. It
  // lets the game handle what has just settled before the worn pack is read again.
  Pump([] { return false; }, std::chrono::milliseconds(0));
  EXPECT_EQ(PlayerProfile::CurrentPackId(), std::optional<std::string>("IGH-002")) << "a refused save keeps the local pack";
  // The backend still has the old pack equipped although the coins were taken, so the purchase and
  // the wearing do not stand or fall together.
  EXPECT_EQ(StoredRecord().inventory().equipped(0).itemid(), "IGH-001");
}

// The heroes screen over the seed's record (500 coins, the free IGH-001 worn but not owned):
// the visible packs' tiles in order with the worn one selected and wearable; a tapped pack shows its price; too few gems alert; a
// coin pack is bought and worn and the counters follow; select wears an owned pack; with a
// set-up screen's callback, back answers it and hides the screen.
TEST_F(Packs, TheHeroesScreenShowsEachPackBuysWhatThePlayerAffordsAlertsForTheRestAndWearsOwnedOnes) {
  HoldTheRecord();
  api.purchases->SetItem("dq_ludo", "IGH-002", "1", {"gold", 300}, {devserver::makeReward("IGH-002", 1)});
  // IGH-003 costs 20 gems. With 20 or more in the seed the tap on Buy below would start a
  // purchase, and no alert would open.
  ASSERT_LT(PlayerProfile::Gems(), 20) << "the gem pack is out of reach";
  const Heroes made = MakeHeroes();
  auto object = made.object, alertObject = made.alertObject;
  auto heroes = made.heroes;
  auto alert = made.alert;

  ASSERT_EQ(heroes->listPacks.size(), 3u);
  // Joins the IDs of all selected tiles, so comparing with one ID also proves that exactly one
  // tile is lit: two would read "IGH-001IGH-002" and none would read "".
  const auto selected = [&] {
    std::string which;
    for (const auto& tile : heroes->listPacks)
      if (tile->arrSelectedBg[0]->activeSelf()) which += tile->packItem->PackID();
    return which;
  };
  // Tiles are addressed by their place in sort order: 0 is IGH-001, 1 is IGH-002 and 2 is IGH-003.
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
  // Only the longer side is compared, so the check holds whatever the picture's proportions are.
  EXPECT_EQ(std::max(heroes->sprt_CoinGem->width(), heroes->sprt_CoinGem->height()), DQ_HerosScreenScript::kPriceIconSize);
  EXPECT_EQ(heroes->lbl_PackPrice->text(), "300");
  heroes->BuyButtonOnTap();
  // The purchase is answered later, so the counter is awaited: 500 less 300 is 200. The checks
  // after it read the state the purchase leaves, hence the assertion that stops the test here.
  ASSERT_TRUE(Pump([&] { return heroes->lbl_CoinsCount->text() == "200"; }));
  EXPECT_EQ(StoredRecord().wallet().at("gold"), 200);
  EXPECT_EQ(PlayerProfile::CurrentPackId(), std::optional<std::string>("IGH-002"));
  EXPECT_TRUE(heroes->m_SelectButton->gameObject().activeSelf());
  EXPECT_FALSE(heroes->PriceTapBg->activeSelf());
  EXPECT_EQ(heroes->lbl_Select->text(), "Selected");
  EXPECT_EQ(selected(), "IGH-002");

  // IGH-001 has an empty cost list, so it can be worn again even though the record does not list
  // it as owned.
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
  // Wearing packs above starts saves, which are left to finish before the screen and its alert are
  // destroyed.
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
  // Each currency is tried at the exact price and one unit below it. The short cases hold 999 of
  // the other currency, so 299 coins with 999 gems must still alert for the 300 coin pack.
  for (const Case& c : {Case{"IGH-002", 300, 0, false}, Case{"IGH-002", 299, 999, true}, Case{"IGH-003", 0, 20, false},
                        Case{"IGH-003", 999, 19, true}}) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.gold) + "/" + std::to_string(c.gems));
    auto proto = std::make_shared<api::PlayerGame>();
    (*proto->mutable_wallet())["gold"] = c.gold;
    (*proto->mutable_wallet())["gem"] = c.gems;
    // The wallet is put straight into the held record without the backend, and before the screen
    // is made, so the screen opens over this case's amounts.
    DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
    const Heroes made = MakeHeroes();
    auto object = made.object, alertObject = made.alertObject;
    auto heroes = made.heroes;
    for (const auto& tile : heroes->listPacks)
      if (tile->packItem->PackID() == c.id) heroes->OnTapCallBack(tile->gameObject());
    network.ReachabilityStatus = engine::Reachability::NotReachable;  // what is bought goes nowhere
    heroes->BuyButtonOnTap();
    // Exactly one of the two alerts may appear: the screen's own when the money falls short, or
    // the handler's offline message when the purchase was let through.
    EXPECT_EQ(alertObject->activeSelf(), c.alerts);
    EXPECT_EQ(popups->shown.empty(), c.alerts) << "the handler's offline alert, for a purchase tried";
    // Only a purchase that was tried has an alert to answer. Answering it also ends that purchase
    // before the next case begins.
    if (popups->ok) popups->ok(true);
    // The next case judges by whether this text is empty, so a message left over from this one
    // would count against it.
    popups->shown.clear();
    network.ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
    engine::destroyImmediate(*object);
    engine::destroyImmediate(*alertObject);
  }
}

}  // namespace
}  // namespace jollivo::dicequest
