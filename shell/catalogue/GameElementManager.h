#pragma once
// The in-game element catalogue, in document order (the data folder's copy when there is
// one). Lookups scan in that order and the first exact match wins. Nothing refreshes it from
// the backend; a reload rebuilds the elements and then the store, whose packs take their
// quantities and prices from them.
//
//   std::shared_ptr<GameElement> coins = GameElementManager::GetGameElementById("IAC-500");
//
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/GameElement.h"

namespace quenbrook {

class GameElementManager : public Catalogue<GameElementManager, GameElement> {
 public:
  // Reserved ids; nothing here treats them differently from others.
  static constexpr const char* CardElementIdPrefix = "IGC-";
  static constexpr const char* CustomGoldGameElementId = "IAG-CUS";
  static constexpr const char* CustomDiamondGameElementId = "IAD-CUS";
  static constexpr const char* ClanFeeGameElementId = "IGCF-1";

  std::string ResourceName() const override { return GameElementJsonFields::JSONFileName(); }
  std::string RootKey() const override { return GameElementJsonFields::RootKey; }

  static std::vector<std::shared_ptr<GameElement>> GameElements() { return Entries(); }
  // Exact, case-sensitive; none when no element has the id.
  static std::shared_ptr<GameElement> GetGameElementById(const std::string& id);

  void Reload() override;
};

}  // namespace quenbrook
