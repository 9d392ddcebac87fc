#pragma once
// A product of the platform's purchasing service, as the store catalogue binds it to a pack:
// the store's identifier and the localized price metadata the store reports. Plain value.
#include <string>

namespace sdk::purchasing {

struct Product {
  // The store identifier, the product id a pack is bound by.
  std::string storeSpecificId;
  double localizedPrice = 0;
  std::string localizedPriceString;  // "$0.99", "₹79.00"
  std::string isoCurrencyCode;       // "USD", "INR"
};

}  // namespace sdk::purchasing
