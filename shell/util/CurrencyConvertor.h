#pragma once
// In-game currency checks against the balances a product keeps in its device store, one
// integer per currency type ("coin", "gem").
//
//   if (!CurrencyConvertor::CanPurchase("Quenbrook", "coin", 250)) offerCoinPacks();
//
// Main thread (the device store itself may be read from any).
#include <cstdint>
#include <memory>
#include <string>

namespace quenbrook {

class GameElementCurrency;
class StoreItem;

class CurrencyConvertor {
 public:
  // Whether the product's balance of the price's currency is at least the price; false for
  // no price.
  static bool CanPurchase(const std::string& productName, const std::shared_ptr<GameElementCurrency>& currency);
  static bool CanPurchase(const std::string& productName, const std::string& currency, std::int32_t cost);
  // The premium amount that buys `required` of the basic currency at `conversionAmount` basic
  // per premium, rounded up. A conversion amount of 0 or less raises std::invalid_argument.
  static std::int32_t GetRequiredPremiumCurrencyForBasicCurrency(double required, std::int32_t conversionAmount);
  // Among the store's in-app (consumable) packs of the product's game ("platform" for the
  // platform's product) selling that currency type: with `required` above 0 the first whose
  // quantity covers it, looked up again as a store item that is also an in-game element
  // (none when it is not); otherwise, or when none covers it, the first pack. None when the
  // store lists no such pack.
  static std::shared_ptr<StoreItem> GetInAppItemForRequiredAmt(const std::string& productName, std::int32_t required,
                                                               const std::string& currencyType);
};

}  // namespace quenbrook
