/*
 * Fills in a purchase line and works out its currency and cost at the time they are read. Both
 * getters ask the element catalogue first and fall back to the line's own fields, so a price
 * change in the catalogue shows in lines that already exist.
 */
#include "shell/catalogue/PurchasableItem.h"

#include "shell/catalogue/GameElementManager.h"

namespace quenbrook {

namespace {

// Null both for an unknown element and for one without a default price, so callers need a single
// test.
std::shared_ptr<GameElementCurrency> elementPrice(const std::string& elementId) {
  std::shared_ptr<GameElement> element = GameElementManager::GetGameElementById(elementId);
  return element ? element->DefaultCurrency() : nullptr;
}

}  // namespace

PurchasableItem::PurchasableItem(std::string offerPackId, std::string currency, bool isOffer,
                                 std::optional<std::string> packageId, std::int32_t quantity)
    : GameElementId(std::move(offerPackId)),
      PackageId(std::move(packageId)),
      IsOffer(isOffer),
      Quantity(quantity),
      _CurrencyUsed(std::move(currency)) {}

PurchasableItem::PurchasableItem(std::string elementId, bool isOffer, std::optional<std::string> packageId,
                                 std::optional<std::string> applicableTo, std::string customData, std::int32_t quantity)
    : GameElementId(std::move(elementId)),
      PackageId(std::move(packageId)),
      IsOffer(isOffer),
      ApplicableTo(std::move(applicableTo)),
      CustomData(std::move(customData)),
      Quantity(quantity) {}

std::optional<std::string> PurchasableItem::CurrencyUsed() const {
  if (std::shared_ptr<GameElementCurrency> price = elementPrice(GameElementId)) return price->Type();
  // Still empty for a line made by the second constructor, unless the caller has set the field.
  return _CurrencyUsed;
}

// The cost of one unit: Quantity takes no part, so 3 of an element priced 50 give 50.
double PurchasableItem::CostInCurrency() const {
  if (std::shared_ptr<GameElementCurrency> price = elementPrice(GameElementId)) return price->Value();
  return _CostInCurrency;
}

}  // namespace quenbrook
