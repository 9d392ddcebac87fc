#pragma once
// The alerts of a run until the screens come: real alerts on the popup layer's UI root, with a
// header, a body, a sub-body, Positive and Negative buttons with a Caption each, and a Close
// button, which the control channel reads and taps ("PopupManager/ErrorPopup/Positive"). Each one
// shown also goes to the log as "[Alert] title / text {buttons}". With a scripted answer it is
// tapped in a later frame (the positive button for Yes, the negative one for No, the only one
// when it has one); without one it waits for a tap. While one shows, its positive button is
// the tutorial's item kAlertTutorialItem. A lone button is centred under the texts; two share
// the row, the first (the positive one, the negative with swap) on the left.
//
//   app::addLoggedPopupLayer(AppSettings::PopupAnswer::None);   // the popup manager's alerts
//   auto popup = app::addLoggedPopup(app::popupLayer(), "ErrorPopup", AppSettings::PopupAnswer::None);
//
// Main thread only.
#include <string>

#include "app/AppSettings.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "platform/ui/PopupScript.h"
#include "ui/popups/PopupManager.h"

namespace app {

inline constexpr const char* kAlertTutorialItem = "alert_positive";

class LoggedPopup final : public quenbrook::PopupScript {
 public:
  AppSettings::PopupAnswer answer = AppSettings::PopupAnswer::None;

  void Show(const std::string& headerText, const std::string& popupIcon, const std::string& bodyText,
            const std::string& subBodyText, const std::string& positiveButtonText,
            const std::string& negativeButtonText, Callback callback, bool swapPos, bool autoTap, Dismiss onDismiss,
            bool closeOnTap, bool showClose) override;
  using quenbrook::PopupScript::Show;

  // The distance of each of two buttons from the card's middle.
  static constexpr float kButtonX = 150;

 private:
  void PlaceButtons(bool swapPos);

  int shown_ = 0;  // which showing a scripted tap belongs to
};

// A hidden alert on a child of `parent` of that name.
engine::Handle<LoggedPopup> addLoggedPopup(engine::GameObject& parent, const std::string& name,
                                           AppSettings::PopupAnswer answer);

// The popup layer of the run, kept across scene loads: a UI root with its camera, and a popup
// manager whose default, sub-text and header-less alerts are logged popups, and which holds
// the match start and end overlays, a portrait and a landscape layout each ("PopupManager/GameStart",
// "PopupManager/GameStart_Landscape", "PopupManager/GameEnd", "PopupManager/GameEnd_Landscape"), the loader
// ("PopupManager/Loader"), the link-copied toast ("PopupManager/LinkCopied"), the in-app notification
// banner ("PopupManager/InAppNotification"), the feedback prompt's alert ("PopupManager/FeedbackAlert"),
// the country-code picker ("PopupManager/CountrySearch", app/CountryPicker.h) and the call panel's views ("PopupManager/CallPanel", app/CallPanel.h), all hidden, with the
// feedback prompt's manager.
engine::Handle<quenbrook::ui::PopupManager> addLoggedPopupLayer(AppSettings::PopupAnswer answer);
// The popup layer's object; without one (a test's own scene), a new root of that name.
engine::GameObject& popupLayer();

// The log line of a popup.
std::string popupLine(const std::string& title, const std::string& text, const std::string& positive,
                      const std::string& negative);

}  // namespace app
