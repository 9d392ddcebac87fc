#pragma once
// A special offer: a pack with a validity window and a quantity, its attributes (type,
// title, priority, tags, tier), its contents (rewards by type and quantity) and its packages
// (the price options: in-game currency, or a store product); and the rewards of an offer
// purchase by serial number. Read-only views over the offer objects of the REST API's
// replies and of the shipped sample list.
//
// The attribute, contents, packages and tier are built on their first read and kept with the
// offer. Contents, packages and items that are absent or not arrays read as empty lists.
//
//   for (const auto& offer : SpecialOfferItemManager::GetAllSpecialOfferItems()) show(offer->Attribute()->Title());
//
// Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "framework/api/GameCatalogues.h"
#include "shell/catalogue/RewardItem.h"

namespace quenbrook {

struct SpecialOfferItemJSONFields {
  static constexpr const char* RootKey = "offers";
  static constexpr const char* Id = "id";
  static constexpr const char* OfferStartTime = "st";
  static constexpr const char* OfferEndTime = "et";
  static constexpr const char* IsOfferUnlimited = "ul";
  static constexpr const char* OffersQuantity = "qa";
  static constexpr const char* ExpiryTimeStamp = "ets";
  static constexpr const char* Attribute = "at";
  static constexpr const char* Contents = "cts";
  static constexpr const char* Packages = "pkg";

  struct AttributeJSONFields {
    static constexpr const char* Description = "dc";
    static constexpr const char* IsConsumable = "ic";
    static constexpr const char* Priority = "pr";
    static constexpr const char* Title = "ti";
    static constexpr const char* Type = "tp";
    static constexpr const char* Tags = "tg";
    static constexpr const char* SelectionMode = "sm";
  };
  struct ContainJSONFields {
    static constexpr const char* Cost = "co";
    static constexpr const char* Message = "msg";
    static constexpr const char* Quantity = "qt";
    static constexpr const char* Type = "tp";
    static constexpr const char* Items = "it";
    // The items are reward objects.
    using ItemJSONFields = schema::RewardItem;
  };
  struct PackageJSONFields {
    static constexpr const char* PackageID = "pkid";
    static constexpr const char* ProductID = "pid";
    static constexpr const char* RetailProductID = "rp";
    static constexpr const char* Cost = "co";
    static constexpr const char* CurrencyType = "cu";
    static constexpr const char* Quantity = "qt";
    static constexpr const char* PriceWithMsg = "lbl";
    static constexpr const char* RemainingClaimCount = "rc";
  };

  // The shipped sample list of offers.
  static constexpr const char* JSONFileName = "JSONs/GetOffers-Sample";
};

class OfferAttribute : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  using Fields = SpecialOfferItemJSONFields::AttributeJSONFields;

  std::string Description() const { return GetString(Fields::Description).value_or(""); }
  bool isConsumable() const { return GetBool(Fields::IsConsumable); }
  // Higher wins.
  std::int32_t Priority() const { return GetInt(Fields::Priority); }
  std::string Title() const { return GetString(Fields::Title).value_or(""); }
  std::string Type() const { return GetString(Fields::Type).value_or(""); }
  std::vector<std::string> Tags() const { return GetStringList(Fields::Tags); }
  std::string SelectionMode() const { return GetString(Fields::SelectionMode).value_or(""); }
  std::string ButtonText() const { return "Get"; }
  // False for the empty tag, whatever the tags hold.
  bool HasTag(const std::string& tag) const;
  // 1, 2, 3 or 100 for the first of "tier1", "tier2", "tier3", "tier100" the tags hold, in
  // that order; 0 for none. Worked out once.
  std::int32_t OfferTier() const;

 private:
  mutable std::int32_t _tier = -1;
};

// One part of what an offer gives.
class OfferContentItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  using Fields = SpecialOfferItemJSONFields::ContainJSONFields;

  std::int32_t Cost() const { return GetInt(Fields::Cost); }
  std::string Message() const { return GetString(Fields::Message).value_or(""); }
  std::int32_t Quantity() const { return GetInt(Fields::Quantity); }
  std::string Type() const { return GetString(Fields::Type).value_or(""); }
  const std::vector<std::shared_ptr<RewardItem>>& Items() const;

 private:
  mutable std::optional<std::vector<std::shared_ptr<RewardItem>>> _Items;
};

// One price option of an offer.
class OfferPackageItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  using Fields = SpecialOfferItemJSONFields::PackageJSONFields;

  std::string PackageID() const { return GetString(Fields::PackageID).value_or(""); }
  // The store product that sells the package; empty when it has none.
  std::string ProductID() const { return GetString(Fields::ProductID).value_or(""); }
  // With a product id: the product id of the store item that gives the retail price;
  // without one: the retail price itself.
  std::string RetailProductID() const { return GetAsString(Fields::RetailProductID); }
  // A decimal number written as text.
  std::string Cost() const { return GetAsString(Fields::Cost); }
  std::string CurrencyType() const { return GetString(Fields::CurrencyType).value_or(""); }
  std::int32_t Quantity() const { return GetInt(Fields::Quantity); }
  std::string PriceWithMsg() const { return GetString(Fields::PriceWithMsg).value_or(""); }
  std::int32_t RemainingClaimCount() const { return GetInt(Fields::RemainingClaimCount); }
};

class SpecialOfferItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  using Fields = SpecialOfferItemJSONFields;
  using List = std::vector<std::shared_ptr<SpecialOfferItem>>;

  // Id(): "OFF-" and a decimal number; "OFF-999" is the free case.
  std::int64_t OfferStartTime() const { return GetLong(Fields::OfferStartTime); }
  std::int64_t OfferEndTime() const { return GetLong(Fields::OfferEndTime); }
  bool IsOfferUnlimited() const { return GetBool(Fields::IsOfferUnlimited); }
  std::int64_t OffersQuantity() const { return GetLong(Fields::OffersQuantity); }
  std::int64_t ExpiryTimeStamp() const { return GetLong(Fields::ExpiryTimeStamp); }
  // Over no document (every value its default) when the offer has no "at".
  const std::shared_ptr<OfferAttribute>& Attribute() const;
  const std::vector<std::shared_ptr<OfferContentItem>>& Contents() const;
  const std::vector<std::shared_ptr<OfferPackageItem>>& Packages() const;

  // The quantity of the first content of that type; 0 for none.
  std::int32_t RewardCountByType(const std::string& rewardType) const;

  // One offer per object of the array, in order; an empty list for none.
  static List GetOffer(const vintor::JsonArrayPtr& offers);
  // The REST client's offers, each over the same object.
  static List FromClient(const std::vector<std::shared_ptr<vintor::api::SpecialOfferItem>>& offers);

 private:
  mutable std::shared_ptr<OfferAttribute> _Attribute;
  mutable std::optional<std::vector<std::shared_ptr<OfferContentItem>>> _Contents;
  mutable std::optional<std::vector<std::shared_ptr<OfferPackageItem>>> _Packages;
};

// The rewards of a purchase: under each serial number ("1", "2", ...) an array of rewards.
class OfferRewards : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  // The rewards under that number, built on the first ask and the same object afterwards;
  // empty when the number is not there.
  const std::shared_ptr<RewardItems>& operator[](std::int32_t slNo);

 private:
  std::map<std::int32_t, std::shared_ptr<RewardItems>> _Data;
};

}  // namespace quenbrook
