#pragma once
// The game map: which sub-games belong to which package, one entry per sub-game. Shipped
// only (never synced), though a data-folder copy still wins. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace quenbrook {

class GameMap : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr const char* SubGameId_Key = "subgame";

  std::string SubGameId() const { return GetString(SubGameId_Key).value_or(""); }
};

class GameMapManager : public Catalogue<GameMapManager, GameMap> {
 public:
  static constexpr const char* ROOT_KEY = "gamemap";
  // "Quenbrook/jsons/gamemap".
  static std::string JSONFileName();

  std::string ResourceName() const override { return JSONFileName(); }
  std::string RootKey() const override { return ROOT_KEY; }

  // The entries of the package, in document order.
  static std::vector<std::shared_ptr<GameMap>> GetSubGames(const std::string& gameId);
  static std::shared_ptr<GameMap> GetParentGameForSub(const std::string& gameId);
};

}  // namespace quenbrook
