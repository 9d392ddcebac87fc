#pragma once
// The popup manager as the catalogues and the notification queue reach it: the
// insufficient-currency check of a price, the in-app banner and the loading overlay. The
// popups themselves are the screen framework's business. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "ui/onboarding/SceneInstance.h"

namespace quenbrook {
class GameElementCurrency;
class StoreItem;
struct InAppPopUpDetail;
}  // namespace quenbrook

namespace quenbrook::ui {

// What an alert shows; filled by the popup manager.
struct PopupParameters;

class PopupManager : public SceneInstance<PopupManager> {
 public:
  using InsufficientCurrencyCallback =
      std::function<void(bool shown, const std::shared_ptr<PopupParameters>&, const std::shared_ptr<StoreItem>&)>;

  virtual ~PopupManager() = default;

  // When the product's stored balance covers the price, calls back (false, none, none);
  // otherwise prepares the insufficient-currency alert and either offers to pay in gems,
  // shows the currency store (store-as-popup from the game settings unless
  // ignoreStoreAsPopup), or calls back (true, the alert, the store pack) for the caller to
  // show.
  virtual void CheckForInsufficientCurrencyPopup(const std::string& productName,
                                                 const std::shared_ptr<GameElementCurrency>& price,
                                                 InsufficientCurrencyCallback callback, bool ignoreStoreAsPopup) = 0;

  // Shows the banner. A tap calls onTapped(true, the detail); once the banner has left the
  // screen (slid out or swiped away) it asks the notification queue for the next one.
  using BannerTapped = std::function<void(bool didClick, const InAppPopUpDetail& detail)>;
  virtual void ShowInAppNotificationPopUp(const InAppPopUpDetail& /*detail*/, BannerTapped /*onTapped*/) {}
  virtual void ShowLoading(const std::string& /*message*/, bool /*showAnimLoader*/, bool /*canDismissViaBackBtn*/) {}
  virtual void HideLoading() {}
};

}  // namespace quenbrook::ui
