// Edits of a wire-backed game record, read back through the message that would be sent.
#include <gtest/gtest.h>

#include <functional>

#include "backend/clients/models/QBInventory.h"
#include "backend/clients/models/QBPlayerGameBuilder.h"
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/clients/models/QBReward.h"
#include "engine/Log.h"

namespace quenbrook::core::models {
namespace {

// Game records, values and inventories are edited through their wrappers, and the outcome is
// checked in the protobuf message underneath. Most record edits run as a table: a case fills a raw
// message, the record is wrapped around it, the edit goes through the record, and the check sees
// both. The remaining tests cover which C++ types a wire value accepts, how the builder turns a
// details map into a message, and how an inventory treats duplicates. The picture class here
// returns fixed bytes in place of an encoded image, so an upload can be recognised by its text.
class Png final : public Picture {
 public:
  explicit Png(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string EncodeToPNG() const override { return bytes_; }

 private:
  std::string bytes_;
};

// Flattens the equipped items in message order, so one vector comparison checks the slots, their
// items and their places together.
std::vector<std::string> slotsOf(const api::PlayerGame& game) {
  std::vector<std::string> slots;
  for (const auto& e : game.inventory().equipped()) slots.push_back(e.slot() + "=" + e.itemid());
  return slots;
}

TEST(GameRecordModels, EditsReachTheWireMessage) {
  ModelEnvironment env;
  // The return type is spelled out because the two returns have different types and deduction
  // would fail. An unknown id gives nullopt, which means no colour.
  env.GetColorCodeForId = [](const std::string& id) -> std::optional<std::string> {
    if (id == "c-red") return "#ff0000";
    return std::nullopt;
  };
  setModelEnvironment(&env);

  // The start step gets the raw message because it runs before the record exists; the edit step
  // gets just the record, so a change can reach the message only through the model.
  struct Case {
    const char* name;
    std::function<void(api::PlayerGame&)> start;
    std::function<void(QBProtoPlayerGame&)> edit;
    std::function<void(const api::PlayerGame&, QBProtoPlayerGame&)> check;
  };
  const std::vector<Case> cases = {
      {"a wallet entry is set; a changed copy of the wallet is not",
       [](api::PlayerGame& g) { (*g.mutable_wallet())["gem"] = 2; },
       [](QBProtoPlayerGame& r) {
         // Wallet is taken by value here, so gem stays 2 in the message although the copy says 99.
         // The gold amount goes through the record's own method and arrives.
         auto copy = r.Wallet();
         copy["gem"] = 99;
         r.UpdateWalletValue(QBPlayerGame::GoldKey, 50);
       },
       [](const api::PlayerGame& g, QBProtoPlayerGame&) {
         EXPECT_EQ(g.wallet().at("gold"), 50);
         EXPECT_EQ(g.wallet().at("gem"), 2);
       }},
      {"a new stat travels as its exact type, an existing one is replaced in place",
       [](api::PlayerGame& g) { (*g.mutable_stats())["wn"].set_intvalue(1); },
       [](QBProtoPlayerGame& r) {
         r.SetStat(QBPlayerGame::WinKey, int32_t{5});
         r.SetStat(QBPlayerGame::XPKey, int64_t{7});
         // An unsupported type adds no entry at all here, unlike AddStat on a round, which leaves
         // an entry without a kind.
         r.SetStat("seen", uint16_t{3});  // does not travel
       },
       [](const api::PlayerGame& g, QBProtoPlayerGame& r) {
         EXPECT_EQ(g.stats().at("wn").intvalue(), 5);
         EXPECT_EQ(g.stats().at("xp").longvalue(), 7);
         EXPECT_FALSE(g.stats().contains("seen"));
         EXPECT_TRUE(r.GetStatValue("wn")->IsInt());
       }},
      {"writing through a cached stat writes the message",
       [](api::PlayerGame& g) { (*g.mutable_stats())["tt"].set_intvalue(1); },
       [](QBProtoPlayerGame& r) { r.Stats()->at("tt")->SetValue(std::string("done")); },
       [](const api::PlayerGame& g, QBProtoPlayerGame&) { EXPECT_EQ(g.stats().at("tt").stringvalue(), "done"); }},
      {"an equipped slot keeps its place, a new slot goes last",
       [](api::PlayerGame& g) {
         for (auto [slot, item] : {std::pair{"hair", "h1"}, {"top", "t1"}}) {
           auto* e = g.mutable_inventory()->add_equipped();
           e->set_slot(slot);
           e->set_itemid(item);
         }
       },
       [](QBProtoPlayerGame& r) {
         // Hair is already first, so its item is swapped in place; shoe has no entry and is
         // appended after top.
         r.AddOrUpdateEquippedItem("h2", "hair");
         r.AddOrUpdateEquippedItem("s1", "shoe");
       },
       [](const api::PlayerGame& g, QBProtoPlayerGame&) {
         EXPECT_EQ(slotsOf(g), (std::vector<std::string>{"hair=h2", "top=t1", "shoe=s1"}));
       }},
      {"an unequipped slot leaves the slot map but not the message",
       [](api::PlayerGame&) {},
       [](QBProtoPlayerGame& r) {
         // The order matters: the slot map is read between the add and the removal, so it is built
         // while hair still holds h1.
         r.AddOrUpdateEquippedItem("h1", "hair");
         (void)r.EquippedDict();
         r.RemoveEquippedItemWithSlot("hair");
       },
       [](const api::PlayerGame& g, QBProtoPlayerGame& r) {
         EXPECT_TRUE(slotsOf(g).empty());
         EXPECT_EQ(r.GetEquippedItemWithSlot("hair"), nullptr);
         // The map built earlier is not refreshed by the removal and still lists h1. Code that
         // needs the current state of a slot gets it from GetEquippedItemWithSlot.
         EXPECT_EQ(r.EquippedDict()->at("hair"), "h1");
       }},
      {"the avatar slots become the renderer's mapping",
       [](api::PlayerGame&) {},
       [](QBProtoPlayerGame& r) {
         // The character item goes under the key charId. The hair item becomes a key whose value
         // is the colour of the item in hair_color, so c-red turns into #ff0000. Four slots
         // therefore give two entries.
         r.AddOrUpdateEquippedItem("char-2", "character");
         r.AddOrUpdateEquippedItem("hair_03", "hair");
         r.AddOrUpdateEquippedItem("c-red", "hair_color");
         r.AddOrUpdateEquippedItem("top_01", "top");  // no colour: left out
       },
       [](const api::PlayerGame&, QBProtoPlayerGame& r) {
         EXPECT_EQ(r.avatarParts(), (QBPlayerGame::NameMap{{"hair_03", "#ff0000"}, {"charId", "char-2"}}));
       }},
      {"a second avatar picture replaces the first one's bytes, keeping its address",
       [](api::PlayerGame& g) {
         // An unrelated resource comes first, so the avatar has to be found by its name and not by
         // its index.
         auto* res = g.add_resources();
         res->set_name("banner");
       },
       [](QBProtoPlayerGame& r) {
         r.UpdateAvatarTexture(Png("first"));
         r.UpdateAvatarTexture(Png("second"));
       },
       [](const api::PlayerGame& g, QBProtoPlayerGame& r) {
         // ASSERT returns from this lambda alone. It guards the index 1 below, and the loop still
         // goes on to the line that clears the environment. A second avatar entry would make the
         // size 3.
         ASSERT_EQ(g.resources_size(), 2);
         EXPECT_EQ(g.resources(1).name(), "avatar");
         EXPECT_EQ(g.resources(1).bytestoupload(), "second");
         EXPECT_EQ(r.AvatarResource()->bytesToUpload(), "second");
       }},
      {"unlocked and owned items written to the record are in the message",
       [](api::PlayerGame&) {},
       [](QBProtoPlayerGame& r) {
         // Added twice on purpose: the message must end up with one entry.
         r.AddUnlocked("card-1");
         r.AddUnlocked("card-1");
         r.OwnedItems(QBPlayerGame::Names{"pack-1"});
       },
       [](const api::PlayerGame& g, QBProtoPlayerGame& r) {
         EXPECT_EQ(g.inventory().unlocked_size(), 1);
         EXPECT_EQ(g.inventory().items(0), "pack-1");
         EXPECT_EQ(r.Unlocked(), (QBPlayerGame::Names{"card-1"}));
       }},
  };
  for (const Case& c : cases) {
    // Puts the case's name into a failure message, since the checks share the same source lines
    // from run to run.
    SCOPED_TRACE(c.name);
    // A fresh message for each case keeps one case's edits out of the next.
    auto message = std::make_shared<api::PlayerGame>();
    c.start(*message);
    QBProtoPlayerGame record(message);
    c.edit(record);
    c.check(*message, record);
  }
  // The environment is a local of this test, so the global pointer has to be cleared before it
  // goes out of scope.
  setModelEnvironment(nullptr);
}

TEST(GameRecordModels, AValueReadsAsItsWireTypeAndOnlyExactTypesAreWritten) {
  api::Value flag;
  flag.set_boolvalue(true);
  EXPECT_TRUE(std::any_cast<bool>(QBProtoValue(std::make_shared<api::Value>(flag)).valueObject()));
  api::Value bytes;
  bytes.set_bytesvalue("x");
  // A bytes value has no counterpart among the model's types and reads as an empty any, which
  // callers must test before casting.
  EXPECT_FALSE(QBProtoValue(std::make_shared<api::Value>(bytes)).valueObject().has_value());

  QBProtoValue value(std::any(2.5));
  EXPECT_EQ(value.ValueType(), QBValueType::DoubleValue);
  // A type that is not accepted leaves the old value standing, so 2.5 and its double kind survive.
  value.valueObject(std::any(uint32_t{4}));  // no widening: unchanged
  EXPECT_EQ(std::any_cast<double>(value.valueObject()), 2.5);

  std::map<std::string, std::any> empty;
  // An empty map converts to no dictionary rather than to an empty one, so the result must be
  // tested before use.
  EXPECT_FALSE(QBProtoValue::ToValueDictionary(&empty));
  std::map<std::string, std::any> mixed{{"n", uint16_t{1}}, {"s", std::string("a")}};
  auto converted = QBProtoValue::ToValueDictionary(&mixed);
  ASSERT_TRUE(converted);
  // An entry of an unsupported type keeps its key but has no kind; it does not stop its neighbours
  // from converting.
  EXPECT_EQ(converted->at("n").value_case(), api::Value::VALUE_NOT_SET);
  EXPECT_EQ(converted->at("s").stringvalue(), "a");
}

TEST(GameRecordModels, TheBuilderCarriesLocalProgressWith64BitStatsAndLeavesOtherIntegerWidthsKindless) {
  api::PlayerGame game = QBPlayerGameBuilder::BuildPlayerGameObject("dicequest", "p-1", [] {
    QBPlayerGameBuilder::Details details;
    // The type picks the wire field: int32 goes to intvalue and int64 to longvalue, while int16
    // leaves a value without a kind. The shift starts from an int64 because 1 << 40 does not fit
    // in 32 bits.
    details[QBPlayerGameBuilder::StatsKey] = QBPlayerGameBuilder::Stats{
        {"xp", int32_t{12}}, {"big", int64_t{1} << 40}, {"small", int16_t{3}}};
    details[QBPlayerGameBuilder::WalletKey] = QBPlayerGameBuilder::Wallet{{"gold", 30}};
    details[QBPlayerGameBuilder::OwnedKey] = QBPlayerGameBuilder::Names{"pack-2"};
    api::EquippedItem selected;
    selected.set_slot("pack");
    selected.set_itemid("pack-2");
    // The entry must hold a vector of wire items, even for a single one; a bare string is refused,
    // as the next test shows.
    details[QBPlayerGameBuilder::EquippedKey] = std::vector<api::EquippedItem>{selected};
    return details;
  });
  EXPECT_EQ(game.gameid(), "dicequest");
  EXPECT_EQ(game.stats().at("xp").intvalue(), 12);
  EXPECT_EQ(game.stats().at("big").longvalue(), int64_t{1} << 40);
  EXPECT_EQ(game.stats().at("small").value_case(), api::Value::VALUE_NOT_SET);
  EXPECT_EQ(game.wallet().at("gold"), 30);
  EXPECT_EQ(game.inventory().items(0), "pack-2");
  EXPECT_EQ(game.inventory().equipped(0).itemid(), "pack-2");
}

TEST(GameRecordModels, AMistypedDetailsEntryIsLoggedByItsKeyAndTheRestOfTheRecordIsBuilt) {
  std::vector<std::string> errors;
  engine::setLogSink([&](engine::LogLevel level, std::string_view m) {
    // The text arrives as a view, so it is copied into the list to be read after the log call has
    // returned.
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  api::PlayerGame game = QBPlayerGameBuilder::BuildPlayerGameObject("dicequest", "p-1", [] {
    QBPlayerGameBuilder::Details details;
    details[QBPlayerGameBuilder::StatsKey] = QBPlayerGameBuilder::Stats{{"xp", int32_t{12}}};
    // The amount 30 would fit, but the map's type differs from Wallet and the match is by exact
    // type, so the whole entry is left out.
    details[QBPlayerGameBuilder::WalletKey] = std::map<std::string, int64_t>{{"gold", 30}};
    details[QBPlayerGameBuilder::EquippedKey] = std::string("pack-2");
    return details;
  });
  // The sink refers to the local list. It is removed before the first ASSERT, so an early return
  // cannot leave it installed.
  engine::setLogSink(nullptr);
  EXPECT_EQ(game.stats().at("xp").intvalue(), 12);
  EXPECT_TRUE(game.wallet().empty());
  EXPECT_TRUE(game.inventory().equipped().empty());
  ASSERT_EQ(errors.size(), 2u);
  // The errors are expected in this order, wallet before equipped, and the key in quotes tells
  // which entry was dropped.
  EXPECT_NE(errors[0].find("\"wallet\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"equipped\""), std::string::npos) << errors[1];
}

TEST(GameRecordModels, AWireInventoryRepointsATakenSlotAndKeepsAnExistingMod) {
  auto message = std::make_shared<api::Inventory>();
  auto* hair = message->add_equipped();
  hair->set_slot("hair");
  hair->set_itemid("h1");
  auto* boost = message->add_mods();
  boost->set_itemid("boost");
  boost->set_expirytime(100);
  QBProtoInventory inventory(message);

  // The slot decides: hair is taken, so its entry changes from h1 to h2, while top is new and gets
  // an entry of its own.
  inventory.AddEquippedItem(QBProtoEquippedItem::GetEquippedItem("h2", "hair"));
  inventory.AddEquippedItem(QBProtoEquippedItem::GetEquippedItem("t1", "top"));
  auto again = std::make_shared<QBProtoMod>(std::make_shared<api::ModItem>());
  again->itemId("boost");
  // The mod with this id is already there with 100. The one held wins, so 999 must not appear in
  // the message.
  again->expiry(999);
  inventory.AddMod(again);
  inventory.AddOwnedItem("x");
  inventory.AddOwnedItem("x");

  // Asserted before indexing, since reading a repeated field past its end is not allowed.
  ASSERT_EQ(message->equipped_size(), 2);
  EXPECT_EQ(message->equipped(0).itemid(), "h2");
  ASSERT_EQ(message->mods_size(), 1);
  EXPECT_EQ(message->mods(0).expirytime(), 100);
  EXPECT_EQ(message->items_size(), 1);

  QBProtoReward reward(std::make_shared<api::Reward>());
  reward.duration(3600);
  EXPECT_EQ(reward.duration(), 3600);
}

}  // namespace
}  // namespace quenbrook::core::models
