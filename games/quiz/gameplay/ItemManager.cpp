/*
 * Connects the game's events to the grid, the roster of runners and the obstacles. The set-up has
 * to run before a cell can be handed out, since until then there is no grid and the cell requests
 * give nothing. After that, the start of the game and a picked option both reserve a cell first
 * and then have the roster send the runner there, while the event for a left cell frees it again.
 * The roster, obstacles and game are looked up at each use and may be absent.
 */
#include "games/quiz/gameplay/ItemManager.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/QBDebug.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/ObstacleService.h"

namespace jollivo::bekora {

void ItemManager::Awake() {
  RegisterInstance();
  // The callbacks capture this object's raw pointer, so the subscriptions must not outlive it;
  // OnDestroy removes them.
  optionSelected_.Add(BKActionManager::CharacterActions::SelectedOption,
                      [this](Character& character, MoveDirection dir, bool isCorrect) {
                        HandleOptionSelected(character, dir, isCorrect);
                      });
  gameStarted_.Add(BKActionManager::Game::OnGameStarted, [this] { HandleGameStarted(); });
  movedFromCell_.Add(BKActionManager::CharacterActions::OnCharacterMovedFromCell,
                     [this](const GridCellPtr& cell) { HandleCharacterMovedFromCell(cell); });
}

void ItemManager::OnDestroy() {
  optionSelected_.Remove();
  gameStarted_.Remove();
  movedFromCell_.Remove();
}

void ItemManager::SetUpGameItems(std::pair<int, int> gridCellSize, int maxRows, int maxCols, float timeMul,
                                 engine::Vector2 moveSpeed) {
  engine::assertMainThread("ItemManager::SetUpGameItems");
  // The cell size, the row and column counts and the start points take effect only when the grid
  // is made. Later rounds keep that grid and merely free its places.
  if (cellManager) {
    cellManager->Reset();
  } else {
    // An unset start point puts that side's grid at the local origin.
    auto origin = [](const engine::Handle<engine::GameObject>& point) {
      return point ? point->transform().localPosition() : engine::Vector3{};
    };
    cellManager = std::make_shared<GridCellManager>(origin(LeftGridStartPoint), origin(RightGridStartPoint), gridCellSize,
                                                    maxRows, maxCols);
  }
  engine::Handle<Game> game = Game::Instance();
  // Without a game the mode is None, so only the current player is created below.
  const RoundMode mode = game ? game->pCurrentRoundMode : RoundMode::None;
  if (engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance(); roster && mode != RoundMode::OnBoarding) {
    if (game && game->pIsSinglePlayer && mode == RoundMode::QuickPlay)
      roster->InitPlayers(roster->numMaxSingleplayerBots, timeMul, moveSpeed, engine::Vector3::zero());
    else
      roster->InitCurrentPlayer(timeMul, moveSpeed);
  }
  if (engine::Handle<ObstacleService> obstacles = ObstacleService::Instance())
    obstacles->InitObstacles(game ? game->CurrentTheme : Theme{});
}

void ItemManager::OnUpdate(float dt, engine::Vector2 moveSpeed) {
  if (engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance()) roster->OnUpdate(dt, moveSpeed);
  if (engine::Handle<ObstacleService> obstacles = ObstacleService::Instance()) obstacles->OnUpdate(dt, moveSpeed);
}

// A dead runner, or one already on the chosen side, is ignored before a cell is requested, because
// the request itself marks a cell as used.
void ItemManager::HandleOptionSelected(Character& character, MoveDirection dir, bool /*isCorrect*/) {
  engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance();
  if (character.isDead() || dir == character.CellDir || !roster || !cellManager) return;
  GridCellPtr cell = cellManager->GetUnusedCell(dir);
  if (!cell) {
    // A side can be full of flags although fewer runners stand there. If all 12 cells of a 6 by 2
    // side are marked but only 9 are some runner's current cell, the rebuild frees 3 and the first
    // of them in row order is taken.
    std::vector<GridCellPtr> standing;
    for (const auto& runner : roster->_GameCharacters)
      if (runner && runner->CurrentGridCell) standing.push_back(runner->CurrentGridCell);
    cell = cellManager->GetForcedUnusedCell(dir, standing);
  }
  if (!cell) return engine::logError("Grid cell is null");
  roster->MoveCharacterToGridCell(character, dir, cell, 0, false);
}

void ItemManager::HandleGameStarted() {
  engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance();
  if (!roster) return;
  engine::Handle<Game> game = Game::Instance();
  const bool solo = !game || game->pIsSinglePlayer;
  const bool onboarding = game && game->pCurrentRoundMode == RoundMode::OnBoarding;
  // The loop runs over a copy, so a change to the roster's own list while targets are being set
  // cannot invalidate it.
  const std::vector<GameCharacterManager::Runner> runners = roster->_GameCharacters;
  for (std::size_t i = 0; i < runners.size(); ++i) {
    const GameCharacterManager::Runner& runner = runners[i];
    if (!runner) continue;
    // The delay follows the slot and not the count of runners: slot 0 waits 0.2 s and slot 4 waits
    // 1 s, and an empty slot leaves its gap.
    const float delay = static_cast<float>(i + 1) * 0.2f;
    // With several players the places come from each user's data, not from a draw made here.
    if (!solo) {
      const UserDataPtr& user = runner->pUserData;
      std::string code = user && user->pGridPosition ? *user->pGridPosition : "";
      if (code.empty()) {
        engine::logError("gridPos for " + (user ? user->ID : std::string()) + " came null assigning R52");
        // Runners without a position all get this same cell, which works because GetGridCell
        // accepts a cell already in use.
        code = "R52";
      }
      vintor::QBDebug::RedLog("Grid cell number : " + code + " for " + (user ? user->Name() : std::string()), 20);
      if (GridCellPtr cell = GetGridCell(code))
        roster->SetTargetForCharacter(*runner, cell, delay, GetGridCellDirection(code));
      else
        engine::logError("Selected cell : " + code + "is not available");
      continue;
    }
    // Onboarding alternates by slot, so slot 0 goes right and slot 1 left on every run; otherwise
    // each runner's side is drawn separately.
    MoveDirection side;
    if (onboarding)
      side = i % 2 ? MoveDirection::Left : MoveDirection::Right;
    else
      side = engine::Random::range(1, 10) <= 5 ? MoveDirection::Left : MoveDirection::Right;
    // The cell is marked as used now, before the delay has passed, so the next runner in the loop
    // cannot get the same one.
    if (GridCellPtr cell = GetUnUsedCell(side)) roster->SetTargetForCharacter(*runner, cell, delay, side);
  }
}

GridCellPtr ItemManager::GetUnUsedCell(MoveDirection dir) {
  return cellManager ? cellManager->GetUnusedCell(dir) : nullptr;
}

GridCellPtr ItemManager::GetGridCell(std::string_view code) {
  return cellManager ? cellManager->GetCell(code, /*canBeUsed=*/true) : nullptr;
}

MoveDirection ItemManager::GetGridCellDirection(std::string_view code) const {
  return cellManager ? cellManager->GetCellDirection(code) : MoveDirection::Left;
}

// The place is freed by side and indices in the current grid, not through the pointer passed in.
void ItemManager::HandleCharacterMovedFromCell(const GridCellPtr& cell) {
  if (cell && cellManager) cellManager->ResetCell(cell->CellLocation, cell->rowIndex, cell->colIndex);
}

}  // namespace jollivo::bekora
