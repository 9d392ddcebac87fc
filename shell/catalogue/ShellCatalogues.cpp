/*
 * Passes the REST client's calls on to the shell's own catalogues. Element lookups come back as a
 * base model, or as the type and value of the element's default currency. Offers are wrapped and
 * handed to the offer manager, and a reload goes to the catalogue it names. The class has no
 * fields, so each answer comes from the catalogues at the time of the call.
 */
#include "shell/catalogue/ShellCatalogues.h"

#include "shell/catalogue/GameElementManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/SpecialOfferItemManager.h"
#include "shell/catalogue/Store.h"

namespace quenbrook {

namespace {

// Null when the element is not found and also when DefaultCurrency gives null; both callers turn
// either case into none, not into an empty type or a zero price.
std::shared_ptr<GameElementCurrency> defaultPrice(std::string_view elementId) {
  std::shared_ptr<GameElement> element = GameElementManager::GetGameElementById(std::string(elementId));
  return element ? element->DefaultCurrency() : nullptr;
}

}  // namespace

std::shared_ptr<const vintor::core::BaseModel> ShellCatalogues::GetGameElementById(std::string_view id) const {
  return GameElementManager::GetGameElementById(std::string(id));
}

std::optional<std::string> ShellCatalogues::DefaultCurrencyOf(std::string_view elementId) const {
  std::shared_ptr<GameElementCurrency> price = defaultPrice(elementId);
  return price ? std::optional<std::string>(price->Type()) : std::nullopt;
}

std::optional<double> ShellCatalogues::DefaultPriceOf(std::string_view elementId) const {
  std::shared_ptr<GameElementCurrency> price = defaultPrice(elementId);
  return price ? std::optional<double>(price->Value()) : std::nullopt;
}

void ShellCatalogues::MarkOffersDirty() { SpecialOfferItemManager::MarkOffersDirty(); }

void ShellCatalogues::LoadOffers(const std::vector<std::shared_ptr<vintor::api::SpecialOfferItem>>& offers) {
  // Replaces the whole list, so a reply with no offers leaves the catalogue empty.
  SpecialOfferItemManager::Instance()->Load(SpecialOfferItem::FromClient(offers));
}

void ShellCatalogues::Reload(vintor::api::SyncedCatalogue catalogue) {
  switch (catalogue) {
    case vintor::api::SyncedCatalogue::Store:
      Store::Instance()->Reload();
      return;
    case vintor::api::SyncedCatalogue::GameElements:
      GameElementManager::Instance()->Reload();
      return;
    case vintor::api::SyncedCatalogue::GameSettings:
      GameSettingsManager::Instance()->Reload();
      return;
    case vintor::api::SyncedCatalogue::Characters:
    case vintor::api::SyncedCatalogue::AvatarParts:
      return;
  }
}

vintor::JsonObjectPtr ShellCatalogues::StoreDocument() const {
  std::shared_ptr<Store> store = Store::Instance();
  return store->DeserializeFunc(store->ResourceName());
}

}  // namespace quenbrook
