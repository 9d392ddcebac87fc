#pragma once
// The store catalogue: the packs and items offered for sale, in document order (the data
// folder's copy when there is one, which the remote-config sync keeps as "Store"). Lookups
// scan in that order with exact, case-sensitive comparisons and the first match wins. The
// catalogue buys nothing; it knows what a pack holds and what it costs.
//
// Platform products are bound to items by product id; a reload rebuilds the items and so
// drops every binding until products are handed in again.
//
//   Store::UpdateStoreItems(purchasing.products());
//   auto pack = Store::GetStoreItemByProductId("com.quenbrook.play.coins_1200");
//
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "sdk/purchasing/Product.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/StoreItem.h"

namespace quenbrook {

class Store : public Catalogue<Store, StoreItem> {
 public:
  std::string ResourceName() const override { return StoreItemJSONFields::JSONFileName(); }
  std::string RootKey() const override { return StoreItemJSONFields::RootKey; }

  static std::vector<std::shared_ptr<StoreItem>> StoreItems() { return Entries(); }
  static std::shared_ptr<StoreItem> GetStoreItemByProductId(const std::string& identifier);
  // Only an item whose id is also an in-game element's.
  static std::shared_ptr<StoreItem> GetStoreItemByGameElementId(const std::string& id);
  static std::shared_ptr<StoreItem> GetStoreItemByGameID(const std::string& id, const std::string& gameID);
  static std::vector<std::shared_ptr<StoreItem>> LocalItems();
  // The items of that kind ("Consumable") that sell that ("coin").
  static std::vector<std::shared_ptr<StoreItem>> GetStoreItems(const std::string& geCurrType,
                                                               const std::string& purchaseItemType);

  // Keeps the products and binds each to the first item with its store identifier as product
  // id. Items whose product is not among them keep any earlier binding.
  static void UpdateStoreItems(std::vector<sdk::purchasing::Product> products);
  static const std::vector<sdk::purchasing::Product>& Products() { return _products; }

  // "INR" for none; else "gem" or "coin" by what the product id contains, else "INR".
  static std::string GetCurrentTypeFromStoreItem(const std::shared_ptr<StoreItem>& item);

 private:
  static inline std::vector<sdk::purchasing::Product> _products;
};

}  // namespace quenbrook
