// Golden encodings of the social and game services: the tags, gaps and
// defaults that the backend reads, for the messages the app builds and the
// replies it decodes.

#include "backend/proto/Protos/anaytics.pb.h"
#include "backend/proto/Protos/audio.pb.h"
#include "backend/proto/Protos/calendar_reward.pb.h"
#include "backend/proto/Protos/chat.pb.h"
#include "backend/proto/Protos/config.pb.h"
#include "backend/proto/Protos/friend.pb.h"
#include "backend/proto/Protos/group.pb.h"
#include "backend/proto/Protos/maintenance.pb.h"
#include "backend/proto/Protos/match.pb.h"
#include "backend/proto/Protos/message.pb.h"
#include "backend/proto/Protos/purchase.pb.h"
#include "backend/proto/Protos/request.pb.h"
#include "backend/proto/Protos/tournament.pb.h"
#include "backend/proto/Wire.h"
#include "backend/proto/tests/Bytes.h"
#include "backend/proto/tests/Golden.h"

#include <gtest/gtest.h>

namespace api::wire {
namespace {

using testing::Build;
using testing::Bytes;
using testing::CaseName;
using testing::Golden;
using testing::GoldenEncoding;
using testing::Hex;

// Pins the exact bytes of request and reply messages, then checks how replies with absent or
// unknown fields are read. The rows of the five tables reach the shared GoldenEncoding test
// through the instantiations after the last table, and the separate decoding tests go through
// Decoded. In the hex a tag is the field number times 8 plus the wire type, so 1A is field 3 with
// a length and 20 is field 4 as a varint. Maps filled here hold a single entry, so the bytes do
// not depend on map order, which protobuf leaves open.
const Golden kPurchase[] = {
    {"an in-game purchase sends no device type, applied-to, currency, cost or context",
     Build<MakePurchaseRequest>([](MakePurchaseRequest& r) {
       r.set_gameid("q");
       r.set_playerid("p");
       r.set_deviceid("d");
       // ANDROID is the enum's zero value, so setting it writes nothing and the bytes go from 1A
       // for the device id straight to 2A for the item id. IOS in the next case writes 20 01.
       r.set_devicetype(ANDROID);
       r.set_itemid("i");
       r.set_quantity(1);
       // The cost id is a string, so "1" is written as 42 01 31, a length and the character, and
       // not as a varint.
       r.set_costid("1");
     }),
     "0A 01 71 12 01 70 1A 01 64 2A 01 69 30 01 42 01 31"},
    {"every purchase field in number order with the context under tag 106",
     Build<MakePurchaseRequest>([](MakePurchaseRequest& r) {
       r.set_gameid("g");
       r.set_playerid("p");
       r.set_deviceid("d");
       r.set_devicetype(IOS);
       r.set_itemid("i");
       r.set_quantity(2);
       r.set_appliedto("a");
       r.set_costid("1");
       r.set_currency("c");
       // The cost is text too: 52 01 35. The context entry that follows is 6A 07, with the key as
       // field 1 and a nested value as field 2, where 10 03 is the integer 3.
       r.set_cost("5");
       (*r.mutable_context())["k"].set_intvalue(3);
     }),
     "0A 01 67 12 01 70 1A 01 64 20 01 2A 01 69 30 02 3A 01 61 42 01 31 4A 01 63 52 01 35 "
     "6A 07 0A 01 6B 12 02 10 03"},
    {"a purchase reply with one tag 18 per reward and the record under 26",
     Build<MakePurchaseReply>([](MakePurchaseReply& r) {
       // Code 70101 needs three varint bytes, lowest seven bits first: D5 A3 04 is 85 + 35 * 128 +
       // 4 * 16384.
       r.mutable_status()->set_code(PURCHASE_MAKE_PURCHASE_INSUFFICIENT_CURRENCY);
       auto* gem = r.add_rewards();
       gem->set_itemid("gem");
       gem->set_quantity(5);
       // No quantity is set, so this reward is 3 bytes long, against 7 for the gem with its 10 05.
       r.add_rewards()->set_itemid("x");
       // Calling the mutable accessor is enough to make the record present. It is written as 1A
       // 00, a tag with length zero, where an untouched record would leave no bytes.
       r.mutable_playerforgame();
     }),
     "0A 04 08 D5 A3 04 12 07 0A 03 67 65 6D 10 05 12 03 0A 01 78 1A 00"},
};

const Golden kMatch[] = {
    {"a match start with its mode in the context", Build<StartMatchRequest>([](StartMatchRequest& r) {
       r.set_gameid("g");
       // The context is field 3 in this message and field 13 in the purchase request, so the same
       // kind of map starts with 1A here and 6A there.
       r.set_playerid("p");
       (*r.mutable_context())["mode"].set_intvalue(2);
     }),
     "0A 01 67 12 01 70 1A 0A 0A 04 6D 6F 64 65 12 02 10 02"},
    {"a match end with one round and its bet token", Build<EndMatchRequest>([](EndMatchRequest& r) {
       r.set_gameid("g");
       r.set_playerid("p");
       r.set_matchid("m");
       auto* round = r.add_roundstats();
       // Lengths nest from the inside out: the value 0A 01 74 is 3 bytes, the map entry around it
       // 14 (0E), and the round with its id 20 (14).
       round->set_roundid("r1");
       (*round->mutable_stats())["_token_"].set_stringvalue("t");
     }),
     "0A 01 67 12 01 70 1A 01 6D 22 14 0A 02 72 31 12 0E 0A 07 5F 74 6F 6B 65 6E 5F 12 03 0A 01 74"},
    {"a match end reply: unlocked, rewards and earnings under 18, 26, 34", Build<EndMatchReply>([](EndMatchReply& r) {
       // Present but empty, which gives the leading 0A 00. A successful status looks like this,
       // because code 0 is not written.
       r.mutable_status();
       r.add_unlocked("a");
       // This reward has only an item id, and the one in the earnings below only a quantity, so
       // they encode as 0A 01 62 and 10 01. The earnings value is itself a message with a reward
       // list, hence the extra 0A 02 level.
       r.add_rewards()->set_itemid("b");
       (*r.mutable_earnings())["e"].add_rewards()->set_quantity(1);
     }),
     "0A 00 12 01 61 1A 03 0A 01 62 22 09 0A 01 65 12 04 0A 02 10 01"},
    {"a validation leaves the match id it does not fill off the wire",
     Build<ValidateMatchRequest>([](ValidateMatchRequest& r) {
       // Fields 2 and 3 stay unset, so tag 0A is followed directly by 22 for the stats. The true
       // flag is field 6 of the value, 30 01.
       r.set_gameid("g");
       (*r.mutable_stats())["s"].set_boolvalue(true);
     }),
     "0A 01 67 22 07 0A 01 73 12 02 30 01"},
};

const Golden kTournament[] = {
    {"a leaderboard page 0 carries no field 5", Build<LeaderboardRequest>([](LeaderboardRequest& r) {
       r.set_gameid("g");
       r.set_playerid("p");
       r.set_tournamentid("t");
       // Gives 20 0A at the end of the bytes, where 0A is the value 10 and not the tag of field 1.
       r.set_recordsperpage(10);
       // Setting a plain number to 0 equals not setting it, so a reader cannot tell page 0 from no
       // page at all.
       r.set_pagenumber(0);
     }),
     "0A 01 67 12 01 70 1A 01 74 20 0A"},
    {"standings come under field 3 with the score in sc", Build<StandingReply>([](StandingReply& r) {
       r.mutable_status();
       // Standings are field 3, and this message has no field 2; a decoding test below feeds it
       // one. The entry's own first field is unset, so its 12 bytes begin with the position, 10
       // 01.
       auto* entry = r.add_standings();
       entry->set_position(1);
       (*entry->mutable_properties())["sc"].set_intvalue(7);
     }),
     "0A 00 1A 0C 10 01 1A 08 0A 02 73 63 12 02 10 07"},
    {"a tournament entry from its id to its reward tiers", Build<TournamentEntry>([](TournamentEntry& t) {
       // Field numbers jump from 1 to 4, 7, 8, 10 and 12, seen as tags 0A, 22, 38, 40, 50 and 62.
       // Renumbering any of these would change the bytes.
       t.set_id("t");
       t.mutable_description()->add_text("a");
       t.set_endtime(1);
       t.set_isjoined(true);
       t.set_rank(2);
       auto* tier = t.add_rewards();
       tier->set_startingposition(1);
       tier->set_endingposition(3);
       tier->add_rewards()->set_itemid("g");
     }),
     "0A 01 74 22 03 0A 01 61 38 01 40 01 50 02 62 09 08 01 10 03 1A 03 0A 01 67"},
};

const Golden kSocial[] = {
    {"a whole friend list asked for in one page", Build<GetFriendsListRequest>([](GetFriendsListRequest& r) {
       r.set_gameid("g");
       r.set_playerid("p");
       // Takes four varint bytes: 80 AD E2 04 is 0 + 45 * 128 + 98 * 16384 + 4 * 2097152, which is
       // 10000000.
       r.set_count(10000000);
       r.set_page(1);
     }),
     "0A 01 67 12 01 70 18 80 AD E2 04 20 01"},
    {"a contact friend with an avatar resource", Build<GetFriendsListReply>([](GetFriendsListReply& r) {
       r.mutable_status();
       auto* f = r.add_friends();
       f->set_playerid("f");
       f->set_source("contact");
       // The chained call creates the game record on the way, so the resource sits two levels
       // down: 2A 0D opens the record and 32 0B the resource.
       auto* avatar = f->mutable_playerforgame()->add_resources();
       avatar->set_name("avatar");
       avatar->set_url("u");
     }),
     "0A 00 12 1B 0A 01 66 22 07 63 6F 6E 74 61 63 74 2A 0D 32 0B 0A 06 61 76 61 74 61 72 12 01 75"},
    {"acknowledged suggestions keep their order and repeats",
     Build<AcknowledgeSuggestionsRequest>([](AcknowledgeSuggestionsRequest& r) {
       // A repeated string writes one tag per element, so the second "b" appears again as 1A 01
       // 62. Sorting or removing duplicates would break the case.
       r.add_suggestedplayerids("b");
       r.add_suggestedplayerids("a");
       r.add_suggestedplayerids("b");
     }),
     "1A 01 62 1A 01 61 1A 01 62"},

    {"making a group public sends three fields", Build<UpdateChannelRequest>([](UpdateChannelRequest& r) {
       r.set_channelurl("c");
       r.set_channelname("n");
       r.set_ispublic(true);
     }),
     "0A 01 63 12 01 6E 18 01"},
    {"a channel with members, its last message, creator and creation time", Build<ChatChannel>([](ChatChannel& c) {
       c.set_channelurl("c");
       c.set_isdistinct(true);
       c.set_membercount(2);
       auto* member = c.add_members();
       member->set_userid("u");
       member->set_lastseentat(1000);
       c.mutable_lastmessage()->set_messageid(1);
       // The second call returns the same submessage, so the id and the time share one 5A record.
       // Its time is field 11, while a member's last-seen time is field 6: 2000 is D0 0F and 1000
       // is E8 07.
       c.mutable_lastmessage()->set_createdat(2000);
       c.mutable_createdby()->set_userid("u");
       c.set_createdat(5);
     }),
     "0A 01 63 30 01 40 02 52 06 0A 01 75 30 E8 07 5A 05 08 01 58 D0 0F 62 03 0A 01 75 68 05"},
    {"an online state entry", Build<FetchOnlineStatusReply>([](FetchOnlineStatusReply& r) {
       (*r.mutable_onlinestatus())["a"] = true;
     }),
     "12 05 0A 01 61 10 01"},

    {"a private group's kind stays off the wire and every owner is an entry",
     Build<ChangeOwnerRequest>([](ChangeOwnerRequest& r) {
       r.set_playerid("p");
       r.set_grouptype(PRIVATE);
       r.add_owner("a");
       // An empty string in a repeated field is still an element and is written as 22 00, while an
       // empty singular string is left out. The kind above is the zero value and writes nothing.
       r.add_owner("");
     }),
     "0A 01 70 22 01 61 22 00"},
    {"a group record numbers its kind 2 and its owners 3", Build<GroupInfo>([](GroupInfo& g) {
       g.set_type(OPEN_GROUP);
       // Owners are field 3 here, tag 1A, but field 4 in the change request above, tag 22, so the
       // two layouts are not interchangeable.
       g.add_owner("a");
       auto* member = g.add_member();
       member->set_playerid("m");
       member->set_role(1);
       g.set_dataasjson("{}");
     }),
     "10 01 1A 01 61 22 05 0A 01 6D 10 01 2A 02 7B 7D"},
    {"a group kind the enum lacks keeps its number",
     Build<GroupInfo>([](GroupInfo& g) { g.set_type(static_cast<GroupType>(7)); }), "10 07"},

    {"a friend request asks for a push", Build<SendRequest>([](SendRequest& r) {
       r.set_gameid("g");
       r.set_playerid("a");
       auto* data = r.mutable_data();
       // The game and sender ids stand both in the request and in its data, and both copies are
       // written. The case after this one leaves the game id out of the data, which then opens
       // with the type, 10 02.
       data->set_gameid("g");
       data->set_type(FRIEND);
       data->set_senderid("a");
       data->set_receiverid("b");
       data->set_signature("s");
       r.set_sendpush(true);
     }),
     "0A 01 67 12 01 61 1A 0E 0A 01 67 10 01 1A 01 61 22 01 62 2A 01 73 20 01"},
    {"a contact request names phone numbers and sends no push", Build<SendRequest>([](SendRequest& r) {
       r.set_gameid("g");
       r.set_playerid("1");
       auto* data = r.mutable_data();
       data->set_type(CONTACT);
       data->set_senderid("1");
       data->set_receiverid("2");
       // False is the default and writes nothing, so the bytes end with the data. The true flag of
       // the case before ends in 20 01.
       r.set_sendpush(false);
     }),
     "0A 01 67 12 01 31 1A 08 10 02 1A 01 31 22 01 32"},
    {"an accepted connection", Build<RespondRequest>([](RespondRequest& r) {
       r.set_gameid("g");
       r.set_type(CONNECTION);
       r.set_actorid("b");
       // The signature is field 4 in a response, tag 22, but field 5 in the request data, tag 2A.
       r.set_signature("s");
       r.set_action("accept");
     }),
     "0A 01 67 10 04 1A 01 62 22 01 73 2A 06 61 63 63 65 70 74"},
    {"a pending request with its server time", Build<PendingRequestsReply>([](PendingRequestsReply& r) {
       r.mutable_status();
       auto* request = r.add_requests();
       request->set_signature("s");
       // 300 takes two varint bytes, AC 02, which is 44 + 2 * 128.
       request->set_timestamp(300);
     }),
     "0A 00 12 06 2A 01 73 38 AC 02"},

    {"a push without payload carries no field 5 and keeps its receivers' order",
     Build<SendPushRequest>([](SendPushRequest& r) {
       r.set_gameid("g");
       r.set_playerid("p");
       r.add_toplayerids("b");
       r.add_toplayerids("c");
       r.add_toplayerids("b");
       r.set_templateid("REQUEST-MSG");
       // An explicitly empty payload is the same as an unset one, so no 2A tag follows the
       // template id.
       r.set_dataasjson("");
     }),
     "0A 01 67 12 01 70 1A 01 62 1A 01 63 1A 01 62 22 0B 52 45 51 55 45 53 54 2D 4D 53 47"},
    {"an inbox message's sender, timer end and tags", Build<PlayerMessage>([](PlayerMessage& m) {
       m.mutable_sender()->set_playerid("s");
       m.set_timerendtime(1);
       m.add_tags("x");
     }),
     "32 03 0A 01 73 58 01 6A 01 78"},

    {"a voice token request before the engine knows the player",
     Build<GenerateAgoraTokenRequest>([](GenerateAgoraTokenRequest& r) {
       r.set_gameid("g");
       r.set_playerid("p");
       // The user id is a string, so "0" is real content, 1A 01 30. A numeric 0 would have
       // disappeared.
       r.set_agorauid("0");
       r.set_role(1);
       r.set_channelname("c");
     }),
     "0A 01 67 12 01 70 1A 01 30 20 01 2A 01 63"},
    {"the first token request of a run with no to-URI", Build<GenerateTokenRequest>([](GenerateTokenRequest& r) {
       r.set_serial(1);
       r.set_fromuri("f");
     }),
     "20 01 2A 01 66"},
    {"an admin claim without a call record carries no field 3", Build<ClaimAdminRequest>([](ClaimAdminRequest& r) {
       r.set_callid("c");
       r.set_adminid("a");
     }),
     "0A 01 63 12 01 61"},
    {"a call status that finds no call", Build<CallStatusReply>([](CallStatusReply& r) {
       // Code 100202 is EA 8E 06, or 106 + 14 * 128 + 6 * 16384. The reply still carries the admin
       // id and data beside the failed status.
       r.mutable_status()->set_code(AUDIO_CALL_STATUS_NOT_FOUND);
       r.set_adminid("a");
       r.set_dataasjson("{}");
     }),
     "0A 04 08 EA 8E 06 12 01 61 1A 02 7B 7D"},
};

const Golden kSettings[] = {
    {"a forced notice for android carries neither type nor device", Build<UpdateInfo>([](UpdateInfo& u) {
       u.set_gameid("g");
       // FORCED and ANDROID are both zero values, so fields 2 and 3 are missing and a reader sees
       // them as defaults. SOFT and IOS in the next case are both 1 and are written.
       u.set_type(FORCED);
       u.set_device(ANDROID);
       u.set_minversion("1.2");
     }),
     "0A 01 67 22 03 31 2E 32"},
    {"a soft notice for the other device", Build<UpdateInfo>([](UpdateInfo& u) {
       u.set_type(SOFT);
       u.set_device(IOS);
     }),
     "10 01 18 01"},
    {"a maintenance that does not quit the game", Build<MaintenanceActivity>([](MaintenanceActivity& a) {
       a.set_gameid("g");
       a.set_starttime(1);
       a.set_endtime(2);
       a.set_quitgame(false);
       a.set_message("m");
     }),
     "0A 01 67 10 01 18 02 2A 01 6D"},
    {"a data-model fix reply counts game objects in a map", Build<FixDataModelReply>([](FixDataModelReply& r) {
       // The map below holds plain integers, so its entry ends in 10 03, key and number side by
       // side, without the nested value message of the context and stats maps.
       r.set_countofplayers(2);
       (*r.mutable_updatedgameobjects())["g"] = 3;
     }),
     "10 02 22 05 0A 01 67 10 03"},

    {"a config status request is empty", Build<GetStatusRequest>([](GetStatusRequest&) {}), ""},
    {"a document asked for by name and label", Build<FetchConfigRequest>([](FetchConfigRequest& r) {
       r.set_name("gamesettings");
       r.set_label("1.12");
     }),
     "0A 0C 67 61 6D 65 73 65 74 74 69 6E 67 73 12 04 31 2E 31 32"},
    {"a config entry without a hash", Build<GetStatusReply>([](GetStatusReply& r) {
       r.mutable_status();
       auto* entry = r.add_entries();
       entry->set_name("n");
       entry->set_label("l");
     }),
     "0A 00 12 06 0A 01 6E 12 01 6C"},

    {"a calendar slot with its reward, start and title", Build<CalendarRewardStatus>([](CalendarRewardStatus& s) {
       auto* reward = s.add_rewards();
       reward->set_itemid("gem");
       reward->set_quantity(5);
       s.set_claimed(false);
       // Neither false flag is written, so the bytes go from the reward to 28 0A, the start time
       // 10 in field 5.
       s.set_isavailable(false);
       s.set_availablefrom(10);
       (*s.mutable_data())["title"].set_stringvalue("Day 1");
     }),
     "0A 07 0A 03 67 65 6D 10 05 28 0A 3A 10 0A 05 74 69 74 6C 65 12 07 0A 05 44 61 79 20 31"},
    {"a daily slot claimed again", Build<CalendarRewardClaimRequest>([](CalendarRewardClaimRequest& r) {
       r.set_gameid("g");
       r.set_playerid("p");
       r.set_calendartype("daily");
       r.set_token("syncToken:x");
     }),
     "0A 01 67 12 01 70 1A 05 64 61 69 6C 79 22 0B 73 79 6E 63 54 6F 6B 65 6E 3A 78"},
    {"a claim reply without a game record", Build<CalendarRewardClaimReply>([](CalendarRewardClaimReply& r) {
       r.mutable_status();
       r.add_rewards()->set_itemid("g");
     }),
     "0A 00 1A 03 0A 01 67"},

    {"a voice-call event has no game id and one event", Build<PublishEventsRequest>([](PublishEventsRequest& r) {
       r.set_playerid("p");
       // The type fills 14 bytes, 1A 0E. With no game id set, the message begins at field 2, tag
       // 12.
       r.set_eventtype("audio-activity");
       r.add_eventasjson("{}");
     }),
     "12 01 70 1A 0E 61 75 64 69 6F 2D 61 63 74 69 76 69 74 79 22 02 7B 7D"},
};

// The leading colons matter: inside api::wire a bare testing means api::wire::testing, not
// GoogleTest. CaseName turns characters other than letters and digits into underscores, so "an
// online state entry" becomes an_online_state_entry. Names must be unique within one table, and
// two descriptions that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Purchase, GoldenEncoding, ::testing::ValuesIn(kPurchase), CaseName);
INSTANTIATE_TEST_SUITE_P(Match, GoldenEncoding, ::testing::ValuesIn(kMatch), CaseName);
INSTANTIATE_TEST_SUITE_P(Tournament, GoldenEncoding, ::testing::ValuesIn(kTournament), CaseName);
INSTANTIATE_TEST_SUITE_P(Social, GoldenEncoding, ::testing::ValuesIn(kSocial), CaseName);
INSTANTIATE_TEST_SUITE_P(Settings, GoldenEncoding, ::testing::ValuesIn(kSettings), CaseName);

// Reads hex into a fresh message. A failed decode is reported but does not stop the test, since a
// fatal assertion cannot be used in a function that returns a value; the caller then goes on with
// whatever was read.
template <typename M>
M Decoded(std::string_view hex) {
  M message;
  const DecodeResult result = Decode(Bytes(hex), message);
  EXPECT_TRUE(result.ok()) << result.error();
  return message;
}

// A map entry that lacks its value field gets the type's default, so key "a" is present and false.
// The size is asserted first because at() does not tolerate a missing key.
TEST(ServiceDecoding, AnOnlineStateWithoutItsValueIsOfflineRatherThanMissing) {
  // Entries {key "a"} and {key "b", value true}.
  const auto reply = Decoded<FetchOnlineStatusReply>("12 03 0A 01 61 12 05 0A 01 62 10 01");
  ASSERT_EQ(reply.onlinestatus().size(), 2u);
  EXPECT_FALSE(reply.onlinestatus().at("a"));
  EXPECT_TRUE(reply.onlinestatus().at("b"));
}

// The input puts the unknown field first, as 12 01 78. Parsing keeps it aside, and serializing
// writes the known fields 1 and 3 before it, so the order changes but no byte is lost. The empty
// 1A 00 still counts as one standing.
TEST(ServiceDecoding, AStandingsReplyKeepsAFieldTwoItDoesNotHaveAndWritesItLast) {
  const auto reply = Decoded<StandingReply>("12 01 78 0A 00 1A 00");
  EXPECT_TRUE(reply.has_status());
  EXPECT_EQ(reply.standings_size(), 1);
  EXPECT_EQ(Hex(reply.SerializeAsString()), "0A 00 1A 00 12 01 78");
}

TEST(ServiceDecoding, RepliesWithoutStatusOrRecordReadThemAsAbsentAndMissingListsAsEmpty) {
  // Zero bytes form a valid message in which nothing is set, so this decode succeeds.
  const auto purchase = Decoded<MakePurchaseReply>("");
  EXPECT_FALSE(purchase.has_status());
  EXPECT_FALSE(purchase.has_playerforgame());
  EXPECT_EQ(purchase.rewards_size(), 0);

  // Here the status is present though empty, in contrast to the purchase reply above: 0A 00 is
  // enough for has_status().
  const auto claim = Decoded<CalendarRewardClaimReply>("0A 00");
  EXPECT_TRUE(claim.has_status());
  EXPECT_FALSE(claim.has_playergame());

  // The status is 2 bytes long, 08 02, which is code 2. A failed reply can thus arrive without its
  // record, and presence has to be asked for separately.
  const auto fetch = Decoded<FetchReply>("0A 02 08 02");
  EXPECT_EQ(fetch.status().code(), UNKNOWN_ERROR);
  EXPECT_FALSE(fetch.has_tournament());
}

}  // namespace
}  // namespace api::wire
