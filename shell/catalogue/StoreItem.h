#pragma once
// A pack or item of the store, over its object of the Store document. It shares its id with
// the in-game element it delivers, which gives its quantity and default price; while it is
// bound to a platform product of its product id, its current price, price text and currency
// come from that product.
//
// Texts missing from the object read as the empty text. The item's own prices are parsed on
// their first read and kept.
//
//   for (auto& pack : Store::GetStoreItems("coin", "Consumable")) show(pack->Quantity(), pack->CurrentPriceStr());
//
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/BaseModel.h"
#include "sdk/purchasing/Product.h"
#include "shell/catalogue/GameElement.h"

namespace quenbrook {

struct StoreItemJSONFields {
  static constexpr const char* RootKey = "Store";
  static constexpr const char* Id = "id";
  static constexpr const char* Name = "nm";
  static constexpr const char* Description = "desc";
  static constexpr const char* ProductId = "pid";
  static constexpr const char* Type = "tp";
  static constexpr const char* SortId = "sort";
  static constexpr const char* IsVisible = "isv";
  static constexpr const char* Currencies = "co";
  static constexpr const char* Image = "img";
  static constexpr const char* TagString = "tag";
  static constexpr const char* TagColor = "tag_color";
  static constexpr const char* ItemType = "itemType";
  static constexpr const char* GameId = "gid";
  // Written in the documents; the quantity is the element's, so nothing reads it.
  static constexpr const char* Quantity = "qty";

  using CurrencyFields = GameElementJsonFields::CurrencyFields;

  // "Quenbrook/jsons/Store".
  static std::string JSONFileName();
};

struct StoreItemType {
  static constexpr const char* Consumable = "Consumable";
  static constexpr const char* OneTime = "OneTime";
  static constexpr const char* Local = "Local";
  static constexpr const char* Subscription = "Subscription";
};

struct PurchaseItemType {
  static constexpr const char* Coins = "coin";
  static constexpr const char* Gem = "gem";
  static constexpr const char* Offer = "Offer";
};

class StoreItem : public vintor::core::BaseModel {
 public:
  // What an unbound item's prices are shown in.
  static constexpr const char* RupeeSign = "₹";

  using BaseModel::BaseModel;

  std::string Name() const { return text(StoreItemJSONFields::Name); }
  std::string Description() const { return text(StoreItemJSONFields::Description); }
  std::string ProductId() const { return text(StoreItemJSONFields::ProductId); }
  std::string Type() const { return text(StoreItemJSONFields::Type); }
  std::string SortId() const { return text(StoreItemJSONFields::SortId); }
  bool IsVisible() const { return GetBool(StoreItemJSONFields::IsVisible); }
  std::string Image() const { return text(StoreItemJSONFields::Image); }
  std::string TagString() const { return text(StoreItemJSONFields::TagString); }
  bool HasSaleTag() const { return !TagString().empty(); }
  std::string TagColor() const { return text(StoreItemJSONFields::TagColor); }
  std::string ItemType() const { return text(StoreItemJSONFields::ItemType); }
  std::string GameId() const { return text(StoreItemJSONFields::GameId); }
  // The item's own prices; none without "co".
  const GameElementCurrencyCollection& Currencies() const;

  // The element with the item's id, or none.
  std::shared_ptr<GameElement> GetGameElement() const;
  // The element's value; 0 without an element.
  std::int32_t Quantity() const;
  // The element's value as decimal text; none without an element.
  std::optional<std::string> Value() const;
  // The item's own first price, or none.
  std::shared_ptr<GameElementCurrency> DefaultCurrency() const { return Currencies().Default(); }
  // The element's default price when it has one, else the item's own first price (0
  // without either).
  double DefaultPrice() const;
  // The type of the element's default price; none otherwise (the item's own prices are not
  // consulted).
  std::optional<std::string> DefaultCurrencyType() const;
  bool IsGem() const { return ItemType() == PurchaseItemType::Gem; }
  bool IsCoin() const { return ItemType() == PurchaseItemType::Coins; }
  bool IsOffer() const { return ItemType() == PurchaseItemType::Offer; }
  bool CanPurchase() const { return true; }

  // While bound, the product's; otherwise from DefaultPrice, in rupees with at most two
  // decimals ("₹49", "₹49.5").
  double CurrentPrice() const;
  std::string CurrentPriceStr() const;
  std::string CurrencyCode() const;
  // "₹" for the code INR in any case, else the code itself.
  std::string CurrencySymbol() const;

  // The platform product bound to the item; none until the store binds one.
  const std::optional<sdk::purchasing::Product>& IapProduct() const { return _IapProduct; }
  void IapProduct(sdk::purchasing::Product product) { _IapProduct = std::move(product); }

 private:
  std::string text(const char* key) const { return GetString(key).value_or(""); }

  std::optional<sdk::purchasing::Product> _IapProduct;
  mutable std::shared_ptr<GameElementCurrencyCollection> _Currencies;
};

}  // namespace quenbrook
