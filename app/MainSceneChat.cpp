#include "app/MainSceneChat.h"

#include "chat/screens/ChatTemplates.h"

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

}  // namespace app
