#include "app/LoggedPopups.h"

#include <optional>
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

}  // namespace

std::string popupLine(const std::string& title, const std::string& text, const std::string& positive,
                      const std::string& negative) {
  std::string buttons = positive;
  if (!negative.empty()) buttons += (buttons.empty() ? "" : ", ") + negative;
  return "[Alert] " + title + " / " + text + " {" + buttons + "}";
}

void LoggedPopup::Show(const std::string& headerText, const std::string& popupIcon, const std::string& bodyText,
                       const std::string& subBodyText, const std::string& positiveButtonText,
                       const std::string& negativeButtonText, Callback callback, bool swapPos, bool autoTap,
                       Dismiss onDismiss, bool closeOnTap, bool showClose) {
  const int showing = ++shown_;
  QBDebug::Log(popupLine(headerText, bodyText, positiveButtonText, negativeButtonText));
  quenbrook::PopupScript::Show(headerText, popupIcon, bodyText, subBodyText, positiveButtonText, negativeButtonText,
                               std::move(callback), swapPos, autoTap, std::move(onDismiss), closeOnTap, showClose);
  std::optional<bool> tap = scriptedTap(answer, positiveButtonText, negativeButtonText);
  if (!tap || autoTap) return;
  // Tapped in a later frame, never inside the Show that asked, as a player would.
  std::string label = *tap ? positiveButtonText : negativeButtonText;
  engine::mainThreadQueue().post([self = engine::handleOf(*this), showing, positive = *tap, label] {
    LoggedPopup* popup = self.get();
    // A popup replaced or closed since is not the one the tap was for.
    if (!popup || showing != popup->shown_ || !popup->IsActive()) return;
    QBDebug::Log("[Alert] tapped " + label);
    if (positive)
      popup->OnPositiveTap();
    else
      popup->OnNegativeTap();
  });
}

engine::Handle<LoggedPopup> addLoggedPopup(engine::GameObject& parent, const std::string& name,
                                           AppSettings::PopupAnswer answer) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  engine::Handle<LoggedPopup> popup = object->addComponent<LoggedPopup>();
  popup->answer = answer;
  object->setActive(false);
  return popup;
}

engine::Handle<quenbrook::ui::PopupManager> addLoggedPopupLayer(AppSettings::PopupAnswer answer) {
  engine::Handle<engine::GameObject> layer = engine::GameObject::create("Popups");
  engine::Handle<quenbrook::ui::PopupManager> popups = layer->addComponent<quenbrook::ui::PopupManager>();
  popups->DefaultPopupAlert = addLoggedPopup(*layer, "DefaultPopupAlert", answer);
  popups->PopupAlert = addLoggedPopup(*layer, "PopupAlert", answer);
  popups->HeaderLessAlert = addLoggedPopup(*layer, "HeaderLessAlert", answer);
  return popups;
}

}  // namespace app
