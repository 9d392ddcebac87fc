#pragma once
// The play field's coordinator in the quiz scene: it owns the answer sides' grid, made at the
// first set-up of a round and reset (every place free) at each later one, and frees the place a
// runner leaves. At a round's set-up the roster creates its runners (a quick-play field, or
// the player alone; onboarding makes its own) and the obstacles take the theme; every frame it
// steps the runners, then the obstacles (so a runner following an obstacle uses where it
// stood the frame before). When the game starts every runner is sent to a cell, the i-th
// after (i + 1) x 0.2 s; a side the player picks that is full is rebuilt from where the
// runners stand before it is given up.
//
//   ItemManager::Instance()->SetUpGameItems({75, 75}, 6, 2, 1, {0, 0.5f});
//   GridCellPtr cell = ItemManager::Instance()->GetGridCell("R52");
// Main thread only.
#include <memory>
#include <string_view>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/GridCellManager.h"

namespace jollivo::bekora {

class Character;

class ItemManager : public engine::Behaviour, public vintor::SceneSingleton<ItemManager> {
 public:
  // Set by the scene: their local positions are the origins of the two grids.
  engine::Handle<engine::GameObject> LeftGridStartPoint, RightGridStartPoint;
  std::shared_ptr<GridCellManager> cellManager;  // made at the first set-up

  void Awake() override;
  void OnDestroy() override;

  void SetUpGameItems(std::pair<int, int> gridCellSize, int maxRows, int maxCols, float timeMul,
                      engine::Vector2 moveSpeed);
  // The frame time already multiplied by the game's time factor.
  void OnUpdate(float dt, engine::Vector2 moveSpeed);
  GridCellPtr GetUnUsedCell(MoveDirection dir);
  // In use already is allowed; none while there is no grid.
  GridCellPtr GetGridCell(std::string_view code);
  // Left while there is no grid.
  MoveDirection GetGridCellDirection(std::string_view code) const;

 private:
  void HandleCharacterMovedFromCell(const GridCellPtr& cell);
  void HandleOptionSelected(Character& character, MoveDirection dir, bool isCorrect);
  void HandleGameStarted();

  common::HubSubscription<const GridCellPtr&> movedFromCell_;
  common::HubSubscription<Character&, MoveDirection, bool> optionSelected_;
  common::HubSubscription<> gameStarted_;
};

}  // namespace jollivo::bekora
