#pragma once
// The shell's catalogues as the REST client reaches them: elements and their default prices,
// the offers a reply brings, the fetched offer lists a purchase makes stale, and the
// catalogues a data sync has saved anew. Start-up installs one:
//
//   vintor::api::GameCatalogues::Install(std::make_shared<ShellCatalogues>());
//
// The avatar characters and parts belong to the avatar screens, which read a synced copy when
// they next load: their reload does nothing here. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/api/GameCatalogues.h"

namespace quenbrook {

class ShellCatalogues final : public vintor::api::GameCatalogues {
 public:
  std::shared_ptr<const vintor::core::BaseModel> GetGameElementById(std::string_view id) const override;
  std::optional<std::string> DefaultCurrencyOf(std::string_view elementId) const override;
  std::optional<double> DefaultPriceOf(std::string_view elementId) const override;
  void MarkOffersDirty() override;
  // The offer catalogue's list becomes these offers, over the reply's own objects.
  void LoadOffers(const std::vector<std::shared_ptr<vintor::api::SpecialOfferItem>>& offers) override;
  void Reload(vintor::api::SyncedCatalogue catalogue) override;
  // The store document as the store's reader finds it now (the data folder's copy first).
  vintor::JsonObjectPtr StoreDocument() const override;
};

}  // namespace quenbrook
