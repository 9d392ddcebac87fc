/*
 * Chooses a title and text from the network and chat state at the moment of the call and shows
 * them in one alert; without a popup manager it does nothing.
 */
#include "chat/settings/ChatErrorAlert.h"

#include <string>

#include "base/texts/MessageTexts.h"
#include "platform/chat/QBChatManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::chat {

void ShowChatErrorAlert() {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  if (!popups) return;
  std::string title = AlertTitle::Alert(), message = AlertMessages::CONNECTING_MESSAGE();
  // Tested first, so a lost network decides the wording whatever the chat manager still reports
  // about its connection.
  if (QBNetworkStatusManager::Instance().ReachabilityStatus == engine::Reachability::NotReachable) {
    title = AlertTitle::Error();
    message = ErrorMessages::NO_INTERNET();
  } else if (QBChatManager::Instance().IsConnected()) {
    message = AlertMessages::GENERIC_ERROR_MESSAGE();
  }
  popups->ShowDefaultAlert("", title, message, ButtonTitle::Ok(), "", nullptr, true, false, nullptr, true);
}

}  // namespace quenbrook::chat
