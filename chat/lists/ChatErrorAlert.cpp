/*
 * Picks the alert's title and text from the network state first and the chat connection second,
 * then hands them to the popup layer.
 */
#include "chat/lists/ChatErrorAlert.h"

#include <string>

#include "base/texts/MessageTexts.h"
#include "platform/chat/QBChatManager.h"
#include "platform/popups/PopupLayer.h"
#include "platform/status/QBNetworkStatusManager.h"

namespace quenbrook::chat {

void ShowChatErrorAlert() {
  engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance();
  if (!popups) return;
  std::string title = AlertTitle::Alert(), message = AlertMessages::CONNECTING_MESSAGE();
  // Being offline wins over the connection state. When the network is reachable but the chat is
  // not connected, neither branch runs and the connecting text stays.
  if (QBNetworkStatusManager::Instance().ReachabilityStatus == engine::Reachability::NotReachable) {
    title = AlertTitle::Error();
    message = ErrorMessages::NO_INTERNET();
  } else if (QBChatManager::Instance().IsConnected()) {
    message = AlertMessages::GENERIC_ERROR_MESSAGE();
  }
  popups->ShowDefaultAlert("", title, message, ButtonTitle::Ok(), "", nullptr, true, false, nullptr, true);
}

}  // namespace quenbrook::chat
