#pragma once
// The special offers: the offers catalogue (the shipped sample list, replaced by each list
// of current offers the REST API returns, through the installed ShellCatalogues), the
// current offers and the popup offers (type "popup"), each fetched from the REST API on
// request and kept until marked dirty. A purchase through the REST API marks them dirty, so
// the next request fetches again.
//
// A fetch that fails, or is not made (no registered player, no valid session), answers none. The current offers are then kept as none and not asked
// for again until marked dirty; the popup offers keep the earlier list and stay dirty.
//
//   SpecialOfferItemManager::GetSpecialOffers([](const auto& offers) { if (offers) show(*offers); });
//   auto pack = SpecialOfferItemManager::GetHighestPriorityComboPackOffer();
//
// Main thread (the fetches answer there).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/OnceCallback.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/SpecialOfferItem.h"

namespace quenbrook {

class SpecialOfferItemManager : public Catalogue<SpecialOfferItemManager, SpecialOfferItem> {
 public:
  using List = SpecialOfferItem::List;
  using OptionalList = std::optional<List>;
  using ListDone = OnceCallback<void(const OptionalList&)>;

  static constexpr const char* PopupOfferType = "popup";
  static constexpr const char* ComboPackType = "popup_offer";
  static constexpr const char* FreeCaseOfferId = "OFF-999";

  std::string ResourceName() const override { return SpecialOfferItemJSONFields::JSONFileName; }
  std::string RootKey() const override { return SpecialOfferItemJSONFields::RootKey; }

  // Fetched lists. Completions may be empty.
  static void GetSpecialOffers(ListDone callback);
  static void GetPopupOffers(ListDone callback);
  static void MarkOffersDirty();
  static void MarkPopupOffersDirty() { popupOfferDirty = true; }
  static const OptionalList& CurrentOffers() { return _CurrentOffers; }
  static const OptionalList& PopupOffers() { return _PopupOffers; }
  static bool IsOfferAvailable(const std::string& offerId);
  static std::shared_ptr<SpecialOfferItem> GetPopupOffersById(const std::string& offerId);
  // By the product id of the offer's first package.
  static std::shared_ptr<SpecialOfferItem> GetPopupOffersByProductId(const std::string& productId);
  static std::shared_ptr<SpecialOfferItem> GetPopupOfferByTag(const std::string& tag);
  // Popup offers by item id: a table that each popup fetch empties and nothing fills yet.
  static bool IsOfferAvailableForItem(const std::string& itemId);
  static std::shared_ptr<SpecialOfferItem> GetPopupOfferForItem(const std::string& itemId);
  static std::shared_ptr<SpecialOfferItem> GetSpecialOfferItemByItem(const std::string& id);

  // The catalogue.
  static List SpecialOfferItems() { return Instance()->_offers; }
  // Replaces the catalogue's offers.
  void Load(List offers) { _offers = std::move(offers); }
  static std::shared_ptr<SpecialOfferItem> GetSpecialOfferItemByGameElementId(const std::string& id);
  static std::shared_ptr<SpecialOfferItem> FreeCaseOfferItem();
  static std::shared_ptr<SpecialOfferItem> GetCurrentOfferByTag(const std::string& tag) { return GetComboPack(tag); }
  static std::shared_ptr<SpecialOfferItem> GetComboPack(const std::string& tag);
  static bool HasComboPack(const std::string& tag) { return GetComboPack(tag) != nullptr; }
  // Removes every catalogue offer with the tag.
  static void ConsumeComboPack(const std::string& tag);
  // Of the offers of type "popup_offer", the one with the highest priority above -1; among
  // equal priorities the one nearest the end of the list. None when there is none.
  static std::shared_ptr<SpecialOfferItem> GetHighestPriorityComboPackOffer();
  // Drops the offers OFF-900 to OFF-999 from the catalogue for good, sorts the rest by
  // ascending priority (equal priorities keep their order) and returns them.
  static List GetAllSpecialOfferItems();
  // The discount of the first package in whole percent (truncated), or -1 when there is
  // none to show: no package, no retail price above the price, or a store product that
  // the store catalogue does not hold.
  static std::int32_t GetComboPackDiscountString(const std::shared_ptr<SpecialOfferItem>& pack);

  // Tests: the fetched lists forgotten and dirty again.
  static void ResetFetched();

 protected:
  void PostLoad() override;

 private:
  using Catalogue::Load;

  List _offers;

  static inline OptionalList _CurrentOffers;
  static inline bool _dirty = true;
  static inline OptionalList _PopupOffers;
  static inline bool popupOfferDirty = true;
  static inline std::optional<std::map<std::string, std::string>> _popupOfferRewardItems;
};

}  // namespace quenbrook
