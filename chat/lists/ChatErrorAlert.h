#pragma once
// The alert the chat screens show when the chat service fails them: with the internet
// reachable, "Alert" with the generic error while the chat is connected and the connecting
// message while it is not; without the internet, "Error" and the no-internet message. One
// "Ok" button, no callback, the close mark shown.
//
// Main thread only.
//
//   if (!ok) return ShowChatErrorAlert();
namespace quenbrook::chat {

void ShowChatErrorAlert();

}  // namespace quenbrook::chat
