/*
 * Keeps three separate lists of offers and answers lookups on them. The catalogue list belongs to
 * the instance and is edited in place when packs are consumed or all offers are listed. The
 * current and popup lists are static, filled by REST replies and guarded by a dirty flag each.
 * Lookups do not fetch: a popup or current lookup finds nothing until the matching request has
 * been answered with a list.
 */
#include "shell/catalogue/SpecialOfferItemManager.h"

#include <algorithm>
#include <cctype>

#include "framework/NumberText.h"
#include "framework/UtilLists.h"
#include "framework/api/API.h"
#include "shell/catalogue/Store.h"

namespace quenbrook {

namespace {

using Offer = std::shared_ptr<SpecialOfferItem>;

// An offer without an id reads as the empty id. The offer itself must not be null.
std::string idOf(const Offer& offer) { return offer->Id().value_or(""); }

// The number of an id "OFF-<digits>"; none for any other id.
std::optional<std::int32_t> offerNumber(const std::string& id) {
  static constexpr std::string_view prefix = "OFF-";
  // At least one digit and at most nine, so the largest value, 999999999, fits in 32 bits. "OFF-"
  // alone and "OFF-12a" give none, while "OFF-0950" gives 950.
  if (id.size() <= prefix.size() || id.size() > prefix.size() + 9 || id.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  std::string_view digits = std::string_view(id).substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
  return vintor::ParseNumber<std::int32_t>(digits);
}

using ClientList = std::optional<std::vector<std::shared_ptr<vintor::api::SpecialOfferItem>>>;

SpecialOfferItemManager::OptionalList fromClient(const ClientList& offers) {
  return offers ? SpecialOfferItemManager::OptionalList(SpecialOfferItem::FromClient(*offers)) : std::nullopt;
}

// A list that was never fetched is treated like one without a match: both give null.
Offer firstOf(const SpecialOfferItemManager::OptionalList& offers, const std::function<bool(const Offer&)>& match) {
  return offers ? vintor::Util::FirstOrDefault(*offers, match) : nullptr;
}

// The whole percentage the price is below the retail price, truncated toward zero; -1 when
// it is not below.
template <class Number>
std::int32_t discount(Number price, Number retail) {
  // For a price of 5 and a retail price of 8, 3 / 8 * 100 is 37.5, which gives 37. A result of 0
  // is still a discount, one of less than one percent; equal prices give -1.
  return retail > price ? static_cast<std::int32_t>((retail - price) / retail * 100) : -1;
}

}  // namespace

// Fills the working list that Load replaces and that consuming or listing offers shrinks; running
// this again discards those changes.
void SpecialOfferItemManager::PostLoad() { _offers = Entries(); }

void SpecialOfferItemManager::GetSpecialOffers(ListDone callback) {
  if (!_dirty) {
    // With a clean flag the callback runs before this method returns; otherwise it runs when the
    // reply arrives.
    std::move(callback).Run(_CurrentOffers);
    return;
  }
  // The REST client hands a list it received to the installed catalogues, which load it.
  vintor::api::API::OffersGet([callback = std::move(callback)](const ClientList& offers) mutable {
    _CurrentOffers = fromClient(offers);
    // Cleared before the callback runs, so a callback that asks again gets the kept list instead
    // of starting another fetch.
    _dirty = false;
    std::move(callback).Run(_CurrentOffers);
  });
}

void SpecialOfferItemManager::GetPopupOffers(ListDone callback) {
  // The flag alone is not enough: without a list there is nothing to answer with, so a fetch is
  // made.
  if (_PopupOffers && !popupOfferDirty) {
    std::move(callback).Run(_PopupOffers);
    return;
  }
  vintor::api::API::GetOffersByType(PopupOfferType, [callback = std::move(callback)](const ClientList& offers) mutable {
    if (offers) {
      _PopupOffers = fromClient(offers);
      popupOfferDirty = false;
      // Replaces any earlier table, whose offer ids belonged to the previous list.
      _popupOfferRewardItems.emplace();
    }
    std::move(callback).Run(_PopupOffers);
  });
}

void SpecialOfferItemManager::MarkOffersDirty() {
  // Only the flags change. The old lists remain readable through the lookups until a new reply
  // replaces them.
  _dirty = true;
  popupOfferDirty = true;
}

bool SpecialOfferItemManager::IsOfferAvailable(const std::string& offerId) {
  return GetPopupOffersById(offerId) != nullptr;
}

Offer SpecialOfferItemManager::GetPopupOffersById(const std::string& offerId) {
  return firstOf(_PopupOffers, [&](const Offer& offer) { return idOf(offer) == offerId; });
}

Offer SpecialOfferItemManager::GetPopupOffersByProductId(const std::string& productId) {
  return firstOf(_PopupOffers, [&](const Offer& offer) {
    // The emptiness test must come first, since front() on an empty list is undefined.
    return !offer->Packages().empty() && offer->Packages().front()->ProductID() == productId;
  });
}

Offer SpecialOfferItemManager::GetPopupOfferByTag(const std::string& tag) {
  return firstOf(_PopupOffers, [&](const Offer& offer) { return vintor::Util::Contains(offer->Attribute()->Tags(), tag); });
}

bool SpecialOfferItemManager::IsOfferAvailableForItem(const std::string& itemId) {
  return _popupOfferRewardItems && !itemId.empty() && _popupOfferRewardItems->contains(itemId);
}

Offer SpecialOfferItemManager::GetPopupOfferForItem(const std::string& itemId) {
  if (!IsOfferAvailableForItem(itemId)) return nullptr;
  // The table maps an item id to an offer id. The check above has found the key, so at() does not
  // throw here.
  return GetPopupOffersById(_popupOfferRewardItems->at(itemId));
}

Offer SpecialOfferItemManager::GetSpecialOfferItemByItem(const std::string& id) {
  // The id compared is the offer's own, among the current offers; the next method does the same in
  // the catalogue.
  return firstOf(_CurrentOffers, [&](const Offer& offer) { return idOf(offer) == id; });
}

Offer SpecialOfferItemManager::GetSpecialOfferItemByGameElementId(const std::string& id) {
  return vintor::Util::FirstOrDefault(SpecialOfferItems(), [&](const Offer& offer) { return idOf(offer) == id; });
}

Offer SpecialOfferItemManager::FreeCaseOfferItem() { return GetSpecialOfferItemByGameElementId(FreeCaseOfferId); }

Offer SpecialOfferItemManager::GetComboPack(const std::string& tag) {
  return vintor::Util::FirstOrDefault(SpecialOfferItems(), [&](const Offer& offer) { return offer->Attribute()->HasTag(tag); });
}

void SpecialOfferItemManager::ConsumeComboPack(const std::string& tag) {
  // Taken by reference because SpecialOfferItems() returns a copy, and erasing from that would
  // leave the catalogue unchanged. An empty tag removes nothing, as HasTag is false for it.
  List& offers = Instance()->_offers;
  std::erase_if(offers, [&](const Offer& offer) { return offer->Attribute()->HasTag(tag); });
}

Offer SpecialOfferItemManager::GetHighestPriorityComboPackOffer() {
  const List offers = SpecialOfferItems();
  Offer best;
  std::int32_t bestPriority = -1;
  // Walking from the back with a strict comparison lets the later of two equals win: priorities 5,
  // 7, 7 pick the third offer. Starting at -1 lets priority 0 qualify.
  for (auto it = offers.rbegin(); it != offers.rend(); ++it) {
    const auto& attribute = (*it)->Attribute();
    if (attribute->Type() == ComboPackType && attribute->Priority() > bestPriority) {
      best = *it;
      bestPriority = attribute->Priority();
    }
  }
  return best;
}

SpecialOfferItemManager::List SpecialOfferItemManager::GetAllSpecialOfferItems() {
  List& offers = Instance()->_offers;
  // This edits the catalogue itself, not a copy. The range includes OFF-999, so FreeCaseOfferItem
  // finds nothing afterwards until an offer with that id is loaded again. Ids of any other form
  // are kept.
  std::erase_if(offers, [](const Offer& offer) {
    std::optional<std::int32_t> number = offerNumber(idOf(offer));
    return number && *number >= 900 && *number <= 999;
  });
  // The new order stays in the catalogue, so GetComboPack then returns the lowest-priority offer
  // with the tag.
  std::stable_sort(offers.begin(), offers.end(),
                   [](const Offer& a, const Offer& b) { return a->Attribute()->Priority() < b->Attribute()->Priority(); });
  return offers;
}

std::int32_t SpecialOfferItemManager::GetComboPackDiscountString(const std::shared_ptr<SpecialOfferItem>& pack) {
  // Only the first package counts. Its product id decides the source of both prices: the package's
  // own texts when it is empty, the store catalogue otherwise.
  if (!pack || pack->Packages().empty()) return -1;
  const std::shared_ptr<OfferPackageItem>& package = pack->Packages().front();
  if (package->ProductID().empty()) {
    // Single precision, as the prices are written. A price that is not a number has no
    // discount to show.
    std::optional<float> cost = vintor::TryParseNumber<float>(package->Cost());
    std::string retailText = package->RetailProductID();
    // An empty retail text counts as 0, which a price of 0 or more is not below, so the result is
    // -1. Cost "6" with retail "8" gives 25.
    std::optional<float> retail = retailText.empty() ? 0.0f : vintor::TryParseNumber<float>(retailText);
    return cost && retail ? discount(*cost, *retail) : -1;
  }
  std::shared_ptr<StoreItem> item = Store::GetStoreItemByProductId(package->ProductID());
  std::shared_ptr<StoreItem> retailItem =
      package->RetailProductID().empty() ? nullptr : Store::GetStoreItemByProductId(package->RetailProductID());
  return item && retailItem ? discount(item->CurrentPrice(), retailItem->CurrentPrice()) : -1;
}

// Leaves the catalogue's own list as it is.
void SpecialOfferItemManager::ResetFetched() {
  _CurrentOffers.reset();
  _dirty = true;
  _PopupOffers.reset();
  popupOfferDirty = true;
  _popupOfferRewardItems.reset();
}

}  // namespace quenbrook
