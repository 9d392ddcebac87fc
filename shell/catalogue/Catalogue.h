#pragma once
// The base of the app's catalogues: a framework catalogue whose document never takes the app
// down. A data-folder copy that cannot be read is logged and passed over for the shipped one;
// a document found nowhere is logged and reads as an empty one, so the catalogue has no items
// instead of failing every screen that asks it.
//
//   class GameMapManager : public Catalogue<GameMapManager, GameMap> { ... };
//   for (const auto& map : GameMapManager::Entries()) ...
//
// Main thread (the framework loads under the class's lock).
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseConfig.h"

namespace quenbrook {

// The data folder's copy of the document when it reads as one, else the shipped one, else an
// empty document.
vintor::JsonObjectPtr ReadCatalogueDocument(const std::string& resourceName);

// The resource name of a document of the platform: "Quenbrook/jsons/<name>".
std::string PlatformDocument(const std::string& name);

template <class T, class U>
class Catalogue : public vintor::core::BaseConfig<T, U> {
 public:
  vintor::JsonObjectPtr DeserializeFunc(const std::string& resourceName) override {
    return ReadCatalogueDocument(resourceName);
  }

  // The singleton's items in their order; empty when the document has none.
  static std::vector<std::shared_ptr<U>> Entries() {
    std::shared_ptr<std::vector<std::shared_ptr<U>>> items = T::Instance()->Items();
    return items ? *items : std::vector<std::shared_ptr<U>>{};
  }
};

}  // namespace quenbrook
