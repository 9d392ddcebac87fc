#include "app/LoggedPopups.h"

#include <utility>

#include "engine/Threads.h"
#include "framework/QBDebug.h"

namespace app {
namespace {

using vintor::QBDebug;

// The button a scripted answer taps, true for the positive one; none without an answer.
std::optional<bool> scriptedTap(AppSettings::PopupAnswer answer, const std::string& positive,
                                const std::string& negative) {
  if (answer == AppSettings::PopupAnswer::None) return std::nullopt;
  if (negative.empty()) return true;
  if (positive.empty()) return false;
  return answer == AppSettings::PopupAnswer::Yes;
}

// Taps in a later frame, never inside the Show that asked, as a player would.
void tapLater(bool positive, const std::string& label, std::function<void(bool)> tap) {
  engine::mainThreadQueue().post([positive, label, tap = std::move(tap)] {
    QBDebug::Log("[Alert] tapped " + label);
    tap(positive);
  });
}

}  // namespace

std::string popupLine(const std::string& title, const std::string& text, const std::string& positive,
                      const std::string& negative) {
  std::string buttons = positive;
  if (!negative.empty()) buttons += (buttons.empty() ? "" : ", ") + negative;
  return "[Alert] " + title + " / " + text + " {" + buttons + "}";
}

void LoggedPopup::Show(const std::string& header, const std::string& body, const std::string& subBody,
                       const std::string& positiveLabel, const std::string& negativeLabel, bool showCloseButton,
                       bool closeOnTap, std::function<void(bool)> callback, bool) {
  Show(header, body, subBody, positiveLabel, negativeLabel, std::move(callback), closeOnTap, nullptr, false,
       showCloseButton);
}

void LoggedPopup::Show(const std::string& header, const std::string& body, const std::string&,
                       const std::string& positiveLabel, const std::string& negativeLabel,
                       std::function<void(bool)> callback, bool closeOnTap, std::function<void()> onDismiss, bool,
                       bool) {
  active_ = true;
  onDismiss_ = std::move(onDismiss);
  const int showing = ++shown_;
  QBDebug::Log(popupLine(header, body, positiveLabel, negativeLabel));
  std::optional<bool> tap = scriptedTap(answer_, positiveLabel, negativeLabel);
  if (!tap) return;
  tapLater(*tap, *tap ? positiveLabel : negativeLabel,
           [this, alive = alive_.Watch(), showing, closeOnTap, callback = std::move(callback)](bool positive) {
             // A popup replaced or closed since is not the one the tap was for.
             if (alive.Gone() || showing != shown_ || !active_) return;
             if (callback) callback(positive);
             if (!alive.Gone() && closeOnTap && showing == shown_ && active_) ClosePopup();
           });
}

void LoggedPopup::ClosePopup() {
  if (!active_) return;
  active_ = false;
  if (auto dismiss = std::exchange(onDismiss_, nullptr)) dismiss();
}

void LoggedPopupManager::ShowCustomPopup(quenbrook::CustomPopup popup) {
  QBDebug::Log(popupLine(popup.title, popup.message, popup.positiveButton, popup.negativeButton));
  std::optional<bool> tap = scriptedTap(answer_, popup.positiveButton, popup.negativeButton);
  if (!tap) return;
  std::string label = *tap ? popup.positiveButton : popup.negativeButton;
  tapLater(*tap, label, [popup = std::move(popup)](bool positive) {
    if (popup.onButton) popup.onButton(positive);
    if (popup.closeOnTap && popup.onDismiss) popup.onDismiss();
  });
}

}  // namespace app
