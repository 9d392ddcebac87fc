/*
 * Works out what an item delivers and what it costs by asking its sources in a fixed order. Price
 * getters look at the bound product first, then at DefaultPrice, which tries the element and then
 * the item's own currencies. The element is looked up again at each call, while the item's own
 * currencies are parsed once.
 */
#include "shell/catalogue/StoreItem.h"

#include <cmath>
#include <cstdio>

#include "framework/Utf16.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/GameElementManager.h"

namespace quenbrook {

namespace {

// At most two decimals and no trailing zeros ("49", "49.5", "50" for 49.999), halves away
// from zero.
std::string priceText(double price) {
  char text[64];
  // For 49.999 the product 4999.9 rounds to 5000, which prints as "50.00"; the trimming below
  // leaves "50." and then "50". It stops at the point, so "100.00" becomes "100" and not "1".
  std::snprintf(text, sizeof text, "%.2f", std::round(price * 100) / 100);
  std::string out(text);
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

std::shared_ptr<GameElementCurrency> elementPrice(const std::shared_ptr<GameElement>& element) {
  return element ? element->DefaultCurrency() : nullptr;
}

}  // namespace

std::string StoreItemJSONFields::JSONFileName() { return PlatformDocument("Store"); }

const GameElementCurrencyCollection& StoreItem::Currencies() const {
  if (!_Currencies) _Currencies = GameElementCurrencyCollection::FromDocument(*this);
  return *_Currencies;
}

std::shared_ptr<GameElement> StoreItem::GetGameElement() const {
  std::optional<std::string> id = Id();
  return id ? GameElementManager::GetGameElementById(*id) : nullptr;
}

std::int32_t StoreItem::Quantity() const {
  std::shared_ptr<GameElement> element = GetGameElement();
  return element ? element->Value() : 0;
}

std::optional<std::string> StoreItem::Value() const {
  std::shared_ptr<GameElement> element = GetGameElement();
  return element ? std::optional<std::string>(std::to_string(element->Value())) : std::nullopt;
}

double StoreItem::DefaultPrice() const {
  // The test is on the pointer, not the amount: an element price of 0 is returned as it is and the
  // item's own price is not tried.
  if (std::shared_ptr<GameElementCurrency> price = elementPrice(GetGameElement())) return price->Value();
  std::shared_ptr<GameElementCurrency> own = DefaultCurrency();
  return own ? own->Value() : 0;
}

std::optional<std::string> StoreItem::DefaultCurrencyType() const {
  std::shared_ptr<GameElementCurrency> price = elementPrice(GetGameElement());
  return price ? std::optional<std::string>(price->Type()) : std::nullopt;
}

double StoreItem::CurrentPrice() const { return _IapProduct ? _IapProduct->localizedPrice : DefaultPrice(); }

std::string StoreItem::CurrentPriceStr() const {
  // Rounding touches the text alone: for an unbound 49.999 this gives "₹50" while CurrentPrice
  // gives 49.999.
  return _IapProduct ? _IapProduct->localizedPriceString : RupeeSign + priceText(DefaultPrice());
}

std::string StoreItem::CurrencyCode() const { return _IapProduct ? _IapProduct->isoCurrencyCode : RupeeSign; }

std::string StoreItem::CurrencySymbol() const {
  std::string code = CurrencyCode();
  // An unbound item's code is already "₹", which fails the test and comes back unchanged. A
  // product's "inr" becomes the sign, and "USD" stays "USD".
  return vintor::utf16::ToUpper(code) == GameElementCurrencyType::INR ? RupeeSign : code;
}

}  // namespace quenbrook
