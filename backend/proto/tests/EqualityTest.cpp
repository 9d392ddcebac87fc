// Equality and hashing follow what the wire can tell apart, and the text form
// shows a message for diagnostics.

#include "backend/proto/Protos/player.pb.h"
#include "backend/proto/Wire.h"
#include "backend/proto/tests/Bytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace api::wire {
namespace {

using google::protobuf::Message;
using testing::Bytes;
using ::testing::HasSubstr;

using Maker = std::function<std::unique_ptr<Message>()>;

// Hides the message type behind Maker, so one table can hold pairs of different types. Each call
// builds and fills a new message, which leaves nothing shared between two calls. M has to be
// spelled out, since it cannot be deduced from a lambda.
template <typename M>
Maker Make(std::function<void(M&)> fill) {
  // The capture is by copy because the returned function outlives the parameter.
  return [fill] {
    auto message = std::make_unique<M>();
    fill(*message);
    return message;
  };
}

// Holds makers and not messages, so every test builds its own two sides and the tables stay
// unchanged. The text names the pair when a check fails.
struct Pair {
  const char* what;
  Maker a;
  Maker b;
};

Value DoubleValue(double d) {
  Value v;
  v.set_doublevalue(d);
  return v;
}

Value FloatValue(float f) {
  Value v;
  v.set_floatvalue(f);
  return v;
}

// Both directions give the same 20 entries in each map, and only the order of insertion differs:
// the first key is "c0" forwards and "c19" backwards. A comparison or hash that depended on the
// maps' iteration order could tell the two apart.
PlayerGame GameWithWallet(bool forwards) {
  PlayerGame game;
  for (int i = 0; i < 20; ++i) {
    const int key = forwards ? i : 19 - i;
    (*game.mutable_wallet())["c" + std::to_string(key)] = key;
    (*game.mutable_stats())["s" + std::to_string(key)].set_intvalue(key);
  }
  return game;
}

// Passes the game through its encoding, so the maps are filled by the parser and not by the loop
// above. A failed decode is recorded and yields the cleared game.
PlayerGame Reencoded(const PlayerGame& game) {
  PlayerGame decoded;
  EXPECT_TRUE(Decode(game.SerializeAsString(), decoded).ok());
  return decoded;
}

// Pairs that must be equal and hash alike although a simpler comparison could split them: C++ ==
// calls a NaN unequal to itself, and maps may iterate in different orders.
const Pair kEqual[] = {
    {"a float NaN and its copy", Make<Value>([](Value& v) { v = FloatValue(std::nanf("")); }),
     Make<Value>([](Value& v) { v = FloatValue(std::nanf("")); })},
    {"a double NaN and its copy",
     Make<Value>([](Value& v) { v = DoubleValue(std::numeric_limits<double>::quiet_NaN()); }),
     Make<Value>([](Value& v) { v = DoubleValue(std::numeric_limits<double>::quiet_NaN()); })},
    {"maps filled in opposite orders", Make<PlayerGame>([](PlayerGame& g) { g = GameWithWallet(true); }),
     Make<PlayerGame>([](PlayerGame& g) { g = GameWithWallet(false); })},
    {"a map and its decoded encoding", Make<PlayerGame>([](PlayerGame& g) { g = GameWithWallet(true); }),
     Make<PlayerGame>([](PlayerGame& g) { g = Reencoded(GameWithWallet(true)); })},
    {"two codes the table lacks, with the same number",
     Make<Status>([](Status& s) { s.set_code(static_cast<ErrorCode>(12345)); }),
     Make<Status>([](Status& s) { s.set_code(static_cast<ErrorCode>(12345)); })},
    {"the same unknown field", Make<ModItem>([](ModItem& m) { m.ParseFromString(Bytes("4A 01 7A")); }),
     Make<ModItem>([](ModItem& m) { m.ParseFromString(Bytes("4A 01 7A")); })},
};

// The two sides of each pair differ in one respect only, so a failure points at the kind of
// difference that was missed. A new kind of field or presence rule belongs here as a further pair.
const Pair kDifferent[] = {
    {"an absent inventory and a present empty one", Make<PlayerGame>([](PlayerGame&) {}),
     Make<PlayerGame>([](PlayerGame& g) { g.mutable_inventory(); })},
    {"an absent status and a present empty one", Make<GetPlayerReply>([](GetPlayerReply&) {}),
     Make<GetPlayerReply>([](GetPlayerReply& r) { r.mutable_status(); })},
    {"an absent time zone and a present 0", Make<PlayerProfile>([](PlayerProfile&) {}),
     Make<PlayerProfile>([](PlayerProfile& p) { p.mutable_timezone(); })},
    {"time zones 0 and -0", Make<PlayerProfile>([](PlayerProfile& p) { p.mutable_timezone()->set_value(0.0f); }),
     Make<PlayerProfile>([](PlayerProfile& p) { p.mutable_timezone()->set_value(-0.0f); })},
    {"an empty value and intValue 0", Make<Value>([](Value&) {}),
     Make<Value>([](Value& v) { v.set_intvalue(0); })},
    {"intValue 0 and longValue 0", Make<Value>([](Value& v) { v.set_intvalue(0); }),
     Make<Value>([](Value& v) { v.set_longvalue(0); })},
    {"double 0 and -0", Make<Value>([](Value& v) { v = DoubleValue(0.0); }),
     Make<Value>([](Value& v) { v = DoubleValue(-0.0); })},
    {"float 0 and -0", Make<Value>([](Value& v) { v = FloatValue(0.0f); }),
     Make<Value>([](Value& v) { v = FloatValue(-0.0f); })},
    {"a list in another order", Make<Inventory>([](Inventory& i) {
       // Lists compare by position, unlike the maps above, where order does not count.
       i.add_items("a");
       i.add_items("b");
     }),
     Make<Inventory>([](Inventory& i) {
       i.add_items("b");
       i.add_items("a");
     })},
    {"a list one element longer", Make<Inventory>([](Inventory& i) { i.add_items("a"); }),
     Make<Inventory>([](Inventory& i) {
       // The same element twice, so a comparison by set of values, or one that stopped at the
       // shorter list, would miss the difference.
       i.add_items("a");
       i.add_items("a");
     })},
    {"a map value", Make<PlayerGame>([](PlayerGame& g) { (*g.mutable_wallet())["gold"] = 1; }),
     Make<PlayerGame>([](PlayerGame& g) { (*g.mutable_wallet())["gold"] = 2; })},
    {"a map key", Make<PlayerGame>([](PlayerGame& g) { (*g.mutable_wallet())["gold"] = 1; }),
     Make<PlayerGame>([](PlayerGame& g) { (*g.mutable_wallet())["gem"] = 1; })},
    {"a map message value", Make<PlayerGame>([](PlayerGame& g) { (*g.mutable_stats())["xp"].set_intvalue(1); }),
     Make<PlayerGame>([](PlayerGame& g) { (*g.mutable_stats())["xp"].set_longvalue(1); })},
    {"a nested field", Make<PlayerReference>([](PlayerReference& r) {
       // The difference lies four levels down: record, inventory, mod, expiry time. The mutable
       // calls create the same parents on both sides, so only 1 against 2 is left to find.
       r.mutable_playerforgame()->mutable_inventory()->add_mods()->set_expirytime(1);
     }),
     Make<PlayerReference>([](PlayerReference& r) {
       r.mutable_playerforgame()->mutable_inventory()->add_mods()->set_expirytime(2);
     })},
    {"an unknown field", Make<ModItem>([](ModItem& m) { m.set_itemid("a"); }),
     Make<ModItem>([](ModItem& m) { m.ParseFromString(Bytes("0A 01 61 4A 01 7A")); })},
    {"bytes", Make<Resource>([](Resource& r) { r.set_bytestoupload(std::string("\0", 1)); }),
     Make<Resource>([](Resource& r) { r.set_bytestoupload(std::string("\1", 1)); })},
};

TEST(Equality, EqualMessagesAreEqualAndHashAlike) {
  for (const Pair& pair : kEqual) {
    const auto a = pair.a();
    const auto b = pair.b();
    EXPECT_TRUE(Equals(*a, *b)) << pair.what;
    // Asked both ways, because a comparison that walked only the first message's fields could give
    // different answers when the sides are swapped.
    EXPECT_TRUE(Equals(*b, *a)) << pair.what;
    // A message must equal itself even when it holds a NaN, so this would fail if floats were
    // compared with ==.
    EXPECT_TRUE(Equals(*a, *a)) << pair.what;
    // Needed for use as a hash key: equal messages with different hashes would land in different
    // buckets and not be found.
    EXPECT_EQ(Hash(*a), Hash(*b)) << pair.what;
  }
}

TEST(Equality, MessagesThatTheWireTellsApartDifferInEqualityAndHash) {
  for (const Pair& pair : kDifferent) {
    const auto a = pair.a();
    const auto b = pair.b();
    EXPECT_FALSE(Equals(*a, *b)) << pair.what;
    // The reverse matters most for the presence pairs: with the present side first, the extra
    // field is in the message that is walked, and with the absent side first it is not.
    EXPECT_FALSE(Equals(*b, *a)) << pair.what;
    // Not a promise of the hash, but a hash that ignored any of these would
    // crowd a hash table for no reason.
    EXPECT_NE(Hash(*a), Hash(*b)) << pair.what;
  }
}

TEST(Equality, MessagesOfTwoTypesAreNeverEqualEvenWithTheSameFields) {
  // Both messages encode to 0A 00, so neither the bytes nor the field contents can separate them.
  // Only the type can.
  ValidateSessionReply session;
  session.mutable_status();
  ValidateUsernameReply username;
  username.mutable_status();
  EXPECT_EQ(session.SerializeAsString(), username.SerializeAsString());
  EXPECT_FALSE(Equals(session, username));
}

TEST(TextForm, ShowsEachKindOfFieldInItsJsonForm) {
  PlayerGame game;
  game.set_gameid("platform");
  (*game.mutable_wallet())["gold"] = 5;
  (*game.mutable_stats())["xp"].set_intvalue(0);
  // The expected text has this number in quotes: protobuf's JSON form writes 64-bit integers as
  // strings, since many readers hold numbers as doubles and would round large ones.
  game.mutable_inventory()->add_mods()->set_expirytime(1234567890123);
  // Bytes appear as base64: the three bytes 01 02 FF become the four characters "AQL/". The
  // literal is read up to its terminating zero, so it can hold no zero byte of its own.
  game.add_resources()->set_bytestoupload("\x01\x02\xff");
  const std::string text = ToText(game);
  EXPECT_THAT(text, HasSubstr(R"("gameId":"platform")"));
  EXPECT_THAT(text, HasSubstr(R"("wallet":{"gold":5})"));
  // The value 0 is shown because a one-of case that is set counts as present.
  EXPECT_THAT(text, HasSubstr(R"("stats":{"xp":{"intValue":0}})"));
  EXPECT_THAT(text, HasSubstr(R"("expiryTime":"1234567890123")"));
  EXPECT_THAT(text, HasSubstr(R"("bytesToUpload":"AQL/")"));
  // The version was not set, and a plain field at its default is left out of the text.
  EXPECT_THAT(text, ::testing::Not(HasSubstr("version")));

  GetPlayerReply reply;
  reply.mutable_status()->set_code(PLAYER_GETOTP_SEND_FAILED);
  reply.mutable_profile()->mutable_timezone()->set_value(0);
  // Compares the whole text, so spacing and field order are fixed here too. The time zone appears
  // as a bare 0, not as an object with a value in it, and is shown because it is present.
  EXPECT_EQ(ToText(reply), R"({"status":{"code":"PLAYER_GETOTP_SEND_FAILED"},"profile":{"timezone":0}})");
  // A code without a name falls back to its number, so a log still shows what arrived.
  reply.mutable_status()->set_code(static_cast<ErrorCode>(12345));
  EXPECT_THAT(ToText(reply), HasSubstr(R"("code":12345)"));
}

}  // namespace
}  // namespace api::wire
