#pragma once
// The popup layer as the layers below the screens reach it: the alerts, the loader, the in-app
// banner and the game start overlay. Its code is all in this header, so those layers link none
// of the screens' code; the popup manager (ui/popups/PopupManager.h) registers as it when it
// wakes, and their tests put a recording PopupLayer of their own on a test object.
//
//   if (auto popups = quenbrook::ui::PopupLayer::Instance())   // from below the screens
//     popups->ShowCustomPopup("", "Saved", "Your name is saved.", "", "OK", "", nullptr, true, false, nullptr, true);
//
// Main thread only; a scene component.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"

namespace quenbrook {
class GameElementCurrency;
class StoreItem;
struct InAppPopUpDetail;
struct PopupParameters;
}  // namespace quenbrook

namespace quenbrook::ui {

// What the layers below the screens ask of the popup manager. PopupLayer::Instance() is the
// popup manager that is Instance() (or a test's recording layer); none outside a scene with one.
class PopupLayer : public engine::Behaviour, public vintor::SceneSingleton<PopupLayer> {
 public:
  using Callback = std::function<void(bool)>;
  using Dismiss = std::function<void()>;
  using BannerTapped = std::function<void(bool didClick, const InAppPopUpDetail& detail)>;
  using InsufficientCurrencyCallback =
      std::function<void(bool shown, const std::shared_ptr<PopupParameters>&, const std::shared_ptr<StoreItem>&)>;

  // Empty or absent subMessage: the default alert; any other: the sub-text alert.
  virtual void ShowCustomPopup(const std::string& /*icon*/, const std::string& /*title*/,
                               const std::string& /*message*/, const std::string& /*subMessage*/,
                               const std::string& /*positiveButtonText*/, const std::string& /*negativeButtonText*/,
                               Callback /*callback*/, bool /*autoCloseOnTap*/, bool /*swapBtnPos*/,
                               Dismiss /*onDismiss*/, bool /*showClose*/) {}
  virtual void ShowDefaultAlert(const std::string& /*icon*/, const std::string& /*title*/,
                                const std::string& /*message*/, const std::string& /*positiveButtonText*/,
                                const std::string& /*negativeButtonText*/, Callback /*callback*/,
                                bool /*closeOnTap*/, bool /*swapBtnPos*/, Dismiss /*onDismiss*/,
                                bool /*showClose*/) {}
  // Closes the sub-text and the default alert, answering nobody; the header-less one stays.
  virtual void HideAlert() {}
  // A request without a message is ignored.
  virtual void ShowLoading(const std::string& /*message*/, bool /*showAnimLoader*/, bool /*canDismissViaBackBtn*/) {}
  virtual void HideLoading() {}
  // The banner with a copy of the record; a tap answers (true, the record), and once it has
  // left the screen it asks the notification queue for the next one.
  virtual void ShowInAppNotificationPopUp(const InAppPopUpDetail& /*popUpDetails*/, BannerTapped /*onPopUpTapped*/) {}
  // False makes the whole popup layer ignore touches.
  virtual void EnableTouch(bool /*value*/) {}
  // Deactivates the loaded game's start overlay, telling its caller nothing.
  virtual void HideGameStart() {}
  // Can the product's stored balance pay the price? (false, none, none) when it can; else
  // (true, the alert's texts, the store pack) for the caller's offer.
  virtual void CheckForInsufficientCurrencyPopup(const std::string& /*productName*/,
                                                 const std::shared_ptr<GameElementCurrency>& /*price*/,
                                                 InsufficientCurrencyCallback /*callback*/,
                                                 bool /*ignoreStoreAsPopup*/) {}
};

}  // namespace quenbrook::ui
