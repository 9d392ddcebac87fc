/*
 * Answers which entries a package has and which package a sub-game is in, by scanning the map's
 * entries.
 */
#include "shell/catalogue/GameMapManager.h"

#include "framework/UtilLists.h"

namespace quenbrook {

std::string GameMapManager::JSONFileName() { return PlatformDocument("gamemap"); }

std::vector<std::shared_ptr<GameMap>> GameMapManager::GetSubGames(const std::string& gameId) {
  return vintor::Util::FilterList(Entries(), [&](const auto& map) { return map->Id() == gameId; });
}

// Returns the map entry, whose Id() is the package; the first match counts.
std::shared_ptr<GameMap> GameMapManager::GetParentGameForSub(const std::string& gameId) {
  return vintor::Util::FirstOrDefault(Entries(), [&](const auto& map) { return map->GetString(GameMap::SubGameId_Key) == gameId; });
}

}  // namespace quenbrook
