/*
 * Sorts the loaded games once and answers queries by scanning that list. The filters return new
 * lists in the same order, holding the same shared GameItem objects, so values cached in a game
 * are seen by all its holders.
 */
#include "shell/catalogue/GameItemManager.h"

#include <algorithm>

#include "framework/UtilLists.h"

namespace quenbrook {

void GameItemManager::PostLoad() {
  std::shared_ptr<ItemList> items = Items();
  if (!items) return;
  // Sorts in place. SortId asks the home layout, so an entry that arrives later does not move a
  // game here.
  std::stable_sort(items->begin(), items->end(), [](const auto& a, const auto& b) { return a->SortId() < b->SortId(); });
}

std::vector<std::shared_ptr<GameItem>> GameItemManager::MainGames() {
  return vintor::Util::FilterList(Entries(), [](const auto& game) { return !game->IsSubGame(); });
}

std::vector<std::shared_ptr<GameItem>> GameItemManager::InviteGames() {
  return vintor::Util::FilterList(Entries(), [](const auto& game) { return game->SupportsGameInvite(); });
}

std::vector<std::shared_ptr<GameItem>> GameItemManager::OnBoardingSubGames() {
  return vintor::Util::FilterList(Entries(), [](const auto& game) { return game->IsHighlighted(); });
}

std::shared_ptr<GameItem> GameItemManager::GetGame(const std::string& id) {
  return vintor::Util::FirstOrDefault(Entries(), [&](const auto& game) { return game->Id() == id; });
}

std::shared_ptr<GameItem> GameItemManager::GetGameWithGameCode(const std::string& gameCode) {
  // Compares the optional text, not GameCode(), so a game without a code does not match an empty
  // gameCode.
  return vintor::Util::FirstOrDefault(
      Entries(), [&](const auto& game) { return game->GetString(GameItemFields::GameCode) == gameCode; });
}

}  // namespace quenbrook
