#pragma once
// The popup manager as the catalogues reach it: the insufficient-currency check of a price.
// The popups themselves are the screen framework's business. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "ui/onboarding/SceneInstance.h"

namespace quenbrook {
class GameElementCurrency;
class StoreItem;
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
};

}  // namespace quenbrook::ui
