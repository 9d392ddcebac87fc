#pragma once
// The developer sample of the pooled sectioned table: 0.2 s after it starts it fills its table
// with one section of 50 rows; a tap on a data row removes that row, and after every removal
// or addition it reloads the table from (0, 0). Its button fills the mini leaderboard with
// three sample places. Main thread only.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "ui/home/MiniLeaderboardView.h"
#include "ui/lists/QBTableView.h"

namespace quenbrook::lists {

class QBTableTest : public engine::Behaviour {
 public:
  static constexpr int kRows = 50;

  engine::Handle<QBTableView> Table;
  engine::Handle<engine::ui::EventListener> AddRowButton;
  engine::Handle<home::MiniLeaderboardView> MiniLeaderboard;
  QBTableView::Sections sections;

  QBTableTest();
  void PopulateTable();

 protected:
  void Start() override;

 private:
  void OnRowClicked(int section, int row);
  void ReloadFromTop();
  void FillMiniLeaderboard();
};

}  // namespace quenbrook::lists
