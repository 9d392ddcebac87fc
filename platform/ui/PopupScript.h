#pragma once
// The app's alert: a card with an optional icon, a header, a body, a sub-body, up to two
// buttons (positive and negative) and a close button. Every element is a reference the scene
// sets and may be absent; an absent one is skipped.
//
// Guarantees:
// - Show stores the callback and the dismiss action, replacing any earlier ones, and shows or
//   hides each element by the texts given: "none" or an empty icon name hides the icon, an
//   empty caption hides its button. The positive button (the negative one with swap) comes
//   first in the button table and grid, which lay out again.
// - A positive or negative tap closes the popup first when closeOnTap, then calls the
//   callback with true or false. ClosePopup deactivates the popup, then runs the dismiss
//   action, so the dismiss action runs before a closing tap's callback.
// - The close button closes (no callback) only while the back button may close the popup;
//   the positive and negative buttons keep working either way.
// - Enabled, it registers actionItemHandler's button with the tutorial at once.
//
//   popup->Show("Alert", "No internet", "", "Try Again", "Quit", [](bool yes) { ... }, true, nullptr, false, false);
//
// Main thread only; a scene component.
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "platform/ui/TutorialActionItem.h"

namespace quenbrook {

// The texts of a popup, as the insufficient-currency check hands them to its caller.
struct PopupParameters {
  std::optional<std::string> IconName, Title, Message, PositiveButtonText, NegativeButtonText;
};

class PopupScript : public engine::Behaviour {
 public:
  using Callback = std::function<void(bool)>;
  using Dismiss = std::function<void()>;

  static constexpr const char* ICON_DISCONNECTED = "DisconnectedIcon";
  static constexpr const char* ICON_NO_INTERNET = "NoInternetIcon";
  static constexpr const char* ICON_HOST_LEFT = "Host_left";
  static constexpr const char* ICON_COIN = "Coin";
  static constexpr const char* ICON_LADDOO = "Laddoo";
  static constexpr const char* ICON_NONE = "none";

  engine::Handle<engine::ui::Sprite> m_PopupIcon;
  engine::Handle<engine::ui::Label> m_HeaderText, m_BodyText, m_SubBodyText;
  engine::Handle<engine::ui::Label> m_PositiveButtonText, m_NegativeButtonText;
  engine::Handle<engine::GameObject> m_PositiveButton, m_NegativeButton, CloseButton;
  engine::Handle<engine::ui::Table> table;
  engine::Handle<engine::ui::Grid> grid;
  // Optional: registers one of the buttons with the tutorial each time the popup is enabled,
  // so a tutorial step can point at it.
  engine::Handle<TutorialActionItem> actionItemHandler;

  bool m_CloseOnTap = true;
  bool m_AllowBackButtonTap = true;

  // The full form; the ones below call it and then adjust the flags.
  virtual void Show(const std::string& headerText, const std::string& popupIcon, const std::string& bodyText,
                    const std::string& subBodyText, const std::string& positiveButtonText,
                    const std::string& negativeButtonText, Callback callback, bool swapPos, bool autoTap,
                    Dismiss onDismiss, bool closeOnTap, bool showClose);
  void Show(const std::string& headerText, const std::string& popupIcon, const std::string& bodyText,
            const std::string& subBodyText, const std::string& positiveButtonText,
            const std::string& negativeButtonText, Callback callback, bool closeOnTap);
  void Show(const std::string& headerText, const std::string& bodyText, const std::string& subBodyText,
            const std::string& positiveButtonText, const std::string& negativeButtonText, Callback callback,
            bool closeOnTap, Dismiss onDismiss, bool swapBtnPos, bool showCloseBtn);
  // One button.
  void Show(const std::string& headerText, const std::string& bodyText, const std::string& subBodyText,
            const std::string& btnText, Callback callback, bool closeOnTap, Dismiss onDismiss, bool swapBtnPos);
  // The only form that sets whether the back button (the close button) may close the popup.
  void Show(const std::string& headerText, const std::string& bodyText, const std::string& subBodyText,
            const std::string& positiveButtonText, const std::string& negativeButtonText, bool showCloseBtn,
            bool closeOnBtnTap, Callback callback, bool allowBackButtonTap);

  void ClosePopup();
  bool IsActive() const { return gameObject().activeInHierarchy(); }

  // The buttons' tap handlers, as their clicks (and the back key, for the close button) run them.
  void OnPositiveTap() { Tap(true); }
  void OnNegativeTap() { Tap(false); }
  void OnCloseTap();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Tap(bool positive);
  static void ShowButton(engine::GameObject* button, engine::ui::Label* caption, const std::string& text);
  void PutFirst(engine::GameObject* button);

  Callback m_Callback;
  Dismiss m_OnDismiss;
};

}  // namespace quenbrook
