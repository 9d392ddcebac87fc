/*
 * Answers whether a product's stored balance covers a price, and picks the store pack to offer
 * when more currency is needed. Balances are read from PlayerProfile and packs from Store on each
 * call; nothing is kept here, so no call depends on an earlier one.
 */
#include "shell/util/CurrencyConvertor.h"

#include <cmath>
#include <stdexcept>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "framework/UtilLists.h"
#include "shell/catalogue/GameElement.h"
#include "shell/catalogue/Store.h"

namespace quenbrook {

bool CurrencyConvertor::CanPurchase(const std::string& productName, const std::shared_ptr<GameElementCurrency>& currency) {
  return currency && PlayerProfile::GetCurrency(productName, currency->Type()) >= currency->Value();
}

bool CurrencyConvertor::CanPurchase(const std::string& productName, const std::string& currency, std::int32_t cost) {
  return PlayerProfile::GetCurrency(productName, currency) >= cost;
}

std::int32_t CurrencyConvertor::GetRequiredPremiumCurrencyForBasicCurrency(double required, std::int32_t conversionAmount) {
  if (conversionAmount <= 0) throw std::invalid_argument("conversionAmount must be above 0");
  // The division is done in double before rounding: 250 at 100 per premium is 2.5 and gives 3,
  // while 200 gives exactly 2.
  return static_cast<std::int32_t>(std::ceil(required / conversionAmount));
}

std::shared_ptr<StoreItem> CurrencyConvertor::GetInAppItemForRequiredAmt(const std::string& productName,
                                                                      std::int32_t required,
                                                                      const std::string& currencyType) {
  const std::string gameId =
      productName == QBConstants::PlatformAppName ? std::string(QBConstants::platformGameId) : productName;
  std::vector<std::shared_ptr<StoreItem>> packs = vintor::Util::FilterList(
      Store::GetStoreItems(currencyType, StoreItemType::Consumable),
      [&](const std::shared_ptr<StoreItem>& item) { return item->GameId() == gameId; });
  if (packs.empty()) return nullptr;
  if (required > 0) {
    // Takes the first match in the store's order, not the smallest: with packs of 500 and 100
    // listed that way, a need of 80 picks the 500.
    auto covering = vintor::Util::FirstOrDefault(
        packs, [&](const std::shared_ptr<StoreItem>& item) { return item->Quantity() >= required; });
    if (covering) return Store::GetStoreItemByGameElementId(covering->Id().value_or(""));
  }
  // This pack may hold less than was asked for: with packs of 100 and 500, a need of 900 gives the
  // 100.
  return packs.front();
}

}  // namespace quenbrook
