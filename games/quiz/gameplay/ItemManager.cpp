#include "games/quiz/gameplay/ItemManager.h"

#include "engine/GameObject.h"
#include "games/quiz/gameplay/BKActionManager.h"

namespace jollivo::bekora {

void ItemManager::Awake() {
  RegisterInstance();
  movedFromCell_.Add(BKActionManager::CharacterActions::OnCharacterMovedFromCell,
                     [this](const GridCellPtr& cell) { HandleCharacterMovedFromCell(cell); });
}

void ItemManager::OnDestroy() { movedFromCell_.Remove(); }

void ItemManager::SetUpGameItems(std::pair<int, int> gridCellSize, int maxRows, int maxCols, float /*timeMul*/,
                                 engine::Vector2 /*moveSpeed*/) {
  engine::assertMainThread("ItemManager::SetUpGameItems");
  if (cellManager) return cellManager->Reset();
  auto origin = [](const engine::Handle<engine::GameObject>& point) {
    return point ? point->transform().localPosition() : engine::Vector3{};
  };
  cellManager = std::make_shared<GridCellManager>(origin(LeftGridStartPoint), origin(RightGridStartPoint), gridCellSize,
                                                  maxRows, maxCols);
}

void ItemManager::OnUpdate(float /*dt*/, engine::Vector2 /*moveSpeed*/) {}

GridCellPtr ItemManager::GetUnUsedCell(MoveDirection dir) {
  return cellManager ? cellManager->GetUnusedCell(dir) : nullptr;
}

GridCellPtr ItemManager::GetGridCell(std::string_view code) {
  return cellManager ? cellManager->GetCell(code, /*canBeUsed=*/true) : nullptr;
}

MoveDirection ItemManager::GetGridCellDirection(std::string_view code) const {
  return cellManager ? cellManager->GetCellDirection(code) : MoveDirection::Left;
}

void ItemManager::HandleCharacterMovedFromCell(const GridCellPtr& cell) {
  if (cell && cellManager) cellManager->ResetCell(cell->CellLocation, cell->rowIndex, cell->colIndex);
}

}  // namespace jollivo::bekora
