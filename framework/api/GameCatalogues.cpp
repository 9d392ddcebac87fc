#include "framework/api/GameCatalogues.h"

#include "engine/Threads.h"
#include "framework/LocalStorage.h"

namespace vintor::api {

namespace {

class NoCatalogues final : public GameCatalogues {
 public:
  std::shared_ptr<const core::BaseModel> GetGameElementById(std::string_view) const override { return nullptr; }
  std::optional<std::string> DefaultCurrencyOf(std::string_view) const override { return std::nullopt; }
  void MarkOffersDirty() override {}
  void LoadOffers(const std::vector<std::shared_ptr<SpecialOfferItem>>&) override {}
  void Reload(SyncedCatalogue) override {}
  JsonObjectPtr StoreDocument() const override { return nullptr; }
};

std::shared_ptr<GameCatalogues>& installed() {
  static std::shared_ptr<GameCatalogues> catalogues;
  return catalogues;
}

}  // namespace

std::string PurchasableItem::CurrencyUsed() const {
  return GameCatalogues::Installed()->DefaultCurrencyOf(GameElementId).value_or(Currency);
}

std::optional<std::vector<std::shared_ptr<RewardItem>>> RewardItem::GetRewardItemFromDoc(const JsonArrayPtr& array) {
  if (!array) return std::nullopt;
  std::vector<std::shared_ptr<RewardItem>> rewards;
  for (const JsonValue& element : *array)
    if (JsonObjectPtr reward = element.object()) rewards.push_back(std::make_shared<RewardItem>(reward));
  return rewards;
}

std::vector<std::shared_ptr<SpecialOfferItem>> SpecialOfferItem::GetOffer(const JsonArrayPtr& array) {
  std::vector<std::shared_ptr<SpecialOfferItem>> offers;
  if (!array) return offers;
  for (const JsonValue& element : *array)
    if (JsonObjectPtr offer = element.object()) offers.push_back(std::make_shared<SpecialOfferItem>(offer));
  return offers;
}

void GameCatalogues::Install(std::shared_ptr<GameCatalogues> catalogues) {
  engine::assertMainThread("GameCatalogues::Install");
  installed() = std::move(catalogues);
}

std::shared_ptr<GameCatalogues> GameCatalogues::Installed() {
  engine::assertMainThread("GameCatalogues::Installed");
  static const std::shared_ptr<GameCatalogues> none = std::make_shared<NoCatalogues>();
  return installed() ? installed() : none;
}

std::string GameCatalogues::ResourceName(SyncedCatalogue catalogue) {
  const std::string product = LocalStorage::Settings().platformAppName;
  switch (catalogue) {
    case SyncedCatalogue::Store: return product + "/jsons/Store";
    case SyncedCatalogue::GameSettings: return product + "/jsons/gamesettings";
    case SyncedCatalogue::Characters: return product + "/jsons/Characters";
    case SyncedCatalogue::AvatarParts: return product + "/jsons/avparts";
    case SyncedCatalogue::GameElements: return product + "/jsons/InGameElements";
  }
  return {};
}

}  // namespace vintor::api
