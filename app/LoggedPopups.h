#pragma once
// Popups of a run without screens. Each one shown goes to the log as
// "[Alert] title / text {buttons}"; with a scripted answer it is tapped in a later frame
// (the positive button for Yes, the negative one for No, the only one when it has one).
// Without an answer it stays up and is never answered, as an untouched screen would.
//
//   app::LoggedPopupManager popups(AppSettings::PopupAnswer::Yes);
//   quenbrook::PopupManager::SetInstance(&popups);
//   app::LoggedPopup errors(answer);   // the error popup manager's popup
//
// Main thread only.
#include <functional>
#include <string>

#include "app/AppSettings.h"
#include "framework/WeakReceiver.h"
#include "ui/PopupManager.h"
#include "ui/PopupScript.h"

namespace app {

class LoggedPopup final : public quenbrook::PopupScript {
 public:
  explicit LoggedPopup(AppSettings::PopupAnswer answer) : answer_(answer) {}

  void Show(const std::string& header, const std::string& body, const std::string& subBody,
            const std::string& positiveLabel, const std::string& negativeLabel, bool showCloseButton, bool closeOnTap,
            std::function<void(bool)> callback, bool allowBackButton) override;
  void Show(const std::string& header, const std::string& body, const std::string& subBody,
            const std::string& positiveLabel, const std::string& negativeLabel, std::function<void(bool)> callback,
            bool closeOnTap, std::function<void()> onDismiss, bool swapButtons, bool showCloseButton) override;
  void ClosePopup() override;
  bool IsActive() const override { return active_; }

 private:
  AppSettings::PopupAnswer answer_;
  bool active_ = false;
  int shown_ = 0;  // which showing a scripted tap belongs to
  std::function<void()> onDismiss_;
  vintor::WeakReceiver alive_;
};

class LoggedPopupManager final : public quenbrook::PopupManager {
 public:
  explicit LoggedPopupManager(AppSettings::PopupAnswer answer) : answer_(answer) {}
  void ShowCustomPopup(quenbrook::CustomPopup popup) override;

 private:
  AppSettings::PopupAnswer answer_;
};

// The log line of a popup.
std::string popupLine(const std::string& title, const std::string& text, const std::string& positive,
                      const std::string& negative);

}  // namespace app
