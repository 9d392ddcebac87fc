#include "shell/util/CurrencyConvertor.h"

#include <cmath>
#include <stdexcept>

#include "shell/catalogue/GameElement.h"
#include "base/profile/PlayerProfile.h"

namespace quenbrook {

bool CurrencyConvertor::CanPurchase(const std::string& productName, const std::shared_ptr<GameElementCurrency>& currency) {
  return currency && PlayerProfile::GetCurrency(productName, currency->Type()) >= currency->Value();
}

bool CurrencyConvertor::CanPurchase(const std::string& productName, const std::string& currency, std::int32_t cost) {
  return PlayerProfile::GetCurrency(productName, currency) >= cost;
}

std::int32_t CurrencyConvertor::GetRequiredPremiumCurrencyForBasicCurrency(double required, std::int32_t conversionAmount) {
  if (conversionAmount <= 0) throw std::invalid_argument("conversionAmount must be above 0");
  return static_cast<std::int32_t>(std::ceil(required / conversionAmount));
}

}  // namespace quenbrook
