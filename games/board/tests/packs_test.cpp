// Character packs against the backend stand-in over gRPC with TLS: the catalogue, the
// skeletons it names, what the record owns and wears, and the packs' tiles and previews.
#include "games/board/tests/packs_support.h"

namespace jollivo::dicequest {
namespace {

using testing::kSkeleton;
using testing::Packs;

// The catalogue lists 3, 1, 9, 8, 2. Dropping the two hidden packs and sorting the rest gives 1,
// 2, 3. Hidden packs can still be looked up by ID, as IGH-008 is below.
TEST_F(Packs, TheVisiblePacksComeBySortALookupIsExactAndPricesReadTheirFirstCostAboveZero) {
  std::vector<std::string> ids;
  for (const auto& pack : DQ_PackManager::AllVisiblePacks()) ids.push_back(pack->PackID());
  EXPECT_EQ(ids, (std::vector<std::string>{"IGH-001", "IGH-002", "IGH-003"}));
  ASSERT_TRUE(DQ_PackManager::GetPackById("IGH-001"));
  EXPECT_EQ(DQ_PackManager::GetPackById("IGH-001")->Skins(), (std::vector<std::string>{"blue", "red", "green", "yellow"}));
  EXPECT_FALSE(DQ_PackManager::GetPackById("igh-001")) << "case counts";
  const auto second = DQ_PackManager::GetPackById("IGH-002");
  // The first cost of IGH-002 is 0 gems and is passed over, so the price is the second one, 300
  // coins.
  EXPECT_EQ(second->CurrType(), "coin");
  EXPECT_EQ(second->CurrValue(), 300);
  EXPECT_EQ(DQ_PackManager::GetPackById("IGH-003")->CurrType(), "gem");
  // With no cost above zero the currency is empty and the value 0, which is how a free pack reads.
  EXPECT_EQ(DQ_PackManager::GetPackById("IGH-001")->CurrType(), "");
  EXPECT_EQ(DQ_PackManager::GetPackById("IGH-001")->CurrValue(), 0);
  // The lists split at every comma as they stand: a blank stays, an empty name counts, and an
  // empty or missing text is no list.
  const auto spaced = DQ_PackManager::GetPackById("IGH-008");
  ASSERT_TRUE(spaced);
  // "blue, red,,green," has four commas and so gives five names: the blank before "red" is kept,
  // and both the double comma and the last one leave an empty name.
  EXPECT_EQ(spaced->Skins(), (std::vector<std::string>{"blue", " red", "", "green", ""}));
  EXPECT_TRUE(spaced->SkinsAnim().empty());
  EXPECT_TRUE(second->Skins().empty());
}

TEST_F(Packs, ASkeletonLoadsOnceForTwoAsksAndAMissingOneNeverCallsBack) {
  // Only "one" is written. "none" has no skeleton anywhere, which makes it the missing case.
  folders.writeResource(std::string(DQ_PackManager::kSkeletonFolder) + "one", kSkeleton);
  std::vector<DQ_PackManager::SkeletonPtr> given;
  auto holder = engine::GameObject::create("Hero");
  // Loading is a routine and needs a component to run it. This empty one serves only for that.
  struct Runner : engine::Behaviour {};
  auto runner = holder->addComponent<Runner>();
  for (int i = 0; i < 2; ++i)
    runner->startRoutine(DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle("one", [&](const auto& data) { given.push_back(data); }));
  runner->startRoutine(DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle("none", [&](const auto& data) { given.push_back(data); }));
  // Plays the full 0.1 seconds, since the condition never holds. That a callback never comes can
  // only be shown by letting time pass.
  PlayUntil([] { return false; }, 0.1);
  ASSERT_EQ(given.size(), 2u) << "the missing one is never called back";
  ASSERT_TRUE(given[0]);
  // The pointers themselves are compared, so two equal but separately loaded skeletons would fail.
  EXPECT_EQ(given[0], given[1]) << "one load, shared";
  EXPECT_EQ(DQ_PackManager::PackSkeletons().at("one"), given[0]);
  // A failed load leaves no entry behind in the shared map.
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
  // Owned 3 and 1 with nothing worn gives 3, because the record's order counts and not the
  // catalogue's sort. Owned 3 with 2 worn gives 2, although 2 is not owned. A record with neither
  // gives nothing, the same as no record.
  const Case cases[] = {{{"IGH-003", "IGH-001"}, {}, "IGH-003"}, {{"IGH-003"}, {"IGH-002"}, "IGH-002"}, {{}, {}, std::nullopt}};
  for (const Case& c : cases) {
    auto proto = std::make_shared<api::PlayerGame>();
    for (const auto& id : c.owned) proto->mutable_inventory()->add_items(id);
    for (const auto& id : c.worn) {
      auto* item = proto->mutable_inventory()->add_equipped();
      // The worn pack is the item equipped in this slot.
      item->set_slot("char_pack");
      item->set_itemid(id);
    }
    DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
    EXPECT_EQ(handler.GetCurrentCharacterPackSelected(), c.current);
    // The handler and the profile are two ways to ask the same question and must agree in each
    // case.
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
  // `icon`, `size` and `price` are read only when `badge` is true, so the first case leaves them
  // blank.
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
    // Starts from a name no pack uses, so a picture that was never set cannot pass for the right
    // one.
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
    // A second UpdateUI on the same tile puts a callback in place of the null one.
    tile->UpdateUI(DQ_PackManager::GetPackById(c.id), [&](engine::GameObject& tapped) { heard.push_back(tapped.name()); });
    tile->PackBgOnTap(*object);
    // One entry means that the tap was reported once and that the earlier tap without a callback
    // was not kept for later.
    EXPECT_EQ(heard, std::vector<std::string>{"Tile"});
    engine::destroyImmediate(*object);
  }
}

// A current pack naming no pack of the catalogue leaves the previews as they were.
TEST_F(Packs, PreviewsOfACurrentPackTheCatalogueLacksStayAsTheyWere) {
  // Nothing is equipped, so the first owned ID becomes the current pack. IGH-404 is not in the
  // catalogue, and the lookup for the previews finds nothing.
  auto proto = std::make_shared<api::PlayerGame>();
  proto->mutable_inventory()->add_items("IGH-404");
  DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
  auto object = engine::GameObject::create("Picker");
  auto figure = object->addComponent<engine::anim::SkeletonAnimation>();
  object->addComponent<DQ_SkinScreenScript>();
  Previews previews{figure};
  object->getComponent<DQ_SkinScreenScript>()->startRoutine(DressFourPreviews(previews));
  // Gives the routine 50 ms in which it could have dressed the figure, so the empty skin below is
  // not just a check made too early.
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_FALSE(figure->valid());
  EXPECT_EQ(figure->skinName(), "");
  engine::destroyImmediate(*object);
}

TEST_F(Packs, AFirstRecordOwnsThePacksThisDeviceBought) {
  // The flags are set before the record is registered, because a first record takes its owned
  // packs from them. Set afterwards, they would come too late for the inventory checked here.
  DQ_PackManager::GetPackById("IGH-003")->isPurchased(true);
  DQ_PackManager::GetPackById("IGH-009")->isPurchased(true);  // hidden: not offered, not seeded
  HoldTheRecord();
  // Held in a variable because StoredRecord returns a copy: `begin` and `end` taken from two
  // separate calls would belong to two different records.
  const auto stored = StoredRecord();
  EXPECT_EQ(std::vector<std::string>(stored.inventory().items().begin(), stored.inventory().items().end()),
            std::vector<std::string>{"IGH-003"});
  EXPECT_TRUE(DQ_PackManager::GetPackById("IGH-003")->isPurchased());
}

}  // namespace
}  // namespace jollivo::dicequest
