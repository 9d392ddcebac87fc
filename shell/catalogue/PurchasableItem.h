#pragma once
// One line of an in-game purchase, as the REST client sends it. The currency and cost are
// those of the bought element's default price when the catalogue has the element with a
// price; the caller's own values stand only for what the catalogue does not price (offer
// packs, custom amounts).
//
//   PurchasableItem hair("IAH-004", false, std::nullopt, std::nullopt, "", 1);
//   send(hair.GameElementId, hair.CurrencyUsed(), hair.CostInCurrency());
//
// Plain value; main thread (it reads the element catalogue).
#include <cstdint>
#include <optional>
#include <string>

namespace quenbrook {

struct PurchasableItem {
  std::string GameElementId;
  std::optional<std::string> PackageId;
  bool IsOffer = false;
  std::optional<std::string> ApplicableTo;
  std::string CustomData;
  std::int32_t Quantity = 0;
  std::optional<std::string> _CurrencyUsed;
  float _CostInCurrency = 0;

  // An offer package bought with in-game currency.
  PurchasableItem(std::string offerPackId, std::string currency, bool isOffer, std::optional<std::string> packageId,
                  std::int32_t quantity);
  // An item, avatar part or modifier; its currency is always the element's.
  PurchasableItem(std::string elementId, bool isOffer, std::optional<std::string> packageId,
                  std::optional<std::string> applicableTo, std::string customData, std::int32_t quantity);

  std::optional<std::string> CurrencyUsed() const;
  double CostInCurrency() const;
};

}  // namespace quenbrook
