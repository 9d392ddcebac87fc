// Golden encodings: the bytes the backend sees for messages the app builds,
// and that those bytes read back as the same message.

#include "backend/proto/Protos/player.pb.h"
#include "backend/proto/Wire.h"
#include "backend/proto/tests/Bytes.h"
#include "backend/proto/tests/Golden.h"

#include <gtest/gtest.h>

#include <memory>

namespace api::wire {
namespace {

using testing::Build;
using testing::Bytes;
using testing::CaseName;
using testing::Golden;
using testing::GoldenEncoding;
using testing::Hex;
using google::protobuf::Message;

// Lets a row fill its whole message by assignment from a float. The result has the float case set,
// even for 0.
Value FloatValueOf(float f) {
  Value v;
  v.set_floatvalue(f);
  return v;
}

// Each row gives a name, a builder and the expected bytes. Known fields are listed by field
// number, which need not be the order of the setters. A changed row means that what the backend
// receives has changed.
const Golden kGolden[] = {
    {"a new message of any type is empty", Build<PlayerGame>([](PlayerGame&) {}), ""},
    {"a status with every field", Build<Status>([](Status& s) {
       // The code takes two varint bytes, low seven bits first: 85 52 is 5 + 82 * 128 = 10501. The
       // next row works the same way: B9 60 is 57 + 96 * 128 = 12345.
       s.set_code(PLAYER_GETOTP_SEND_FAILED);
       s.set_message("x");
       s.set_servertime(1);
     }),
     "08 85 52 12 01 78 18 01"},
    {"a code the table lacks keeps its number", Build<Status>([](Status& s) { s.set_code(static_cast<ErrorCode>(12345)); }),
     "08 B9 60"},

    // Each one-of case is written even at its default, under its own tag.
    {"stringValue \"\"", Build<Value>([](Value& v) { v.set_stringvalue(""); }), "0A 00"},
    {"intValue 0", Build<Value>([](Value& v) { v.set_intvalue(0); }), "10 00"},
    {"intValue -1 sign-extends to ten bytes", Build<Value>([](Value& v) { v.set_intvalue(-1); }),
     "10 FF FF FF FF FF FF FF FF FF 01"},
    {"longValue 0", Build<Value>([](Value& v) { v.set_longvalue(0); }), "18 00"},
    {"floatValue 1.5", Build<Value>([](Value& v) { v = FloatValueOf(1.5f); }), "25 00 00 C0 3F"},
    {"doubleValue 0", Build<Value>([](Value& v) { v.set_doublevalue(0); }), "29 00 00 00 00 00 00 00 00"},
    {"boolValue true", Build<Value>([](Value& v) { v.set_boolvalue(true); }), "30 01"},
    {"bytesValue empty", Build<Value>([](Value& v) { v.set_bytesvalue(""); }), "3A 00"},

    {"a present empty inventory is tag 42 and length 0", Build<PlayerGame>([](PlayerGame& g) { g.mutable_inventory(); }),
     "2A 00"},
    {"a player game of every kind of field", Build<PlayerGame>([](PlayerGame& g) {
       // Each map gets a single entry, because the order in which protobuf writes several is not
       // fixed and the golden bytes would not be stable. A map entry travels as a small message
       // with the key in field 1 and the value in field 2: 1A 08 wraps "gold" (6 bytes) and 10 05
       // (2 bytes).
       g.set_gameid("g");
       g.set_playerid("p");
       (*g.mutable_wallet())["gold"] = 5;
       (*g.mutable_stats())["xp"].set_intvalue(3);
       // The call is made for its effect alone: it makes the inventory present, which adds 2A 00.
       g.mutable_inventory();
       g.add_resources()->set_name("avatar");
       g.set_version("1");
     }),
     "0A 01 67 12 01 70 1A 08 0A 04 67 6F 6C 64 10 05 22 08 0A 02 78 70 12 02 10 03 2A 00 "
     "32 08 0A 06 61 76 61 74 61 72 3A 01 31"},

    {"a profile without a time zone writes nothing", Build<PlayerProfile>([](PlayerProfile& p) { p.clear_timezone(); }),
     ""},
    {"a profile's present time zone of 0", Build<PlayerProfile>([](PlayerProfile& p) { p.mutable_timezone()->set_value(0); }),
     "3A 00"},
    {"a registration's present time zone of 0",
     Build<ProfileRegistrationRequest>([](ProfileRegistrationRequest& r) { r.mutable_timezone(); }), "4A 00"},
    {"fields 16 to 18 take two-byte tags",
     Build<ProfileRegistrationRequest>([](ProfileRegistrationRequest& r) {
       // A tag is the field number times 8 plus the wire type, and one varint byte holds at most
       // 127. Field 16 as a string gives 16 * 8 + 2 = 130, written 82 01; field 18 as a bool gives
       // 144, written 90 01.
       r.set_version("1.34");
       r.set_authtoken("t");
       r.set_forcesession(true);
     }),
     "82 01 04 31 2E 33 34 8A 01 01 74 90 01 01"},
    {"a guest registration", Build<ProfileRegistrationRequest>([](ProfileRegistrationRequest& r) {
       r.set_type(ANDROID_DEVICE);
       r.set_profileid("ad");
       r.set_gender(MALE);
       r.set_deviceid("ad");
       // ANDROID is the zero value of its enum, so this setter adds no bytes: the expected text
       // goes from the device id (72) straight to the version (82 01).
       r.set_devicetype(ANDROID);
       r.set_version("1.34");
     }),
     "08 07 1A 02 61 64 30 02 72 02 61 64 82 01 04 31 2E 33 34"},

    {"a user-name check without a player id", Build<ValidateUsernameRequest>([](ValidateUsernameRequest& r) {
       r.set_username("ab");
     }),
     "12 02 61 62"},
    {"a reply whose status is present and empty", Build<OtpReply>([](OtpReply& r) { r.mutable_status(); }), "0A 00"},
    {"a phone password request with no receiver", Build<OtpRequest>([](OtpRequest& r) { r.set_type(PHONE); }), "08 01"},
    {"a game registration without a record", Build<GameRegistrationRequest>([](GameRegistrationRequest& r) {
       r.set_gameid("ab");
       r.set_playerid("c");
     }),
     "0A 02 61 62 12 01 63"},
    {"a game registration with an empty record", Build<GameRegistrationRequest>([](GameRegistrationRequest& r) {
       r.set_gameid("ab");
       r.set_playerid("c");
       // The only difference from the row above. It adds 1A 00, so the receiver can tell an empty
       // record from none.
       r.mutable_playerforgame();
     }),
     "0A 02 61 62 12 01 63 1A 00"},
    {"a wallet charge of -1", Build<ChargeWalletRequest>([](ChargeWalletRequest& r) { r.set_quantity(-1); }),
     "20 FF FF FF FF FF FF FF FF FF 01"},
    {"the defaults of a search and a description stay off the wire",
     Build<SearchPlayersRequest>([](SearchPlayersRequest& r) {
       // DETAILED is the default search type and is not written, which leaves only the page
       // number, 20 01.
       r.set_type(SearchPlayersRequest::DETAILED);
       r.set_pagenumber(1);
     }),
     "20 01"},
    {"purpose 0 and an empty context send nothing",
     Build<DescribePlayersRequest>([](DescribePlayersRequest& r) { r.set_purpose(0); }), ""},
    {"contacts go in list order", Build<SyncContactsRequest>([](SyncContactsRequest& r) {
       r.set_playerid("p");
       r.add_contacts()->set_name("a");
       r.add_contacts()->add_phonenumbers("1");
       // False is the default of a plain bool, so nothing follows the two contacts.
       r.set_isnew(false);
     }),
     "0A 01 70 12 03 0A 01 61 12 03 12 01 31"},
};

// Checks both directions for one row: the built message must give the golden bytes, and those
// bytes must give back an equal message that encodes to the same bytes again.
TEST_P(GoldenEncoding, EncodesToTheGoldenBytesAndReadsBackEqual) {
  const Golden& golden = GetParam();
  const std::unique_ptr<Message> built = golden.build();
  const std::string bytes = built->SerializeAsString();
  // The row's hex is parsed and printed again, so its spacing does not matter and a malformed row
  // throws. Comparing text makes a mismatch show as hex.
  EXPECT_EQ(Hex(bytes), Hex(Bytes(golden.hex)));
  // The size computed ahead of writing has to agree with what was written.
  EXPECT_EQ(built->ByteSizeLong(), bytes.size());

  // New() makes an empty message of the same concrete type through the base class, and the caller
  // owns it. Decoding into another type could not compare equal.
  std::unique_ptr<Message> decoded(built->New());
  ASSERT_TRUE(Decode(bytes, *decoded).ok());
  EXPECT_TRUE(Equals(*decoded, *built)) << ToText(*decoded) << " vs " << ToText(*built);
  EXPECT_EQ(Hex(decoded->SerializeAsString()), Hex(bytes));
}

// Every row becomes a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Wire, GoldenEncoding, ::testing::ValuesIn(kGolden), CaseName);

TEST(Encoding, ZeroBytesReadAsANewMessageOfAnyType) {
  const std::unique_ptr<Message> types[] = {std::make_unique<Status>(), std::make_unique<PlayerGame>(),
                                           std::make_unique<PlayerProfile>(), std::make_unique<CreateSessionReply>()};
  for (const auto& fresh : types) {
    std::unique_ptr<Message> decoded(fresh->New());
    // Empty input is a valid encoding in which every field is absent, so Decode has to report
    // success here and not an error.
    ASSERT_TRUE(Decode("", *decoded).ok());
    EXPECT_TRUE(Equals(*decoded, *fresh)) << fresh->GetTypeName();
  }
}

}  // namespace
}  // namespace api::wire
