#pragma once
// The main scene's chat window ("Conversation", 720 x 1280 UI units under the title bar), made
// from the chat screens' templates and registered with the scene's screen manager as
// Conversation.
//
//   app::addMainChat(*mainSceneRoot, *screenManager);
//
// Main thread only.
#include "chat/screens/QBChatScreen.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/screens/ScreenManager.h"

namespace app {

engine::Handle<quenbrook::QBChatScreen> addMainChat(engine::GameObject& parent, quenbrook::screens::ScreenManager& screens);

// Shows the window on the one-to-one chat with the player, made through the chat when it is
// not held yet ("chat window: open <id>" logged once it shows, "chat window: no chat with <id>"
// when the chat could not make one); empty, or why nothing was asked (the chat is not set up).
std::string openChatWith(const std::string& playerId);

}  // namespace app
