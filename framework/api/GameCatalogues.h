#pragma once
// What the REST client's purchase, offer and data-sync operations ask of the game
// catalogues: the item a purchase buys, the models a reply's rewards, escrows and offers are
// read into, the in-game elements by id, the offer lists, and the catalogues a data sync
// refreshes. The catalogues belong to the shell, which sits above the framework; it
// implements GameCatalogues and installs it at start-up. Without an installed one no element
// is known, no element has a default currency, marking and loading offers go nowhere, and
// reloads do nothing.
//
// The models are thin views over the reply's own objects, shared: the shell's richer models
// read the same objects.
//
// Main thread.
//
//   GameCatalogues::Install(std::make_shared<ShellCatalogues>());
//   auto rewards = RewardItem::GetRewardItemFromDoc(result->at("rewarded").array());
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/BaseModel.h"
#include "framework/Json.h"

namespace vintor::api {

// One item of a purchase.
struct PurchasableItem {
  std::string GameElementId;
  // What the buyer chose; CurrencyUsed() prefers the element's own default currency.
  std::string Currency;
  bool IsOffer = false;
  std::optional<std::string> PackageId;
  std::optional<std::string> ApplicableTo;
  std::optional<std::string> CustomData;
  std::int32_t Quantity = 1;

  // The element's default currency in the in-game element catalogue when it has one, else
  // Currency.
  std::string CurrencyUsed() const;
};

// One reward of a reply.
class RewardItem : public core::BaseModel {
 public:
  using BaseModel::BaseModel;
  // One reward per object of the array (other elements skipped); none for no array.
  static std::optional<std::vector<std::shared_ptr<RewardItem>>> GetRewardItemFromDoc(const JsonArrayPtr& array);
};

// One escrow (a reward the backend holds until it is claimed).
class EscrowData : public core::BaseModel {
 public:
  using BaseModel::BaseModel;
};

// The rewards of a bought offer, per serial number.
class OfferRewards : public core::BaseModel {
 public:
  using BaseModel::BaseModel;
};

// One special offer.
class SpecialOfferItem : public core::BaseModel {
 public:
  using BaseModel::BaseModel;
  // One offer per object of the array; an empty list for none.
  static std::vector<std::shared_ptr<SpecialOfferItem>> GetOffer(const JsonArrayPtr& array);
};

// The catalogues a data sync writes and reloads. The documents' resource names are the
// catalogues' own, formatted with the app's product name.
enum class SyncedCatalogue { Store, GameSettings, Characters, AvatarParts, GameElements };

class GameCatalogues {
 public:
  virtual ~GameCatalogues() = default;

  // The in-game element with that id, or none.
  virtual std::shared_ptr<const core::BaseModel> GetGameElementById(std::string_view id) const = 0;
  // The element's default currency type, or none when it has none (or is unknown).
  virtual std::optional<std::string> DefaultCurrencyOf(std::string_view elementId) const = 0;
  // The current and popup offer lists are fetched again when next asked for.
  virtual void MarkOffersDirty() = 0;
  // Replaces the offer catalogue's list.
  virtual void LoadOffers(const std::vector<std::shared_ptr<SpecialOfferItem>>& offers) = 0;
  // Reloads the catalogue from where it reads its document (the data folder's copy, else the
  // packaged one); reloading the in-game elements reloads the store too.
  virtual void Reload(SyncedCatalogue catalogue) = 0;
  // The store catalogue's document as its own reader finds it, or none.
  virtual JsonObjectPtr StoreDocument() const = 0;

  // Replaces the installed catalogues; none uninstalls them.
  static void Install(std::shared_ptr<GameCatalogues> catalogues);
  // The installed catalogues, or an empty set that knows nothing.
  static std::shared_ptr<GameCatalogues> Installed();

  // The resource name of a synced catalogue's document ("Quenbrook/jsons/Store", ...).
  static std::string ResourceName(SyncedCatalogue catalogue);
};

}  // namespace vintor::api
