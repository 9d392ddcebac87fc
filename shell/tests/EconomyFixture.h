#pragma once
// The fixture of the economy tests: fresh data, cache and resources folders configured as
// the app's, the engine log captured, and the element, store and offer catalogues dropped
// before and after, so each test loads the documents it ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/tests/foundation_support.h"
#include "framework/tests/AppFolders.h"
#include "shell/catalogue/GameElementManager.h"
#include "shell/catalogue/SpecialOfferItemManager.h"
#include "shell/catalogue/Store.h"

namespace quenbrook::testing {

inline void DropCatalogues() {
  GameElementManager::Instance()->Clear();
  Store::Instance()->Clear();
  SpecialOfferItemManager::Instance()->Clear();
  Store::UpdateStoreItems({});
  SpecialOfferItemManager::ResetFetched();
}

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() { DropCatalogues(); }
  ~EconomyTest() override { DropCatalogues(); }

  void shipElements(const std::string& elements) {
    folders.writeResource(GameElementJsonFields::JSONFileName(), R"({"InGameElements":)" + elements + "}");
  }
  void shipStore(const std::string& items) {
    folders.writeResource(StoreItemJSONFields::JSONFileName(), R"({"Store":)" + items + "}");
  }
  void shipOffers(const std::string& offers) {
    folders.writeResource(SpecialOfferItemJSONFields::JSONFileName, R"({"offers":)" + offers + "}");
  }

  // The repository's own resources, the documents the app ships.
  static std::filesystem::path ShippedResources() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
  }

  engine::testing::LogCapture log;
  vintor::testing::AppFolders folders;
};

}  // namespace quenbrook::testing
