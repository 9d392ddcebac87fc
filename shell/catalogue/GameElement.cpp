/*
 * Turns an element's document into prices, and answers purchase questions from them. The purchase
 * checks start from the default price, so they trigger the one-time parsing in Currencies(); the
 * balance itself is judged by CurrencyConvertor, and the popup layer handles a shortage. It also
 * defines the PlayerProfile members that take catalogue types.
 */
#include "shell/catalogue/GameElement.h"


#include "framework/UtilJson.h"
#include "framework/UtilLists.h"
#include "shell/catalogue/Catalogue.h"
#include "base/profile/PlayerProfile.h"
#include "shell/util/CurrencyConvertor.h"

namespace quenbrook {

std::string GameElementJsonFields::JSONFileName() { return PlatformDocument("InGameElements"); }

GameElementCurrencyCollection::GameElementCurrencyCollection(vintor::JsonArrayPtr prices)
    : BaseCollection(std::move(prices),
                     [](const vintor::JsonObjectPtr& price) { return std::make_shared<GameElementCurrency>(price); }) {}

std::shared_ptr<GameElementCurrency> GameElementCurrencyCollection::GetCurrencyByCurrencyType(const std::string& type) const {
  return vintor::Util::FirstOrDefault(*this, [&](const auto& price) { return price->Type() == type; });
}

std::shared_ptr<GameElementCurrencyCollection> GameElementCurrencyCollection::FromDocument(
    const vintor::core::BaseModel& model) {
  const vintor::JsonValue* prices = model.GetRaw() ? model.GetRaw()->find(GameElementJsonFields::Currencies) : nullptr;
  // Checked before the conversion so that a malformed "co" is reported instead of passing for an
  // element without prices.
  if (prices && !prices->isNull() && !prices->isArray()) throw vintor::InvalidCastError("\"co\" is not an array");
  return std::make_shared<GameElementCurrencyCollection>(prices ? prices->array() : nullptr);
}

const GameElementCurrencyCollection& GameElement::Currencies() const {
  // Once set, the collection is not replaced by this class, so the returned reference holds as
  // long as the element lives.
  if (!_Currencies) _Currencies = GameElementCurrencyCollection::FromDocument(*this);
  return *_Currencies;
}

bool GameElement::IsCustomCurrency() const {
  // Looks at the whole price list, not just the default: coins first and "custom" second still
  // counts.
  return vintor::Util::Any(Currencies(), [](const auto& price) { return price->Type() == GameElementCurrencyType::CUSTOM; });
}

bool GameElement::IsSpecial() const { return vintor::Util::Contains(Tags(), std::string("special")); }

std::optional<std::map<std::string, std::int32_t>> GameElement::Consumables() const {
  vintor::JsonObjectPtr consumables = Get<vintor::JsonObjectPtr>(GameElementJsonFields::Consumables);
  // No object gives nullopt rather than an empty map, so callers must test before reading.
  if (!consumables) return std::nullopt;
  return vintor::Util::ConvertStringObjectDictionaryToStringInt(*consumables);
}

bool GameElement::CanBePurchased(const std::string& productName) const {
  return CurrencyConvertor::CanPurchase(productName, DefaultCurrency());
}

bool GameElement::CanBePurchased(const std::string& productName, std::int32_t cost) const {
  std::shared_ptr<GameElementCurrency> price = DefaultCurrency();
  // Only the currency type is taken from the price; its own amount is ignored. With a price of 100
  // coins and a cost of 30, the check is for 30 coins.
  return price && CurrencyConvertor::CanPurchase(productName, price->Type(), cost);
}

void GameElement::CheckForInsufficientCurrencyPopup(const std::string& productName,
                                                    InsufficientCurrencyCallback callback) const {
  std::shared_ptr<GameElementCurrency> price = DefaultCurrency();
  // Leaving here drops the callback, so a caller must not wait on it to continue.
  if (!price || price->Type().empty()) return;
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) {
    // Whether the store opens as a popup is the game settings' call, not the element's.
    popups->CheckForInsufficientCurrencyPopup(productName, price, std::move(callback), false);
  }
}

std::shared_ptr<GameElement> GameElement::GetElementBy(const std::string& id, const std::string& type, std::int32_t value,
                                                       const std::string& currency, float currencyValue) {
  // Builds the same document shape a catalogue entry has, so the normal accessors work on it. The
  // single price becomes the default one; it gets no "s" key, so its ToString() is empty.
  auto price = vintor::JsonObject::make();
  price->set(GameElementJsonFields::CurrencyFields::Type, currency);
  price->set(GameElementJsonFields::CurrencyFields::Value, currencyValue);
  auto prices = vintor::JsonArray::make();
  prices->push_back(price);
  auto document = vintor::JsonObject::make();
  document->set(GameElementJsonFields::Id, id);
  document->set(GameElementJsonFields::Type, type);
  document->set(GameElementJsonFields::Description, "");
  document->set(GameElementJsonFields::Value, value);
  document->set(GameElementJsonFields::Currencies, prices);
  return std::make_shared<GameElement>(document);
}

// The profile's overloads over the catalogue's prices live with the catalogue, which sits
// above the profile.
int32_t PlayerProfile::GetCurrency(const GameElementCurrency& currency) { return GetCurrency(currency.Type()); }
// The price only names the currency: with a price of 50 coins and a value of 200, the value passed
// on is 200.
void PlayerProfile::SetCurrency(const GameElementCurrency& currency, int32_t value) {
  SetCurrency(currency.Type(), value);
}
// The callback runs before this returns, so the caller must be ready for the answer by then. The
// profile is left unchanged.
void PlayerProfile::PurchaseCurrencyInBatch(const GameElement&, int32_t,
                                            const std::function<void(bool, const std::string&)>& callback) {
  // No such purchase exists here; a caller waiting on it (behind a loader) must hear so.
  if (callback) callback(false, "buying currency in a batch is not offered");
}

}  // namespace quenbrook
