#pragma once
// The dedicated error popup for refused sessions and registrations: one popup per result
// code with the action that helps (take the account back on this device, write to support,
// reset the local player, or acknowledge). While it shows, a popup of a level above the
// threshold is dropped; levels 5 and 10 replace whatever shows. A dropped popup never
// answers its caller. A code without a row of its own gets the generic popup: the caller's
// header or "Alert", the caller's message or the code's text, the caller's sub-message, and
// the caller's button texts (an empty negative one hides that button) or, without either,
// Try Again / Quit, answering the caller's callback. An unknown player (code 4) gets the
// app's general alert instead, which nothing suppresses.
//
// It listens to the live SDK's session replies and validations for as long as it exists.
// It is made only through its Made, so the last one made is the instance until it goes;
// with none, Instance() raises std::logic_error and HasInstance() is false.
//
//   QBErrorPopupManager::Made errors(popup);
//   errors->ShowErrorPopup(api::PLAYER_REGISTERPROFILE_NOT_RESTORABLE, nullptr, nullptr);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "backend/clients/QBRegisterResponse.h"
#include "engine/Handle.h"
#include "framework/Replaceable.h"
#include "platform/ui/PopupScript.h"

namespace quenbrook::core {

class QBErrorPopupManager : public vintor::Replaceable<QBErrorPopupManager> {
 public:
  // A button's answer; a popup kept back by a higher-level one never shows, so never answers.
  using TapCallback = std::function<void(bool)>;

  ~QBErrorPopupManager();
  QBErrorPopupManager(const QBErrorPopupManager&) = delete;
  QBErrorPopupManager& operator=(const QBErrorPopupManager&) = delete;

  void ShowErrorPopup(int errorCode, TapCallback onBtnTapCallback, std::function<void()> onDismiss,
                      bool autoCloseOnTap = false, bool swapBtnPos = false, const std::string& customHeader = {},
                      const std::string& customMessage = {}, const std::string& customSubMessage = {},
                      const std::string& positiveButtonText = {}, const std::string& negativeButtonText = {});
  bool IsSessionPopupShowing() const { return m_errorPopup && m_errorPopup->IsActive(); }
  void OnRegisteredPlayer(const QBRegisterResponse& reply);
  // Code 2 with "Alert", the no-internet text when offline, else the generic or the
  // chat-connecting text, and one "Ok" button.
  void ShowErrorPopupForChat(bool isChatConnected, TapCallback onBtnTapCallback, std::function<void()> onDismiss);
  // Code 2 with no texts of its own: the generic popup.
  void ShowGenericErrorPopup(TapCallback onBtnTapCallback, bool autoCloseOnTap, bool swapButtonPos,
                             std::function<void()> onDismiss);

 private:
  struct Row {
    std::string header, message, positive, negative;
    int level = 0;
    bool closeOnTap = false, showClose = false;
    std::function<void(bool)> onTap;
  };

  friend class Replaceable<QBErrorPopupManager>::Made;
  explicit QBErrorPopupManager(engine::Handle<PopupScript> errorPopup, int32_t errorLevel = 40);

  void Show(Row row, std::function<void()> onDismiss, const std::string& subMessage = {});
  static std::string CodeText(int errorCode);
  void ShowInvalidPlayer(TapCallback onBtnTapCallback, std::function<void()> onDismiss);
  void OnSessionConflictTap(bool didTap, TapCallback callback);

  engine::Handle<PopupScript> m_errorPopup;
  int32_t m_ErrorLevel;
  uint64_t responseId_ = 0, validatedId_ = 0;
};

}  // namespace quenbrook::core
