// The facade's purchases, escrow and item claims, and special offers.
#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "framework/JsonText.h"
#include "framework/UtilDevice.h"
#include "framework/UtilJson.h"
#include "framework/api/API.h"
#include "framework/api/APIClient.h"
#include "framework/api/APIState.h"
#include "framework/api/ApiEvents.h"
#include "framework/api/PurchaseSource.h"
#include "framework/api/Schema.h"
#include "framework/QBDebug.h"

namespace vintor::api {

using namespace detail;
using R = Schema::APIResponse::ResultFields;

namespace {

// This text and the two below are handed out for a partial purchase; an error outcome carries the
// reply's own message instead.
constexpr const char* kItemNotBought = "Could not purchase item, please try again.";
constexpr const char* kModifierNotBought =
    "An unexpected error occured when trying to purchase the item. Please try again.";
constexpr const char* kOfferNotBought = "Unable to purchase the offer at this time";

// Successes under "ig"."success" counted as "1", "2", ... (one per item asked for) up to the
// first failure; missing numbers are skipped.
int countBought(const APIResponse& reply, std::size_t asked) {
  // A reply without the in-game object, or without an object of successes in it, counts as nothing
  // bought.
  JsonObjectPtr inGame = objectOf(reply, R::InGame);
  const JsonValue* successes = inGame ? inGame->find(R::InGameFields::Success) : nullptr;
  JsonObjectPtr perItem = successes ? successes->object() : nullptr;
  if (!perItem) return 0;
  int bought = 0;
  bool running = true;
  // Numbers start at 1, and the bound covers gaps as well as extra entries. For 3 items asked,
  // {"1": true, "2": false, "3": true} gives 1, while {"1": true, "3": true} gives 2.
  for (std::size_t n = 1; n <= std::max(asked, perItem->size()); ++n) {
    const JsonValue* one = perItem->find(std::to_string(n));
    if (!one) continue;
    // Once false, this stays false, so a success after a failure is not counted. A value that is
    // not a boolean ends the run like a false one.
    running = running && one->isBool() && one->asBool();
    bought += running ? 1 : 0;
  }
  return bought;
}

// Updates the document inside the cached player and keeps the player object itself, so holders of
// that pointer go on using the same object. Without a document or a cached player nothing happens.
void replaceCachedPlayerDocument(const APIResponse& reply) {
  JsonObjectPtr document = objectOf(reply, R::Player);
  if (document && API::Player()) API::Player()->UpdateDoc(document);
}

// Builds the reply handler that both PlayerClaimEscrow overloads share. A missing or false
// "updated" flag is a claim that did not happen.
ApiDone escrowClaimReply(API::ClaimDone callback) {
  return [callback = std::move(callback)](const APIResponse& reply) mutable {
    bool claimed = false;
    // The lists start empty rather than none, so a refused claim looks different from the answer
    // without a session, which passes none for both reward lists.
    std::optional<RewardList> escrowRewards = RewardList{}, rewarded = RewardList{};
    ElementList unlocked;
    if (flag(reply, R::Updated).value_or(false)) {
      // The player is brought up to date before the callback runs, so its owner reads the state
      // after the claim.
      API::CheckAndUpdatePlayer(reply);
      escrowRewards = RewardItem::GetRewardItemFromDoc(arrayOf(reply, R::EscrowRewards));
      rewarded = RewardItem::GetRewardItemFromDoc(arrayOf(reply, R::RewardedItems));
      unlocked = elementsOf(arrayOf(reply, R::UnlockedItems));
      claimed = true;
    }
    // Saved whether or not the claim went through, and before the callback, which may start work
    // of its own.
    saveCachedPlayer();
    std::move(callback).Run(claimed, std::move(escrowRewards), std::move(unlocked), std::move(rewarded));
  };
}

// With keep set, the offers also become the shared ones and go to the catalogue; without it they
// go to the callback alone.
ApiDone offersReply(bool keep, API::OffersDone callback) {
  return [keep, callback = std::move(callback)](const APIResponse& reply) mutable {
    std::optional<std::vector<std::shared_ptr<SpecialOfferItem>>> offers;
    if (JsonArrayPtr sent = arrayOf(reply, R::Offers)) offers = SpecialOfferItem::GetOffer(sent);
    // A reply without an offers array leaves the shared offers as they were, and the callback gets
    // none. The list is copied into the state here because the last step moves it away.
    if (keep && offers) {
      state().Offers = offers;
      GameCatalogues::Installed()->LoadOffers(*offers);
    }
    std::move(callback).Run(std::move(offers));
  };
}

// Gives CustomData a present value by default; PurchasePartItem resets it to none.
PurchasableItem oneItem(const std::string& elementId, std::int32_t quantity) {
  PurchasableItem item;
  item.GameElementId = elementId;
  item.CustomData = "";
  item.Quantity = quantity;
  return item;
}

void markOffersDirty() { GameCatalogues::Installed()->MarkOffersDirty(); }

// A one-item purchase mapped to (bought, text), with the text of a partial purchase.
void buyOne(PurchasableItem item, const char* partialText, std::optional<std::string> successText,
            std::function<void()> onBought, BoolTextDone callback) {
  // Exactly one of the three outcomes is heard.
  auto done = std::make_shared<BoolTextDone>(std::move(callback));
  // The three handlers share one callback through the pointer, since a run-once callback cannot be
  // copied into each of them. Purchase calls at most one handler per reply, which is what allows
  // the move out of it.
  API::Purchase(
      std::vector<PurchasableItem>{std::move(item)},
      [successText, onBought, done](const std::vector<std::string>&) {
        // The purchase's own effect comes first, then the offers are marked, and the caller hears
        // last, when both are done.
        if (onBought) onBought();
        markOffersDirty();
        std::move(*done).Run(true, successText);
      },
      [done](const std::optional<std::string>& text) { std::move(*done).Run(false, text); },
      [partialText, done](const std::vector<std::string>&) { std::move(*done).Run(false, std::string(partialText)); });
}

}  // namespace

// Sends the items in one request and sorts the reply into success, partial success or error. The
// handlers may be empty and are tested before use. The lists passed to the two text callbacks are
// empty: they tell the outcome, not the items.
void API::Purchase(const std::optional<std::vector<PurchasableItem>>& items, TextsCallback onSuccess,
                   std::function<void(const std::optional<std::string>&)> onError, TextsCallback onPartialSuccess,
                   std::optional<std::string> sourceName) {
  std::string source = sourceName.value_or(ToString(PurchaseSource::GetSource()));
  // No list is treated as an empty list, so the code below needs no separate case for it.
  std::vector<PurchasableItem> bought = items.value_or(std::vector<PurchasableItem>{});
  bool isOffer = false;
  // One offer among the items makes the whole purchase an offer.
  for (const PurchasableItem& item : bought) isOffer = isOffer || item.IsOffer;
  // This id is the key under which an offer's rewards are looked up in the reply, so with several
  // items the first one decides. An empty list has no front element, hence the test.
  std::string firstElement = bought.empty() ? std::string() : bought.front().GameElementId;
  const std::size_t toBuy = bought.size();
  APIClient::PurchaseMake(
      ownId(), sessionId(), Util::DeviceId(), kDeviceType, version(), build(), bought, source,
      [=](const APIResponse& reply) {
        // Stays 0 unless the reply holds both the in-game result and the player. The cached player
        // is replaced before a handler runs, so handlers see the balance and items after the
        // purchase.
        int count = 0;
        if (good(reply, {R::InGame, R::Player})) {
          storeServerTime(reply);
          count = countBought(reply, toBuy);
          replaceCachedPlayerDocument(reply);
        }
        // An offer's reply with this key is settled here by the reward entry alone, and the return
        // keeps the counting below from answering a second time. Without the key an offer falls
        // through to the counts.
        if (isOffer && good(reply, {R::OfferedItems})) {
          JsonObjectPtr offered = objectOf(reply, R::OfferedItems);
          const JsonValue* rewards = offered && !offered->empty() ? offered->find(firstElement) : nullptr;
          if (rewards) {
            // Stored before onSuccess runs, because the handler of PurchaseOfferItem reads the
            // rewards back through OfferBoughtItems().
            state()._OfferBoughtItems = std::make_shared<OfferRewards>(rewards->object());
            if (onSuccess) onSuccess({});
            markOffersDirty();
          } else if (onError) {
            onError(message(reply));
          }
          return;
        }
        markOffersDirty();
        // A reply that failed is never a purchase, whatever was asked for.
        if (!good(reply)) {
          // Tested before the counts because, for an empty list, the count and the number asked
          // for are both 0 and would compare equal.
          if (onError) onError(message(reply));
        } else if (static_cast<std::size_t>(count) == toBuy) {
          if (onSuccess) onSuccess({});
        } else if (count > 0) {
          // Some but not all were bought: for 3 items with "1" and "2" true and "3" false the
          // count is 2.
          if (onPartialSuccess) onPartialSuccess({});
        } else if (onError) {
          onError(message(reply));
        }
      });
}

// Buys a quantity of one. The second argument is not used, and a success passes none as its text.
void API::PurchaseItem(const std::string& elementId, const std::string&, BoolTextDone callback) {
  buyOne(oneItem(elementId, 1), kItemNotBought, std::nullopt, nullptr, std::move(callback));
}

void API::PurchaseItem(const std::string& elementId, const std::string&, std::int32_t quantity, BoolTextDone callback) {
  buyOne(oneItem(elementId, quantity), kItemNotBought, std::nullopt, nullptr, std::move(callback));
}

// Unlike the PurchaseItem overloads, this one sends the currency with the item. The spending event
// is raised from the success step, so a failed or partial purchase does not raise it.
void API::PurchasePartItem(const std::string& elementId, const std::string& currency, std::int32_t quantity,
                           BoolTextDone callback) {
  PurchasableItem item = oneItem(elementId, quantity);
  item.Currency = currency;
  item.CustomData.reset();
  buyOne(std::move(item), kItemNotBought, std::nullopt,
         [currency, quantity] { GameStatEvents::OnInGameCurrSpent().raise(currency, quantity); }, std::move(callback));
}

// The modifier is the item bought, and the target element goes along as what it applies to. A
// success passes a present, empty text where the item purchases pass none.
void API::PurchaseModifier(const std::string& modifierId, const std::string& targetElementId, BoolTextDone callback) {
  PurchasableItem item = oneItem(modifierId, 1);
  item.ApplicableTo = targetElementId;
  buyOne(std::move(item), kModifierNotBought, std::string(), nullptr, std::move(callback));
}

void API::PurchaseOfferItem(
    const std::string& offerPackId, const std::string& currency, const std::string& packageId,
    OnceCallback<void(bool, std::shared_ptr<OfferRewards>, const std::optional<std::string>&)> callback) {
  PurchasableItem item;
  item.GameElementId = offerPackId;
  item.Currency = currency;
  // This flag sends the reply through the offer branch of Purchase, which stores the rewards that
  // the success handler passes on.
  item.IsOffer = true;
  item.PackageId = packageId;
  // Exactly one of the three outcomes is heard.
  auto done = std::make_shared<decltype(callback)>(std::move(callback));
  Purchase(
      std::vector<PurchasableItem>{std::move(item)},
      [done](const std::vector<std::string>&) {
        markOffersDirty();
        std::move(*done).Run(true, OfferBoughtItems(), std::string());
      },
      [done](const std::optional<std::string>& text) { std::move(*done).Run(false, nullptr, text); },
      [done](const std::vector<std::string>&) { std::move(*done).Run(false, nullptr, std::string(kOfferNotBought)); });
}

// Shared state, overwritten by Purchase whenever it finds an offer's reward entry.
std::shared_ptr<OfferRewards> API::OfferBoughtItems() { return state()._OfferBoughtItems; }

void API::PlayerClaimEscrow(const std::string& escrowId, ClaimDone callback) {
  // The values after the callback are its answer when there is no session. The check has to stand
  // before the request, where the callback is moved away.
  if (!CheckSession(callback, false, std::nullopt, ElementList{}, std::nullopt)) return;
  APIClient::PlayerClaimEscrow(ownId(), sessionId(), escrowId, escrowClaimReply(std::move(callback)));
}

void API::PlayerClaimEscrow(const std::vector<std::string>& escrowIds, ClaimDone callback) {
  if (!CheckSession(callback, false, std::nullopt, ElementList{}, std::nullopt)) return;
  APIClient::PlayerClaimEscrowList(ownId(), sessionId(), escrowIds, escrowClaimReply(std::move(callback)));
}

// The callback gets none both for a reply without an escrow list and for a list without usable
// entries.
void API::PlayerGetEscrowsByType(const std::string& type,
                                 OnceCallback<void(std::optional<std::vector<std::shared_ptr<EscrowData>>>)> callback) {
  if (!CheckSession(callback, std::nullopt)) return;
  APIClient::PlayerGetEscrowsByType(ownId(), sessionId(), type,
                                    [callback = std::move(callback)](const APIResponse& reply) mutable {
                                      std::move(callback).Run(GetEscrowListFromResponse(reply));
                                    });
}

void API::PlayerClaimItem(
    const std::string& elementId, const std::optional<std::string>& customData,
    OnceCallback<void(bool, const std::optional<std::string>&, std::optional<RewardList>, JsonValue)> callback) {
  if (!CheckSession(callback, false, std::nullopt, std::nullopt, JsonValue())) return;
  APIClient::PlayerClaimItem(ownId(), sessionId(), kDeviceType, Util::DeviceId(), version(), build(), elementId,
                             customData, [callback = std::move(callback)](const APIResponse& reply) mutable {
                               bool claimed = false;
                               std::optional<RewardList> rewards = RewardList{};
                               JsonValue escrows;
                               // The flag has to be present, but it may be false: the escrow list
                               // is still read then, while rewards and player update belong to a
                               // claim that went through.
                               if (good(reply, {R::Updated})) {
                                 claimed = flag(reply, R::Updated).value_or(false);
                                 if (claimed) {
                                   CheckAndUpdatePlayer(reply);
                                   rewards = RewardItem::GetRewardItemFromDoc(arrayOf(reply, R::RewardedItems));
                                 }
                                 if (const JsonValue* held = reply.Result()->find(R::EscrowList)) escrows = *held;
                               }
                               saveCachedPlayer();
                               // The reply's message is passed on in either case, so a refused
                               // claim can be explained.
                               std::move(callback).Run(claimed, message(reply), std::move(rewards), escrows);
                             });
}

void API::ConsumeItem(const std::string& elementId, std::int32_t quantity, BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerConsumeItem(ownId(), sessionId(), elementId, quantity,
                               [callback = std::move(callback)](const APIResponse& reply) mutable {
                                 // A missing flag counts as not consumed. The player is updated
                                 // before the callback, so its owner finds the new quantity.
                                 bool consumed = flag(reply, R::Updated).value_or(false);
                                 if (consumed) CheckAndUpdatePlayer(reply);
                                 std::move(callback).Run(consumed);
                               });
}

// Passes true, so a usable reply replaces what Offers() returns.
void API::OffersGet(OffersDone callback) {
  if (!CheckSession(callback, std::nullopt)) return;
  APIClient::OffersGet(ownId(), sessionId(), kLocale, kDeviceType, Util::DeviceId(), version(), build(),
                       offersReply(true, std::move(callback)));
}

// Passes false: offers of one type reach the callback but do not replace the shared list, which
// would lose the other types.
void API::GetOffersByType(const std::string& offerType, OffersDone callback) {
  if (!CheckSession(callback, std::nullopt)) return;
  APIClient::OffersGetByType(ownId(), sessionId(), kLocale, kDeviceType, Util::DeviceId(), offerType, version(),
                             build(), offersReply(false, std::move(callback)));
}

void API::StoreOffersGet(OffersDone callback) { GetOffersByType("specials", std::move(callback)); }

// Reads the bundled sample. A resource that cannot be parsed is logged and answered with null, the
// same as a document without an offers array.
JsonArrayPtr API::GetStaticOfferJSON() {
  try {
    JsonObjectPtr sample = Util::DeSerializeJsonDocFromResource("JSONs/GetOffers-Sample");
    const JsonValue* offers = sample ? sample->find(R::Offers) : nullptr;
    return offers ? offers->array() : nullptr;
  } catch (const std::exception& error) {
    vintor::QBDebug::LogWarning(std::string("the sample offers are not a document: ") + error.what());
    return nullptr;
  }
}

void API::OfferClaim(const std::string& offerId, std::int32_t claimNumber, BoolTextDone callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::OfferClaim(ownId(), sessionId(), offerId, claimNumber, kDeviceType, Util::DeviceId(), version(), build(),
                        [callback = std::move(callback)](const APIResponse& reply) mutable {
                          // A reply without the flag is a failure too, and the player's document
                          // is then left alone.
                          if (!flag(reply, Schema::APIResponse::Success).value_or(false)) {
                            std::move(callback).Run(false, message(reply));
                            return;
                          }
                          replaceCachedPlayerDocument(reply);
                          std::move(callback).Run(true, std::string());
                        });
}

const std::optional<std::vector<std::shared_ptr<SpecialOfferItem>>>& API::Offers() { return state().Offers; }

std::optional<std::vector<std::string>> API::GetEscrowIdListFromResponse(const APIResponse& reply) {
  JsonObjectPtr result = reply.Result();
  const JsonValue* escrows = result ? result->find(R::EscrowList) : nullptr;
  JsonArrayPtr list = escrows ? escrows->array() : nullptr;
  // An empty list is reported as none, so callers have one case for nothing to claim.
  if (!list || list->empty()) return std::nullopt;
  std::vector<std::string> ids;
  for (const JsonValue& escrow : *list) {
    JsonObjectPtr entry = escrow.object();
    const JsonValue* id = entry ? entry->find(R::Id) : nullptr;
    // An entry without an id still takes its place, so positions match the reply's list: two
    // entries, the second without an id, give two texts with the second empty.
    ids.push_back(id ? ValueText(*id) : std::string());
  }
  return ids;
}

std::optional<std::vector<std::shared_ptr<EscrowData>>> API::GetEscrowListFromResponse(const APIResponse& reply) {
  JsonArrayPtr list = arrayOf(reply, R::EscrowList);
  if (!list) return std::nullopt;
  std::vector<std::shared_ptr<EscrowData>> escrows;
  // Entries that are not objects are dropped, so positions here may differ from the reply's,
  // unlike in the id list above.
  for (const JsonValue& escrow : *list)
    if (JsonObjectPtr entry = escrow.object()) escrows.push_back(std::make_shared<EscrowData>(entry));
  if (escrows.empty()) return std::nullopt;
  return escrows;
}

}  // namespace vintor::api
