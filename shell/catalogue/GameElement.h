#pragma once
// An in-game element: anything the app and its games give, sell, price or consume (coins,
// gems, avatar parts, characters, packs), over its object of the in-game elements document;
// and its prices, each one currency and an amount, the first being the default.
//
// Texts missing from the object read as the empty text, numbers as 0, flags as false. The
// prices are parsed on their first read and kept on the element, so later changes to the
// element's document do not show in them; a catalogue reload makes new elements.
//
//   auto hair = GameElementManager::GetGameElementById("IAH-004");
//   if (hair && hair->CanBePurchased("Quenbrook")) buy(hair);
//
// Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseCollection.h"
#include "framework/BaseModel.h"
#include "platform/popups/PopupLayer.h"

namespace quenbrook {

struct GameElementJsonFields {
  static constexpr const char* RootKey = "InGameElements";
  static constexpr const char* Id = "id";
  static constexpr const char* SortId = "sid";
  static constexpr const char* Type = "tp";
  static constexpr const char* IAPType = "stp";
  static constexpr const char* Description = "ds";
  static constexpr const char* ImageName = "img";
  static constexpr const char* Value = "va";
  static constexpr const char* Second = "sec";
  static constexpr const char* ExclusionKey = "ek";
  static constexpr const char* Currencies = "co";
  static constexpr const char* Consumables = "cns";
  static constexpr const char* Tags = "tg";
  static constexpr const char* DefaultNameLabel = "lb";
  static constexpr const char* BaseId = "bid";
  static constexpr const char* IsConsumable = "ic";
  static constexpr const char* Rarity = "rty";
  static constexpr const char* Level = "lv";
  static constexpr const char* AttachableOnIds = "ao";
  static constexpr const char* AssetBundleURL = "ab";
  static constexpr const char* AssetBundleHash = "ash";
  static constexpr const char* Data = "data";
  static constexpr const char* UnlockedAtXP = "uxp";
  static constexpr const char* UnlockedAtScore = "usc";
  static constexpr const char* IsTimeLimited = "itl";
  static constexpr const char* TimeAvailableFor = "taf";
  static constexpr const char* ApplicableTo = "at";
  static constexpr const char* PreparationTime = "pt";
  static constexpr const char* PreparationTierGameElementId = "ptr";

  // The keys of one price object.
  struct CurrencyFields {
    static constexpr const char* Type = "c";
    static constexpr const char* Value = "v";
    static constexpr const char* String = "s";
  };

  // "Quenbrook/jsons/InGameElements".
  static std::string JSONFileName();
};

// Element types the app names; the documents may hold others, which pass through as they are.
struct GameElementType {
  static constexpr const char* Coin = "coin";
  static constexpr const char* Gem = "gem";
  static constexpr const char* HairPart = "hair";
};

struct GameElementCurrencyType {
  static constexpr const char* INR = "INR";  // real money
  static constexpr const char* Gem = "gem";  // the premium in-game currency
  static constexpr const char* Coins = "coin";  // the basic in-game currency
  static constexpr const char* CUSTOM = "custom";
};

// One price: a currency type, an amount in it and the text shown for it.
class GameElementCurrency : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string Type() const { return GetString(GameElementJsonFields::CurrencyFields::Type).value_or(""); }
  double Value() const { return GetDouble(GameElementJsonFields::CurrencyFields::Value); }
  std::string ToString() const override { return GetString(GameElementJsonFields::CurrencyFields::String).value_or(""); }
};

// The prices of an element or a store item, in document order.
class GameElementCurrencyCollection : public vintor::core::BaseCollection<GameElementCurrency> {
 public:
  // An element of the array that is neither an object nor null raises InvalidCastError.
  explicit GameElementCurrencyCollection(vintor::JsonArrayPtr prices);

  // The first price, or none.
  std::shared_ptr<GameElementCurrency> Default() const { return Count() > 0 ? Item(0) : nullptr; }
  // The first price of that type, or none.
  std::shared_ptr<GameElementCurrency> GetCurrencyByCurrencyType(const std::string& type) const;

  // The prices under "co" of a document: none (an empty collection) when the key is absent
  // or null; a value that is not an array raises InvalidCastError.
  static std::shared_ptr<GameElementCurrencyCollection> FromDocument(const vintor::core::BaseModel& model);
};

class GameElement : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::int32_t SortId() const { return GetInt(GameElementJsonFields::SortId); }
  std::string Type() const { return text(GameElementJsonFields::Type); }
  std::string IAPType() const { return text(GameElementJsonFields::IAPType); }
  std::string Description() const { return text(GameElementJsonFields::Description); }
  std::string ImageName() const { return text(GameElementJsonFields::ImageName); }
  std::int32_t Value() const { return GetInt(GameElementJsonFields::Value); }
  std::int32_t Second() const { return GetInt(GameElementJsonFields::Second); }
  std::string ExclusionKey() const { return text(GameElementJsonFields::ExclusionKey); }
  std::vector<std::string> Tags() const { return GetStringList(GameElementJsonFields::Tags); }
  std::string DefaultNameLabel() const { return text(GameElementJsonFields::DefaultNameLabel); }
  std::string BaseId() const { return text(GameElementJsonFields::BaseId); }
  bool IsConsumable() const { return GetBool(GameElementJsonFields::IsConsumable); }
  std::string Rarity() const { return text(GameElementJsonFields::Rarity); }
  std::int32_t Level() const { return GetInt(GameElementJsonFields::Level); }
  std::vector<std::string> AttachableOnIds() const { return GetStringList(GameElementJsonFields::AttachableOnIds); }
  std::vector<std::string> AttachableOnIdsStringArray() const { return AttachableOnIds(); }
  std::string AssetBundleURL() const { return text(GameElementJsonFields::AssetBundleURL); }
  std::string AssetBundleHash() const { return text(GameElementJsonFields::AssetBundleHash); }
  std::string Data() const { return text(GameElementJsonFields::Data); }
  std::int32_t UnlockedAtXP() const { return GetInt(GameElementJsonFields::UnlockedAtXP); }
  std::int32_t UnlockedAtScore() const { return GetInt(GameElementJsonFields::UnlockedAtScore); }
  bool IsTimeLimited() const { return GetBool(GameElementJsonFields::IsTimeLimited); }
  std::int64_t TimeAvailableFor() const { return GetLong(GameElementJsonFields::TimeAvailableFor); }
  std::vector<std::string> ApplicableTo() const { return GetStringList(GameElementJsonFields::ApplicableTo); }
  std::int32_t PreparationTime() const { return GetInt(GameElementJsonFields::PreparationTime); }
  std::string PreparationTierGameElementId() const { return text(GameElementJsonFields::PreparationTierGameElementId); }

  // The prices, parsed once. An element without "co" has none (an empty collection).
  const GameElementCurrencyCollection& Currencies() const;
  std::shared_ptr<GameElementCurrency> DefaultCurrency() const { return Currencies().Default(); }
  bool IsCustomCurrency() const;
  // Only the exact tag "special".
  bool IsSpecial() const;
  // The consumables that come with the element, each value's text read as an integer; none
  // without "cns".
  std::optional<std::map<std::string, std::int32_t>> Consumables() const;

  // Whether the product's stored balance of the default price's currency covers that price.
  // False for an element without a price.
  bool CanBePurchased(const std::string& productName) const;
  // Whether the product's stored balance of the default price's currency is at least `cost`.
  // False for an element without a price.
  bool CanBePurchased(const std::string& productName, std::int32_t cost) const;

  using InsufficientCurrencyCallback = ui::PopupLayer::InsufficientCurrencyCallback;
  // Runs the popup manager's insufficient-currency check for the default price. Nothing
  // happens, and the callback is not called, for an element without a typed default price
  // or while no popup manager is up.
  void CheckForInsufficientCurrencyPopup(const std::string& productName, InsufficientCurrencyCallback callback) const;

  // An element that is not in the catalogue, with one price.
  static std::shared_ptr<GameElement> GetElementBy(const std::string& id, const std::string& type, std::int32_t value,
                                                   const std::string& currency, float currencyValue);

 private:
  std::string text(const char* key) const { return GetString(key).value_or(""); }

  mutable std::shared_ptr<GameElementCurrencyCollection> _Currencies;
};

}  // namespace quenbrook
