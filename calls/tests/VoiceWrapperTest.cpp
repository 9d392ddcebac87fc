// The voice engine wrapper over the wire: the engine over the stand-in's voice hub, tokens
// from the stand-in's Audio service, both in the test's process, on the engine's virtual
// time. The local player is "me" of the wrapper; Bob is a bare engine the test drives.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/clients/QBAudioClientManager.h"
#include "backend/clients/QBPlayerClient.h"
#include "base/profile/PlayerProfile.h"
#include "base/tests/ChatTestRun.h"
#include "calls/QBAgoraWrapper.h"
#include "calls/tests/RemoteSettings.h"
#include "calls/tests/VoiceStandIn.h"
#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"
#include "devserver/voice/VoiceHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "sdk/voice/HubEngine.h"

namespace quenbrook {
namespace {

using devserver::testing::DevicePlayer;

using calls_testing::kAppId;
using calls_testing::kStartMs;

// The hub's engine, with a count of what the wrapper asked of it.
class CountingEngine final : public sdk::voice::IEngine {
 public:
  // `asked` is a reference to the factory's map, so the counts outlast the engine and add up over
  // several of them. The factory must therefore live longer than its engines.
  CountingEngine(std::unique_ptr<sdk::voice::HubEngine> engine, std::map<std::string, int>& asked)
      : engine_(std::move(engine)), asked_(asked) {}
  // Gives tests the engine behind the counter, for its settings and for adding a handler of their
  // own.
  sdk::voice::HubEngine& hub() { return *engine_; }

  void AddHandler(sdk::voice::IHandler& handler) override { engine_->AddHandler(handler); }
  void RemoveHandler(sdk::voice::IHandler& handler) override { engine_->RemoveHandler(handler); }
  int SetLogFilter(unsigned filter) override { return engine_->SetLogFilter(filter); }
  int SetChannelProfile(int profile) override { return engine_->SetChannelProfile(profile); }
  int SetAudioProfile(int profile) override { return engine_->SetAudioProfile(profile); }
  int SetAudioScenario(int scenario) override { return engine_->SetAudioScenario(scenario); }
  int SetParameter(const std::string& key, bool value) override { return engine_->SetParameter(key, value); }
  int SetParameter(const std::string& key, int value) override { return engine_->SetParameter(key, value); }
  int SetRecordingVolume(int volume) override { return engine_->SetRecordingVolume(volume); }
  int SetPlaybackVolume(int volume) override { return engine_->SetPlaybackVolume(volume); }
  int SetSpeakerphone(bool on) override { return engine_->SetSpeakerphone(on); }
  int SetVolumeIndication(int interval, int smoothing, bool detect) override {
    return engine_->SetVolumeIndication(interval, smoothing, detect);
  }
  int MuteLocal(bool muted) override { return engine_->MuteLocal(muted); }
  int MuteAllRemote(bool muted) override {
    // Counted before the call is passed on, so a request that the engine refuses counts as well.
    // The same holds for the other counted calls.
    ++asked_["MuteAllRemote"];
    return engine_->MuteAllRemote(muted);
  }
  int MuteRemote(uint32_t uid, bool muted) override { return engine_->MuteRemote(uid, muted); }
  int SetRemoteVolume(uint32_t uid, int volume) override { return engine_->SetRemoteVolume(uid, volume); }
  int RegisterAccount(const std::string& appId, const std::string& account) override {
    return engine_->RegisterAccount(appId, account);
  }
  int Join(const std::string& token, const std::string& channel, const std::string& account) override {
    ++asked_["Join"];
    return engine_->Join(token, channel, account);
  }
  int Leave() override {
    // Only this form, without a channel, is counted. The one that names a channel passes straight
    // through.
    ++asked_["Leave"];
    return engine_->Leave();
  }
  int Leave(const std::string& channel) override { return engine_->Leave(channel); }
  int RenewToken(const std::string& token) override {
    ++asked_["RenewToken"];
    return engine_->RenewToken(token);
  }
  int UserByAccount(const std::string& account, sdk::voice::UserInfo& info) const override {
    return engine_->UserByAccount(account, info);
  }
  int UserByUid(uint32_t uid, sdk::voice::UserInfo& info) const override { return engine_->UserByUid(uid, info); }
  std::string ErrorText(int code) const override { return engine_->ErrorText(code); }
  void Poll() override { engine_->Poll(); }

 private:
  std::unique_ptr<sdk::voice::HubEngine> engine_;
  std::map<std::string, int>& asked_;
};

struct CountingFactory final : sdk::voice::IEngineFactory {
  explicit CountingFactory(std::shared_ptr<grpc::Channel> channel) : channel(std::move(channel)) {}
  // The engine gets a function that reads `session`, not a copy of its value, so changing the
  // field later also reaches an engine that already exists. The function holds `this`, so the
  // factory must stay alive as long as the engine.
  std::unique_ptr<sdk::voice::IEngine> Make(const std::string& appId) override {
    ++made;
    auto engine = std::make_unique<CountingEngine>(
        std::make_unique<sdk::voice::HubEngine>(
            sdk::voice::HubEngineOptions{.channel = channel, .session = [this] { return session; }}, appId),
        asked);
    // Noted before ownership passes to the caller. The pointer does not keep the engine alive, so
    // it must not be used once the wrapper has ended that engine.
    last = engine.get();
    return engine;
  }
  std::shared_ptr<grpc::Channel> channel;
  std::string session;  // whose engines it makes
  int made = 0;
  CountingEngine* last = nullptr;  // while the wrapper holds it
  // Never cleared, so tests that look for a change first note the count and then compare with it.
  std::map<std::string, int> asked;
};

class VoiceWrapper : public calls_testing::VoiceStandIn {
 protected:
  void SetUp() override {
    StartStandIn();
    if (HasFatalFailure()) return;
    me_ = devserver::testing::registerDevicePlayer(channel_, "device-me", "");
    bob_ = devserver::testing::registerDevicePlayer(channel_, "device-bob", "");
    ASSERT_FALSE(me_.id.empty());
    ASSERT_FALSE(bob_.id.empty());
    PlayerProfile::SetId(me_.id);
    // The session is set in two places: here for the requests to the backend, such as those for
    // tokens, and in the factory for the engine's access to the hub. Tests change one without the
    // other.
    QBPlayerClient::SetToken(me_.session);
    factory_ = std::make_shared<CountingFactory>(channel_);
    factory_->session = me_.session;
    MakeWrapper(factory_);
    // Joins, leaves and switching on and off all go into one list as plain lines, so a test can
    // check their order and number as well as their presence.
    wrapper_->OnUserJoinedCall.add([this](const std::string& channel, const QBCallParticipant& who) {
      heard_.push_back("joined " + channel + " " + Name(who));
    });
    wrapper_->OnUserLeftCall.add([this](const std::string& channel, const QBCallParticipant& who) {
      heard_.push_back("left " + channel + " " + Name(who));
    });
    // Levels are kept out of `heard_` because they come again and again and would upset the tests
    // that compare that whole list.
    wrapper_->OnSpeechDetected.add([this](const std::string&, const QBCallParticipant& who, float volume) {
      // std::to_string writes six decimals, and the first four characters keep two of them: 0.5
      // becomes "0.500000" and then "0.50".
      speech_.push_back(Name(who) + " " + std::to_string(volume).substr(0, 4));
    });
    wrapper_->OnAudioSDKEnableStatusChanged.add([this](bool on) { heard_.push_back(on ? "on" : "off"); });
  }
  void TearDown() override {
    StopWrapper();
    QBPlayerClient::SetToken("");
    // The settings copy is a file and would be read by the next test if it were left behind.
    testing::UseGameSettings("");
    StopStandIn();
  }

  std::string Name(const QBCallParticipant& who) const {
    if (who.PlayerId() == me_.id) return "me";
    if (who.PlayerId() == bob_.id) return "bob";
    // An unknown id is shown in quotes, so a participant with an empty account reads as two quote
    // marks and can be searched for.
    return "\"" + who.PlayerId() + "\"";
  }

  bool Heard(const std::string& line) const { return std::find(heard_.begin(), heard_.end(), line) != heard_.end(); }
  size_t Count(const std::string& line) const { return std::count(heard_.begin(), heard_.end(), line); }
  std::vector<devserver::SeenCall> TokenCalls() const {
    std::vector<devserver::SeenCall> calls;
    for (const auto& call : api_.audio->SeenCalls())
      if (call.method == "GenerateAgoraToken") calls.push_back(call);
    return calls;
  }
  // Asks the hub itself, so a test can tell what really happened in the channel from what the
  // wrapper reported.
  bool InHub(const std::string& channel, const std::string& account) const {
    for (const auto& member : api_.voice->Members(channel))
      if (member.account == account) return true;
    return false;
  }

  // In the call of group "group_channel_g1" (voice channel "g1"), which I started, inviting Bob.
  void InCall() {
    // The order matters: a call's members are its group's, and a token is given only to a member
    // of a running call. So the group comes first, then the call, then the join.
    HubGroup("group_channel_g1", {me_.id, bob_.id});
    ASSERT_TRUE(devserver::testing::startCallAs(channel_, me_, "group_channel_g1", "{}"));
    Registered();
    // Left empty until the answer comes, so that no answer at all is not mistaken for a refusal.
    std::optional<bool> accepted;
    wrapper_->JoinChannel("group_channel_g1", [&](bool ok) { accepted = ok; });
    ASSERT_TRUE(FramesUntil([&] { return Heard("joined g1 me"); }));
    EXPECT_EQ(accepted, true);
  }
  // Bob's own engine in "g1".
  void BobJoins() {
    BobJoinsVoice(bob_, "g1");
    // The helper may have failed with a fatal assertion, which does not stop this function by
    // itself. Without the check the wait below would run for a Bob who never joined.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FramesUntil([&] { return Heard("joined g1 bob"); }));
  }

  DevicePlayer me_, bob_;
  std::shared_ptr<CountingFactory> factory_;
  std::vector<std::string> heard_, speech_;
};

TEST_F(VoiceWrapper, TheEngineIsSetUpWithTheDefaultsAndTheEchoSettingsOfTheRemoteSettings) {
  wrapper_->EnableAudioChat(true);
  ASSERT_TRUE(factory_->last);
  // This refers into the engine that switching off ends, so it must not be read after that. The
  // second part takes a fresh reference from the new engine.
  const sdk::voice::HubEngine::Settings& defaults = factory_->last->hub().settings();
  EXPECT_EQ(defaults.logFilter, 15u);
  EXPECT_EQ(defaults.indicationMillis, 300);
  EXPECT_EQ(defaults.smoothing, 3);
  EXPECT_TRUE(defaults.detectVoice);
  EXPECT_EQ(defaults.channelProfile, 0);
  EXPECT_EQ(defaults.audioProfile, 1);
  EXPECT_EQ(defaults.audioScenario, 3);
  EXPECT_EQ(defaults.recordingVolume, 100);
  EXPECT_EQ(defaults.playbackVolume, 100);
  EXPECT_TRUE(defaults.speakerphone);
  EXPECT_TRUE(defaults.parameters.empty());

  wrapper_->EnableAudioChat(false);
  EXPECT_FALSE(wrapper_->IsClientInitialized());
  // The settings take effect when an engine is made. Voice is therefore switched off first, and
  // the new document is in place before it is switched on again.
  testing::UseGameSettings(R"({"aec":true,"audio_profile_main":4,"audio_profile":7})");
  wrapper_->EnableAudioChat(true);
  const sdk::voice::HubEngine::Settings& echo = factory_->last->hub().settings();
  // The two names do not match their targets word for word: `audio_profile_main`, 4, becomes the
  // profile, and `audio_profile`, 7, becomes the scenario.
  EXPECT_EQ(echo.audioProfile, 4);
  EXPECT_EQ(echo.audioScenario, 7);
  using Value = std::variant<bool, int>;
  // The whole map is compared, so nothing else may be set. Turning on the first switch also sets
  // the next two to false explicitly.
  EXPECT_EQ(echo.parameters, (std::map<std::string, Value>{{"che.audio.enable.aec", true},
                                                            {"che.audio.enable.agc", false},
                                                            {"che.audio.enable.ns", false},
                                                            {"che.audio.aec.aggressiveness", 3}}));
}

TEST_F(VoiceWrapper, AJoinTakesATokenAskedWithTheSessionAndTheJoinUnmutesTheMicrophone) {
  HubGroup("group_channel_g1", {me_.id});
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, me_, "group_channel_g1", "{}"));
  Registered();
  EXPECT_EQ(wrapper_->UserId(), devserver::VoiceHub::kFirstUid);
  // Muted before the join, so that the check after it sees a change and not merely the starting
  // state.
  wrapper_->MuteSelf(true);
  ASSERT_TRUE(wrapper_->IsMicMuted);
  std::optional<bool> accepted;
  wrapper_->JoinChannel("group_channel_g1", [&](bool ok) { accepted = ok; });
  // The name is already set when JoinChannel returns, before a frame has run and before the token
  // has come.
  EXPECT_EQ(wrapper_->CurrentChannelName(), "g1");
  ASSERT_TRUE(FramesUntil([&] { return Heard("joined g1 me"); }));
  EXPECT_EQ(accepted, true);
  EXPECT_FALSE(wrapper_->IsMicMuted) << "the join unmutes";
  EXPECT_TRUE(InHub("g1", me_.id));
  // This must be fatal, since the lines below read the first element. It also shows that one join
  // asks for one token.
  ASSERT_EQ(TokenCalls().size(), 1u);
  EXPECT_EQ(TokenCalls()[0].authorization, "Bearer " + me_.session);
  EXPECT_TRUE(TokenCalls()[0].clientTime);
  EXPECT_EQ(Count("joined g1 me"), 1u);
}

TEST_F(VoiceWrapper, VoiceSwitchedOnBeforeTheSessionRegistersAgainAtTheFirstJoin) {
  // The engine keeps a reference to this local handler. It is therefore removed again below,
  // before the test ends and while the engine is still there.
  struct Refusals : sdk::voice::IHandler {
    void OnError(int code, const std::string&) override { codes.push_back(code); }
    std::vector<int> codes;
  } refusals;
  // Emptied before the engine is made, so its first registration reaches the hub without a session
  // and is refused.
  factory_->session = "";
  wrapper_->EnableAudioChat(true);
  ASSERT_TRUE(factory_->last);
  factory_->last->hub().AddHandler(refusals);  // before any frame: the refusal is told in one
  ASSERT_TRUE(FramesUntil([&] { return !refusals.codes.empty(); }));
  factory_->last->hub().RemoveHandler(refusals);
  EXPECT_EQ(refusals.codes, std::vector<int>{sdk::voice::kRefused});
  EXPECT_EQ(wrapper_->UserId(), 0u) << "the hub registers no account without its session";
  // The engine is not made again. It reads the new session through the factory, and the join below
  // makes it register a second time.
  factory_->session = me_.session;
  HubGroup("group_channel_g1", {me_.id});
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, me_, "group_channel_g1", "{}"));
  std::optional<bool> accepted;
  wrapper_->JoinChannel("group_channel_g1", [&](bool ok) { accepted = ok; });
  ASSERT_TRUE(FramesUntil([&] { return Heard("joined g1 me"); }));
  EXPECT_EQ(accepted, true);
  // The first uid is still free, so the refused registration did not use one up.
  EXPECT_EQ(wrapper_->UserId(), devserver::VoiceHub::kFirstUid);
}

TEST_F(VoiceWrapper, ChannelsAreNamedByTheGroupsTailAndOnlyACallsMemberGetsAToken) {
  Registered();
  std::optional<bool> empty;
  wrapper_->JoinChannel("", [&](bool ok) { empty = ok; });
  // The answer is there as soon as the call returns, with no frame in between, because nothing is
  // sent for an empty name.
  EXPECT_EQ(empty, false);
  EXPECT_TRUE(TokenCalls().empty()) << "no token asked for no channel";

  // The part after the prefix is 70 characters long and the channel's name is its last 64, so the
  // six x are dropped. A short part is kept whole: "group_channel_g1" gives "g1".
  const std::string tail = std::string(6, 'x') + std::string(64, 'y');
  HubGroup("group_channel_" + tail, {me_.id});
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, me_, "group_channel_" + tail, "{}"));
  wrapper_->JoinChannel("group_channel_" + tail, {});
  ASSERT_TRUE(FramesUntil([&] { return Heard("joined " + std::string(64, 'y') + " me"); }));
  EXPECT_TRUE(InHub(std::string(64, 'y'), me_.id));

  // Bob's call, which I am no member of: the Audio service gives me no token for it.
  HubGroup("group_channel_g2", {bob_.id});
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g2", "{}"));
  std::optional<bool> stranger;
  wrapper_->JoinChannel("group_channel_g2", [&](bool ok) { stranger = ok; });
  // Unlike the empty name, this refusal comes from the Audio service, so frames have to run until
  // the answer arrives.
  ASSERT_TRUE(FramesUntil([&] { return stranger.has_value(); }));
  EXPECT_EQ(stranger, false);
  EXPECT_FALSE(InHub("g2", me_.id));
  // The one join counted is that of the long-named channel above.
  EXPECT_EQ(factory_->asked["Join"], 1) << "the refused token asks the engine for nothing";
}

TEST_F(VoiceWrapper, SwitchingOnTwiceTellsOnceAndSwitchingOffAlwaysLeavesAndEndsTheEngine) {
  wrapper_->EnableAudioChat(true);
  wrapper_->EnableAudioChat(true);
  // The whole list is compared, so the second switching on may neither tell anything nor, as the
  // next line checks, make another engine.
  EXPECT_EQ(heard_, std::vector<std::string>{"on"});
  EXPECT_EQ(factory_->made, 1);
  wrapper_->EnableAudioChat(false);
  EXPECT_FALSE(wrapper_->IsClientInitialized());
  EXPECT_EQ(heard_, (std::vector<std::string>{"on", "off"}));

  // A join makes an engine while voice is off; switching off again says nothing, but ends it.
  HubGroup("group_channel_g1", {me_.id});
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, me_, "group_channel_g1", "{}"));
  // This join does not switch voice on or tell "on", although it makes an engine. That is why
  // switching off below has nothing to tell.
  wrapper_->JoinChannel("group_channel_g1", {});
  EXPECT_TRUE(wrapper_->IsClientInitialized());
  ASSERT_TRUE(FramesUntil([&] { return Heard("joined g1 me"); }));
  // The first switching off may have asked for a leave too, so only the rise from here on counts.
  const int leaves = factory_->asked["Leave"];
  wrapper_->EnableAudioChat(false);
  EXPECT_EQ(Count("off"), 1u);
  EXPECT_GT(factory_->asked["Leave"], leaves);
  EXPECT_FALSE(wrapper_->IsClientInitialized());
  // The leave has to travel to the hub, so the channel is empty only after some frames.
  ASSERT_TRUE(FramesUntil([&] { return api_.voice->Members("g1").empty(); })) << "the hub let me go";
}

TEST_F(VoiceWrapper, MutingAllOthersTwiceAsksTheEngineOnce) {
  // With no engine the flag must stay false. If it were set here, the calls below could pass for
  // repeats and the engine would never be asked.
  wrapper_->MuteOthers(true);
  EXPECT_FALSE(wrapper_->IsSpeakerMuted) << "no engine, nothing muted";
  wrapper_->EnableAudioChat(true);
  wrapper_->MuteOthers(true);
  // The flag is already set by the call before, so this one must not reach the engine.
  wrapper_->MuteOthers(true);
  EXPECT_EQ(factory_->asked["MuteAllRemote"], 1);
  EXPECT_TRUE(wrapper_->IsSpeakerMuted);
}

TEST_F(VoiceWrapper, RemoteMembersAreToldOnceTheirAccountIsKnownAndTheirVolumesAreScaled) {
  InCall();
  BobJoins();
  EXPECT_EQ(Count("joined g1 bob"), 1u) << "the join came without an account; the user info told it";
  // The hub's join arrives before Bob's account is known. The wrapper has to hold it back until
  // then and not tell a nameless member first.
  for (const std::string& line : heard_) EXPECT_NE(line, "joined g1 \"\"") << "never a member without an account";
  // The hub's uid for Bob can be dereferenced because BobJoins has already seen him in the
  // channel.
  const QBCallParticipant* bob = wrapper_->GetParticipant("g1", *api_.voice->UidOf(bob_.id));
  ASSERT_TRUE(bob);
  EXPECT_FALSE(bob->IsMe());
  EXPECT_FALSE(bob->IsMuted);
  // Whether a participant is me does not depend on the wrapper's table: one built by hand from my
  // uid and id counts as well.
  EXPECT_TRUE(QBCallParticipant({wrapper_->UserId(), me_.id}, false).IsMe());

  // My own level is set first and stays up through both waits for Bob, so it would show among the
  // lines if the wrapper told it.
  ASSERT_TRUE(api_.voice->SetSpeaking("g1", me_.id, 200));
  ASSERT_TRUE(api_.voice->SetSpeaking("g1", bob_.id, 40));
  ASSERT_TRUE(FramesUntil([&] { return !speech_.empty() && speech_.back() == "bob 0.50"; }, 0.1));
  // A level of 40 was told as 0.50. Three times as much gives 1.00 and not 1.50, so the volume
  // stops at 1.
  ASSERT_TRUE(api_.voice->SetSpeaking("g1", bob_.id, 120));
  ASSERT_TRUE(FramesUntil([&] { return !speech_.empty() && speech_.back() == "bob 1.00"; }, 0.1));
  // A search that may start only at position 0 is a test for the beginning of the line.
  for (const std::string& line : speech_) EXPECT_EQ(line.rfind("bob ", 0), 0u) << "my own level is never told: " << line;
}

TEST_F(VoiceWrapper, AMemberLeavingIsToldFromTheEnginesUserInfoWhenTheTableHasNoEntry) {
  InCall();
  BobJoins();
  // Empties the wrapper's table for the channel while Bob is still in it. When he leaves, his
  // account can then come only from the engine's user info.
  wrapper_->RemoveChannelParticipants("g1");
  ASSERT_EQ(bobEngine_->Leave(), sdk::voice::kOk);
  ASSERT_TRUE(FramesUntil([&] { return Heard("left g1 bob"); }));

  // LeaveChannel takes the voice channel's name, "g1", whereas JoinChannel takes the group's id.
  wrapper_->LeaveChannel("g1");
  ASSERT_TRUE(FramesUntil([&] { return Heard("left g1 me"); }));
  EXPECT_EQ(wrapper_->CurrentChannelName(), "");
}

// The call manager drops a call by leaving the current channel: only the current call's
// channel, and only while it is the joined one.
TEST_F(VoiceWrapper, LeavingTheCurrentChannelLeavesTheCurrentCallsChannelAndNoOther) {
  // LeaveCurrentChannel asks the manager which call is current, so this one answers with whatever
  // group the test sets.
  struct Calls : QBAudioCallManager {
    std::string group;
    std::string CurrentCallGroupId() override { return group; }
  } calls;
  // Clears the shared manager even when a fatal assertion ends the test early. It is declared
  // after `calls` and so destroyed before it, which keeps the shared pointer from outliving the
  // object.
  struct Installed {
    explicit Installed(QBAudioCallManager* manager) { QBAudioCallManager::SetInstance(manager); }
    ~Installed() { QBAudioCallManager::SetInstance(nullptr); }
  } installed(&calls);
  InCall();
  const int leaves = factory_->asked["Leave"];
  // No call, another group's call, and a name that is only the beginning of "g1", which a partial
  // comparison would take for a match.
  for (const char* other : {"", "group_channel_g2", "g"}) {
    calls.group = other;
    // The result is true although nothing is left, so it does not tell whether a leave took place.
    EXPECT_TRUE(wrapper_->LeaveCurrentChannel()) << other;
  }
  // Runs three frames, so that a leave asked by mistake has time to show before the checks below.
  // The lambda keeps its own count and ends the wait by itself.
  FramesUntil([frames = 0]() mutable { return ++frames == 3; });
  EXPECT_EQ(factory_->asked["Leave"], leaves) << "another call's channel, or none, is current";
  EXPECT_FALSE(Heard("left g1 me"));

  calls.group = "group_channel_g1";
  EXPECT_TRUE(wrapper_->LeaveCurrentChannel());
  ASSERT_TRUE(FramesUntil([&] { return Heard("left g1 me"); }));
  // The wrapper tells the leave before the hub need have handled it, so the hub is waited for
  // separately.
  EXPECT_TRUE(FramesUntil([&] { return !InHub("g1", me_.id); })) << "the hub let me go";
  EXPECT_EQ(wrapper_->CurrentChannelName(), "");
}

TEST_F(VoiceWrapper, ATokenAboutToRunOutIsRenewedAndOneThatCouldNotBeRenewedJoinsAgainAtItsEnd) {
  InCall();
  // With 20 seconds left the engine warns that the token is running out, and the wrapper answers
  // by fetching a new one and renewing.
  ASSERT_TRUE(api_.voice->ExpireToken("g1", me_.id, std::chrono::seconds(20)));
  ASSERT_TRUE(FramesUntil([&] { return factory_->asked["RenewToken"] == 1; }));
  // One request was for the join and one for the renewal.
  EXPECT_EQ(TokenCalls().size(), 2u);
  // The renewal's answer is on the stream before the next expiry once the hub holds the fresh
  // token's end.
  ASSERT_TRUE(FramesUntil([&] {
    // The shortened token ends no more than 20 seconds from now, so only the fresh one can end
    // later than that.
    for (const auto& member : api_.voice->Members("g1"))
      if (member.account == me_.id) return member.tokenEndsMillis > devserver::ServerClock::unixMillis() + 20'000;
    return false;
  }));

  // No session: the fresh token is refused, and the engine keeps the one it has.
  QBPlayerClient::SetToken("not-a-session");
  ASSERT_TRUE(api_.voice->ExpireToken("g1", me_.id, std::chrono::seconds(20)));
  ASSERT_TRUE(FramesUntil([&] { return TokenCalls().size() == 3u; }));
  // The service counts the request before its answer is back. One more frame gives the refusal
  // time to reach the wrapper before the renewals are counted.
  run_.engine.step(0);
  EXPECT_EQ(factory_->asked["RenewToken"], 1) << "never renewed with nothing";
  // The session must be valid again before the token ends, or the join below would be refused a
  // token as well.
  QBPlayerClient::SetToken(me_.session);
  // At the token's end the engine asks, and the wrapper joins again with a fresh one.
  devserver::ServerClock::setManual(1, kStartMs + 21'000);
  // The clock now stands one second past the 20 that the token had left. The first join was
  // InCall's, and the second is the wrapper's own.
  ASSERT_TRUE(FramesUntil([&] { return factory_->asked["Join"] == 2; }, 1.0));
  // The join is counted when it is asked for, so a few more frames are needed for the hub to take
  // me in again.
  run_.engine.runFrames(5, 0.0);
  EXPECT_TRUE(InHub("g1", me_.id));
  EXPECT_EQ(wrapper_->CurrentChannelName(), "g1");
}

}  // namespace
}  // namespace quenbrook
