// The stand-in keeps a careful backend's rules against any client over TLS: who may answer
// a request, take over an account or touch a call; what the server alone decides (wallets,
// versions, results); and how numbers from clients are bounded. Several players talk to one
// stand-in through the generated stubs, as an independent client would.

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/calendar_reward.grpc.pb.h"
#include "backend/proto/Protos/match.grpc.pb.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "backend/proto/Protos/purchase.grpc.pb.h"
#include "backend/proto/Protos/request.grpc.pb.h"
#include "backend/proto/Protos/tournament.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/Files.h"
#include "devserver/ServerClock.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/RandomText.h"
#include "devserver/api/ShippedDocuments.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/api/SmsGateway.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/SourceTree.h"

namespace devserver {
namespace {

// Requests, registrations and purchases that need no particular game share this id. sendRequest()
// and pending() must use the same one, or a sent request would not show up in the list read back.
constexpr const char* kGame = "platform";

// What a test keeps of a registered player. The id goes into request fields, the token into the
// authorization header, and the phone stands in for the id in contact requests. The device repeats
// the text registerPhone() sent.
struct Player {
  std::string id, token, phone, device;
};

// Each test gets its own fixture, so players, wallets and calls do not carry over between tests,
// while the static ServerClock does. Calls through the stubs show what a client gets. The api_
// handles show what a client cannot see, such as the issued password, the stored record or the
// friendship itself.
class ServerRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // The API is added before the server starts, and start() answers an empty string on success.
    // The assertion ends SetUp when it fails, and googletest then skips the test body, so no test
    // runs against stubs that were not made.
    api_ = addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    auto channel = testing::trustingChannel(server_);
    players_ = api::Player::NewStub(channel);
    requests_ = api::Request::NewStub(channel);
    matches_ = api::Match::NewStub(channel);
    audio_ = api::Audio::NewStub(channel);
  }

  // One call as `token`'s player (none: without a session); the reply's code, -1 when the
  // call itself failed.
  template <class Stub, class Request, class Reply>
  int call(Stub& stub, grpc::Status (Stub::*method)(grpc::ClientContext*, const Request&, Reply*),
           const std::string& token, const Request& request, Reply& reply) {
    // A ClientContext serves a single call, so every call makes a new one.
    grpc::ClientContext context;
    // The deadline turns a call that hangs into a failed status, which comes back as -1 instead of
    // blocking the whole run.
    context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
    // An empty token sends no authorization header at all, not an empty bearer value. Metadata
    // keys have to be lower case in gRPC.
    if (!token.empty()) context.AddMetadata("authorization", "Bearer " + token);
    grpc::Status status = (stub.*method)(&context, request, &reply);
    // There are two layers of result: whether the call got through, and what the server decided. A
    // refusal by the rules arrives as an ok gRPC status with a code in the reply, so -1 tells a
    // transport failure from a refusal.
    return status.ok() ? reply.status().code() : -1;
  }
  // Registers by device id, without a session. The reply is the return value, so the code goes to
  // code_, which the next registerDevice() overwrites; read it before registering again.
  api::ProfileRegistrationReply registerDevice(const std::string& profileId, const std::string& device,
                                               const std::string& userName = "") {
    api::ProfileRegistrationRequest request;
    request.set_type(api::ANDROID_DEVICE);
    request.set_profileid(profileId);
    request.set_deviceid(device);
    request.set_username(userName);
    api::ProfileRegistrationReply reply;
    code_ = call(*players_, &api::Player::Stub::RegisterProfile, "", request, reply);
    return reply;
  }

  // Asks for a one-time password without a session. The reply tells whether a password is needed
  // but not which one, so tests read it with IssuedOtp(). Both out parameters may be null.
  int otp(const std::string& phone, bool* required = nullptr, api::OtpReply* out = nullptr) {
    api::OtpRequest request;
    request.set_type(api::PHONE);
    request.set_otpreceiverid(phone);
    api::OtpReply reply;
    int code = call(*players_, &api::Player::Stub::GetOtp, "", request, reply);
    if (required) *required = reply.required();
    if (out) *out = reply;
    return code;
  }
  // The phone number itself is the profile id and the password is the proof. The device id is
  // derived from the number, which lets newPlayer() fill in Player::device without asking the
  // server.
  int registerPhone(const std::string& phone, const std::string& proof, api::ProfileRegistrationReply* out = nullptr) {
    api::ProfileRegistrationRequest request;
    request.set_type(api::PHONE);
    request.set_profileid(phone);
    request.set_proof(proof);
    request.set_deviceid("device-" + phone);
    api::ProfileRegistrationReply reply;
    int code = call(*players_, &api::Player::Stub::RegisterProfile, "", request, reply);
    if (out) *out = reply;
    return code;
  }

  // A player registered by phone number, with a session.
  Player newPlayer() {
    // The counter makes the numbers differ within a test: +15551000, then +15551001 and so on.
    // Starting at 1000 keeps the last part at four digits, which the spacing in the contact test
    // can rely on. Tests that choose numbers of their own take them from other ranges, such as
    // +15559100.
    const std::string phone = "+1555" + std::to_string(1000 + next_++);
    EXPECT_EQ(otp(phone), 0);
    api::ProfileRegistrationReply reply;
    // A missing password becomes an empty proof, so the registration fails its expectation instead
    // of value() throwing. EXPECT is needed because ASSERT cannot be used in a function that
    // returns a value; after a failure the test goes on with an empty id and token.
    EXPECT_EQ(registerPhone(phone, api_.player->IssuedOtp(phone).value_or(""), &reply), 0);
    return Player{reply.profile().playerid(), reply.token(), phone, "device-" + phone};
  }

  // A match the player starts in the game (none when refused), and its end with no rounds yet.
  api::StartMatchReply startMatch(const Player& who, const std::string& game) {
    // The start carries no context, hence no bet. Only the code is checked here; callers assert
    // that the match id is not empty before they build an end from it.
    api::StartMatchRequest start;
    start.set_gameid(game);
    start.set_playerid(who.id);
    api::StartMatchReply started;
    EXPECT_EQ(call(*matches_, &api::Match::Stub::StartMatch, who.token, start, started), 0);
    return started;
  }
  // Ties the end to the started match by its id. A caller that wants the end accepted adds rounds,
  // with the start's bet token under "_token_".
  static api::EndMatchRequest endOf(const Player& who, const std::string& game, const api::StartMatchReply& started) {
    api::EndMatchRequest end;
    end.set_gameid(game);
    end.set_playerid(who.id);
    end.set_matchid(started.matchid());
    return end;
  }

  int sendRequest(const Player& from, const Player& to, api::RequestType type, const std::string& signature = "") {
    // Contact requests name both sides by phone number, the other types by player id. The session
    // is the sender's either way, so the server has to match the number to the token's player.
    const bool byNumber = type == api::CONTACT;
    api::SendRequest request;
    request.set_gameid(kGame);
    request.set_playerid(byNumber ? from.phone : from.id);
    api::RequestData* data = request.mutable_data();
    data->set_type(type);
    data->set_senderid(byNumber ? from.phone : from.id);
    data->set_receiverid(byNumber ? to.phone : to.id);
    data->set_signature(signature);
    api::SendReply reply;
    return call(*requests_, &api::Request::Stub::Send, from.token, request, reply);
  }
  // Lists the requests of one type that the player sent or received. Unlike sendRequest(), it asks
  // by player id for contact requests too. The signatures in the result are the server's, which
  // the receiver needs to answer.
  std::vector<api::RequestData> pending(const Player& who, api::RequestType type) {
    api::PendingRequestsRequest request;
    request.set_gameid(kGame);
    request.set_type(type);
    request.set_requestingid(who.id);
    api::PendingRequestsReply reply;
    EXPECT_EQ(call(*requests_, &api::Request::Stub::PendingRequests, who.token, request, reply), 0);
    // The braces copy the messages out of the reply, which is gone once the function returns.
    return {reply.requests().begin(), reply.requests().end()};
  }
  // The caller and the named actor are separate: the token says who is calling, actorId says in
  // whose name. The tests need the two to differ to show that naming the receiver is not enough to
  // accept for them.
  int respond(const Player& actor, const std::string& actorId, api::RequestType type, const std::string& signature,
              const std::string& action) {
    api::RespondRequest request;
    request.set_gameid(kGame);
    request.set_type(type);
    request.set_actorid(actorId);
    request.set_signature(signature);
    request.set_action(action);
    api::RespondReply reply;
    return call(*requests_, &api::Request::Stub::Respond, actor.token, request, reply);
  }

  // Members are destroyed in reverse order, so the stubs go before the server they talk to. Keep
  // the server declared first.
  BackendServer server_;
  BackendApi api_;
  std::unique_ptr<api::Player::Stub> players_;
  std::unique_ptr<api::Request::Stub> requests_;
  std::unique_ptr<api::Match::Stub> matches_;
  std::unique_ptr<api::Audio::Stub> audio_;
  // The code of the latest registerDevice().
  int code_ = 0;
  int next_ = 0;
};

// Runs one request per row through sending, listing and answering, then checks three traces of the
// answer: the reply's code, whether the request still waits, and whether a friendship came of it.
TEST_F(ServerRules, OnlyARequestsReceiverAcceptsItAndOnlyItsPartiesTakeItBack) {
  enum Actor { Sender, Receiver, Stranger };
  struct Row {
    api::RequestType type;
    Actor actor;
    bool namesReceiver;  // the actor id names the receiver instead of the caller
    const char* action;
    int code;
  } rows[] = {
      {api::FRIEND, Receiver, false, "accept", api::SUCCESS},
      {api::FRIEND, Receiver, false, "reject", api::SUCCESS},
      {api::FRIEND, Sender, false, "reject", api::SUCCESS},  // cancelled
      {api::FRIEND, Sender, true, "accept", api::INVALID_PLAYER},
      {api::FRIEND, Stranger, false, "reject", api::INVALID_PLAYER},
      {api::FRIEND, Stranger, true, "accept", api::INVALID_PLAYER},
      // The app's own accept on the receiver's behalf, right after sending: no consent.
      {api::CONNECTION, Sender, true, "accept", api::INVALID_PLAYER},
      {api::CONNECTION, Sender, false, "accept", api::INVALID_PLAYER},
      {api::CONNECTION, Receiver, false, "accept", api::SUCCESS},
      {api::CONTACT, Sender, true, "accept", api::INVALID_PLAYER},
      {api::CONTACT, Sender, false, "accept", api::INVALID_PLAYER},
      {api::CONTACT, Stranger, false, "accept", api::INVALID_PLAYER},
      {api::CONTACT, Receiver, false, "accept", api::SUCCESS},
  };
  // Every row registers three new players, so a friendship or a waiting request of one row cannot
  // change the next. The 13 rows use 39 numbers, +15551000 to +15551038.
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "type " << row.type << ", actor " << row.actor << ", " << row.action);
    Player sender = newPlayer(), receiver = newPlayer(), stranger = newPlayer();
    ASSERT_EQ(sendRequest(sender, receiver, row.type), 0);
    // The answer needs the signature the server gave the request, which the test learns from the
    // receiver's list. Size one also makes the index below valid.
    std::vector<api::RequestData> listed = pending(receiver, row.type);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(pending(sender, row.type).size(), 1u) << "the sender sees it too";
    const std::string signature = listed[0].signature();

    const Player& actor = row.actor == Sender ? sender : row.actor == Receiver ? receiver : stranger;
    const bool byNumber = row.type == api::CONTACT;
    // In the row FRIEND, Sender, true, "accept", the call carries the sender's token but the
    // receiver's id. It must come back as INVALID_PLAYER, because the token decides who is acting.
    const Player& named = row.namesReceiver ? receiver : actor;
    EXPECT_EQ(respond(actor, byNumber ? named.phone : named.id, row.type, signature, row.action), row.code);
    const bool answered = row.code == api::SUCCESS;
    // A refused answer must leave the request waiting for its receiver. An accept or a reject that
    // succeeds removes it, and only the accept makes the two friends.
    EXPECT_EQ(pending(receiver, row.type).size(), answered ? 0u : 1u);
    EXPECT_EQ(api_.social->AreFriends(sender.id, receiver.id), answered && std::string(row.action) == "accept");
    // The same answer again finds no request, which has a code of its own, unlike the wrong
    // party's INVALID_PLAYER. The repeat can name the actor itself because no successful row has
    // namesReceiver set.
    if (answered) {
      EXPECT_EQ(respond(actor, byNumber ? actor.phone : actor.id, row.type, signature, row.action),
                api::REQUEST_SEND_INVALID)
          << "an answered signature is used up";
    }
  }
}

// The exception to the rule that a sender cannot accept for the receiver. Ann alone holding Bob's
// number is not enough; once Bob has synced hers too, his accept in her name goes through. The
// first half proves the refusal, the second changes just Bob's side.
TEST_F(ServerRules, TheSenderAcceptsAContactRequestForTheReceiverOnlyOnceBothHoldEachOthersNumbers) {
  Player ann = newPlayer(), bob = newPlayer(), cy = newPlayer();
  // Uploads a phone book of one contact under the player's own session.
  auto sync = [&](const Player& who, const std::string& number) {
    api::SyncContactsRequest request;
    request.set_playerid(who.id);
    request.set_isnew(true);
    api::Contact* contact = request.add_contacts();
    contact->set_name("someone");
    contact->add_phonenumbers(number);
    api::SyncContactsReply reply;
    return call(*players_, &api::Player::Stub::SyncContacts, who.token, request, reply);
  };
  // Spaced as a phone book spaces them: the same numbers.
  auto spaced = [](const std::string& phone) { return phone.substr(0, 2) + " " + phone.substr(2, 3) + "-" + phone.substr(5); };
  // Bob is the second player made, so his +15551001 is uploaded as "+1 555-1001". The server has
  // to compare numbers without the space and dash, or the two would never count as holding each
  // other.
  ASSERT_EQ(sync(ann, spaced(bob.phone)), 0);
  ASSERT_EQ(sendRequest(ann, bob, api::CONTACT, "ann's own"), 0);
  // Ann answers with the signature she sent, not the server's. It finds her request, so the
  // refusal is INVALID_PLAYER rather than an unknown request.
  EXPECT_EQ(respond(ann, bob.phone, api::CONTACT, "ann's own", "accept"), api::INVALID_PLAYER)
      << "bob does not hold ann's number: the request waits";
  // Cy uses the server's real signature from Bob's list. The request is therefore found, and what
  // fails is Cy's right to answer for Bob.
  EXPECT_EQ(respond(cy, bob.phone, api::CONTACT, pending(bob, api::CONTACT).at(0).signature(), "accept"),
            api::INVALID_PLAYER)
      << "a stranger's accept for bob";
  EXPECT_EQ(pending(bob, api::CONTACT).size(), 1u);
  EXPECT_FALSE(api_.social->AreFriends(ann.id, bob.id));

  // Bob syncs ann's number and sends his own request: both hold each other now.
  ASSERT_EQ(sync(bob, ann.phone), 0);
  // Ann's request still waits, so there are now two between the same players, one in each
  // direction.
  ASSERT_EQ(sendRequest(bob, ann, api::CONTACT, "bob's own"), 0);
  EXPECT_EQ(respond(cy, ann.phone, api::CONTACT, "bob's own", "accept"), api::REQUEST_SEND_INVALID)
      << "a sent signature names the request to its sender only";
  // Bob names Ann by the spaced form of her number, which must match here as it does in a phone
  // book. One accept settles both directions: the friendship exists and neither list holds a
  // request.
  EXPECT_EQ(respond(bob, spaced(ann.phone), api::CONTACT, "bob's own", "accept"), 0);
  EXPECT_TRUE(api_.social->AreFriends(ann.id, bob.id));
  EXPECT_TRUE(pending(bob, api::CONTACT).empty()) << "ann's waiting request ended with the friendship";
  EXPECT_TRUE(pending(ann, api::CONTACT).empty());

  // To oneself, to a number that is nobody's, to a friend: refused, and no friendship comes of it.
  Player nobody{"", "", "+15550000000", ""};
  // The three refusals share one code. The number of nobody has more digits than any newPlayer()
  // makes, so it belongs to no account here.
  EXPECT_EQ(sendRequest(cy, cy, api::CONTACT), api::REQUEST_SEND_INVALID);
  EXPECT_EQ(sendRequest(cy, nobody, api::CONTACT), api::REQUEST_SEND_INVALID);
  EXPECT_EQ(sendRequest(ann, bob, api::CONTACT), api::REQUEST_SEND_INVALID) << "already friends";
  EXPECT_TRUE(pending(cy, api::CONTACT).empty());
  EXPECT_FALSE(api_.social->AreFriends(cy.id, cy.id));
}

// A client may send a signature, but the server lists the request under one of its own. The test
// tries a text anyone could build from the two ids, then a copy of a real signature, and checks
// that Ann's request survives both.
TEST_F(ServerRules, SignaturesAreTheServersOwnAndAReusedOneIsRefused) {
  Player ann = newPlayer(), bob = newPlayer(), cy = newPlayer(), dan = newPlayer();
  const std::string predictable = "FRIEND_" + bob.id + "_" + ann.id;
  ASSERT_EQ(sendRequest(ann, bob, api::FRIEND, predictable), 0);
  const std::string signature = pending(bob, api::FRIEND).at(0).signature();
  EXPECT_NE(signature, predictable);
  EXPECT_EQ(signature.find(ann.id), std::string::npos) << "made of nothing the sender chose";

  // Another player copies it into a request of their own: refused, and ann's stays.
  EXPECT_EQ(sendRequest(cy, dan, api::FRIEND, signature), api::REQUEST_SEND_INVALID);
  EXPECT_EQ(sendRequest(cy, dan, api::FRIEND, predictable), 0) << "a sent signature is not the key";
  EXPECT_NE(pending(dan, api::FRIEND).at(0).signature(), signature);
  // Bob can still accept under the signature he was given, which shows that Cy's copy neither
  // replaced nor used up Ann's request.
  EXPECT_EQ(respond(bob, bob.id, api::FRIEND, signature, "accept"), 0);
  EXPECT_TRUE(api_.social->AreFriends(ann.id, bob.id));

  // Sending again renews the pending request under the signature it has.
  ASSERT_EQ(sendRequest(cy, dan, api::FRIEND), 0);
  // Cy's first request to Dan is still waiting, so a list of one shows that sending again did not
  // put a second request beside it.
  std::vector<api::RequestData> renewed = pending(dan, api::FRIEND);
  ASSERT_EQ(renewed.size(), 1u);
}

// A draw moves the generator on, so the seed is set again before each draw. Without the second
// seeding with 7, the text would continue the sequence instead of repeating it.
TEST(StandInRandomness, RepeatsPerSeedAndDiffersAcrossSeeds) {
  seedRandomText(7);
  const std::string first = randomText(32, kHexDigits);
  seedRandomText(7);
  EXPECT_EQ(randomText(32, kHexDigits), first);
  seedRandomText(8);
  EXPECT_NE(randomText(32, kHexDigits), first);
}

// A device profile belongs to the device that registered it. The test repeats the registration
// from that device, then from another, and looks for side effects of the refusal: a renamed
// player, an ended session or an added device.
TEST_F(ServerRules, AHeldDeviceIdAnswersItsOwnDeviceAsBeforeAndRefusesAnyOther) {
  api::ProfileRegistrationReply first = registerDevice("android-1", "device-1", "ann_one");
  ASSERT_EQ(code_, 0);
  ASSERT_TRUE(first.created());
  const std::string id = first.profile().playerid();

  // The same profile and device find the existing player. The new user name is ignored and the
  // token is the old one, so a repeated registration does not log the device out.
  api::ProfileRegistrationReply again = registerDevice("android-1", "device-1", "taken_over");
  EXPECT_EQ(code_, 0);
  EXPECT_FALSE(again.created());
  EXPECT_EQ(again.profile().playerid(), id);
  EXPECT_EQ(again.profile().username(), "ann_one") << "not renamed";
  EXPECT_EQ(again.token(), first.token()) << "its session stays";
  EXPECT_TRUE(api_.player->SessionOf(first.token()));

  api::ProfileRegistrationReply other = registerDevice("android-1", "device-2", "taken_over");
  EXPECT_EQ(code_, api::PLAYER_REGISTERPROFILE_ALREADY_REGISTERED);
  EXPECT_TRUE(other.token().empty());
  EXPECT_TRUE(api_.player->SessionOf(first.token())) << "the held session goes on";
  // A refused registration could still have attached device-2 to the player. Asking for a session
  // from that device, even with force set, shows that it did not.
  api::CreateSessionRequest session;
  session.set_playerid(id);
  session.set_deviceid("device-2");
  session.set_force(true);
  api::CreateSessionReply made;
  EXPECT_EQ(call(*players_, &api::Player::Stub::CreateSession, "", session, made), api::INVALID_PLAYER)
      << "no device was added";
  api::GetPlayerRequest get;
  get.set_playerid(id);
  api::GetPlayerReply got;
  // Reading the player with the first token also proves that the session works in a real call,
  // beyond being on record.
  ASSERT_EQ(call(*players_, &api::Player::Stub::GetPlayer, first.token(), get, got), 0);
  EXPECT_EQ(got.profile().username(), "ann_one");
  EXPECT_EQ(got.profile().profiles_size(), 1);

  // The name check of a device still registering needs no session, and a held name fails
  // it even for a caller naming its holder.
  api::ValidateUsernameRequest check;
  // The check ignores case: "ANN_one" clashes with the held "ann_one". The player id in the
  // request does not help, since this caller has no session to prove it.
  check.set_username("ANN_one");
  check.set_playerid(id);
  api::ValidateUsernameReply checked;
  EXPECT_EQ(call(*players_, &api::Player::Stub::ValidateUsername, "", check, checked),
            api::PLAYER_VALDATEUSERNAME_NONUNIQUE_NAME);
  check.set_username("free_name");
  EXPECT_EQ(call(*players_, &api::Player::Stub::ValidateUsername, "", check, checked), 0);
  EXPECT_EQ(call(*players_, &api::Player::Stub::ValidateUsername, first.token(), check, checked), 0);
  check.set_username("ann_one");
  // The player id is the same as in the refused check; what differs is the holder's token. The
  // exemption for one's own name comes from the session and not from the id in the request.
  EXPECT_EQ(call(*players_, &api::Player::Stub::ValidateUsername, first.token(), check, checked), 0)
      << "one's own name is free to keep";
}

// Tries both sides of the limit, each with a number of its own, +15559004 and +15559005. After
// four wrong guesses the right password still registers; after five it is refused with the same
// code as a wrong one.
TEST_F(ServerRules, FiveWrongGuessesVoidAOneTimePassword) {
  for (int wrong : {4, 5}) {
    SCOPED_TRACE(wrong);
    const std::string phone = "+1555900" + std::to_string(wrong);
    ASSERT_EQ(otp(phone), 0);
    const std::string right = api_.player->IssuedOtp(phone).value();
    // The wrong guess must differ from the random password, which could be 0000 itself; in that
    // case 1111 is used.
    const std::string other = right == "0000" ? "1111" : "0000";
    for (int i = 0; i < wrong; ++i) EXPECT_EQ(registerPhone(phone, other), api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED);
    EXPECT_EQ(registerPhone(phone, right), wrong < PlayerStore::kOtpGuesses ? api::SUCCESS
                                                                            : api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED);
  }
}

// Checks the form of the password and both edges of its lifetime without waiting for real time to
// pass.
TEST_F(ServerRules, APasswordHasFourDigitsAndIsVoidOnceItsLifetimeIsOver) {
  auto now = std::chrono::steady_clock::now();
  // The lambda reads now by reference, so each step added to it below is the time the store sees
  // at its next look.
  api_.player->SetClock([&now] { return now; });
  const std::string phone = "+15559100";
  bool required = false;
  ASSERT_EQ(otp(phone, &required), 0);
  EXPECT_TRUE(required);
  const std::string password = api_.player->IssuedOtp(phone).value();
  EXPECT_EQ(password.size(), PlayerStore::kOtpDigits);
  EXPECT_EQ(password.find_first_not_of("0123456789"), std::string::npos);
  // Exactly one lifetime later the password is already void, both for IssuedOtp() and for
  // registering. The second password counts from its own request and still works one second before
  // the end.
  now += PlayerStore::kOtpLifetime;
  EXPECT_FALSE(api_.player->IssuedOtp(phone));
  EXPECT_EQ(registerPhone(phone, password), api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED);
  ASSERT_EQ(otp(phone), 0);
  now += PlayerStore::kOtpLifetime - std::chrono::seconds(1);
  EXPECT_EQ(registerPhone(phone, api_.player->IssuedOtp(phone).value()), 0) << "a fresh one works to its last second";
}

// A waiver replaces the password but not the request for one. The waived number is refused before
// it asks, registers once after asking, and is refused again. A second number that is not waived
// shows that the waiver holds per number.
TEST_F(ServerRules, OnlyAWaivedNumberThatAskedRegistersWithoutAPasswordAndOnlyOnce) {
  const std::string waived = "+15559200", other = "+15559201";
  api_.player->WaiveOtp(waived);
  EXPECT_EQ(registerPhone(waived, ""), api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED) << "not asked yet";
  // Starts out true so that the false expected below has to come from the reply; for the other
  // number the reply then has to set it back.
  bool required = true;
  ASSERT_EQ(otp(waived, &required), 0);
  EXPECT_FALSE(required);
  EXPECT_FALSE(api_.player->IssuedOtp(waived)) << "no password to read";
  ASSERT_EQ(otp(other, &required), 0);
  EXPECT_TRUE(required);
  EXPECT_EQ(registerPhone(other, ""), api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED);
  EXPECT_EQ(registerPhone(waived, ""), 0);
  EXPECT_EQ(registerPhone(waived, ""), api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED) << "proved once";
}

// Follows a password on both ways out of the server: the text message, where it belongs, and the
// reply, where it must not be.
TEST_F(ServerRules, APasswordIsTextedOnlyToTheNumberThatAskedAndNeverInTheReply) {
  const std::string asked = "+15559300", waived = "+15559301";
  api_.player->WaiveOtp(waived);
  api::OtpReply reply;
  ASSERT_EQ(otp(asked, nullptr, &reply), 0);
  // Read before the second request, after which IssuedOtp() gives the new password. The outbox
  // must hold both texts, the older first.
  const std::string first = api_.player->IssuedOtp(asked).value();
  ASSERT_EQ(otp(asked), 0);
  ASSERT_EQ(otp(waived), 0);
  // An empty number is refused. It must not leave a text either, which the outbox size of two
  // confirms together with the waived number.
  EXPECT_NE(otp(""), 0);
  EXPECT_EQ(api_.sms->TextsTo(asked), (std::vector<std::string>{"Your Jollivo code is " + first,
                                                                "Your Jollivo code is " + api_.player->IssuedOtp(asked).value()}));
  EXPECT_EQ(api_.sms->Outbox().size(), 2u) << "a waived number needs no password and gets no text";
  EXPECT_EQ(smsLine(api_.sms->Outbox()[0]), "sms to +15559300: Your Jollivo code is " + first);
  // A number without its plus sign is printed with one, and the line before shows that a number
  // that has it does not get a second.
  EXPECT_EQ(smsLine({"15559300", "hi"}), "sms to +15559300: hi");

  // The reply as the client decoded it: the status and the flag, nothing unknown to it.
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  // ListFields gives just the fields that are set, in order of field number. An exact match of the
  // names therefore means no other field carries a value. Data the client's schema does not know
  // would turn up among the unknown fields instead.
  reply.GetReflection()->ListFields(reply, &fields);
  std::vector<std::string> names;
  for (const auto* field : fields) names.push_back(field->name());
  EXPECT_EQ(names, (std::vector<std::string>{"status", "required"}));
  EXPECT_TRUE(reply.GetReflection()->GetUnknownFields(reply).empty());
}

// Calls the store directly rather than over the network, asking once for each of more numbers than
// the outbox can hold.
TEST_F(ServerRules, TheSmsOutboxKeepsOnlyTheLatestTexts) {
  api::OtpRequest request;
  request.set_type(api::PHONE);
  api::OtpReply reply;
  // Three more than fit, so the texts to +16660, +16661 and +16662 drop out and the oldest one
  // kept is to +16663.
  const size_t sent = SmsGateway::kOutboxTexts + 3;
  for (size_t i = 0; i < sent; ++i) {
    request.set_otpreceiverid("+1666" + std::to_string(i));
    ASSERT_EQ(api_.player->GetOtp(request, reply), api::SUCCESS);
  }
  std::vector<Sms> outbox = api_.sms->Outbox();
  ASSERT_EQ(outbox.size(), SmsGateway::kOutboxTexts);
  EXPECT_EQ(outbox.front().to, "+16663");
  EXPECT_EQ(outbox.back().to, "+1666" + std::to_string(sent - 1));
  EXPECT_TRUE(api_.sms->TextsTo("+16660").empty());
}

// The limit counts UTF-16 units, neither bytes nor characters. The rows separate the three: 18
// letters and the emoji make 20 units and pass, 19 and the emoji make 21 and fail although they
// are 20 characters, and the accented letter with 19 others passes with 20 units in 21 bytes.
TEST_F(ServerRules, ADisplayNameLongerThanTwentyUtf16UnitsIsRefused) {
  Player ann = newPlayer();
  const std::string emoji = "\xF0\x9F\x98\x80";  // beyond the basic plane: two units
  struct Row {
    std::string name;
    int code;
  } rows[] = {
      {std::string(20, 'a'), api::SUCCESS},
      {std::string(21, 'a'), api::PLAYER_UPDATEPLAYER_INVALID_NAME},
      {std::string(18, 'a') + emoji, api::SUCCESS},
      {std::string(19, 'a') + emoji, api::PLAYER_UPDATEPLAYER_INVALID_NAME},  // 20 characters, 21 units
      {"\xC3\xA9" + std::string(19, 'a'), api::SUCCESS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    api::UpdatePlayerRequest update;
    update.mutable_profile()->set_playerid(ann.id);
    update.mutable_profile()->set_displayname(row.name);
    api::UpdatePlayerReply reply;
    EXPECT_EQ(call(*players_, &api::Player::Stub::UpdatePlayer, ann.token, update, reply), row.code);
    // Reads the name back over the network, because a refusal code alone would not show that the
    // stored name was left as it was.
    api::GetPlayerRequest get;
    get.set_playerid(ann.id);
    api::GetPlayerReply got;
    ASSERT_EQ(call(*players_, &api::Player::Stub::GetPlayer, ann.token, get, got), 0);
    if (row.code == api::SUCCESS) { EXPECT_EQ(got.profile().displayname(), row.name); }
    else EXPECT_NE(got.profile().displayname(), row.name) << "not stored";
  }
}

// A client sends the largest numbers the fields can hold. Versions, wallet and inventory must stay
// the server's own, and the sums of a match must stop at the type's maximum instead of wrapping to
// a negative number.
TEST_F(ServerRules, TheServerKeepsWalletsAndVersionsAndSumsSaturate) {
  Player ann = newPlayer();
  api::GameRegistrationRequest registration;
  registration.set_gameid(kGame);
  registration.set_playerid(ann.id);
  // This is INT64_MAX. Taken over from the client, it would leave no room to count up; the server
  // starts at 1 instead, and the picture's address carries the same version.
  registration.mutable_playerforgame()->set_version("9223372036854775807");
  (*registration.mutable_playerforgame()->mutable_stats())["xp"].set_longvalue(5150);
  api::Resource* picture = registration.mutable_playerforgame()->add_resources();
  picture->set_name("avatar");
  picture->set_bytestoupload("png");
  api::GameRegistrationReply registered;
  ASSERT_EQ(call(*players_, &api::Player::Stub::RegisterForGame, ann.token, registration, registered), 0);
  EXPECT_EQ(registered.playerforgame().version(), "1");
  EXPECT_TRUE(registered.playerforgame().resources(0).url().ends_with("?v=1"));

  // The update starts from the record the server just returned and changes the wallet, the
  // inventory and the version. The call succeeds, yet none of the three is taken from the client:
  // the version becomes 2, the next after 1.
  api::UpdatePlayerForGameRequest update;
  update.set_playerid(ann.id);
  *update.mutable_playerforgame() = registered.playerforgame();
  (*update.mutable_playerforgame()->mutable_wallet())["gold"] = INT32_MAX;
  update.mutable_playerforgame()->mutable_inventory()->add_unlocked("everything");
  update.mutable_playerforgame()->set_version("9223372036854775807");
  api::UpdatePlayerForGameReply updated;
  ASSERT_EQ(call(*players_, &api::Player::Stub::UpdatePlayerForGame, ann.token, update, updated), 0);
  api::PlayerGame stored = api_.player->RecordOf(ann.id, kGame).value();
  EXPECT_FALSE(stored.wallet().contains("gold")) << "a client-set wallet is not stored";
  EXPECT_TRUE(stored.inventory().unlocked().empty());
  EXPECT_EQ(stored.version(), "2");

  const api::StartMatchReply started = startMatch(ann, kGame);
  ASSERT_FALSE(started.matchid().empty());
  api::EndMatchRequest end = endOf(ann, kGame, started);
  api::EndMatchReply ended;
  // The end without rounds is refused but does not close the match, so the same request with
  // rounds added can end it below.
  EXPECT_EQ(call(*matches_, &api::Match::Stub::EndMatch, ann.token, end, ended), api::MISSING_DATA)
      << "a match ends with a round played";
  EXPECT_FALSE(api_.player->RecordOf(ann.id, kGame)->stats().contains("ti")) << "no draw was counted";

  // Two rounds of INT64_MAX each overflow when added, and the XP already stands at 5150 from the
  // registration. The expected total is INT64_MAX, and the gold, a 32-bit number, stops at
  // INT32_MAX in both the wallet and the reward.
  for (const char* id : {"r1", "r2"}) {
    api::RoundStats* round = end.add_roundstats();
    round->set_roundid(id);
    (*round->mutable_stats())["_token_"].set_stringvalue(started.bettoken());
    (*round->mutable_stats())["score"].set_longvalue(INT64_MAX);
  }
  ASSERT_EQ(call(*matches_, &api::Match::Stub::EndMatch, ann.token, end, ended), 0) << "the match stayed open";
  stored = api_.player->RecordOf(ann.id, kGame).value();
  EXPECT_EQ(stored.stats().at("xp").longvalue(), INT64_MAX);
  EXPECT_EQ(stored.wallet().at("gold"), INT32_MAX);
  ASSERT_GE(ended.rewards_size(), 1);
  EXPECT_EQ(ended.rewards(0).quantity(), INT32_MAX);
}

// A board game's start with a bet pays its entry from the wallet; one the wallet cannot pay
// is refused and starts nothing, and the winner's end pays the table's pot.
TEST_F(ServerRules, ABoardStartPaysItsEntryAWalletShortOfItStartsNothingAndTheWinnerTakesThePot) {
  Player ann = newPlayer();
  api::GameRegistrationRequest registration;
  registration.set_gameid(BoardGameRules::kGameCode);
  registration.set_playerid(ann.id);
  (*registration.mutable_playerforgame()->mutable_wallet())["gold"] = 150;
  api::GameRegistrationReply registered;
  ASSERT_EQ(call(*players_, &api::Player::Stub::RegisterForGame, ann.token, registration, registered), 0);
  // Reads the balance from the server's record, not from a reply.
  const auto gold = [&] { return api_.player->RecordOf(ann.id, BoardGameRules::kGameCode)->wallet().at("gold"); };
  // The rows run in order on one wallet, so each balance depends on the row before: 150 stays 150
  // without a bet, 100 leaves 50, a bet of 51 is refused at 50, and a bet of 50 takes it to 0. The
  // last two show that the whole balance may be spent, but not one more.
  struct Row {
    const char* betId;
    int code;
    int goldAfter;
  };
  api::StartMatchReply paid;
  for (const Row& row : {Row{"", 0, 150}, Row{"ludo-bet100", 0, 50}, Row{"ludo-bet51", api::PLAYER_CHARGEWALLET_INSUFFICIENT_CURRENCY, 50},
                         Row{"ludo-bet50", 0, 0}}) {
    api::StartMatchRequest start;
    start.set_gameid(BoardGameRules::kGameCode);
    start.set_playerid(ann.id);
    // With an empty bet id the key is left out altogether, which starts a match that costs
    // nothing.
    if (*row.betId) (*start.mutable_context())["_betid_"].set_stringvalue(row.betId);
    (*start.mutable_context())["_roomid_"].set_stringvalue("482913");
    api::StartMatchReply started;
    // Counted before each start, so that a refused one can be shown to add no match and not just
    // to charge nothing.
    const size_t before = api_.matches->MatchesOf(ann.id).size();
    EXPECT_EQ(call(*matches_, &api::Match::Stub::StartMatch, ann.token, start, started), row.code) << row.betId;
    EXPECT_EQ(gold(), row.goldAfter) << row.betId;
    EXPECT_EQ(api_.matches->MatchesOf(ann.id).size(), before + (row.code == 0 ? 1 : 0)) << row.betId;
    // This start's match id and bet token are needed to end it after the later rows have run.
    if (std::string(row.betId) == "ludo-bet100") paid = started;
  }
  api::EndMatchRequest end = endOf(ann, BoardGameRules::kGameCode, paid);
  // The reference points into the end request, which owns the round, so the stats set here are
  // what gets sent. With three players at 100 each the pot is 300, paid into a wallet the rows
  // left at 0.
  auto& stats = *end.add_roundstats()->mutable_stats();
  stats["_token_"].set_stringvalue(paid.bettoken());
  stats["p:1"].set_intvalue(1);
  stats["players"].set_intvalue(3);
  api::EndMatchReply ended;
  ASSERT_EQ(call(*matches_, &api::Match::Stub::EndMatch, ann.token, end, ended), 0);
  EXPECT_EQ(gold(), 300) << "the pot of three entries of 100";
}

// Both players of an online board match claim the win: the first end takes the pot and the
// gems, the second is paid as second, whatever it claimed.
TEST_F(ServerRules, TheBoardServerGivesOneFirstPlacePerMatchFromItsPlayersEnds) {
  Player ann = newPlayer(), bob = newPlayer();
  // Both ends carry the same participants in the same order, and both starts named the same room.
  const std::string participants = ann.id + "," + bob.id;
  std::map<std::string, api::StartMatchReply> started;
  for (const Player* who : {&ann, &bob}) {
    api::GameRegistrationRequest registration;
    registration.set_gameid(BoardGameRules::kGameCode);
    registration.set_playerid(who->id);
    (*registration.mutable_playerforgame()->mutable_wallet())["gold"] = 500;
    api::GameRegistrationReply registered;
    ASSERT_EQ(call(*players_, &api::Player::Stub::RegisterForGame, who->token, registration, registered), 0);
    api::StartMatchRequest start;
    start.set_gameid(BoardGameRules::kGameCode);
    start.set_playerid(who->id);
    (*start.mutable_context())["_betid_"].set_stringvalue("ludo-bet100");
    (*start.mutable_context())["_roomid_"].set_stringvalue("482913");
    // The map entry is created by this call and filled in place, so each player's match id and bet
    // token can be found by player id later.
    ASSERT_EQ(call(*matches_, &api::Match::Stub::StartMatch, who->token, start, started[who->id]), 0);
  }
  std::map<std::string, api::EndMatchReply> ended;
  // The order matters: Ann's end arrives first, and the expectations below depend on it. Both
  // requests claim first place with "p:1".
  for (const Player* who : {&ann, &bob}) {
    api::EndMatchRequest end = endOf(*who, BoardGameRules::kGameCode, started[who->id]);
    auto& stats = *end.add_roundstats()->mutable_stats();
    stats["_token_"].set_stringvalue(started[who->id].bettoken());
    stats["p:1"].set_intvalue(1);
    stats["players"].set_intvalue(2);
    stats["mode"].set_intvalue(4012);
    stats["_participants_"].set_stringvalue(participants);
    ASSERT_EQ(call(*matches_, &api::Match::Stub::EndMatch, who->token, end, ended[who->id]), 0);
  }
  // An item the player does not have counts as 0. The check is needed because at() on a protobuf
  // map aborts when the key is missing. The record is copied into a local first, so both looks
  // read the same state.
  const auto wallet = [&](const Player& who, const char* item) {
    const api::PlayerGame record = api_.player->RecordOf(who.id, BoardGameRules::kGameCode).value();
    return record.wallet().contains(item) ? record.wallet().at(item) : 0;
  };
  const auto gold = [&](const Player& who) { return wallet(who, "gold"); };
  const auto gems = [&](const Player& who) { return wallet(who, "gem"); };
  // Each wallet went from 500 to 400 at the start. Ann's pot is two entries of 100, which brings
  // her to 600, while Bob stays at 400.
  EXPECT_EQ(gold(ann), 400 + 200) << "the first end's claim stands: the pot of both entries";
  EXPECT_EQ(gems(ann), BoardGameRules::kWinGems);
  EXPECT_TRUE(ended[ann.id].earnings().contains("p:1"));
  EXPECT_EQ(gold(bob), 400) << "the second claim of the win is paid as second: no pot";
  EXPECT_EQ(gems(bob), 0);
  EXPECT_FALSE(ended[bob.id].earnings().contains("p:1")) << "its claimed place lists nothing";
  EXPECT_TRUE(ended[bob.id].earnings().contains("p:2"));
}

// One call in the group of Ann and Bob, with Cy outside it. The checks run in sequence and build
// on each other: the admin's role moves to Bob partway through, and the call is over at the end.
TEST_F(ServerRules, OnlyACallsMembersReadOrClaimItOnlyItsAdminEndsItAndTokensAreForMembers) {
  Player ann = newPlayer(), bob = newPlayer(), cy = newPlayer();
  // The group is made straight in the chat hub, in Ann's name, with Bob as a member. The call
  // below uses the group's channel as its id, and that is how its members are known.
  jollivo::chat::Request group;
  group.mutable_create()->set_url("group_channel_grp-1");
  group.mutable_create()->add_userids(bob.id);
  ASSERT_EQ(api_.chat->act(ann.id, group).code(), jollivo::chat::OK);
  api::StartCallRequest start;
  start.set_callid("group_channel_grp-1");
  // Cy is listed as invited in the data the client supplies. That must not count as membership,
  // which the first check on Cy proves.
  start.set_dataasjson(R"({"type":3,"invited":[")" + cy.id + R"("],"status":2})");
  api::StartCallReply started;
  ASSERT_EQ(call(*audio_, &api::Audio::Stub::StartCall, ann.token, start, started), 0);

  auto status = [&](const Player& who) {
    api::CallStatusRequest request;
    request.set_callid("group_channel_grp-1");
    api::CallStatusReply reply;
    int code = call(*audio_, &api::Audio::Stub::CallStatus, who.token, request, reply);
    // The data must be empty exactly when the call is refused, so a refusal cannot leak the record
    // beside its error code.
    EXPECT_EQ(reply.dataasjson().empty(), code != 0) << "data only for members";
    return code;
  };
  // The request names Ann as admin whoever calls. After Bob's claim the admin is Bob, so the
  // server goes by the session and not by this field.
  auto claim = [&](const Player& who) {
    api::ClaimAdminRequest request;
    request.set_callid("group_channel_grp-1");
    request.set_adminid(ann.id);
    request.set_dataasjson("{}");
    api::ClaimAdminReply reply;
    return call(*audio_, &api::Audio::Stub::ClaimAdmin, who.token, request, reply);
  };
  auto endCall = [&](const Player& who) {
    api::EndCallRequest request;
    request.set_callid("group_channel_grp-1");
    api::EndCallReply reply;
    return call(*audio_, &api::Audio::Stub::EndCall, who.token, request, reply);
  };
  // Tokens are asked for by the group's bare name: "grp-1" belongs to the call
  // "group_channel_grp-1".
  auto token = [&](const Player& who, const std::string& channel) {
    api::GenerateAgoraTokenRequest request;
    request.set_gameid(kGame);
    request.set_playerid(who.id);
    request.set_agorauid("7");
    request.set_role(1);
    request.set_channelname(channel);
    api::GenerateAgoraTokenReply reply;
    return call(*audio_, &api::Audio::Stub::GenerateAgoraToken, who.token, request, reply);
  };

  EXPECT_EQ(status(cy), api::AUDIO_CALL_STATUS_UNAUTHORIZED) << "named by the record, not of the group";
  EXPECT_EQ(status(bob), 0);
  EXPECT_EQ(token(cy, "grp-1"), api::INVALID_PLAYER);
  EXPECT_EQ(token(bob, "grp-1"), 0);
  EXPECT_EQ(token(bob, "grp-2"), api::INVALID_PLAYER) << "no such call";
  EXPECT_EQ(claim(cy), api::AUDIO_CLAIM_ADMIN_UNAUTHORIZED);
  EXPECT_EQ(endCall(cy), api::AUDIO_END_CALL_UNAUTHORIZED);
  EXPECT_EQ(endCall(bob), api::AUDIO_END_CALL_UNAUTHORIZED) << "a member, not the admin";
  // From here on Bob is the admin. Ann, who started the call, can no longer end it, and Bob, who
  // was refused just before, can.
  EXPECT_EQ(claim(bob), 0);
  EXPECT_EQ(api_.audio->Call("group_channel_grp-1")->adminId, bob.id);
  EXPECT_EQ(endCall(ann), api::AUDIO_END_CALL_UNAUTHORIZED) << "no longer the admin";
  EXPECT_EQ(endCall(bob), 0);
  EXPECT_EQ(token(bob, "grp-1"), api::INVALID_PLAYER) << "the call is over";
}

// What the standings of a game show is what its players played: each end adds the XP the
// server gave to the all-time and the day's standings, which no client can join or score.
TEST_F(ServerRules, PlayedStandingsRankWhatTheServerEndedAndTheDayStartsAgain) {
  constexpr const char* kMiniGame = "jv_twinpeek";
  ServerClock::setManual(0, 1'704'067'200'000);  // 2024-01-01T00:00:00Z
  // The clock is shared by the whole process. The destructor puts the system clock back even when
  // an assertion leaves the test early, so later tests do not run on the fixed date.
  struct ClockBack {
    ~ClockBack() { ServerClock::useSystem(); }
  } clockBack;
  Player ann = newPlayer(), bob = newPlayer();
  // Plays one whole match: registers, starts and ends it with one round. It registers every time
  // without checking the code, because players play more than once. An ASSERT in a lambda leaves
  // just the lambda, so the test goes on after a failed match.
  auto play = [&](const Player& who, int64_t score, const char* result) {
    api::GameRegistrationRequest registration;
    registration.set_gameid(kMiniGame);
    registration.set_playerid(who.id);
    api::GameRegistrationReply registered;
    call(*players_, &api::Player::Stub::RegisterForGame, who.token, registration, registered);
    const api::StartMatchReply started = startMatch(who, kMiniGame);
    ASSERT_FALSE(started.matchid().empty());
    api::EndMatchRequest end = endOf(who, kMiniGame, started);
    api::RoundStats* round = end.add_roundstats();
    (*round->mutable_stats())["_token_"].set_stringvalue(started.bettoken());
    (*round->mutable_stats())["score"].set_intvalue(int32_t(score));
    (*round->mutable_stats())[result].set_intvalue(1);
    api::EndMatchReply ended;
    ASSERT_EQ(call(*matches_, &api::Match::Stub::EndMatch, who.token, end, ended), 0);
  };
  // Bob's two matches add up to 4 and outrank Ann's single 3, although he won neither. The
  // standings go by the sum of the scores, not by wins.
  play(ann, 3, "win");
  play(bob, 2, "loss");
  play(bob, 2, "tie");
  const api::PlayerGame annRecord = api_.player->RecordOf(ann.id, kMiniGame).value();
  EXPECT_EQ(annRecord.stats().at("wn").intvalue(), 1) << "the reporting's \"win\" counts as a won match";
  EXPECT_EQ(api_.player->RecordOf(bob.id, kMiniGame)->stats().at("ls").intvalue(), 1);

  auto tournaments = api::Tournament::NewStub(testing::trustingChannel(server_));
  // Turns the standings into lines of position, player id and score, such as "1", Bob's id and
  // "4", paired with the asking player's own position. The large page size keeps the whole list in
  // one reply.
  auto board = [&](const Player& who, const std::string& game, const char* id) {
    api::LeaderboardRequest request;
    request.set_gameid(game);
    request.set_playerid(who.id);
    request.set_tournamentid(id);
    request.set_recordsperpage(1000);
    api::LeaderboardReply reply;
    EXPECT_EQ(call(*tournaments, &api::Tournament::Stub::Leaderboard, who.token, request, reply), 0) << id;
    std::vector<std::string> rows;
    for (const api::LeaderboardEntry& row : reply.standings())
      rows.push_back(std::to_string(row.position()) + " " + row.player().playerforgame().playerid() + " " +
                     std::to_string(row.properties().at("sc").intvalue()));
    return std::make_pair(rows, reply.self().position());
  };
  const std::vector<std::string> ranked = {"1 " + bob.id + " 4", "2 " + ann.id + " 3"};
  for (const char* id : {"all-time", "daily"}) {
    EXPECT_EQ(board(ann, kMiniGame, id), std::make_pair(ranked, 2)) << id;
    EXPECT_EQ(board(bob, kMiniGame, id).second, 1) << id;
    // Standings are kept per game: the matches above must not appear under another game's id.
    EXPECT_EQ(board(ann, "jv_halteron", id).first, std::vector<std::string>{}) << "a game not played yet";
  }

  api::JoinRequest join;
  join.set_gameid(kMiniGame);
  join.set_playerid(ann.id);
  join.set_tournamentid("all-time");
  api::JoinReply joined;
  EXPECT_EQ(call(*tournaments, &api::Tournament::Stub::Join, ann.token, join, joined),
            api::TOURNAMENT_FETCH_INVALID_TOURNAMENT) << "no client joins a played standing";
  api::LeaveRequest leave;
  leave.set_gameid(kMiniGame);
  leave.set_playerid(bob.id);
  leave.set_tournamentid("daily");
  api::LeaveReply left;
  EXPECT_EQ(call(*tournaments, &api::Tournament::Stub::Leave, bob.token, leave, left),
            api::TOURNAMENT_FETCH_INVALID_TOURNAMENT) << "nor leaves one";

  // 24 hours are 86,400,000 milliseconds, so the clock goes from one midnight UTC to the next. The
  // day's list starts empty while the all-time list keeps its 4 and 3.
  ServerClock::setManual(1, 1'704'067'200'000 + 24 * 3600 * 1000);
  EXPECT_EQ(board(ann, kMiniGame, "daily").first, std::vector<std::string>{}) << "a new day";
  EXPECT_EQ(board(ann, kMiniGame, "all-time").first, ranked);
  play(ann, 5, "win");
  // Just the 5 of the new day counts; Ann's 3 from the day before stays out of it.
  EXPECT_EQ(board(ann, kMiniGame, "daily").first, std::vector<std::string>{"1 " + ann.id + " 5"});
}

// Loads the documents from the source tree and asks for each kind through its service. The
// expected title, amounts and price are those of the documents, so changing a document means
// changing this test with it.
TEST_F(ServerRules, TheShippedDocumentsServeATournamentACalendarAndAStore) {
  ASSERT_EQ(loadShippedDocuments(engine::sourceRoot() / "devserver/documents", api_), "");
  Player ann = newPlayer();
  api::GameRegistrationRequest registration;
  registration.set_gameid(kGame);
  registration.set_playerid(ann.id);
  api::GameRegistrationReply registered;
  ASSERT_EQ(call(*players_, &api::Player::Stub::RegisterForGame, ann.token, registration, registered), 0);
  auto channel = testing::trustingChannel(server_);

  auto tournaments = api::Tournament::NewStub(channel);
  api::FetchAvailableRequest available;
  available.set_gameid(kGame);
  available.set_playerid(ann.id);
  api::FetchAvailableReply open;
  ASSERT_EQ(call(*tournaments, &api::Tournament::Stub::FetchAvailable, ann.token, available, open), 0);
  ASSERT_EQ(open.tournaments_size(), 1);
  EXPECT_EQ(open.tournaments(0).title(), "Weekly Cup");
  EXPECT_GT(open.tournaments(0).endtime(), open.tournaments(0).starttime());

  auto calendars = api::CalendarReward::NewStub(channel);
  api::GetCalendarRewardStatusRequest daily;
  daily.set_gameid(kGame);
  daily.set_playerid(ann.id);
  daily.set_calendartype("daily");
  api::GetCalendarRewardStatusReply week;
  ASSERT_EQ(call(*calendars, &api::CalendarReward::Stub::GetCalendarRewardStatus, ann.token, daily, week), 0);
  ASSERT_EQ(week.calendarrewardstatuslist_size(), 7);
  // Index 6 is the seventh and last day.
  EXPECT_EQ(week.calendarrewardstatuslist(6).rewards(0).quantity(), 10) << "the document's, not the built-in 5";

  // Gold is put straight into the server's record, since a wallet sent in a client's update is not
  // stored.
  ASSERT_EQ(api_.player->ChangeRecord(ann.id, kGame, [](api::PlayerGame& record) {
    (*record.mutable_wallet())["gold"] = 250;
    return api::SUCCESS;
  }), api::SUCCESS);
  auto store = api::Purchase::NewStub(channel);
  api::MakePurchaseRequest purchase;
  purchase.set_gameid(kGame);
  purchase.set_playerid(ann.id);
  purchase.set_itemid("gem_pack_small");
  purchase.set_costid("1");
  purchase.set_quantity(1);
  api::MakePurchaseReply bought;
  ASSERT_EQ(call(*store, &api::Purchase::Stub::MakePurchase, ann.token, purchase, bought), 0);
  // One pack costs 200, so 250 leaves 50, and the wallet ends with 2 gems.
  EXPECT_EQ(bought.playerforgame().wallet().at("gold"), 50);
  EXPECT_EQ(bought.playerforgame().wallet().at("gem"), 2);
  // At 200 each, this quantity would cost far more than a 32-bit number can hold. It has to be
  // refused before a total or a list of rewards is built from it.
  purchase.set_quantity(INT32_MAX);
  EXPECT_EQ(call(*store, &api::Purchase::Stub::MakePurchase, ann.token, purchase, bought),
            api::PURCHASE_MAKE_PURCHASE_INVALID_COST) << "no reply of two billion rewards";
  // The quantity goes back to 1, so that it is not what gets the unknown item refused.
  purchase.set_quantity(1);
  purchase.set_itemid("no_such_pack");
  EXPECT_EQ(call(*store, &api::Purchase::Stub::MakePurchase, ann.token, purchase, bought),
            api::PURCHASE_MAKE_PURCHASE_INVALID_COST);
  // Read from the stored record, because the replies to refused purchases do not show what the
  // server kept.
  EXPECT_EQ(api_.player->RecordOf(ann.id, kGame)->wallet().at("gold"), 50) << "refusals charge nothing";
}

// The server is not started: loading works on the API object alone. It is declared before the API
// added to it and so outlives it.
TEST(ShippedDocuments, ADocumentThatDoesNotReadWholeIsRefusedWithItsName) {
  BackendServer server;
  BackendApi api = addBackendApi(server);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("devserver-documents-" + randomText(8, kHexDigits));
  std::filesystem::create_directories(dir);
  // The cost has an amount but no currency; the rest is there to get the reading as far as that.
  // The error must name both the file and the missing key, so that whoever edits the documents can
  // find the place.
  ASSERT_EQ(writeFileAtomically(dir / "store.json", R"({"items":[{"gameId":"platform","itemId":"a",
      "costs":{"1":{"amount":5}},"rewards":[]}]})"), "");
  std::string why = loadShippedDocuments(dir, api);
  EXPECT_NE(why.find("store.json"), std::string::npos) << why;
  EXPECT_NE(why.find("currency"), std::string::npos) << why;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace devserver
