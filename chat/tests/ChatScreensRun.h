#pragma once
// The chat screens' tests: the UI tests' portrait scene on virtual time, over fresh data and
// cache folders, the local player "me", and a catalogue of one invite game ("QB-T01") with a
// group mode (4: min 3, max 8), a team mode (3: two a side) and a one-on-one mode (2).
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "base/chat/ChatModelLookup.h"
#include "base/chat/QBChatMessage.h"
#include "base/profile/PlayerProfile.h"
#include "chat/screens/ChatTemplates.h"
#include "engine/Application.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/testing/Driver.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/Json.h"
#include "framework/LocalStorage.h"
#include "framework/ScenePool.h"
#include "framework/UtilTime.h"
#include "shell/catalogue/GameItem.h"
#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook::testing {

using core::models::OnlineStatus;
using core::models::QBUser;

struct InviteGames : ChatModelLookup {
  std::shared_ptr<GameItem> GetGame(const std::string& id) override { return id == game->GameCode() ? game : nullptr; }
  std::string GameTitle(const GameItem& g) override { return g.Title(); }
  std::shared_ptr<GameModeDetails> GetGameModeDetails(const GameItem& g, int32_t mode) override {
    return g.GetGameModeDetails(mode);
  }
  UserPtr MyChatUser() override { return me; }
  std::shared_ptr<QBChatConversation> CachedConversation(const std::string& id) override {
    return cached && cached->Id() == id ? cached : nullptr;
  }
  UserPtr PlatformFriend(const std::string& id) override {
    for (const UserPtr& user : friends)
      if (user->playerId() == id) return user;
    return nullptr;
  }

  static std::shared_ptr<GameItem> Game(const std::string& extra = "") {
    return std::make_shared<GameItem>(vintor::ParseJson(
        R"({"id":"QB-T01","code":"QB-T01","title":"Quiz Party","bcol":"3366CC","inv":true)" + extra +
        R"(,"modes":[{"m":4,"dur":120,"team":10,"min":3,"max":8},{"m":3,"dur":120,"team":2,"min":4,"max":4},)"
        R"({"m":2,"dur":120,"team":1,"min":2,"max":2}]})").object());
  }

  std::shared_ptr<GameItem> game = Game();
  UserPtr me = QBUser::GetUser("me", "Me", "", 0, OnlineStatus::Online);
  std::vector<UserPtr> friends;
  std::shared_ptr<QBChatConversation> cached;  // the chat's one held conversation, when a test has one
};

class ChatScreensRun : public engine::ui::testing::UiTest {
 protected:
  ChatScreensRun() {
    engine::ApplicationSettings settings;
    settings.dataPath = folder.path / "data";
    settings.cachePath = folder.path / "cache";
    engine::Application::configure(settings);
    vintor::LocalStorage::Configure({});
    PlayerProfile::ResetForTests();
    PlayerProfile::SetId("me");
    ChatModelLookup::SetInstance(&games);
  }
  ~ChatScreensRun() override {
    ChatModelLookup::SetInstance(nullptr);
    PlayerProfile::ResetForTests();
    vintor::ScenePool::ResetPool();
  }

  static int64_t Now() { return vintor::Util::CurrentUTCTimestamp(); }

  // A plain text message (mine when the sender is "me") with its sender.
  std::shared_ptr<QBChatMessage> Text(const std::string& id, const std::string& text, const std::string& senderId = "ann",
                                      const std::string& senderName = "Ann") {
    auto message = QBChatMessage::GetChatMessage("conv-1", senderId, "", "", senderName, text, Now(), std::nullopt,
                                                 senderId == "me", "", "", "");
    message->Id(id);
    message->Sender(QBUser::GetUser(senderId, senderName, "", 0, OnlineStatus::Online));
    return message;
  }
  // An invite to QB-T01 in that mode, sent by `senderId` now, with the record's JSON as its data.
  std::shared_ptr<QBChatMessage> Invite(const std::string& senderId, int mode, const std::string& data,
                                        OnlineStatus senderStatus = OnlineStatus::Online) {
    auto message = Text("invite-1", "", senderId, senderId == "me" ? "Me" : "Ann");
    message->CustomType("gameinvite");
    message->Sender()->SetOnlineStatus(senderStatus);
    message->UpdateMessageDetails("QB-T01|120|" + std::to_string(mode) + "|3|8", data);
    return message;
  }

  engine::testing::TempFolder folder;
  InviteGames games;
  engine::ui::testing::Driver ui{engine};
};

constexpr int kView = 960;  // eight template rows: a pool of twelve

// The chat window's list of the chat screens' templates, 720 x kView, bound to `messages`
// as the window binds it.
class ChatListRun : public ChatScreensRun {
 protected:
  ChatListRun() {
    grid = chat::BuildChatGrid(*rootObject, 720, kView, 5);
    grid->OnRowUpdate.add([this](int index, lists::QBPoolableGridItem& row) {
      ++binds;
      static_cast<QBPoolableChatMessage&>(row).Initialize(messages[size_t(index)], onAction, participants);
    });
  }
  void Load(int count) {
    messages.clear();
    for (int i = 0; i < count; ++i) messages.push_back(Text("m" + std::to_string(i), "message " + std::to_string(i)));
  }
  // Older messages put in front of the data, as a page of history arrives.
  void LoadOlder(int count) {
    std::vector<std::shared_ptr<QBChatMessage>> older;
    for (int i = 0; i < count; ++i) older.push_back(Text("o" + std::to_string(i), "older " + std::to_string(i)));
    messages.insert(messages.begin(), older.begin(), older.end());
  }
  std::vector<int> Bound() const {
    std::vector<int> indices;
    for (const auto& row : grid->GridItemList) indices.push_back(row ? row->DataIndex : -2);
    return indices;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
  }
  engine::ui::ScrollView& View() { return *grid->ScrollView; }
  // The content's edges against the clip region's: 0 when the list ends exactly there.
  float BottomGap() {
    const engine::Vector4 clip = lists::ScrollViewExtensions::GetPanel(&View())->finalClipRegion();
    return View().bounds().min().y - (clip.y - clip.w / 2);
  }
  float TopGap() {
    const engine::Vector4 clip = lists::ScrollViewExtensions::GetPanel(&View())->finalClipRegion();
    return View().bounds().max().y - (clip.y + clip.w / 2);
  }
  // Moves the content as a drag would and runs the list's check: a negative step brings
  // earlier messages into view.
  void ScrollBy(float step, int times) {
    for (int i = 0; i < times; ++i) {
      View().moveRelative({0, step, 0});
      grid->UpdateMovement();
    }
  }

  QBPoolableChatMessage& Row(int position) { return static_cast<QBPoolableChatMessage&>(*grid->GetRow(position)); }

  engine::Handle<QBChatGrid> grid;
  QBPoolableChatMessage::ActionListener onAction;
  QBPoolableChatMessage::ParticipantFetch participants;
  std::vector<std::shared_ptr<QBChatMessage>> messages;
  int binds = 0;
};

}  // namespace quenbrook::testing
