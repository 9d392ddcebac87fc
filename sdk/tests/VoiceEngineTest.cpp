// The voice engine over the wire, against the stand-in's voice hub and the Audio service's
// tokens in the test's process: registration, joins and their refusals, membership, levels,
// mutes, tokens running out, and what the engine keeps to itself.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"
#include "devserver/voice/VoiceHub.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NetworkActivity.h"
#include "sdk/voice/HubEngine.h"
#include "sdk/voice/proto/voice_hub.grpc.pb.h"

namespace {

using devserver::testing::DevicePlayer;
using sdk::voice::HubEngine;

// Handed to each engine and each registration, and searched for in the log by the test of what the
// engine writes there.
const std::string kAppId = "5c2e8f14a7b93d60e1f4a28c97d0b3e6";
// A limit in real time for waits on the hub; the app's manual clock has no part in it.
constexpr auto kWaitLimit = std::chrono::seconds(10);

// What the handlers were told, one line each.
struct Recorder : sdk::voice::IHandler {
  // The recorder signs itself on here and off in its destructor. It holds the engine by reference,
  // so it has to be destroyed before the engine.
  explicit Recorder(HubEngine& engine) : engine(engine) { engine.AddHandler(*this); }
  ~Recorder() override { engine.RemoveHandler(*this); }

  void OnRegistered(uint32_t uid, const std::string& account) override {
    lines.push_back("registered " + std::to_string(uid) + " " + account);
  }
  void OnJoined(const std::string& channel, uint32_t uid, int) override {
    lines.push_back("joined " + channel + " " + std::to_string(uid));
  }
  void OnLeft(int) override { lines.push_back("left"); }
  // The account is looked up at the moment of the event. When the engine does not know it yet it
  // stays empty, and the line then ends in two quotes.
  void OnRemoteJoined(uint32_t uid, int) override {
    sdk::voice::UserInfo info;
    engine.UserByUid(uid, info);
    lines.push_back("remote joined " + std::to_string(uid) + " account \"" + info.account + "\"");
  }
  void OnRemoteOffline(uint32_t uid, sdk::voice::OfflineReason reason) override {
    lines.push_back("offline " + std::to_string(uid) + (reason == sdk::voice::OfflineReason::Dropped ? " dropped" : " quit"));
  }
  void OnUserInfo(uint32_t uid, const sdk::voice::UserInfo& info) override {
    lines.push_back("info " + std::to_string(uid) + " " + info.account);
  }
  // Volume reports repeat, so they have a list of their own. Mixed into the other lines they would
  // break the comparisons of whole lists.
  void OnVolumes(const std::vector<sdk::voice::SpeakerVolume>& speakers, int) override {
    std::string line = "volumes";
    for (const auto& speaker : speakers) line += " " + std::to_string(speaker.uid) + ":" + std::to_string(speaker.volume);
    volumes.push_back(line);
  }
  void OnError(int code, const std::string&) override { lines.push_back("error " + std::to_string(code)); }
  void OnTokenRequested() override { lines.push_back("token requested"); }
  void OnTokenWillExpire(const std::string& token) override { lines.push_back("token will expire " + token); }
  void OnRemoteAudioState(uint32_t uid, sdk::voice::RemoteAudioState state, int) override {
    lines.push_back("audio " + std::to_string(uid) +
                    (state == sdk::voice::RemoteAudioState::Stopped ? " stopped" : " decoding"));
  }
  void OnConnectionLost() override { lines.push_back("connection lost"); }

  // Looks for the whole line, anywhere since the list was last cleared, so a test can wait for one
  // event without regard to others around it.
  bool Heard(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

  HubEngine& engine;
  std::vector<std::string> lines;
  std::vector<std::string> volumes;
};

// A player's engine with its recorder.
struct Party {
  DevicePlayer player;
  std::unique_ptr<HubEngine> engine;
  // Declared after the engine, so it is destroyed first when a party goes without being reset.
  std::unique_ptr<Recorder> heard;
};

// Ann and Bob are real players of a backend in this process, each with an engine and a recorder
// once a test connects them. Two clocks are at work: the app's clock_, which tests step by hand,
// and the server's, which runs by itself unless a test sets it.
class VoiceEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before an engine exists, so that no engine starts out on another clock.
    engine::setClock(&clock_);
    api_ = devserver::addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    channel_ = devserver::testing::trustingChannel(server_);
    ann_.player = devserver::testing::registerDevicePlayer(channel_, "device-ann", "");
    bob_.player = devserver::testing::registerDevicePlayer(channel_, "device-bob", "");
    ASSERT_FALSE(ann_.player.id.empty());
    ASSERT_FALSE(bob_.player.id.empty());
    // Voice channels are named by the call's chat group id without the group prefix.
    ASSERT_TRUE(devserver::testing::groupAs(channel_, ann_.player, "group_channel_group-1", {bob_.player.id}));
    // This second group, with Ann alone in it, lets a test get a token that is genuine but meant
    // for another channel.
    ASSERT_TRUE(devserver::testing::groupAs(channel_, ann_.player, "group_channel_group-2", {}));
    ASSERT_TRUE(devserver::testing::startCallAs(channel_, ann_.player, "group_channel_group-1", "{}"));
    ASSERT_TRUE(devserver::testing::startCallAs(channel_, ann_.player, "group_channel_group-2", "{}"));
  }
  void TearDown() override {
    for (Party* party : {&ann_, &bob_}) {
      // The recorder's destructor still calls its engine, so it must go first. The server is
      // stopped after both engines are gone.
      party->heard.reset();
      party->engine.reset();
    }
    server_.stop();
    devserver::ServerClock::useSystem();
    // The app's clock is a plain pointer to a member of this fixture and has to be cleared before
    // the fixture ends.
    engine::setClock(nullptr);
  }

  // The session is copied into the function, so the options do not depend on the party afterwards.
  sdk::voice::HubEngineOptions Options(const Party& party) {
    return {.channel = channel_, .session = [session = party.player.session] { return session; }};
  }
  void Connect(Party& party) {
    // Assigning a new engine destroys the old one. A party that connects again must therefore have
    // let go of its recorder beforehand.
    party.engine = std::make_unique<HubEngine>(Options(party), kAppId);
    // The recorder is attached before the first Poll(), so it hears the engine's first event.
    party.heard = std::make_unique<Recorder>(*party.engine);
  }
  // Connected and registered under the player's id.
  void Register(Party& party) {
    Connect(party);
    ASSERT_EQ(party.engine->RegisterAccount(kAppId, party.player.id), sdk::voice::kOk);
    // RegisterAccount() returning kOk means the request is on its way. The hub's answer is what
    // makes the account known to the engine. The look-up writes to info_, which the tests share as
    // scratch space.
    ASSERT_TRUE(PollUntil([&] { return party.engine->UserByAccount(party.player.id, info_) == sdk::voice::kOk; }));
  }
  // Asks the service on every call; the tests rely on that to get a fresh token after an old one
  // has run out.
  std::string Token(const Party& party, const std::string& channel = "group-1") {
    return devserver::testing::voiceTokenAs(channel_, party.player, channel);
  }
  // Registered and in group-1.
  void InCall(Party& party) {
    Register(party);
    ASSERT_EQ(party.engine->Join(Token(party), "group-1", party.player.id), sdk::voice::kOk);
    // Waits for the party's own join. What the other members are told may still be under way, so
    // tests poll for that separately.
    ASSERT_TRUE(PollUntil([&] { return party.engine->joined(); }));
  }
  uint32_t Uid(const Party& party) { return api_.voice->UidOf(party.player.id).value_or(0); }

  // Polls every engine, in real time, until `done` holds after a round or the limit passes.
  bool PollUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    for (;;) {
      // Both engines are polled, even when a test waits for one of them, since an event for one
      // often follows from a request of the other.
      for (Party* party : {&ann_, &bob_})
        if (party->engine) party->engine->Poll();
      // Looked at after a full round, so a call always polls at least once, and whatever the
      // condition changes, such as the clock, takes effect in the next round.
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Polls until the hub has handled every request of every engine and each has received all
  // the hub let go to it, as the lockstep harness judges streams.
  bool Settled() {
    return PollUntil([&] {
      size_t settled = 0, streams = 0;
      // The hub's counts are taken before the engines' own. A request sent in between then shows
      // as not yet processed, and the wait goes on.
      std::vector<devserver::VoiceHub::ClientReport> reports = api_.voice->ClientReports();
      for (const auto& stream : engine::NetworkActivity::snapshot().streams) {
        if (!stream.name.starts_with("voice ")) continue;
        ++streams;
        for (const auto& report : reports)
          settled += stream.name == "voice " + report.peer && stream.sent == report.processed &&
                     stream.received == report.sent;
      }
      return settled == streams && engine::NetworkActivity::unsettled().empty();
    });
  }
  // Steps the app's clock by 300 ms until the last volume report reads `shown`; the clock
  // stays at the time of that report.
  bool VolumesUntil(Party& party, const std::string& shown) {
    return PollUntil([&] {
      // The last report is checked before the clock is stepped. Once it matches the clock is left
      // alone, so the next report is due a full 300 ms later, which the frame count in the volume
      // test builds on.
      if (!party.heard->volumes.empty() && party.heard->volumes.back() == shown) return true;
      clock_.advanceMillis(300);
      return false;
    });
  }

  engine::ManualClock clock_;
  devserver::BackendServer server_;
  devserver::BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  Party ann_, bob_;
  sdk::voice::UserInfo info_;
};

TEST_F(VoiceEngine, UidsComeFromTheHubFromAThousandOnePerAccountAndAJoinWaitsForTheRegistration) {
  Connect(ann_);
  // Without a registration there is no uid to join with, so the call refuses at once and nothing
  // has to be awaited.
  EXPECT_EQ(ann_.engine->Join(Token(ann_), "group-1", ann_.player.id), sdk::voice::kNotReady);
  ASSERT_EQ(ann_.engine->RegisterAccount(kAppId, ann_.player.id), sdk::voice::kOk);
  // An engine holds one account: a second registration under another name is refused while the
  // first is under way.
  EXPECT_EQ(ann_.engine->RegisterAccount(kAppId, "someone-else"), sdk::voice::kRefused);
  ASSERT_TRUE(PollUntil([&] { return !ann_.heard->lines.empty(); }));
  // The whole list is compared, so the refused join and the refused registration must not have
  // produced events.
  EXPECT_EQ(ann_.heard->lines, std::vector<std::string>{"registered 1000 " + ann_.player.id});
  Register(bob_);
  EXPECT_TRUE(bob_.heard->Heard("registered 1001 " + bob_.player.id));

  // The same account on another engine keeps its uid.
  ann_.heard.reset();
  ann_.engine.reset();
  // Uids belong to the account at the hub and not to the stream, so a new engine gets 1000 again
  // and not 1002.
  Register(ann_);
  EXPECT_TRUE(ann_.heard->Heard("registered 1000 " + ann_.player.id));
  EXPECT_EQ(api_.voice->AppIds(), std::set<std::string>{kAppId});

  // Each stream is counted under the name the hub reports it by, and settles against it.
  ASSERT_TRUE(Settled());
  size_t named = 0;
  for (const auto& stream : engine::NetworkActivity::snapshot().streams)
    for (const auto& report : api_.voice->ClientReports()) named += stream.name == "voice " + report.peer;
  // Two streams are open, Ann's new one and Bob's. The stream of her first engine must be gone
  // from both sides, or the sum would differ.
  EXPECT_EQ(named, 2u);
}

TEST_F(VoiceEngine, AJoinWithATokenTheBackendDidNotIssueForThisChannelPlayerAndTimeFails) {
  Register(ann_);
  Register(bob_);
  // Taken while it was still good and ended on the next line, so the hub knows this token and can
  // answer that it has expired, not that it is invalid.
  const std::string expired = Token(ann_);
  ASSERT_TRUE(api_.voice->ExpireToken("group-1", ann_.player.id, std::chrono::seconds(0)));
  struct Case {
    const char* what;
    std::string token;
    int code;
  };
  // Each token is wrong in one respect: channel, player, time, or having been issued at all. The
  // last has the "vt-" start of a real token, so its form alone does not give it away.
  const std::vector<Case> cases = {
      {"a token for another channel", Token(ann_, "group-2"), sdk::voice::kInvalidToken},
      {"another player's token", Token(bob_), sdk::voice::kInvalidToken},
      {"an expired token", expired, sdk::voice::kTokenExpired},
      {"a token nobody issued", "vt-" + std::string(32, 'x'), sdk::voice::kInvalidToken},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.token.empty()) << c.what;
    ann_.heard->lines.clear();
    // Join() accepts a token it cannot judge. The verdict is the hub's and comes as an error
    // event, with the engine still in no channel.
    ASSERT_EQ(ann_.engine->Join(c.token, "group-1", ann_.player.id), sdk::voice::kOk) << c.what;
    ASSERT_TRUE(PollUntil([&] { return !ann_.heard->lines.empty(); })) << c.what;
    EXPECT_EQ(ann_.heard->lines, std::vector<std::string>{"error " + std::to_string(c.code)}) << c.what;
    EXPECT_EQ(ann_.engine->channel(), "") << c.what;
  }
  EXPECT_TRUE(api_.voice->Members("group-1").empty());
  // An empty token and an account other than the registered one are caught by the engine itself,
  // in the return value.
  EXPECT_EQ(ann_.engine->Join("", "group-1", ann_.player.id), sdk::voice::kInvalidArgument);
  EXPECT_EQ(ann_.engine->Join(Token(ann_), "group-1", bob_.player.id), sdk::voice::kInvalidArgument);
}

TEST_F(VoiceEngine, TwoEnginesInAChannelSeeEachOtherJoinAndTheLeaverIsToldAtItsNextPollAndOfflineToTheOther) {
  InCall(ann_);
  EXPECT_EQ(ann_.heard->lines.back(), "joined group-1 1000");
  InCall(bob_);
  // The account of a member who has just joined comes after its join.
  ASSERT_TRUE(PollUntil([&] { return ann_.heard->Heard("info 1001 " + bob_.player.id); }));
  // The last two lines are taken together to check their order: first the join with the account
  // still empty, then the account.
  std::vector<std::string> annHeard(ann_.heard->lines.end() - 2, ann_.heard->lines.end());
  EXPECT_EQ(annHeard, (std::vector<std::string>{"remote joined 1001 account \"\"", "info 1001 " + bob_.player.id}));
  ASSERT_TRUE(PollUntil([&] { return bob_.heard->Heard("info 1000 " + ann_.player.id); }));
  // A member who was there already is announced to the newcomer in the same two steps.
  EXPECT_TRUE(bob_.heard->Heard("remote joined 1000 account \"\""));
  ASSERT_EQ(ann_.engine->UserByAccount(bob_.player.id, info_), sdk::voice::kOk);
  EXPECT_EQ(info_.uid, 1001u);

  const size_t before = bob_.heard->lines.size();
  ASSERT_EQ(bob_.engine->Leave(), sdk::voice::kOk);
  EXPECT_EQ(bob_.heard->lines.size(), before) << "nothing is told inside Leave()";
  // Handlers run in Poll(), not inside the request that causes them, so callers of Leave() are not
  // called back in the middle of their own code.
  bob_.engine->Poll();
  EXPECT_EQ(bob_.heard->lines.back(), "left");
  ASSERT_TRUE(PollUntil([&] { return ann_.heard->Heard("offline 1001 quit"); }));
  EXPECT_EQ(api_.voice->Members("group-1").size(), 1u);
  EXPECT_EQ(bob_.engine->Leave(), sdk::voice::kOk) << "leaving again is nothing";
}

TEST_F(VoiceEngine, VolumesComeEveryThreeHundredMillisecondsOfTheAppsClockAndAMutedSpeakerIsZeroToTheOthers) {
  InCall(ann_);
  InCall(bob_);
  ASSERT_EQ(ann_.engine->SetVolumeIndication(300, 3, true), sdk::voice::kOk);
  // The hub is told how loud Bob speaks; no sound is involved.
  ASSERT_TRUE(api_.voice->SetSpeaking("group-1", bob_.player.id, 120));
  const std::string bobAt120 = "volumes 1001:120";
  // Besides checking the level, this leaves the clock exactly at a report, which is the starting
  // point for the frames below.
  ASSERT_TRUE(VolumesUntil(ann_, bobAt120));

  // Frames of 16 ms: one report per 300 ms step, not one per frame.
  ann_.heard->volumes.clear();
  // Frame 18 is at 288 ms and still too early. Frame 19, at 304 ms, is the first past 300 and
  // brings a report, and frame 38, at 608 ms, brings the second.
  for (int frame = 1; frame <= 38; ++frame) {  // 608 ms
    clock_.advanceMillis(16);
    ann_.engine->Poll();
    if (frame == 18) {
      EXPECT_TRUE(ann_.heard->volumes.empty()) << "288 ms";
    }
  }
  EXPECT_EQ(ann_.heard->volumes, (std::vector<std::string>{bobAt120, bobAt120}));

  ASSERT_EQ(bob_.engine->MuteLocal(true), sdk::voice::kOk);
  ASSERT_TRUE(PollUntil([&] { return ann_.heard->Heard("audio 1001 stopped"); }));
  // Bob's level at the hub is still 120; the zero comes from his mute.
  ASSERT_TRUE(VolumesUntil(ann_, "volumes 1001:0"));

  // What the hub sends is kept in bounds before a handler sees it.
  ASSERT_EQ(bob_.engine->MuteLocal(false), sdk::voice::kOk);
  ASSERT_TRUE(PollUntil([&] { return ann_.heard->Heard("audio 1001 decoding"); }));
  // Levels run from 0 to 255, so 300 is shown as 255 and -4 as 0. The high value goes first, so
  // that the zero after it is a new report and not the old one.
  for (auto [level, shown] : {std::pair(300, "volumes 1001:255"), std::pair(-4, "volumes 1001:0")}) {
    ASSERT_TRUE(api_.voice->SetSpeaking("group-1", bob_.player.id, level));
    ASSERT_TRUE(VolumesUntil(ann_, shown)) << level;
  }
  // A remote stream muted here is silent here only.
  ASSERT_TRUE(api_.voice->SetSpeaking("group-1", bob_.player.id, 80));
  ASSERT_EQ(ann_.engine->MuteRemote(1001, true), sdk::voice::kOk);
  ASSERT_TRUE(VolumesUntil(ann_, "volumes 1001:0"));
}

TEST_F(VoiceEngine, ATokenAboutToRunOutIsRenewedWithAFreshOneAndTheMemberStaysIn) {
  InCall(ann_);
  InCall(bob_);
  // Kept for later: by the time it is used its end has passed, which makes it a token that was
  // once good.
  const std::string first = Token(ann_);
  // With 20 seconds left the token still works, but its end is close enough for the warning.
  ASSERT_TRUE(api_.voice->ExpireToken("group-1", ann_.player.id, std::chrono::seconds(20)));
  ASSERT_TRUE(PollUntil([&] {
    return std::any_of(ann_.heard->lines.begin(), ann_.heard->lines.end(),
                       [](const std::string& l) { return l.starts_with("token will expire vt-"); });
  }));
  EXPECT_FALSE(ann_.heard->Heard("token requested"));
  EXPECT_EQ(ann_.engine->RenewToken(""), sdk::voice::kInvalidArgument);
  ASSERT_EQ(ann_.engine->RenewToken(Token(ann_)), sdk::voice::kOk);
  // The renewal has to be handled before the clock moves, or the engine would still go by the old
  // end.
  ASSERT_TRUE(Settled());
  // 25 seconds is past the 20 that were left, so without the renewal the engine would now ask for
  // a token.
  clock_.advanceMillis(25'000);  // past the old end: the renewal moved it
  ann_.engine->Poll();
  EXPECT_FALSE(ann_.heard->Heard("token requested"));

  // At its end the engine asks for a token; a join with a fresh one keeps the member in.
  ASSERT_TRUE(api_.voice->ExpireToken("group-1", ann_.player.id, std::chrono::seconds(0)));
  ASSERT_TRUE(PollUntil([&] { return ann_.heard->Heard("token requested"); }));
  ann_.heard->lines.clear();
  // The call itself succeeds, since the hub is the one that knows the token's end; its refusal
  // follows as an error event.
  EXPECT_EQ(ann_.engine->RenewToken(first), sdk::voice::kOk);
  ASSERT_TRUE(PollUntil([&] { return !ann_.heard->lines.empty(); }));
  EXPECT_EQ(ann_.heard->lines, std::vector<std::string>{"error " + std::to_string(sdk::voice::kTokenExpired)});
  ann_.heard->lines.clear();
  // For a member that is already in, a join with a fresh token works like a renewal: no second
  // "joined" line for Ann and no "offline" for Bob.
  ASSERT_EQ(ann_.engine->Join(Token(ann_), "group-1", ann_.player.id), sdk::voice::kOk);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(ann_.heard->lines, std::vector<std::string>{}) << "still in: no second join, no error";
  EXPECT_EQ(api_.voice->Members("group-1").size(), 2u);
  EXPECT_FALSE(bob_.heard->Heard("offline 1000 quit"));
}

TEST_F(VoiceEngine, AFailedRequestIsAnErrorAndADroppedPeerGoesOfflineForTheOthersOnlyAfterTheNotice) {
  // The server's clock is held still, so the time before the others are told of a drop cannot run
  // out by itself.
  devserver::ServerClock::setManual(0, 1'704'067'200'000);
  InCall(ann_);
  Register(bob_);
  api_.voice->FailNext(sdk::voice::kRefused);
  ASSERT_EQ(bob_.engine->Join(Token(bob_), "group-1", bob_.player.id), sdk::voice::kOk);
  ASSERT_TRUE(PollUntil([&] { return bob_.heard->Heard("error " + std::to_string(sdk::voice::kRefused)); }));
  // The failure was good for one request, so the same join now goes through.
  ASSERT_EQ(bob_.engine->Join(Token(bob_), "group-1", bob_.player.id), sdk::voice::kOk);
  ASSERT_TRUE(PollUntil([&] { return ann_.heard->Heard("info 1001 " + bob_.player.id); }));

  // The same account on another stream is in the channel already.
  HubEngine second(Options(bob_), kAppId);
  // Declared after its engine and so destroyed before it, as the recorder needs.
  Recorder secondHeard(second);
  ASSERT_EQ(second.RegisterAccount(kAppId, bob_.player.id), sdk::voice::kOk);
  ASSERT_EQ(second.Join(Token(bob_), "group-1", bob_.player.id), sdk::voice::kOk);
  ASSERT_TRUE(PollUntil([&] {
    // PollUntil() knows the two parties alone, so this engine is polled inside the condition.
    second.Poll();
    return secondHeard.Heard("error " + std::to_string(sdk::voice::kRefused));
  }));

  ASSERT_TRUE(api_.voice->DropPeer("group-1", bob_.player.id));
  ASSERT_TRUE(PollUntil([&] { return bob_.heard->Heard("connection lost"); }));
  // The engine does not reconnect by itself here: after the loss its registration is gone and a
  // join is refused at once.
  EXPECT_EQ(bob_.engine->Join(Token(bob_), "group-1", bob_.player.id), sdk::voice::kNotReady);
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(ann_.heard->Heard("offline 1001 dropped"));
  // The others are told once kDropNoticeMillis have passed on the server's clock, and exactly that
  // many is enough.
  devserver::ServerClock::setManual(1, 1'704'067'200'000 + devserver::VoiceHub::kDropNoticeMillis);
  ASSERT_TRUE(PollUntil([&] { return ann_.heard->Heard("offline 1001 dropped"); }));
}

TEST_F(VoiceEngine, TheEngineLogsWhatItDoesButNeverATokenOrTheAppId) {
  std::vector<std::string> logged;
  // The sink writes to a local list by reference, so it has to be taken away again before the test
  // ends.
  engine::setLogSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  Connect(ann_);
  ann_.engine->SetLogFilter(15);
  ASSERT_EQ(ann_.engine->RegisterAccount(kAppId, ann_.player.id), sdk::voice::kOk);
  const std::string token = Token(ann_), renewal = Token(ann_);
  // Sent without waiting for the registration to be answered. That is allowed: the join is held
  // until the uid is there.
  ASSERT_EQ(ann_.engine->Join(token, "group-1", ann_.player.id), sdk::voice::kOk);
  ASSERT_TRUE(PollUntil([&] { return ann_.engine->joined(); }));
  ASSERT_EQ(ann_.engine->RenewToken(renewal), sdk::voice::kOk);
  ASSERT_EQ(ann_.engine->Leave(), sdk::voice::kOk);
  ann_.heard.reset();
  // The engine is destroyed while the sink is still in place, so lines written on the way out are
  // searched too.
  ann_.engine.reset();
  engine::setLogSink(nullptr);
  // An empty log would pass the search below without showing anything.
  EXPECT_FALSE(logged.empty());
  for (const std::string& line : logged)
    for (const std::string& secret : {token, renewal, kAppId}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace

// A hub that ends each stream as soon as it opens, while the engine is still sending its
// registration and join: the engine reports the loss once and goes without touching the
// ended call (its writes start outside the stream's reactions, so the call is held until the
// stream's end is read). Many engines in a row give the end every chance to meet a write.
TEST(VoiceEngineStream, AStreamTheHubEndsAtOnceIsLostOnceAndTheEngineGoesCleanly) {
  class EndingHub final : public jollivo::voice::VoiceHub::CallbackService {
    grpc::ServerBidiReactor<jollivo::voice::Request, jollivo::voice::Event>* Connect(grpc::CallbackServerContext*) override {
      class Ended final : public grpc::ServerBidiReactor<jollivo::voice::Request, jollivo::voice::Event> {
       public:
        // The stream is finished as soon as its reactor exists, before a single request is read.
        Ended() { Finish(grpc::Status::OK); }
        // The reactor owns itself. OnDone() is the last call gRPC makes on it, so this is where it
        // may be deleted.
        void OnDone() override { delete this; }
      };
      return new Ended;
    }
  } hub;
  grpc::ServerBuilder builder;
  builder.RegisterService(&hub);
  // No port is added; the channel below reaches the server inside the process.
  std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
  ASSERT_TRUE(server);
  std::shared_ptr<grpc::Channel> channel = server->InProcessChannel(grpc::ChannelArguments());
  struct Lost : sdk::voice::IHandler {
    int lost = 0;
    void OnConnectionLost() override { ++lost; }
  };
  engine::setLogSink([](engine::LogLevel, std::string_view) {});  // each loss is logged
  for (int i = 0; i < 300; ++i) {
    // Declared outside the inner block, so the handler outlives the engine that reports to it.
    Lost told;
    {
      HubEngine engine({.channel = channel, .session = [] { return std::string("s"); }}, kAppId);
      engine.AddHandler(told);
      // The registration and the join go out without a poll between them, while the hub may
      // already be ending the stream.
      engine.RegisterAccount(kAppId, "p-1");
      engine.Join("t", "c", "p-1");
      const auto until = std::chrono::steady_clock::now() + kWaitLimit;
      while (told.lost == 0 && std::chrono::steady_clock::now() < until) {
        engine.Poll();
        engine.MuteLocal(true);  // a request after the end sends nothing
      }
      // One more round after the loss, in which a second report would raise the count to 2.
      engine.Poll();
      engine.RemoveHandler(told);
    }
    // Checked after the engine is gone, so its destructor is covered as well. A wait that ran out
    // would leave the count at 0.
    EXPECT_EQ(told.lost, 1) << "engine " << i;
  }
  engine::setLogSink(nullptr);
  server->Shutdown();
}
