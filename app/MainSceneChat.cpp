/*
 * Builds the chat window for the scene's screen manager, and opens it on a player once the chat
 * manager's callback delivers a conversation, which travels to the screen as its input data.
 */
#include "app/MainSceneChat.h"

#include <memory>

#include "shell/screens/ChatInputData.h"
#include "platform/chat/QBChatManager.h"
#include "chat/screens/ChatTemplates.h"
#include "framework/QBDebug.h"
#include "shell/screens/ScreenManager.h"

namespace app {
namespace {

constexpr int kDepth = 5;  // under the HUD, as home
constexpr int kWidth = 720, kHeight = 1280;

}  // namespace

engine::Handle<quenbrook::QBChatScreen> addMainChat(engine::GameObject& parent, quenbrook::screens::ScreenManager& screens) {
  engine::Handle<quenbrook::QBChatScreen> chat = quenbrook::chat::BuildChatScreen(parent, kWidth, kHeight, kDepth);
  screens.AddScreen(chat);
  return chat;
}

std::string openChatWith(const std::string& playerId) {
  quenbrook::QBChatManager& chat = quenbrook::QBChatManager::Instance();
  if (!chat.IsSetUp()) return "the chat is not set up";
  // The id is captured by value, because the callback may outlive the caller's string.
  chat.CreatePrivateChat("", playerId, "", [playerId](bool ok, std::shared_ptr<quenbrook::QBChatConversation> conversation) {
    if (!ok || !conversation) return vintor::QBDebug::Log("chat window: no chat with " + playerId);
    auto input = std::make_shared<quenbrook::ChatInputData>();
    input->Conversation = conversation;
    quenbrook::ScreenManager::Instance().ShowScreen(quenbrook::ScreenType::Conversation, std::move(input));
    vintor::QBDebug::Log("chat window: open " + playerId);
  }, false);
  // Empty means just that the request went out; a later failure shows up in the log alone.
  return "";
}

}  // namespace app
