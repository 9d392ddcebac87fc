// Rewards, escrows and special offers over documents in a temporary resources folder, with
// the REST client's offer requests answered by the test.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EconomyFixture.h"
#include "framework/JsonText.h"
#include "framework/api/OfferRequests.h"
#include "shell/catalogue/EscrowData.h"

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
  Offers() { vintor::api::OfferRequests::Configure({}); }
  ~Offers() override { vintor::api::OfferRequests::Configure({}); }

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

// The REST client's side: each request is kept until the test answers it.
struct PendingRequests {
  std::vector<vintor::api::OfferRequests::Answer> current, popups;
  std::vector<std::string> popupTypes;

  PendingRequests() {
    vintor::api::OfferRequests::Configure({
        .OffersGet = [this](auto answer) { current.push_back(std::move(answer)); },
        .GetOffersByType =
            [this](const std::string& type, auto answer) {
              popupTypes.push_back(type);
              popups.push_back(std::move(answer));
            },
    });
  }
};

TEST_F(Offers, CurrentOffersAreFetchedOnceUntilMarkedDirtyAndReplaceTheCatalogue) {
  shipOffers("[" + offer("OFF-1", "store", 1) + "]");
  PendingRequests rest;
  std::vector<std::optional<size_t>> heard;
  auto hear = [&](const SpecialOfferItemManager::OptionalList& offers) {
    heard.push_back(offers ? std::optional<size_t>(offers->size()) : std::nullopt);
  };
  SpecialOfferItemManager::GetSpecialOffers(hear);
  ASSERT_EQ(rest.current.size(), 1u);
  rest.current[0](true, ParseJson("[" + offer("OFF-31", "store", 1) + "," + offer("OFF-32", "store", 2) + "]").array());
  SpecialOfferItemManager::GetSpecialOffers(hear);
  EXPECT_EQ(rest.current.size(), 1u);
  EXPECT_EQ(ids(SpecialOfferItemManager::SpecialOfferItems()), (std::vector<std::string>{"OFF-31", "OFF-32"}));
  EXPECT_EQ(SpecialOfferItemManager::GetSpecialOfferItemByItem("OFF-32")->Id(), "OFF-32");

  SpecialOfferItemManager::MarkOffersDirty();
  SpecialOfferItemManager::GetSpecialOffers(hear);
  ASSERT_EQ(rest.current.size(), 2u);
  rest.current[1](false, nullptr);  // a failed fetch: none, and not asked again until dirty
  SpecialOfferItemManager::GetSpecialOffers(hear);
  SpecialOfferItemManager::GetSpecialOffers(nullptr);
  EXPECT_EQ(rest.current.size(), 2u);
  EXPECT_EQ(heard, (std::vector<std::optional<size_t>>{2, 2, std::nullopt, std::nullopt}));
  EXPECT_EQ(SpecialOfferItemManager::SpecialOfferItems().size(), 2u);  // the catalogue keeps the last list
}

TEST_F(Offers, PopupOffersKeepTheLastListWhenAFetchFails) {
  PendingRequests rest;
  SpecialOfferItemManager::OptionalList last;
  auto hear = [&](const SpecialOfferItemManager::OptionalList& offers) { last = offers; };
  SpecialOfferItemManager::GetPopupOffers(hear);
  rest.popups[0](true, ParseJson("[" + offer("OFF-41", "popup", 1, R"(["gold"])", R"([{"pid": "p41"}])") + "]").array());
  EXPECT_EQ(rest.popupTypes, (std::vector<std::string>{"popup"}));
  EXPECT_TRUE(SpecialOfferItemManager::IsOfferAvailable("OFF-41"));
  EXPECT_EQ(SpecialOfferItemManager::GetPopupOffersByProductId("p41")->Id(), "OFF-41");
  EXPECT_EQ(SpecialOfferItemManager::GetPopupOfferByTag("gold")->Id(), "OFF-41");
  EXPECT_FALSE(SpecialOfferItemManager::IsOfferAvailableForItem("IAC-500"));
  SpecialOfferItemManager::GetPopupOffers(hear);
  EXPECT_EQ(rest.popups.size(), 1u);

  SpecialOfferItemManager::MarkPopupOffersDirty();
  SpecialOfferItemManager::GetPopupOffers(hear);
  rest.popups[1](false, nullptr);
  ASSERT_TRUE(last);
  EXPECT_EQ(ids(*last), (std::vector<std::string>{"OFF-41"}));
  SpecialOfferItemManager::GetPopupOffers(hear);
  EXPECT_EQ(rest.popups.size(), 3u);  // still dirty
  EXPECT_TRUE(SpecialOfferItemManager::CurrentOffers() == std::nullopt);
}

}  // namespace
}  // namespace quenbrook
