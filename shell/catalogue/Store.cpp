/*
 * Answers catalogue queries by scanning Entries() with a predicate per question, and hands
 * platform products to the items they price. Lookups for one item go through FirstOrDefault and
 * give null without a match; list queries go through FilterList. UpdateStoreItems joins the two
 * halves, finding each product's item through the product-id lookup.
 */
#include "shell/catalogue/Store.h"

#include "framework/UtilLists.h"
#include "shell/catalogue/GameElementManager.h"

namespace quenbrook {

std::shared_ptr<StoreItem> Store::GetStoreItemByProductId(const std::string& identifier) {
  return vintor::Util::FirstOrDefault(Entries(), [&](const auto& item) { return item->ProductId() == identifier; });
}

std::shared_ptr<StoreItem> Store::GetStoreItemByGameElementId(const std::string& id) {
  return vintor::Util::FirstOrDefault(Entries(), [&](const auto& item) {
    return item->Id() == id && GameElementManager::GetGameElementById(id) != nullptr;
  });
}

std::shared_ptr<StoreItem> Store::GetStoreItemByGameID(const std::string& id, const std::string& gameID) {
  return vintor::Util::FirstOrDefault(Entries(),
                                      [&](const auto& item) { return item->Id() == id && item->GameId() == gameID; });
}

std::vector<std::shared_ptr<StoreItem>> Store::LocalItems() {
  return vintor::Util::FilterList(Entries(), [](const auto& item) { return item->Type() == StoreItemType::Local; });
}

std::vector<std::shared_ptr<StoreItem>> Store::GetStoreItems(const std::string& geCurrType,
                                                             const std::string& purchaseItemType) {
  return vintor::Util::FilterList(Entries(), [&](const auto& item) {
    return item->Type() == purchaseItemType && item->ItemType() == geCurrType;
  });
}

void Store::UpdateStoreItems(std::vector<sdk::purchasing::Product> products) {
  _products = std::move(products);
  for (const sdk::purchasing::Product& product : _products) {
    // The item gets its own copy, so _products stays whole. Two products with one identifier reach
    // the same item, and the later one stays.
    if (std::shared_ptr<StoreItem> item = GetStoreItemByProductId(product.storeSpecificId)) item->IapProduct(product);
  }
}

std::string Store::GetCurrentTypeFromStoreItem(const std::shared_ptr<StoreItem>& item) {
  if (!item) return GameElementCurrencyType::INR;
  const std::string productId = item->ProductId();
  // Tested before "coin", so an id containing both counts as gems. The search is case-sensitive:
  // "com.quenbrook.play.coins_1200" gives coins, while "Coins_1200" falls through to INR.
  if (productId.find("gem") != std::string::npos) return GameElementCurrencyType::Gem;
  if (productId.find("coin") != std::string::npos) return GameElementCurrencyType::Coins;
  return GameElementCurrencyType::INR;
}

}  // namespace quenbrook
