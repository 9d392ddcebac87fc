// Rewards, escrows and special offers over documents in a temporary resources folder; offers
// and purchase lines through the REST client against a stand-in of its backend.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EconomyFixture.h"
#include "framework/JsonText.h"
#include "framework/UtilHttp.h"
#include "framework/api/API.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/LocalPlayer.h"
#include "framework/tests/RestStandIn.h"
#include "shell/catalogue/EscrowData.h"
#include "shell/catalogue/ShellCatalogues.h"

namespace quenbrook {
namespace {

using testing::EconomyTest;
using vintor::ParseJson;

vintor::JsonObjectPtr object(const char* json) { return ParseJson(json).object(); }

class Rewards : public EconomyTest {
 protected:
  void SetUp() override { shipElements(R"([{"id": "IAC-500", "tp": "coin", "va": 500}])"); }
};

TEST_F(Rewards, TheTypeIsTheGrantedElementsWhenTheCatalogueHasIt) {
  RewardItem known(object(R"({"tp": "gem", "ge": "IAC-500", "qt": 2, "at": "IAC-500"})"));
  RewardItem unknown(object(R"({"tp": "gem", "ge": "IAC-404", "at": "IGC-404"})"));
  EXPECT_EQ(known.RewardType(), "coin");
  EXPECT_EQ(unknown.RewardType(), "gem");
  EXPECT_NE(known.AppliedGameElement(), nullptr);
  EXPECT_EQ(unknown.AppliedGameElement(), nullptr);
}

TEST_F(Rewards, ArraysKeepTheirObjectsInOrderAndSkipTheRest) {
  auto rewards = RewardItem::GetRewardItemFromDoc(
      ParseJson(R"([{"ge": "IAC-500"}, 5, null, "x", [], {"ge": "IAR-001"}])").array());
  ASSERT_TRUE(rewards);
  ASSERT_EQ(rewards->size(), 2u);
  EXPECT_EQ((*rewards)[1]->GameElementId(), "IAR-001");
  EXPECT_EQ(RewardItem::GetRewardItemFromDoc(vintor::JsonArrayPtr()), std::nullopt);
  EXPECT_THROW(RewardItems(ParseJson(R"([{"ge": "a"}, 5])").array()), vintor::InvalidCastError);
}

TEST_F(Rewards, TheReplacedItemIsBuiltOnceItIsThere) {
  RewardItem reward(object(R"({"ge": "IAC-500", "qt": 1})"));
  EXPECT_EQ(reward.ReplacedItem(), nullptr);
  reward.Set("ri", ParseJson(R"({"ge": "IAC-500", "qt": 3})"));
  auto replaced = reward.ReplacedItem();
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->ToString(), "[ReplaceItem: GameElementId=IAC-500, Quantity=3]");
  EXPECT_NE(replaced->ItemGameElement(), nullptr);
  reward.Set("ri", ParseJson(R"({"ge": "IAR-001"})"));
  EXPECT_EQ(reward.ReplacedItem(), replaced);
}

TEST_F(Rewards, MadeAndEmptyDocumentsHaveTheirKeysInOrder) {
  auto made = RewardItem::GetRewardItem("RW-1", "coin", "IAC-500", 3, true, "3 packs");
  EXPECT_EQ(made->BaseModel::ToString(), R"({"tp":"coin","ge":"IAC-500","qt":3,"ic":true,"ti":"3 packs","id":"RW-1"})");
  EXPECT_EQ(vintor::WriteJson(RewardItem::GetEmptyRewardItemDocument()),
            R"({"tp":"","ge":"","qt":0,"ic":false,"ti":"","cd":"","ri":{"ge":"","qt":0},"at":""})");
  EXPECT_EQ(made->ToString(),
            "[RewardItem: RewardType=coin, GameElementId=IAC-500, Quantity=3, IsConsumable=True, CustomData=, "
            "RewardDescription=3 packs, AppliedTo=, AppliedGameElement=, ReplacedItem=]");
}

TEST_F(Rewards, EscrowItemIdsSkipItemsWithoutAnElementAndKeepTheLastList) {
  EscrowData escrow(object(R"({"_id": "e1", "pid": "p1", "tp": "facebook-connect-reward", "clm": false,
                               "it": [{"ge": "IAC-500"}, {"qt": 1}, 7, {"ge": 42}]})"));
  EXPECT_EQ(escrow.ItemIds(), (std::vector<std::string>{"IAC-500", "42"}));
  escrow.Set("it", vintor::JsonArray::make());
  EXPECT_EQ(escrow.ItemIds(), (std::vector<std::string>{"IAC-500", "42"}));
  EXPECT_EQ(EscrowData(object(R"({"it": []})")).ItemIds(), std::nullopt);
}

class Offers : public EconomyTest {
 protected:
  static std::string offer(const std::string& id, const std::string& type, int priority, const std::string& tags = "[]",
                           const std::string& packages = "[]") {
    return R"({"id": ")" + id + R"(", "at": {"tp": ")" + type + R"(", "pr": )" + std::to_string(priority) +
           R"(, "tg": )" + tags + R"(}, "pkg": )" + packages + "}";
  }
  static std::vector<std::string> ids(const SpecialOfferItem::List& offers) {
    std::vector<std::string> out;
    for (const auto& o : offers) out.push_back(o->Id().value_or("?"));
    return out;
  }
};

TEST_F(Offers, AllOffersDropTheNineHundredsForGoodAndSortByPriority) {
  shipOffers("[" + offer("OFF-950", "popup", 1) + "," + offer("OFF-12", "popup", 9) + "," + offer("OFF-999", "free", 0) +
             "," + offer("OFF-7", "popup", 2) + "," + offer("OFF-8", "popup", 2) + "," + offer("OFF-900", "x", 5) + "," +
             offer("OFF-1000", "x", 3) + "," + offer("SPRING", "x", 1) + "]");
  ASSERT_NE(SpecialOfferItemManager::FreeCaseOfferItem(), nullptr);
  EXPECT_EQ(ids(SpecialOfferItemManager::GetAllSpecialOfferItems()),
            (std::vector<std::string>{"SPRING", "OFF-7", "OFF-8", "OFF-1000", "OFF-12"}));
  EXPECT_EQ(SpecialOfferItemManager::FreeCaseOfferItem(), nullptr);
  EXPECT_EQ(SpecialOfferItemManager::SpecialOfferItems().size(), 5u);
}

TEST_F(Offers, TheHighestPriorityComboPackIsTheOneNearestTheEndAmongEquals) {
  shipOffers("[" + offer("OFF-1", "popup_offer", 3) + "," + offer("OFF-2", "popup_offer", 5) + "," +
             offer("OFF-3", "store", 9) + "," + offer("OFF-4", "popup_offer", 1) + "," + offer("OFF-5", "popup_offer", 5) +
             "," + offer("OFF-6", "popup_offer", 4) + "]");
  EXPECT_EQ(SpecialOfferItemManager::GetHighestPriorityComboPackOffer()->Id(), "OFF-5");

  SpecialOfferItemManager::Instance()->Load(SpecialOfferItem::GetOffer(
      ParseJson("[" + offer("OFF-1", "popup_offer", -2) + "," + offer("OFF-3", "store", 9) + "]").array()));
  EXPECT_EQ(SpecialOfferItemManager::GetHighestPriorityComboPackOffer(), nullptr);
}

TEST_F(Offers, DiscountsAreWholePercentsTruncated) {
  shipElements(R"([{"id": "IAB-001", "co": [{"c": "INR", "v": 149}]}])");
  shipStore(R"([{"id": "IAB-001", "pid": "offer_starter"},
                {"id": "RETAIL", "pid": "offer_starter_retail", "co": [{"c": "INR", "v": 299}]},
                {"id": "CHEAP", "pid": "offer_cheap", "co": [{"c": "INR", "v": 99}]}])");
  struct Row {
    const char* package;
    int discount;
  } rows[] = {
      {R"({"co": "80", "rp": "100"})", 20},
      {R"({"co": "100", "rp": "80"})", -1},
      {R"({"co": "80", "rp": ""})", -1},
      {R"({"co": "80"})", -1},
      {R"({"co": "66.1", "rp": "100"})", 33},  // 33.9 %
      {R"({"co": "free", "rp": "100"})", -1},
      {R"({"co": "80", "rp": 100})", 20},      // a number where a text is usual
      {R"({"pid": "offer_starter", "rp": "offer_starter_retail"})", 50},  // 149 of 299: 50.2 %
      {R"({"pid": "offer_starter", "rp": "offer_cheap"})", -1},
      {R"({"pid": "offer_starter", "rp": "offer_gone"})", -1},
      {R"({"pid": "offer_gone", "rp": "offer_starter_retail"})", -1},
  };
  for (const Row& row : rows) {
    auto pack = std::make_shared<SpecialOfferItem>(object(("{\"pkg\": [" + std::string(row.package) + "]}").c_str()));
    EXPECT_EQ(SpecialOfferItemManager::GetComboPackDiscountString(pack), row.discount) << row.package;
  }
  EXPECT_EQ(SpecialOfferItemManager::GetComboPackDiscountString(std::make_shared<SpecialOfferItem>(object("{}"))), -1);
  Store::UpdateStoreItems({{"offer_starter_retail", 2.99, "$2.99", "USD"}, {"offer_starter", 1.49, "$1.49", "USD"}});
  auto bound = std::make_shared<SpecialOfferItem>(object(R"({"pkg": [{"pid": "offer_starter", "rp": "offer_starter_retail"}]})"));
  EXPECT_EQ(SpecialOfferItemManager::GetComboPackDiscountString(bound), 50);
}

TEST_F(Offers, TiersTagsAndCombosReadTheAttribute) {
  struct Row {
    const char* tags;
    int tier;
  } rows[] = {{R"(["tier2", "tier1"])", 1}, {R"(["tier100"])", 100}, {R"(["Tier1"])", 0}, {"[]", 0}};
  for (const Row& row : rows) {
    OfferAttribute attribute(object((std::string(R"({"tg": )") + row.tags + "}").c_str()));
    EXPECT_EQ(attribute.OfferTier(), row.tier) << row.tags;
  }
  OfferAttribute blank(object(R"({"tg": ["", "combo"]})"));
  EXPECT_FALSE(blank.HasTag(""));
  EXPECT_EQ(blank.ButtonText(), "Get");
  EXPECT_EQ(SpecialOfferItem(object("{}")).Attribute()->Priority(), 0);

  shipOffers("[" + offer("OFF-1", "popup_offer", 3, R"(["combo"])") + "," + offer("OFF-2", "store", 1) + "," +
             offer("OFF-3", "popup_offer", 2, R"(["combo", "tier2"])") + "]");
  EXPECT_EQ(SpecialOfferItemManager::GetComboPack("combo")->Id(), "OFF-1");
  SpecialOfferItemManager::ConsumeComboPack("combo");
  EXPECT_FALSE(SpecialOfferItemManager::HasComboPack("combo"));
  EXPECT_EQ(ids(SpecialOfferItemManager::SpecialOfferItems()), (std::vector<std::string>{"OFF-2"}));
}

TEST_F(Offers, ContentsAndRewardsOfAnOffer) {
  SpecialOfferItem pack(object(R"({"cts": [{"tp": "coin", "qt": 500, "it": [{"ge": "IAC-500"}]}, {"tp": "coin", "qt": 9},
                                           {"tp": "revive", "qt": 3, "it": "none"}]})"));
  EXPECT_EQ(pack.RewardCountByType("coin"), 500);
  EXPECT_EQ(pack.RewardCountByType("gem"), 0);
  EXPECT_EQ(pack.Contents()[0]->Items().size(), 1u);
  EXPECT_TRUE(pack.Contents()[2]->Items().empty());
  EXPECT_TRUE(pack.Packages().empty());

  OfferRewards rewards(object(R"({"1": [{"ge": "IAC-500"}], "2": [{"ge": "IAR-001"}, {"ge": "IAC-500"}]})"));
  const auto& second = rewards[2];
  EXPECT_EQ(second->Count(), 2);
  EXPECT_EQ(rewards[2], second);
  EXPECT_EQ(rewards[3]->Count(), 0);
}

// The REST client against a loopback stand-in of its backend, for a registered player with a
// session, and the shell's catalogues installed for it.
class FetchedOffers : public Offers {
 protected:
  static constexpr const char* kSalt = "Qb7#vT2m!Rk9$zW4pL6&hN3xF";
  static constexpr const char* kCurrent = "/SpecialOffer/GetOffers";
  static constexpr const char* kByType = "/SpecialOffer/GetOffersByType";

  struct Registered : vintor::api::LocalPlayer {
    std::optional<std::string> Id() const override { return "p-1"; }
    std::optional<std::string> CurrentCharacter() const override { return "IGC-001"; }
    void SetCurrentCharacter(const std::optional<std::string>&) override {}
    vintor::JsonObjectPtr PlatformAvatarParts() const override { return nullptr; }
    bool IsRegistered() const override { return true; }
  };

  FetchedOffers() {
    vintor::Util::SetInternetReachable(true);
    vintor::api::ApiSettings settings;
    settings.baseUrl = server.url("");
    settings.signingSalt = kSalt;
    vintor::api::ApiSettings::Configure(settings);
    vintor::api::API::Reset();
    vintor::api::LocalPlayer::Install(std::make_shared<Registered>());
    vintor::api::GameCatalogues::Install(std::make_shared<ShellCatalogues>());
    vintor::api::API::SessionId("s-1");
  }
  ~FetchedOffers() override {
    rest.releaseAll();
    vintor::api::GameCatalogues::Install(nullptr);
    vintor::api::LocalPlayer::Install(nullptr);
    vintor::api::API::Reset();
    vintor::api::ApiSettings::Configure({});
  }

  static std::string offersReply(const std::string& offers) {
    return R"({"error":false,"result":{"offers":)" + offers + "}}";
  }
  static constexpr const char* kFailed = R"({"error":true,"message":"offers are resting"})";

  vintor::testing::LocalHttpServer server;
  vintor::testing::RestStandIn rest{server, kSalt};
};

TEST_F(FetchedOffers, CurrentOffersAreFetchedOnceUntilMarkedDirtyAndReplaceTheCatalogue) {
  shipOffers("[" + offer("OFF-1", "store", 1) + "]");
  rest.script(kCurrent, {{200, offersReply("[" + offer("OFF-31", "store", 1) + "," + offer("OFF-32", "store", 2) + "]")},
                         {200, kFailed}});
  std::vector<std::optional<size_t>> heard;
  auto hear = [&](const SpecialOfferItemManager::OptionalList& offers) {
    heard.push_back(offers ? std::optional<size_t>(offers->size()) : std::nullopt);
  };
  SpecialOfferItemManager::GetSpecialOffers(hear);
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 1; }));
  SpecialOfferItemManager::GetSpecialOffers(hear);
  EXPECT_EQ(ids(SpecialOfferItemManager::SpecialOfferItems()), (std::vector<std::string>{"OFF-31", "OFF-32"}));
  EXPECT_EQ(SpecialOfferItemManager::GetSpecialOfferItemByItem("OFF-32")->Id(), "OFF-32");

  SpecialOfferItemManager::MarkOffersDirty();
  SpecialOfferItemManager::GetSpecialOffers(hear);
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 3; }));  // a failed fetch: none, and not asked again
  SpecialOfferItemManager::GetSpecialOffers(hear);
  SpecialOfferItemManager::GetSpecialOffers(nullptr);
  EXPECT_EQ(heard, (std::vector<std::optional<size_t>>{2, 2, std::nullopt, std::nullopt}));
  EXPECT_EQ(rest.calls(kCurrent).size(), 2u);
  EXPECT_EQ(SpecialOfferItemManager::SpecialOfferItems().size(), 2u);  // the catalogue keeps the last list
}

TEST_F(FetchedOffers, APurchaseMakesTheFetchedOffersStale) {
  rest.answer(kCurrent, offersReply("[]"));
  bool fetched = false, bought = false;
  SpecialOfferItemManager::GetSpecialOffers([&](const auto&) { fetched = true; });
  ASSERT_TRUE(RunUntil([&] { return fetched; }));
  vintor::api::API::PurchaseItem("IAH-002", "coin", [&](bool, const auto&) { bought = true; });
  ASSERT_TRUE(RunUntil([&] { return bought; }));
  fetched = false;
  SpecialOfferItemManager::GetSpecialOffers([&](const auto&) { fetched = true; });
  ASSERT_TRUE(RunUntil([&] { return fetched; }));
  EXPECT_EQ(rest.calls(kCurrent).size(), 2u);
}

TEST_F(FetchedOffers, PopupOffersKeepTheLastListWhenAFetchFails) {
  rest.script(kByType, {{200, offersReply("[" + offer("OFF-41", "popup", 1, R"(["gold"])", R"([{"pid": "p41"}])") + "]")},
                        {200, kFailed}});
  SpecialOfferItemManager::OptionalList last;
  int answers = 0;
  auto hear = [&](const SpecialOfferItemManager::OptionalList& offers) {
    last = offers;
    ++answers;
  };
  SpecialOfferItemManager::GetPopupOffers(hear);
  ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
  EXPECT_NE(rest.calls(kByType)[0].payloadText.find(R"("popup")"), std::string::npos);
  EXPECT_TRUE(SpecialOfferItemManager::IsOfferAvailable("OFF-41"));
  EXPECT_EQ(SpecialOfferItemManager::GetPopupOffersByProductId("p41")->Id(), "OFF-41");
  EXPECT_EQ(SpecialOfferItemManager::GetPopupOfferByTag("gold")->Id(), "OFF-41");
  EXPECT_FALSE(SpecialOfferItemManager::IsOfferAvailableForItem("IAC-500"));
  EXPECT_TRUE(SpecialOfferItemManager::SpecialOfferItems().empty());  // popup offers stay out of the catalogue
  SpecialOfferItemManager::GetPopupOffers(hear);
  EXPECT_EQ(answers, 2);

  SpecialOfferItemManager::MarkPopupOffersDirty();
  SpecialOfferItemManager::GetPopupOffers(hear);
  ASSERT_TRUE(RunUntil([&] { return answers == 3; }));
  ASSERT_TRUE(last);
  EXPECT_EQ(ids(*last), (std::vector<std::string>{"OFF-41"}));
  SpecialOfferItemManager::GetPopupOffers(hear);
  ASSERT_TRUE(RunUntil([&] { return answers == 4; }));
  EXPECT_EQ(rest.calls(kByType).size(), 3u);  // still dirty
}

TEST_F(FetchedOffers, WithoutASessionNothingIsAskedAndTheAnswerIsNone) {
  vintor::api::API::SessionId(std::nullopt);
  std::vector<bool> heard;
  SpecialOfferItemManager::GetSpecialOffers([&](const auto& offers) { heard.push_back(offers.has_value()); });
  SpecialOfferItemManager::GetPopupOffers([&](const auto& offers) { heard.push_back(offers.has_value()); });
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
  EXPECT_TRUE(rest.calls().empty());
}

TEST_F(FetchedOffers, PurchaseLinesTakeTheElementsPriceOverTheBuyers) {
  shipElements(R"([{"id": "IAD-20", "co": [{"c": "gem", "v": 20}]}, {"id": "IAT-001", "co": []}])");
  auto line = [](const char* element, const char* currency, float cost) {
    vintor::api::PurchasableItem item;
    item.GameElementId = element;
    item.Currency = currency;
    item._CostInCurrency = cost;
    return item;
  };
  EXPECT_EQ(line("IAD-20", "coin", 5).CurrencyUsed(), "gem");
  EXPECT_EQ(line("IAD-20", "coin", 5).CostInCurrency(), 20);
  EXPECT_EQ(line("OFF-12", "coin", 80).CurrencyUsed(), "coin");  // an offer pack the catalogue does not price
  EXPECT_EQ(line("OFF-12", "coin", 80).CostInCurrency(), 80);
  EXPECT_EQ(line("IAT-001", "gem", 0).CurrencyUsed(), "gem");

  bool answered = false;
  vintor::api::API::PurchaseItem("IAD-20", "coin", [&](bool, const auto&) { answered = true; });
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  EXPECT_NE(rest.calls("/Purchase/Make")[0].payloadText.find(R"("gem")"), std::string::npos);
}

}  // namespace
}  // namespace quenbrook
