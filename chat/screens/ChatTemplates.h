#pragma once
// The object trees of the chat list and the invite card, built in code: one builder per
// component, each returning the component with every reference it uses set, its pictures
// from the art sheet. The chat window places them in its templates; a builder of a pooled
// or copied template (the message row, the player cell) leaves it inactive.
//
//   auto list = chat::BuildChatGrid(*screen, 720, 1000, 5);   // the list, its view and row template
//   list->OnRowUpdate.add(bindRow);
//
// Main thread only.
#include "chat/screens/QBChatGrid.h"
#include "chat/screens/QBChatInput.h"
#include "chat/screens/QBChatScreen.h"
#include "chat/screens/QBLobbyUI.h"
#include "chat/screens/QBGameInviteBanner.h"
#include "chat/screens/QBGameInviteView.h"
#include "chat/screens/QBPoolableChatMessage.h"
#include "chat/screens/QBStatusView.h"
#include "chat/screens/QBTimerRadialUI.h"
#include "chat/screens/QBUserGrid.h"
#include "engine/GameObject.h"
#include "ui/home/GamesCoverFlowScroll.h"

namespace quenbrook::chat {

// Widths in UI units; depth is the drawing depth of the component's lowest widget.
engine::Handle<QBStatusView> BuildStatusView(engine::GameObject& parent, int width, int depth);
engine::Handle<QBTimerRadialUI> BuildTimerRadial(engine::GameObject& parent, int size, int depth);
// An inactive cell template.
engine::Handle<QBInvitedUserView> BuildInvitedUserCell(engine::GameObject& parent, int depth);
engine::Handle<QBUserGrid> BuildUserGrid(engine::GameObject& parent, const std::string& name, int depth);
engine::Handle<QBGameInviteMiniView> BuildInviteMiniView(engine::GameObject& parent, int width, int depth);
engine::Handle<QBGameInviteBanner> BuildInviteBanner(engine::GameObject& parent, int width, bool isBlocking, int depth);
engine::Handle<QBGameInviteView> BuildGameInviteView(engine::GameObject& parent, int width, int depth);
// An inactive row template: the bubble with its labels, the picture, the status line and the
// invite view.
engine::Handle<QBPoolableChatMessage> BuildChatMessageRow(engine::GameObject& parent, int width, int depth);
// The clipped, vertically scrolling view (`width` x `height`), the list over it and its row
// template.
engine::Handle<QBChatGrid> BuildChatGrid(engine::GameObject& parent, int width, int height, int depth);
// The one-line input ("Input") with its send button ("Send") to its right.
engine::Handle<QBChatInput> BuildChatInput(engine::GameObject& parent, int width, int depth);
// The horizontal strip of invite games, `width` wide, with its inactive icon template.
engine::Handle<home::GamesCoverFlowScroll> BuildGameStrip(engine::GameObject& parent, int width, int depth);
// The lobby bar: its blocking banner with Start, Cancel and Confirm under it, all hidden.
engine::Handle<QBLobbyUI> BuildLobbyBar(engine::GameObject& parent, int width, int depth);
// The chat window ("Conversation", `width` x `height`, inactive until the screen manager shows
// it): from the top under the title bar the lobby bar, the message list or in its place the
// no-chat view, the game strip and the input.
engine::Handle<QBChatScreen> BuildChatScreen(engine::GameObject& parent, int width, int height, int depth);

}  // namespace quenbrook::chat
