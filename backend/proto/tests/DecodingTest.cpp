// How replies read: repeated fields and map keys, sub-messages that arrive in
// pieces, fields this build does not know, merging and copying, and bytes
// that are not a message at all.

#include "backend/proto/Protos/player.pb.h"
#include "backend/proto/Wire.h"
#include "backend/proto/tests/Bytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/unknown_field_set.h>

namespace api::wire {
namespace {

using testing::Bytes;
using testing::Hex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

template <typename M>
M Decoded(std::string_view hex) {
  M message;
  const DecodeResult result = Decode(Bytes(hex), message);
  EXPECT_TRUE(result.ok()) << result.error();
  return message;
}

TEST(Decoding, TheLastScalarWinsAndSubMessagesThatArriveTwiceMerge) {
  // gameId "a" then "b"; inventory {unlocked "x"} then inventory {items "y"}.
  const auto game = Decoded<PlayerGame>("0A 01 61 0A 01 62 2A 03 0A 01 78 2A 03 12 01 79");
  EXPECT_EQ(game.gameid(), "b");
  ASSERT_TRUE(game.has_inventory());
  EXPECT_THAT(game.inventory().unlocked(), ElementsAre("x"));
  EXPECT_THAT(game.inventory().items(), ElementsAre("y"));

  // status {code 4} then status {message "m"}.
  const auto reply = Decoded<GetPlayerReply>("0A 02 08 04 0A 03 12 01 6D");
  EXPECT_EQ(reply.status().code(), INVALID_PLAYER);
  EXPECT_EQ(reply.status().message(), "m");
}

TEST(Decoding, AMapKeyThatOccursTwiceKeepsTheLaterValueOnce) {
  const auto game = Decoded<PlayerGame>("1A 08 0A 04 67 6F 6C 64 10 01  1A 08 0A 04 67 6F 6C 64 10 02");
  ASSERT_EQ(game.wallet().size(), 1u);
  EXPECT_EQ(game.wallet().at("gold"), 2);
}

TEST(Decoding, AMapEntryWithoutKeyOrValueTakesTheirDefaults) {
  // wallet entry {value 7} with no key; stats entry {key "xp"} with no value.
  const auto game = Decoded<PlayerGame>("1A 02 10 07  22 04 0A 02 78 70");
  EXPECT_EQ(game.wallet().at(""), 7);
  ASSERT_EQ(game.stats().count("xp"), 1u);
  EXPECT_EQ(game.stats().at("xp").value_case(), Value::VALUE_NOT_SET);
}

TEST(Decoding, TheLastOneOfCaseOnTheWireWins) {
  const auto value = Decoded<Value>("0A 01 61 10 05");
  EXPECT_EQ(value.value_case(), Value::kIntValue);
  EXPECT_EQ(value.intvalue(), 5);
  EXPECT_EQ(value.stringvalue(), "");
}

TEST(Decoding, AReplyWithoutFieldOneHasNoStatusRatherThanASuccess) {
  const auto without = Decoded<GetPlayerReply>("12 00");
  EXPECT_FALSE(without.has_status());
  EXPECT_TRUE(without.has_profile());

  const auto with = Decoded<GetPlayerReply>("0A 00");
  EXPECT_TRUE(with.has_status());
  EXPECT_EQ(with.status().code(), SUCCESS);
  EXPECT_FALSE(with.has_profile());
}

TEST(Decoding, UnknownFieldsSurviveDecodingCopyingAndMergingAndAreWrittenAfterKnownOnes) {
  // Field 9 arrives before field 1.
  const auto item = Decoded<ModItem>("4A 01 7A 0A 01 61");
  EXPECT_EQ(item.itemid(), "a");
  EXPECT_EQ(Hex(item.SerializeAsString()), "0A 01 61 4A 01 7A");

  const ModItem copy = item;
  EXPECT_EQ(Hex(copy.SerializeAsString()), "0A 01 61 4A 01 7A");

  ModItem merged;
  merged.set_expirytime(3);
  merged.MergeFrom(item);
  EXPECT_EQ(Hex(merged.SerializeAsString()), "0A 01 61 18 03 4A 01 7A");

  ModItem known;
  known.set_itemid("a");
  EXPECT_FALSE(Equals(item, known));
}

TEST(Decoding, AKnownFieldNumberWithAnotherWireTypeGoesToTheUnknownFields) {
  // gameId (a string) sent as the varint 5.
  const auto game = Decoded<PlayerGame>("08 05");
  EXPECT_EQ(game.gameid(), "");
  const auto& unknown = game.GetReflection()->GetUnknownFields(game);
  ASSERT_EQ(unknown.field_count(), 1);
  EXPECT_EQ(unknown.field(0).number(), 1);
  EXPECT_EQ(unknown.field(0).varint(), 5u);
  EXPECT_EQ(Hex(game.SerializeAsString()), "08 05");
}

TEST(Merging, FollowsTheFieldRulesOfEachKind) {
  // Scalars at their default leave the target's value.
  Status status;
  status.set_code(PLAYER_VALDATEUSERNAME_INVALID_NAME);
  status.set_message("no");
  status.MergeFrom(Status());
  EXPECT_EQ(status.code(), PLAYER_VALDATEUSERNAME_INVALID_NAME);
  EXPECT_EQ(status.message(), "no");
  Status later;
  later.set_servertime(5);
  status.MergeFrom(later);
  EXPECT_EQ(status.servertime(), 5);

  // A one-of with no case leaves the target's; a set case replaces it.
  Value value;
  value.set_stringvalue("a");
  value.MergeFrom(Value());
  EXPECT_EQ(value.stringvalue(), "a");
  Value seven;
  seven.set_longvalue(7);
  value.MergeFrom(seven);
  EXPECT_EQ(value.value_case(), Value::kLongValue);
  EXPECT_EQ(value.longvalue(), 7);

  // Lists append without de-duplication, the target's first.
  ClaimEscrowReply claimed;
  claimed.add_rewards()->set_itemid("gold");
  ClaimEscrowReply more;
  more.add_rewards()->set_itemid("gem");
  claimed.MergeFrom(more);
  ASSERT_EQ(claimed.rewards_size(), 2);
  EXPECT_EQ(claimed.rewards(0).itemid(), "gold");
  EXPECT_EQ(claimed.rewards(1).itemid(), "gem");

  // Map keys the target holds take the source's value; an absent
  // sub-message is made present even when the source's is empty.
  PlayerGame game;
  (*game.mutable_wallet())["gold"] = 1;
  (*game.mutable_wallet())["gem"] = 2;
  PlayerGame update;
  (*update.mutable_wallet())["gold"] = 5;
  update.mutable_inventory();
  game.MergeFrom(update);
  EXPECT_EQ(game.wallet().at("gold"), 5);
  EXPECT_EQ(game.wallet().at("gem"), 2);
  EXPECT_TRUE(game.has_inventory());
}

TEST(Merging, APresentTimeZoneOfZeroIsCopiedOnlyIntoAnAbsentOne) {
  PlayerProfile zero;
  zero.mutable_timezone()->set_value(0);

  PlayerProfile absent;
  absent.MergeFrom(zero);
  ASSERT_TRUE(absent.has_timezone());
  EXPECT_EQ(absent.timezone().value(), 0);

  PlayerProfile five;
  five.mutable_timezone()->set_value(5);
  five.MergeFrom(zero);
  EXPECT_EQ(five.timezone().value(), 5);
}

TEST(Copying, ACopyNeverChangesTheMessageItCameFrom) {
  PlayerGame original;
  (*original.mutable_stats())["xp"].set_intvalue(1);
  original.mutable_inventory()->add_items("a");
  const PlayerGame before = original;

  PlayerGame copy = original;
  (*copy.mutable_stats())["xp"].set_intvalue(2);
  copy.mutable_inventory()->add_items("b");
  copy.add_resources();
  EXPECT_TRUE(Equals(original, before));
  EXPECT_FALSE(Equals(copy, before));
}

struct BadBytes {
  const char* what;
  const char* hex;
};

std::string NestedGroups(int depth) {
  // Unknown field 9 as start-group / end-group: the one way these schemas
  // can nest without end.
  return std::string(depth, '\x4B') + std::string(depth, '\x4C');
}

TEST(BadBytes, FailToDecodeAndLeaveNoPartialMessage) {
  // Each begins with a valid gameId "g", so a parser that kept what it read
  // before the fault would show it.
  const BadBytes cases[] = {
      {"a varint cut off", "0A 01 67 10"},
      {"a varint cut off inside", "0A 01 67 08 85"},
      {"a length past the end", "0A 01 67 12 05 61"},
      {"a nested message longer than its length", "0A 01 67 2A 03 0A 05 61"},
      {"a varint longer than ten bytes", "0A 01 67 08 FF FF FF FF FF FF FF FF FF FF 01"},
      {"a tag with field number 0", "0A 01 67 02 00"},
      {"a zero tag", "0A 01 67 00"},
      {"wire type 6", "0A 01 67 0E 01"},
      {"an end-group with no group open", "0A 01 67 0C"},
  };
  for (const BadBytes& bad : cases) {
    PlayerGame target;
    target.set_version("held before");
    const DecodeResult result = Decode(Bytes(bad.hex), target);
    EXPECT_FALSE(result.ok()) << bad.what;
    EXPECT_THAT(result.error(), HasSubstr("api.PlayerGame")) << bad.what;
    EXPECT_TRUE(Equals(target, PlayerGame())) << bad.what << ": " << ToText(target);
  }
}

TEST(BadBytes, NestingIsRefusedPastOneHundredLevels) {
  PlayerGame target;
  EXPECT_TRUE(Decode(Bytes("0A 01 67") + NestedGroups(100), target).ok());
  EXPECT_EQ(target.gameid(), "g");

  const DecodeResult tooDeep = Decode(Bytes("0A 01 67") + NestedGroups(101), target);
  EXPECT_FALSE(tooDeep.ok());
  EXPECT_THAT(tooDeep.error(), HasSubstr("nested too deep"));
  EXPECT_TRUE(Equals(target, PlayerGame()));
}

}  // namespace
}  // namespace api::wire
