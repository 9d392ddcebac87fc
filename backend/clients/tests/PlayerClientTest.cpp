// The Player wrapper against the stand-in, over real gRPC and TLS on loopback.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/clients/tests/StandIn.h"

namespace quenbrook::testing {
namespace {

using Profile = QBAPIResponse<QBPlayerProfilePtr>;
using Record = QBAPIResponse<QBPlayerGamePtr>;
using core::models::QBPlayerGame;
using core::models::QBProtoPlayerGame;

// Exercises the player client's operations one by one and checks three things: the answer a caller
// gets, the calls and headers the server saw, and the events raised on the way. The fixture's
// helpers turn callback operations into calls that return their answer. The bearer token is set
// through a static method, so it is shared by the wrappers in a test, and registrations, sessions
// and SetToken calls must come in the right order. Server switches such as HoldReplies and
// OmitStatus stay on until the test turns them off, and counters such as sessionFailures and
// serverTimes run on through a whole test.
const std::string kGeneric = "Some problem has occurred. Please try again later.";
const std::string kPhone = "+15550100";

// These helpers wait for an answer, so they do not suit an operation whose callback may stay
// silent; the test of a disposed wrapper calls players directly for that reason.
class PlayerClient : public StandIn {
 protected:
  // The operation's callback has a second argument, a string, which is dropped here. The lambda is
  // mutable because it calls its own copy of done.
  Profile CreateSession(const std::string& playerId, bool force = false) {
    return Await<Profile>([&](auto done) {
      players->CreateSession(playerId, [done](Profile r, std::string) mutable { done(std::move(r)); }, force);
    });
  }
  Profile GetPlayer(const std::string& playerId) {
    return Await<Profile>([&](auto done) { players->GetPlayer(playerId, std::move(done)); });
  }
  Record GetPlayerGame(const std::string& playerId, const std::string& gameId) {
    return Await<Record>([&](auto done) { players->GetPlayerGame(playerId, gameId, std::move(done)); });
  }
  QBAPIResponse<bool> ValidateSession(const std::string& playerId) {
    return Await<QBAPIResponse<bool>>([&](auto done) { players->ValidateSession(playerId, std::move(done)); });
  }
  // Returns a snapshot in order of arrival. A later call does not appear in it, so tests ask again
  // after each step, and waiting loops ask on every turn.
  std::vector<devserver::SeenCall> Seen(const std::string& method) {
    std::vector<devserver::SeenCall> calls;
    for (auto& call : api.player->SeenCalls())
      if (call.method == method) calls.push_back(call);
    return calls;
  }
};

TEST_F(PlayerClient, CallsCarryTheClientTimeAloneUntilATokenIsHeldAndTheTokenAfter) {
  auto otp = Await<QBAPIResponse<bool>>([&](auto done) { players->RequestOTP(api::PHONE, kPhone, std::move(done)); });
  ASSERT_TRUE(otp.IsSuccess());
  auto sent = Seen("GetOtp");
  ASSERT_EQ(sent.size(), 1u);
  // No token has been obtained yet, so the call goes out without authorization but still carries
  // the time.
  EXPECT_FALSE(sent[0].authorization);
  EXPECT_EQ(sent[0].clientTime, std::to_string(engine::utcSeconds()));

  QBRegisterResponse guest = RegisterGuest("device-a");
  ASSERT_TRUE(guest.isSuccess) << guest.errMsg;
  std::string playerId = guest.profile->playerId();

  Profile session = CreateSession(playerId);
  ASSERT_TRUE(session.IsSuccess());
  EXPECT_FALSE(session.Token().empty());
  auto creation = Seen("CreateSession");
  ASSERT_EQ(creation.size(), 1u);
  // The guest is already registered here, so this shows that creation leaves out even the time
  // header that GetOtp carried.
  EXPECT_FALSE(creation[0].authorization) << "session creation goes without headers";
  EXPECT_FALSE(creation[0].clientTime);

  // A creation that fails leaves the token that works in place.
  EXPECT_EQ(CreateSession("p-nobody").Status(), api::INVALID_PLAYER);
  ASSERT_TRUE(GetPlayer(playerId).IsSuccess());
  auto fetches = Seen("GetPlayer");
  ASSERT_EQ(fetches.size(), 1u);
  // Compared with the token of the session created above, so a failed creation that cleared or
  // replaced it would show here.
  EXPECT_EQ(fetches[0].authorization, "Bearer " + session.Token());
  EXPECT_TRUE(fetches[0].clientTime);
}

TEST_F(PlayerClient, AServerThatNeverAnswersEndsTheCallOnceAtTheTimeOutAndItsLateReplyIsDropped) {
  QBRegisterResponse guest = RegisterGuest("device-a");
  ASSERT_TRUE(guest.isSuccess);
  // The call can reach the server but gets no answer, which leaves the time-out as the one thing
  // that can end it.
  api.player->HoldReplies(true);
  std::vector<Profile> answers;
  players->GetPlayer(guest.profile->playerId(), [&](Profile r) { answers.push_back(std::move(r)); });
  // Waits until the server has seen the request, so the clock moves while the call is truly in
  // flight.
  ASSERT_TRUE(Pump([&] { return !Seen("GetPlayer").empty(); }));

  // Stops one millisecond short; the single millisecond added below then lands exactly on the
  // limit, so both sides of the boundary are tested.
  clock.advanceMillis(QBConstants::RPC_TIMEOUT - 1);
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_TRUE(answers.empty()) << "not before the time-out";

  clock.advanceMillis(1);
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  // Lets the held reply go. The 200 ms of pumping gives it time to arrive, and the size check
  // after that shows it did not produce a second answer.
  api.player->HoldReplies(false);
  Pump([] { return false; }, std::chrono::milliseconds(200));

  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(answers[0].StatusMessage(), kGeneric);
  EXPECT_EQ(answers[0].Response(), nullptr);
  // A call ended by the time-out does count as a session failure, unlike the unreachable server
  // and the stopped search in the tests below.
  EXPECT_EQ(sessionFailures, 1);
}

TEST_F(PlayerClient, FailuresMapToOneCodeAndOnlyRefusedCredentialsOrCancellationRaiseTheSessionEvent) {
  QBRegisterResponse guest = RegisterGuest("device-a");
  ASSERT_TRUE(guest.isSuccess);
  const std::string id = guest.profile->playerId();
  // Drops times noted during registration, so the counts below start from nothing.
  serverTimes.clear();

  QBPlayerClient::SetToken("not-a-token");
  Profile refused = GetPlayer(id);
  EXPECT_EQ(refused.Status(), api::PLAYER_VALIDATESESSION_INVALID_TOKEN);
  EXPECT_EQ(refused.StatusMessage(), kGeneric);
  EXPECT_EQ(sessionFailures, 1);

  // The working token has to be back first, or the next call would fail for its credentials and
  // not for the missing Status.
  QBPlayerClient::SetToken(guest.Token);
  api.player->OmitStatus(true);
  Profile noStatus = GetPlayer(id);
  EXPECT_EQ(noStatus.Status(), api::UNKNOWN_ERROR) << "a reply without Status is never a success";
  EXPECT_EQ(noStatus.StatusMessage(), kGeneric);
  EXPECT_EQ(sessionFailures, 1);
  // Must be off before the successful fetch at the end of this test.
  api.player->OmitStatus(false);

  devserver::BackendServer gone;
  // An empty string from start() means it succeeded. The server is run just long enough to learn a
  // port, which nobody answers on once it has stopped.
  ASSERT_EQ(gone.start(), "");
  int port = gone.port();
  gone.stop();
  // A second client on its own channel, but with the same env, so a session event raised by it
  // would be counted too.
  QBPlayerClient unreachable(CreateBackendChannel({.host = "localhost", .port = port, .caCertPem = server.caCertPem()}),
                             env);
  auto down = Await<Profile>([&](auto done) { unreachable.GetPlayer(id, std::move(done)); });
  EXPECT_EQ(down.Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(sessionFailures, 1) << "an unreachable server is not a session failure";
  EXPECT_TRUE(serverTimes.empty()) << "no failure moves the server clock";

  // A success re-bases the server clock; a record fetch passes the code on without it.
  ASSERT_TRUE(GetPlayer(id).IsSuccess());
  EXPECT_EQ(serverTimes.size(), 1u);
  EXPECT_EQ(GetPlayerGame(id, "platform").Status(), api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME);
  // Still 1: the fetch got a proper reply from the server, but its refusal did not move the clock.
  EXPECT_EQ(serverTimes.size(), 1u);
}

TEST_F(PlayerClient, ASearchItsCallerStopsInFlightAnswersCancelledWithoutTheSessionEvent) {
  QBRegisterResponse guest = RegisterGuest("device-a");
  ASSERT_TRUE(guest.isSuccess);
  api.player->HoldReplies(true);
  // The caller keeps the source and hands over just its token, so it can stop the search without
  // touching the client's other calls.
  CancellationSource search;
  std::optional<QBAPIResponse<QBPlayerClient::Profiles>> answer;
  players->SearchPlayers("zed", QBSearchType::USERNAME, 1, 10, search.Token(),
                         [&](QBAPIResponse<QBPlayerClient::Profiles> r) { answer.emplace(std::move(r)); });
  // Without this wait the cancellation could come before the request was sent, and the in-flight
  // case would go untested.
  ASSERT_TRUE(Pump([&] { return !Seen("SearchPlayers").empty(); }));
  search.Cancel();
  // Replies are still held at this point, so the answer can only come from the cancellation.
  ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
  api.player->HoldReplies(false);

  EXPECT_EQ(answer->Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(answer->StatusMessage(), kGeneric);
  // The code and text are the same as after a time-out; the missing event is what tells the two
  // apart.
  EXPECT_EQ(sessionFailures, 0) << "a search its caller replaced is no session failure";
}

TEST_F(PlayerClient, ADisposedWrapperSendsNothingAndAnswersOnlyItsOwnValueOperations) {
  players->Dispose();
  int answered = 0;
  // Called without Await, since no callback is expected from this one or the next and waiting
  // would end in a failure.
  players->GetPlayer("p-1", [&](Profile) { ++answered; });
  players->CreateSession("p-1", [&](Profile, std::string) { ++answered; });
  auto search = Await<QBAPIResponse<QBPlayerClient::Profiles>>([&](auto done) {
    players->SearchPlayers("zed", QBSearchType::USERNAME, 1, 10, {}, std::move(done));
  });
  EXPECT_EQ(search.Status(), api::UNKNOWN_ERROR);
  EXPECT_FALSE(search.Response());
  // Checked after the search has been awaited, so a late answer to the first two calls had a
  // chance to arrive.
  EXPECT_EQ(answered, 0);
  EXPECT_TRUE(api.player->SeenCalls().empty());
}

TEST_F(PlayerClient, AGuestLinksAPhoneThenSignsInAndKeepsStatsButNotASentWalletInItsRecord) {
  QBRegisterResponse guest = RegisterGuest("device-a");
  ASSERT_TRUE(guest.isSuccess);
  EXPECT_TRUE(guest.didCreate);
  // The registration reached the listeners as well as the caller.
  ASSERT_EQ(registered.size(), 1u);
  const std::string id = guest.profile->playerId();

  auto otp = Await<QBAPIResponse<bool>>([&](auto done) { players->RequestOTP(api::PHONE, kPhone, std::move(done)); });
  EXPECT_TRUE(otp.Response()) << "the password step is needed";
  EXPECT_EQ(otp.StatusMessage(), "");
  std::optional<std::string> password = api.player->IssuedOtp(kPhone);
  ASSERT_TRUE(password);
  QBRegisterResponse linked = Await<QBRegisterResponse>(
      [&](auto done) { players->LinkPhone(true, id, kPhone, *password, std::move(done)); });
  ASSERT_TRUE(linked.isSuccess) << linked.errMsg;
  // Linking adds the number to the existing player: nothing is created and the id stays the same.
  EXPECT_FALSE(linked.didCreate);
  EXPECT_EQ(linked.profile->playerId(), id);

  Profile session = CreateSession(id);
  ASSERT_TRUE(session.IsSuccess());
  Profile fetched = GetPlayer(id);
  ASSERT_TRUE(fetched.IsSuccess());
  EXPECT_EQ(fetched.Response()->phoneNumber(), kPhone);

  Record missing = GetPlayerGame(id, "platform");
  EXPECT_EQ(missing.Status(), api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME);
  EXPECT_EQ(missing.Response(), nullptr);
  // The record has to exist on the server before it can be updated, as the refused fetch above
  // shows.
  Record made = Await<Record>([&](auto done) { players->RegisterForGame(id, "platform", std::move(done)); });
  ASSERT_TRUE(made.IsSuccess());

  // The update takes the protobuf message, which is reached through the concrete type. The cast
  // gives null for another kind of record, hence the check.
  auto record = std::dynamic_pointer_cast<QBProtoPlayerGame>(made.Response());
  ASSERT_TRUE(record);
  // Changes the local copy alone. The 50 is sent along with the stats, and the fetch below shows
  // the server did not keep it.
  record->UpdateWalletValue(QBPlayerGame::GoldKey, 50);
  record->SetStat(QBPlayerGame::XPKey, int32_t{40});
  // The win count is an int64_t and the experience an int32_t. std::any_cast throws when the type
  // differs, so the reads below also prove that both widths survive the round trip.
  record->SetStat(QBPlayerGame::WinKey, int64_t{3});
  Record stored = Await<Record>([&](auto done) { players->UpdatePlayerGame(id, *record->playerGame(), std::move(done)); });
  ASSERT_TRUE(stored.IsSuccess());

  Record back = GetPlayerGame(id, "platform");
  ASSERT_TRUE(back.IsSuccess());
  int32_t gold = 0;
  EXPECT_FALSE(back.Response()->GetWalletValue(QBPlayerGame::GoldKey, gold)) << "the server decides the wallet";
  EXPECT_EQ(std::any_cast<int32_t>(back.Response()->GetStat(QBPlayerGame::XPKey)), 40);
  EXPECT_EQ(std::any_cast<int64_t>(back.Response()->GetStat(QBPlayerGame::WinKey)), 3);
}

// Knowing a device account's id is not enough to restore it: the restore says which device
// asks, and only the one that registered the account gets its profile.
TEST_F(PlayerClient, ADeviceAccountIsRestoredOnTheDeviceThatRegisteredItOnly) {
  QBRegisterResponse guest = RegisterGuest("device-r");
  ASSERT_TRUE(guest.isSuccess);
  struct Restored {
    bool ok = false;
    std::string message;
    QBPlayerProfilePtr profile;
  };
  // The account asked for is fixed, so deviceId is the one thing that differs between the two
  // restores. If no answer comes, the default Restored is returned as a failure and nothing empty
  // is dereferenced.
  auto restore = [&] {
    std::optional<Restored> answer;
    players->RestorePlayer(api::DEVICE, "device-r", [&](bool ok, std::string message, QBPlayerProfilePtr profile) {
      answer = Restored{ok, std::move(message), std::move(profile)};
    });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); })) << "no answer";
    return answer.value_or(Restored{});
  };
  const Restored own = restore();
  EXPECT_TRUE(own.ok) << own.message;
  ASSERT_TRUE(own.profile);
  EXPECT_EQ(own.profile->playerId(), guest.profile->playerId());

  // The account id stays the same; just the device that asks has changed.
  deviceId = "device-s";
  const Restored elsewhere = restore();
  EXPECT_FALSE(elsewhere.ok);
  EXPECT_FALSE(elsewhere.profile);
  // Both restores reached the server, so the refusal was its decision and not a local check.
  EXPECT_EQ(CallsTo("RestoreProfile"), 2u);
}

TEST_F(PlayerClient, RegistrationChecksAnswerBeforeAnythingIsSentAndFailuresStillReachTheListeners) {
  struct Case {
    const char* name;
    bool proofRequired;
    std::string phone, proof;
    api::ErrorCode code;
  };
  for (const Case& c : {Case{"proof required, none given", true, kPhone, "", api::PLAYER_VALIDATESESSION_INVALID_TOKEN},
                        Case{"no phone number", true, "", "123456", api::INVALID_PLAYER}}) {
    // The first case fails for its empty proof, the second for its empty phone number although a
    // proof is given. Both get the same text and code.
    QBRegisterResponse local = Await<QBRegisterResponse>(
        [&](auto done) { players->RegisterPhone(c.proofRequired, c.phone, c.proof, std::move(done)); });
    EXPECT_FALSE(local.isSuccess) << c.name;
    EXPECT_EQ(local.errMsg, "Invalid token.") << c.name;
    EXPECT_EQ(local.ResponseStatus.code(), api::UNKNOWN_ERROR) << c.name;
  }
  EXPECT_TRUE(api.player->SeenCalls().empty());
  // Refusals made on the client do not reach the listeners, so the two entries counted at the end
  // come from the calls the server saw.
  EXPECT_TRUE(registered.empty());

  // A wrong password is the server's answer; a refused token a transport failure that
  // listeners see as code 2.
  QBRegisterResponse wrong =
      Await<QBRegisterResponse>([&](auto done) { players->RegisterPhone(true, kPhone, "000000", std::move(done)); });
  EXPECT_EQ(wrong.ResponseStatus.code(), api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED);
  QBPlayerClient::SetToken("not-a-token");
  QBRegisterResponse refused = RegisterGuest("device-b");
  EXPECT_FALSE(refused.isSuccess);
  EXPECT_EQ(refused.ResponseStatus.code(), api::UNKNOWN_ERROR);
  EXPECT_EQ(refused.errMsg, kGeneric);
  // Entry 0 is the wrong password and entry 1 the refused token.
  ASSERT_EQ(registered.size(), 2u);
  EXPECT_EQ(registered[1].ResponseStatus.code(), api::UNKNOWN_ERROR);
  // The wrong password was an ordinary reply, so the refused token alone raised the event.
  EXPECT_EQ(sessionFailures, 1);
}

TEST_F(PlayerClient, SessionsAreRefusedWithTheirOwnCodes) {
  QBRegisterResponse guest = RegisterGuest("device-a");
  ASSERT_TRUE(guest.isSuccess);
  const std::string id = guest.profile->playerId();

  // Another device of the same player.
  std::optional<std::string> password;
  ASSERT_TRUE(Await<QBAPIResponse<bool>>([&](auto done) { players->RequestOTP(api::PHONE, kPhone, std::move(done)); })
                  .IsSuccess());
  // Changed before linking, so the session that the link opens belongs to device-b.
  deviceId = "device-b";
  QBRegisterResponse phone = Await<QBRegisterResponse>(
      [&](auto done) { players->LinkPhone(true, id, kPhone, *api.player->IssuedOtp(kPhone), std::move(done)); });
  ASSERT_TRUE(phone.isSuccess);

  // Back on the first device, where the player's session is now held by the other one.
  deviceId = "device-a";
  Profile heldElsewhere = CreateSession(id);
  EXPECT_EQ(heldElsewhere.Status(), api::PLAYER_CREATESESSION_SESSION_MISMATCH);
  EXPECT_TRUE(heldElsewhere.IsSessionError());
  // Kept before the forced creation, because afterwards this token is the one that no longer
  // matches.
  std::string takenOver = phone.Token;
  ASSERT_TRUE(CreateSession(id, /*force=*/true).IsSuccess());
  QBPlayerClient::SetToken(takenOver);
  EXPECT_EQ(ValidateSession(id).Status(), api::PLAYER_VALIDATESESSION_SESSION_MISMATCH);

  QBPlayerClient::SetToken("");
  // Goes through without force, since the forced creation above moved the session to this device.
  ASSERT_TRUE(CreateSession(id).IsSuccess());
  EXPECT_TRUE(ValidateSession(id).Response());
  // Ended on the server's side; the client still holds the token and learns of the expiry by
  // validating.
  api.player->ExpireSession(id);
  auto expired = ValidateSession(id);
  EXPECT_EQ(expired.Status(), api::PLAYER_VALIDATESESSION_SESSION_EXPIRED);
  EXPECT_FALSE(expired.IsSessionError()) << "an expired session is simply made again";

  struct Case {
    std::function<void()> control;
    api::ErrorCode code;
  };
  // Nothing is lifted between the rows, so their order matters: each new block has to show through
  // the ones set before it. The controls are functions so that a block takes effect when its row
  // runs.
  for (const Case& c : {Case{[&] { api.player->CoolDownPlayer(id); }, api::PLAYER_CREATESESSION_PLAYER_COOLDOWN},
                        Case{[&] { api.player->BanPlayer(id); }, api::PLAYER_CREATESESSION_PLAYER_BANNED},
                        Case{[&] { api.player->BanDevice("device-a"); }, api::PLAYER_CREATESESSION_DEVICE_BANNED}}) {
    c.control();
    Profile refused = CreateSession(id);
    EXPECT_EQ(refused.Status(), c.code);
    EXPECT_TRUE(refused.IsSessionError());
  }
}

TEST_F(PlayerClient, AnOtpThatCannotBeSentSaysSoInTheAppsOwnWords) {
  // The empty number is what makes sending fail.
  auto failed = Await<QBAPIResponse<bool>>([&](auto done) { players->RequestOTP(api::PHONE, "", std::move(done)); });
  EXPECT_EQ(failed.Status(), api::PLAYER_GETOTP_SEND_FAILED);
  // This operation has its own text, not the generic one that other failures in these tests carry.
  EXPECT_EQ(failed.StatusMessage(), "Failed to fetch OTP. Please try again Later");
  EXPECT_FALSE(failed.Response());
  EXPECT_TRUE(serverTimes.empty());
}

TEST_F(PlayerClient, SearchCodesDataContactsAndDescriptionsRoundTrip) {
  // Set to the id that is registered next, so the device and the account it creates agree.
  deviceId = "device-z";
  QBRegisterResponse other = Await<QBRegisterResponse>([&](auto done) {
    players->RegisterDevice("device-z", std::move(done), {.userName = "zed_one", .displayName = "Zed"});
  });
  ASSERT_TRUE(other.isSuccess);
  const std::string otherId = other.profile->playerId();
  // Gives this player a game record, so that the search reply below has one to attach to the
  // profile.
  ASSERT_TRUE(Await<Record>([&](auto done) { players->RegisterForGame(otherId, "platform", std::move(done)); })
                  .IsSuccess());
  QBRegisterResponse me = RegisterGuest("device-a");
  const std::string id = me.profile->playerId();
  // Set before the second client is made. The id is captured by value, so the function does not
  // depend on the local variable.
  env.LocalPlayerId = [id] { return std::optional<std::string>(id); };
  QBPlayerClient mine(channel, env);

  // The taken name is zed_one, so the refusal shows that letter case does not make a name unique.
  auto taken = Await<QBAPIResponse<bool>>([&](auto done) { mine.ValidateUserName(id, "ZED_one", std::move(done)); });
  EXPECT_EQ(taken.Status(), api::PLAYER_VALDATEUSERNAME_NONUNIQUE_NAME);
  EXPECT_FALSE(taken.Response());

  auto found = Await<QBAPIResponse<QBPlayerClient::Profiles>>(
      [&](auto done) { mine.SearchPlayers("zed", QBSearchType::USERNAME, 1, 10, {}, std::move(done)); });
  ASSERT_TRUE(found.IsSuccess());
  ASSERT_EQ(found.Response()->size(), 1u);
  EXPECT_EQ(found.Response()->at(0)->playerId(), otherId);
  ASSERT_TRUE(found.Response()->at(0)->gameDetails()) << "a record in the reply goes to its player";

  auto code = Await<QBAPIResponse<std::string>>(
      [&](auto done) { mine.FetchReferralCode("platform", id, R"({"from":"me"})", 1, std::move(done)); });
  ASSERT_TRUE(code.IsSuccess());
  // Consuming the code hands back the data stored when it was fetched, character for character.
  auto data = Await<QBAPIResponse<std::string>>(
      [&](auto done) { mine.ConsumeReferralCode(id, code.Response(), std::move(done)); });
  EXPECT_EQ(data.Response(), R"({"from":"me"})");

  ASSERT_TRUE(Await<QBAPIResponse<bool>>([&](auto done) {
                mine.UpdateClientManagedData("platform", id, R"({"tips":3})", std::move(done));
              }).Response());
  auto kept = Await<QBAPIResponse<std::string>>(
      [&](auto done) { mine.GetClientManagedData("platform", id, std::move(done)); });
  EXPECT_EQ(kept.Response(), R"({"tips":3})");
  auto notMine = Await<QBAPIResponse<bool>>(
      [&](auto done) { mine.UpdateClientManagedData("platform", otherId, "{}", std::move(done)); });
  EXPECT_EQ(notMine.Status(), api::INVALID_PLAYER) << "a player writes only their own data";

  api::Contact mom;
  mom.set_name("Mom");
  mom.add_phonenumbers("+15550199");
  ASSERT_TRUE(Await<QBAPIResponse<bool>>([&](auto done) { mine.SyncContacts({mom}, true, {}, std::move(done)); })
                  .Response());
  // Looked up on the server by the player's id, since the client's answer says just that the sync
  // succeeded.
  ASSERT_EQ(api.player->ContactsOf(id).size(), 1u);
  EXPECT_EQ(api.player->ContactsOf(id)[0].name(), "Mom");

  auto described = Await<QBAPIResponse<QBPlayerClient::Descriptions>>(
      [&](auto done) { mine.DescribePlayers("platform", id, 1, {otherId, "p-nobody"}, std::move(done)); });
  ASSERT_TRUE(described.IsSuccess());
  // Two ids were asked for and one came back: an unknown player is left out and does not fail the
  // request.
  ASSERT_EQ(described.Response().size(), 1u);
  EXPECT_EQ(described.Response().at(otherId).Player.DisplayName, "Zed");
}

TEST(CallDiagnostics, TheStartAndEndLinesNameTheCallItsTimeAndItsThread) {
  std::shared_ptr<GRPCStopwatch> watch;
  // The stopwatch arrives through the callback, which has run by the time the call returns, so it
  // can be checked at once.
  GRPCClientBase::StartGRPCStopWatch([&](std::shared_ptr<GRPCStopwatch> started) { watch = std::move(started); });
  ASSERT_TRUE(watch);
  EXPECT_TRUE(watch->IsRunning());
  std::string start = GRPCClientBase::LogGRPCStart("GetPlayer");
  std::string end = GRPCClientBase::LogGRPCEnd(*watch, "GetPlayer", 3);
  EXPECT_FALSE(watch->IsRunning()) << "the end line stops the stopwatch";

  // The matches point into start and end, so both strings must stay alive and unchanged until the
  // last comparison.
  std::smatch started, ended;
  // regex_match has to cover the whole line, so extra text before or after it would fail too.
  ASSERT_TRUE(std::regex_match(start, started, std::regex(R"(GRPC Call Start: GetPlayer : Thread Id: (\d+))"))) << start;
  ASSERT_TRUE(std::regex_match(end, ended,
                               std::regex(R"(GRPC Call End: GetPlayer : Elapsed time: \d+ ms: Thread Id: (\d+))")))
      << end;
  EXPECT_EQ(started[1], ended[1]);
  std::string elsewhere;
  // Joined before the string is read, so the other thread has finished writing it.
  std::thread([&] { elsewhere = GRPCClientBase::LogGRPCStart("x"); }).join();
  // The thread id is whatever follows the last space of the line.
  EXPECT_NE(elsewhere.substr(elsewhere.rfind(' ') + 1), started[1].str()) << elsewhere;
}

}  // namespace
}  // namespace quenbrook::testing
