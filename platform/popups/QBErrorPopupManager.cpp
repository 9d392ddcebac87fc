/*
 * Turns result codes into one shared popup. Session replies and validations arrive through the two
 * handlers the constructor adds, registration replies through a direct call, and callers may also
 * pass a code themselves. ShowErrorPopup picks a Row for the code, and Show decides whether that
 * row may appear and fills in the last default. INVALID_PLAYER leaves this path and goes to the
 * app's PopupLayer.
 */
#include "platform/popups/QBErrorPopupManager.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "engine/Threads.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "platform/util/QBUtility.h"
#include "platform/popups/PopupLayer.h"

namespace quenbrook::core {

using SDKActions = GameActionManager::SDKActions;

namespace {

// Joins a row's own action and the caller's callback into one button handler; the row's action
// runs first, and either may be empty.
std::function<void(bool)> Then(std::function<void(bool)> first, QBErrorPopupManager::TapCallback callback) {
  return [first = std::move(first), callback = std::move(callback)](bool tapped) {
    if (first) first(tapped);
    if (callback) callback(tapped);
  };
}

}  // namespace

QBErrorPopupManager::QBErrorPopupManager(engine::Handle<PopupScript> errorPopup, int32_t errorLevel)
    : m_errorPopup(errorPopup), m_ErrorLevel(errorLevel) {
  // Both handlers capture this, so their ids are kept for the destructor to remove them by. The
  // event also carries refusals made on the device, such as SERVICE_UNAVAILABLE when offline,
  // which has no row here and so gets the generic popup.
  responseId_ = SDKActions::OnSessionResponse.add([this](const QBProfileReply& reply, const std::string&, bool) {
    if (!reply.IsSuccess()) ShowErrorPopup(reply.Status(), nullptr, nullptr);
  });
  validatedId_ = SDKActions::OnSessionValidated.add([this](api::ErrorCode code) {
    if (code != api::SUCCESS) ShowErrorPopup(code, nullptr, nullptr);
  });
}

QBErrorPopupManager::~QBErrorPopupManager() {
  SDKActions::OnSessionResponse.remove(responseId_);
  SDKActions::OnSessionValidated.remove(validatedId_);
}

void QBErrorPopupManager::OnRegisteredPlayer(const QBRegisterResponse& reply) {
  if (!reply.isSuccess) ShowErrorPopup(reply.ResponseStatus.code(), nullptr, nullptr);
}

void QBErrorPopupManager::ShowErrorPopup(int errorCode, TapCallback onBtnTapCallback, std::function<void()> onDismiss,
                                         bool autoCloseOnTap, bool /*swapBtnPos*/, const std::string& customHeader,
                                         const std::string& customMessage, const std::string& customSubMessage,
                                         const std::string& positiveButtonText, const std::string& negativeButtonText) {
  engine::assertMainThread("QBErrorPopupManager::ShowErrorPopup");
  auto support = [](const char* header) { return [header](bool) { QBUtility::SendSupportRequest(header); }; };
  Row row;
  switch (errorCode) {
    case api::PLAYER_REGISTERPROFILE_BANNED_DEVICE:
    case api::PLAYER_CREATESESSION_DEVICE_BANNED:
      row = {AlertTitle::Alert(), ErrorMessages::BANNED_DEVICE(), ButtonTitle::ContactSupport(), "", 10, autoCloseOnTap,
             false, Then(support("Banned device"), onBtnTapCallback)};
      break;
    case api::PLAYER_REGISTERPROFILE_SESSION_FAILED:
      // The message of this row comes from the caller alone; with an empty customMessage, Show
      // drops the popup.
      row = {customHeader, customMessage, ButtonTitle::Ok(), customSubMessage, 10, true, true, onBtnTapCallback};
      break;
    case api::PLAYER_REGISTERPROFILE_SESSION_MISMATCH:
    case api::PLAYER_CREATESESSION_SESSION_MISMATCH:
    case api::PLAYER_VALIDATESESSION_SESSION_MISMATCH:
      row = {AlertTitle::Alert(), ErrorMessages::SESSION_CONFLICT, ButtonTitle::Yes(), ButtonTitle::No(), 5,
             autoCloseOnTap, false,
             [this, callback = std::move(onBtnTapCallback)](bool didTap) { OnSessionConflictTap(didTap, callback); }};
      break;
    case api::PLAYER_REGISTERPROFILE_NOT_RESTORABLE:
      // Level 50 is above the default threshold of 40, so this popup is dropped while another one
      // shows; the other rows have 5 or 10.
      row = {AlertTitle::Alert(), ErrorMessages::FAILED_TO_REGISTER(), ButtonTitle::Ok(), "", 50, false, false,
             onBtnTapCallback};
      break;
    case api::PLAYER_CREATESESSION_PLAYER_BANNED:
      row = {AlertTitle::Alert(), ErrorMessages::BANNED_PLAYER(), ButtonTitle::ContactSupport(), "", 10, false, false,
             Then(support("Banned player"), onBtnTapCallback)};
      break;
    case api::PLAYER_CREATESESSION_PLAYER_COOLDOWN:
      row = {AlertTitle::Alert(), ErrorMessages::COOLDOWN_PLAYER(), ButtonTitle::Ok(), "", 5, autoCloseOnTap, false,
             onBtnTapCallback};
      break;
    case api::INVALID_PLAYER:
      return ShowInvalidPlayer(std::move(onBtnTapCallback), std::move(onDismiss));
    default: {
      // A code without a row of its own still gets an answer: the generic popup.
      bool ownButtons = !positiveButtonText.empty() || !negativeButtonText.empty();
      // One button text from the caller replaces both defaults. A positive "Retry" with no
      // negative gives Retry alone, without Quit; a lone negative "Later" leaves the positive
      // empty, which Show turns into Ok.
      row = {customHeader.empty() ? AlertTitle::Alert() : customHeader,
             customMessage.empty() ? CodeText(errorCode) : customMessage,
             ownButtons ? positiveButtonText : ButtonTitle::TryAgain(),
             ownButtons ? negativeButtonText : ButtonTitle::Quit(),
             10,
             autoCloseOnTap,
             false,
             std::move(onBtnTapCallback)};
      return Show(std::move(row), std::move(onDismiss), customSubMessage);
    }
  }
  Show(std::move(row), std::move(onDismiss));
}

void QBErrorPopupManager::ShowErrorPopupForChat(bool isChatConnected, TapCallback onBtnTapCallback,
                                                std::function<void()> onDismiss) {
  engine::assertMainThread("QBErrorPopupManager::ShowErrorPopupForChat");
  bool offline = QBNetworkStatusManager::Instance().ReachabilityStatus == engine::Reachability::NotReachable;
  std::string message = offline           ? ErrorMessages::NO_INTERNET()
                        : isChatConnected ? ErrorMessages::GENERIC_ERROR_MESSAGE()
                                          : ErrorMessages::CONNECTING_MESSAGE();
  // UNKNOWN_ERROR has no case in ShowErrorPopup, so the default row is used: the message given
  // here wins over the code's text, and the single Ok keeps Try Again and Quit away.
  ShowErrorPopup(api::UNKNOWN_ERROR, std::move(onBtnTapCallback), std::move(onDismiss), false, false, AlertTitle::Alert(),
                 message, "", ButtonTitle::Ok());
}

void QBErrorPopupManager::ShowGenericErrorPopup(TapCallback onBtnTapCallback, bool autoCloseOnTap, bool swapButtonPos,
                                                std::function<void()> onDismiss) {
  engine::assertMainThread("QBErrorPopupManager::ShowGenericErrorPopup");
  ShowErrorPopup(api::UNKNOWN_ERROR, std::move(onBtnTapCallback), std::move(onDismiss), autoCloseOnTap, swapButtonPos);
}

std::string QBErrorPopupManager::CodeText(int errorCode) {
  if (QBSDKManager::HasInstance()) return QBSDKManager::Instance().SDK().GetErrorMessage(errorCode);
  return ErrorMessages::GENERIC_ERROR_MESSAGE();
}

// The app's general alert, not the error popup: levels and suppression do not apply.
void QBErrorPopupManager::ShowInvalidPlayer(TapCallback onBtnTapCallback, std::function<void()> onDismiss) {
  engine::assertMainThread("QBErrorPopupManager::ShowInvalidPlayer");
  engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance();
  if (!popups) return;
  // The positive button answers true and resets the local player, the negative one answers false
  // and writes to support; the caller's callback follows in both cases.
  auto onButton = Then(
      [](bool reset) {
        if (reset)
          PlayerProfile::ClearLocalStorage(true);
        else
          QBUtility::SendSupportRequest("Invalid player");
      },
      std::move(onBtnTapCallback));
  popups->ShowCustomPopup("", AlertTitle::Alert(), ErrorMessages::INVALID_PLAYER(), "", ButtonTitle::ResetMyPlayer(),
                          ButtonTitle::ContactSupport(), std::move(onButton), false, false, std::move(onDismiss), true);
}

void QBErrorPopupManager::Show(Row row, std::function<void()> onDismiss, const std::string& subMessage) {
  // Both parts must hold for a drop: with the threshold at 40, level 50 is held back only while
  // the popup is active, and level 40 would still pass because the comparison is strict.
  if (IsSessionPopupShowing() && row.level > m_ErrorLevel) return;
  PopupScript* popup = m_errorPopup.get();
  if (row.message.empty() || !popup) return;
  // Only the positive text gets a default; an empty negative one is passed on so that its button
  // stays hidden.
  if (row.positive.empty()) row.positive = ButtonTitle::Ok();
  popup->Show(row.header, row.message, subMessage, row.positive, row.negative, std::move(row.onTap), row.closeOnTap,
              std::move(onDismiss), false, row.showClose);
}

void QBErrorPopupManager::OnSessionConflictTap(bool didTap, TapCallback callback) {
  if (!didTap) {
    engine::Application::quit();
  } else if (QBSDKManager::HasInstance()) {
    // The callback is copied into the reply handler, which may run after this method has returned.
    // Without an SDK manager, or after No, the caller is not answered.
    QBSDKManager::Instance().Sessions().ReconnectWithNewDevice(true, [callback](QBAPIResponse<QBPlayerProfilePtr>) {
      if (callback) callback(true);
    });
  }
  // The row closes on tap only if the caller asked for it, so the popup is closed here, without
  // waiting for the reconnect's reply.
  if (PopupScript* popup = m_errorPopup.get()) popup->ClosePopup();
}

}  // namespace quenbrook::core
