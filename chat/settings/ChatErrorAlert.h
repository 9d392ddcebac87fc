#pragma once
// The chat's error alert, worded by cause: no internet ("Error"), the chat not connected
// (the connecting text), else the generic text.
//
// Main thread only.
namespace quenbrook::chat {

void ShowChatErrorAlert();

}  // namespace quenbrook::chat
