#pragma once
// The fixture of the economy tests: the shell's fixture, with the element, store and offer
// catalogues, the bound products and the fetched offers also forgotten before and after, so
// each test loads the documents it ships.
#include <filesystem>
#include <string>

#include "ShellTest.h"
#include "engine/SourceTree.h"
#include "shell/catalogue/GameElementManager.h"
#include "shell/catalogue/SpecialOfferItemManager.h"
#include "shell/catalogue/Store.h"

namespace quenbrook::testing {

inline void ForgetEconomyCatalogues() {
  GameElementManager::Instance()->Clear();
  Store::Instance()->Clear();
  SpecialOfferItemManager::Instance()->Clear();
  Store::UpdateStoreItems({});
  SpecialOfferItemManager::ResetFetched();
}

class EconomyTest : public ShellTest {
 protected:
  EconomyTest() { ForgetEconomyCatalogues(); }
  ~EconomyTest() override { ForgetEconomyCatalogues(); }

  void shipElements(const std::string& elements) { Ship("InGameElements", R"({"InGameElements":)" + elements + "}"); }
  void shipStore(const std::string& items) { Ship("Store", R"({"Store":)" + items + "}"); }
  void shipOffers(const std::string& offers) {
    folders.writeResource(SpecialOfferItemJSONFields::JSONFileName, R"({"offers":)" + offers + "}");
  }

  // The documents the app ships.
  static std::filesystem::path ShippedResources() { return engine::shippedResources(); }
};

}  // namespace quenbrook::testing
