// The call manager's core, headless: who writes a call's status to its group and when the
// change is told, dropping the call, the queries of the current call, the voice events it
// takes as the current call's and the onboarding flag.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "base/tests/ChatTestRun.h"
#include "calls/CallCoreManager.h"
#include "calls/tests/RemoteSettings.h"
#include "platform/chat/QBChatManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/LocalStorage.h"

namespace quenbrook {
namespace {

// The chat layer's group writes, held until the test answers them.
struct HeldChat : QBChatManager {
  // Nothing is answered here, which lets a test look at the state between a write and its answer.
  // The unnamed string is not recorded, so no check in these tests covers it.
  void UpdateGroupChatInfo(ConversationPtr group, const std::string& title, const std::string&, const std::string& data,
                           const std::string& customType, Done callback) override {
    writes.push_back(group->Id() + " " + title + " " + customType + " " + data);
    held.push_back(std::move(callback));
  }
  // This list grows for the whole test, while `held` is emptied by the test as it answers, so the
  // two sizes can differ.
  std::vector<std::string> writes;
  std::vector<Done> held;
};

// A voice wrapper that registers as the face's instance and counts the leaves asked of it.
struct CountingWrapper : QBAudioSDKWrapper {
  void Awake() override { RegisterInstance(); }
  // Unregistering on destruction means that destroying the voice object in TearDown also clears
  // the instance.
  void OnDestroy() override { UnregisterInstance(); }
  bool LeaveCurrentChannel() override {
    ++leaves;
    return true;
  }
  // The join is answered with success before this returns, so the tests need no frames to pass.
  // Running the callback uses it up, hence the move.
  void JoinChannel(const std::string& channelName, JoinDone callback) override {
    joins.push_back(channelName);
    std::move(callback).Run(true);
  }
  int leaves = 0;
  std::vector<std::string> joins;
};

class CallManager : public ::testing::Test {
 protected:
  // The chat and the voice wrapper are in place before the manager is built, so it never exists
  // without them.
  void SetUp() override {
    QBChatManager::SetInstance(&chat_);
    wrapper_ = engine::GameObject::create("voice")->addComponent<CountingWrapper>();
    calls_.emplace();
    // All listeners write into one list, so comparing it checks which events came, their order and
    // that nothing else was told.
    calls_->OnCallStateChanged.add([this](const std::string& group, QBAudioCallStatus status) {
      heard_.push_back("state " + group + " " + std::to_string(static_cast<int>(status)));
    });
    calls_->OnCallExitDone.add([this] { heard_.push_back("exit done"); });
    calls_->OnAudioCallAudioEnergyChanged.add([this](const std::string& player, float energy) {
      // The default text of a float has six decimals, so 0.5 gives "0.500000" and the first three
      // characters keep "0.5".
      heard_.push_back("energy " + player + " " + std::to_string(energy).substr(0, 3));
    });
    calls_->OnCallInitFailed.add([this](int32_t code, const std::string& channel) {
      heard_.push_back("failed " + std::to_string(code) + " " + channel);
    });
    calls_->OnCallSDKEnabled.add([this](bool on) { heard_.push_back(on ? "sdk on" : "sdk off"); });
  }
  // The manager goes first, while the wrapper and the chat it works with still exist. The chat is
  // a member of the fixture, so its pointer must be cleared before the fixture is destroyed.
  void TearDown() override {
    calls_.reset();
    engine::destroyImmediate(wrapper_->gameObject());
    QBChatManager::SetInstance(nullptr);
  }

  // The current call in group "group_channel_g1", kept by `admin`, in the status given.
  std::shared_ptr<QBAudioCallRowViewModel> Call(const std::string& admin, QBAudioCallStatus status) {
    auto group = std::make_shared<QBChatConversation>();
    group->Id("group_channel_g1");
    group->Name("Team");
    group->Title("Team");
    group->CustomType("visible");
    auto record = std::make_shared<QBAudioCallDetails>(CallLogType::Group, group->Id(), std::nullopt, "Team",
                                                       std::nullopt, std::nullopt, 10, std::nullopt);
    record->SetAdmin(admin);
    record->SetCallStatus(status);
    auto row = std::make_shared<QBAudioCallRowViewModel>(CallLogType::Group, group, nullptr, record);
    // The status was put in the record beforehand, and setting the row raises none of the events
    // listened to. `heard_` therefore holds only what a test causes afterwards.
    calls_->SetCall(row);
    return row;
  }
  QBCallParticipant Participant(const std::string& playerId) { return QBCallParticipant({1001, playerId}, false); }

  testing::ChatTestRun run_;
  HeldChat chat_;
  engine::Handle<CountingWrapper> wrapper_;
  std::optional<CallCoreManager> calls_;
  std::vector<std::string> heard_;
};

TEST_F(CallManager, AStatusForAGroupThatIsNotTheCurrentCallChangesNothingAndAnswersNobody) {
  bool answered = false;
  calls_->SetCallStatus("group_channel_g1", QBAudioCallStatus::Waiting, true, [&](bool) { answered = true; });
  auto row = Call("me", QBAudioCallStatus::Waiting);
  // The first request came with no call at all; this one names a different group from the current
  // call's. Both must leave the callback unrun, so one flag serves for the two.
  calls_->SetCallStatus("group_channel_g2", QBAudioCallStatus::Ended, true, [&](bool) { answered = true; });
  EXPECT_FALSE(answered);
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(chat_.writes.empty());
  EXPECT_EQ(row->GetCallStatus(), QBAudioCallStatus::Waiting);
}

TEST_F(CallManager, AMembersSaveIsToldAtOnceWithoutWritingTheGroup) {
  // The player in these tests is "me", so any other admin makes the player a plain member of the
  // call.
  Call("p-admin", QBAudioCallStatus::Waiting);
  std::optional<bool> saved;
  calls_->SetCallStatus("group_channel_g1", QBAudioCallStatus::InProgress, true, [&](bool ok) { saved = ok; });
  // The number is the status cast to int: 4 for InProgress here, and 2 for Waiting further down.
  EXPECT_EQ(heard_, std::vector<std::string>{"state group_channel_g1 4"});
  EXPECT_EQ(saved, true);
  EXPECT_TRUE(chat_.writes.empty()) << "only the admin writes the record";
  EXPECT_EQ(calls_->CurrentCallStatus(), QBAudioCallStatus::InProgress);
}

TEST_F(CallManager, TheAdminsSaveIsToldWhenTheChatReportsTheWriteFailedOrNot) {
  auto row = Call("me", QBAudioCallStatus::Waiting);
  // The second pass sets a status the call already has and still writes, which gives the two
  // writes counted at the end.
  for (bool written : {false, true}) {
    heard_.clear();
    std::optional<bool> saved;
    calls_->SetCallStatus("group_channel_g1", QBAudioCallStatus::InProgress, true, [&](bool ok) { saved = ok; });
    ASSERT_EQ(chat_.held.size(), 1u);
    // The row is read before the chat has answered, so the match shows that the current call takes
    // the new status first and the write then carries it.
    EXPECT_EQ(chat_.writes.back(), "group_channel_g1 Team visible " + *row->CallCustomData())
        << "the record, name and type kept";
    EXPECT_NE(chat_.writes.back().find(R"("status":4)"), std::string::npos);
    EXPECT_TRUE(heard_.empty()) << "not before the chat answers";
    // An empty optional means the callback has not run, which is different from having run with
    // false.
    EXPECT_FALSE(saved);
    // The callback is moved out and the list cleared before it runs, so a write made from inside
    // the answer would stay held and not be wiped.
    QBChatManager::Done answer = std::move(chat_.held.back());
    chat_.held.clear();
    std::move(answer).Run(written);
    EXPECT_EQ(heard_, std::vector<std::string>{"state group_channel_g1 4"});
    // Listeners hear the new status after a failed write too; only the callback learns whether the
    // write succeeded.
    EXPECT_EQ(saved, written);
  }
  heard_.clear();
  calls_->SetCallStatus("group_channel_g1", QBAudioCallStatus::Waiting, false, {});
  EXPECT_EQ(heard_, std::vector<std::string>{"state group_channel_g1 2"}) << "unsaved: told at once";
  EXPECT_EQ(chat_.writes.size(), 2u);
}

TEST_F(CallManager, DroppingTheCallAlwaysLeavesTheChannelAndTellsTheExit) {
  // There is no call to drop yet, and the channel is still left and the exit still told. Code
  // listening for the exit cannot take it as proof that a call existed.
  calls_->SetCall(nullptr);
  EXPECT_EQ(wrapper_->leaves, 1);
  EXPECT_EQ(heard_, std::vector<std::string>{"exit done"});
  Call("me", QBAudioCallStatus::InProgress);
  EXPECT_EQ(wrapper_->leaves, 1) << "setting a row joins or leaves nothing";
  calls_->SetCall(nullptr);
  EXPECT_EQ(wrapper_->leaves, 2);
  EXPECT_FALSE(calls_->GetCurrentCallItem());
  EXPECT_EQ(calls_->CurrentCallStatus(), QBAudioCallStatus::None);
}

TEST_F(CallManager, TheTitleIsShownOnlyWhileTheCallIsOpenOrBeingLeft) {
  const struct {
    QBAudioCallStatus status;
    std::string title;
  } cases[] = {
      {QBAudioCallStatus::Waiting, "Team"},       {QBAudioCallStatus::InProgress, "Team"},
      {QBAudioCallStatus::EndInProgress, "Team"}, {QBAudioCallStatus::IncomingCall, ""},
      {QBAudioCallStatus::Ended, ""},             {QBAudioCallStatus::Cancelled, ""},
  };
  for (const auto& c : cases) {
    // Each pass replaces the current call directly, without dropping the previous one in between.
    Call("me", c.status);
    EXPECT_EQ(calls_->CurrentCallTitle(), c.title) << static_cast<int>(c.status);
  }
  // The loop's last call, a cancelled one, is still current: its status hides the title but not
  // the group id or the admin.
  EXPECT_EQ(calls_->CurrentCallGroupId(), "group_channel_g1");
  EXPECT_TRUE(calls_->IsAudioCallAdmin());
  EXPECT_FALSE(calls_->Is1v1Call());
  EXPECT_FALSE(calls_->IsInAudioCall()) << "not in the joined list";
  // The call is opened again before the player is added to the joined list, because the loop left
  // it cancelled.
  calls_->GetCurrentCallItem()->SetCallStatus(QBAudioCallStatus::InProgress);
  calls_->GetCurrentCallItem()->AddToJoinedList("me");
  EXPECT_TRUE(calls_->IsInAudioCall());
}

TEST_F(CallManager, VoiceEventsAreTheCurrentCallsWhenItsGroupIdEndsWithTheirChannel) {
  wrapper_->OnSpeechDetected.raise("g1", Participant("p-bo"), 0.5f);
  EXPECT_TRUE(heard_.empty()) << "no current call";
  Call("me", QBAudioCallStatus::InProgress);
  // "group_channel_g1" ends with "g1", so this event belongs to the call. The next one, for "g2",
  // does not, and the one after it is dropped because it has no player id.
  wrapper_->OnSpeechDetected.raise("g1", Participant("p-bo"), 0.5f);
  wrapper_->OnSpeechDetected.raise("g2", Participant("p-bo"), 0.7f);
  wrapper_->OnSpeechDetected.raise("g1", Participant(""), 0.9f);
  // The voice layer's code 6 is told onward as 100, with the short channel name and not the full
  // group id. The same error on "other" is not told at all.
  wrapper_->OnChannelError.raise("g1", 6, "invalid token");
  wrapper_->OnChannelError.raise("other", 6, "invalid token");
  wrapper_->OnAudioSDKEnableStatusChanged.raise(true);
  EXPECT_EQ(heard_, (std::vector<std::string>{"energy p-bo 0.5", "failed 100 g1", "sdk on"}));
}

TEST_F(CallManager, AGameLobbysVoiceChannelIsJoinedOnlyWhenTheGameHasAudioAndNoOtherCallRuns) {
  // The manager is registered by hand so that the wrapper can find the current call when it
  // decides whether to join.
  QBAudioCallManager::SetInstance(&*calls_);
  wrapper_->JoinVoiceChannel("me", "Me", false, "lobby-1", false);
  wrapper_->JoinVoiceChannel("me", "Me", true, "lobby-1", false);
  auto row = Call("me", QBAudioCallStatus::InProgress);
  // The player has to be in the joined list for the call to count as running for them; the row
  // alone says only that a call exists.
  row->AddToJoinedList("me");
  wrapper_->JoinVoiceChannel("me", "Me", true, "lobby-2", false);
  // The channel asked for is the current call's own group, so this join goes through where
  // "lobby-2" did not.
  wrapper_->JoinVoiceChannel("me", "Me", true, "group_channel_g1", false);
  // The instance is a plain pointer to a member of the fixture, so it is cleared here before
  // TearDown destroys the manager.
  QBAudioCallManager::SetInstance(nullptr);
  EXPECT_EQ(wrapper_->joins, (std::vector<std::string>{"lobby-1", "group_channel_g1"}))
      << "no audio in the game, or a call elsewhere: no join";
}

TEST_F(CallManager, VoiceChatFollowsTheAudioSettingAndTheOnboardingFlagNeverGoesBack) {
  testing::UseGameSettings(R"({"audio":true})");
  calls_->SetUpVoiceChat();
  EXPECT_TRUE(wrapper_->IsAudioChatEnabled);
  testing::UseGameSettings(R"({"audio":false})");
  // The setting is read again on each set-up, so a changed value takes effect on the same manager
  // and is told to listeners.
  calls_->SetUpVoiceChat();
  EXPECT_FALSE(wrapper_->IsAudioChatEnabled);
  EXPECT_EQ(heard_, (std::vector<std::string>{"sdk on", "sdk off"}));
  testing::UseGameSettings("");

  EXPECT_FALSE(calls_->IsAudioCallOnboardDone());
  // With an argument this writes the flag, and without one it reads it. Writing false leaves an
  // unset flag false, and once true is stored a later false is ignored.
  calls_->IsAudioCallOnboardDone(false);
  EXPECT_FALSE(calls_->IsAudioCallOnboardDone());
  calls_->MarkAudioOnboardAsDone();
  EXPECT_TRUE(calls_->IsAudioCallOnboardDone());
  calls_->IsAudioCallOnboardDone(false);
  EXPECT_TRUE(calls_->IsAudioCallOnboardDone()) << "a stored true stays";
  // The flag is kept in local storage under this key. Changing the key would make players who
  // finished the onboarding count as new.
  EXPECT_TRUE(vintor::LocalStorage::Instance()->GetBool("aud_onboard"));
}

}  // namespace
}  // namespace quenbrook
