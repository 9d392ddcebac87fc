#include "ui/lists/QBTableTest.h"

namespace quenbrook::lists {

QBTableTest::QBTableTest() { registerOperation("PopulateTable", &QBTableTest::PopulateTable); }

void QBTableTest::Start() {
  if (QBTableView* table = Table.get()) {
    const engine::Handle<QBTableTest> self = engine::handleOf(*this);
    table->OnRowUpdate.add([](int, int, QBTableCell&) {});
    table->OnRowClicked.add([self](int section, int row, QBTableCell&) {
      if (self) self->OnRowClicked(section, row);
    });
    table->OnRowAdded.add([self](int, int) {
      if (self) self->ReloadFromTop();
    });
    table->OnRowRemoved.add([self](int, int) {
      if (self) self->ReloadFromTop();
    });
  }
  if (AddRowButton)
    AddRowButton->onClick.add([self = engine::handleOf(*this)](engine::GameObject&) {
      if (self) self->FillMiniLeaderboard();
    });
  invoke("PopulateTable", 0.2f);
}

void QBTableTest::PopulateTable() {
  sections = std::make_shared<std::vector<int>>(1, kRows);
  if (Table) Table->Populate(sections, -1, -1, true, -1, engine::ui::Pivot::Top);
}

void QBTableTest::OnRowClicked(int section, int row) {
  // Data rows only: headers (row 0) and footers (past the section's count) are not removable.
  if (!Table || !sections || section >= int(sections->size()) || row < 1 || row > (*sections)[size_t(section)]) return;
  Table->RemoveRow(section, row);
}

void QBTableTest::ReloadFromTop() {
  // The list as the table left it: removing the last section gives the table a new one.
  sections = Table->sections ? Table->sections : std::make_shared<std::vector<int>>(1, 0);
  Table->ReloadData(sections, 0, 0, true, engine::ui::Pivot::Top);
}

void QBTableTest::FillMiniLeaderboard() {
  if (MiniLeaderboard)
    MiniLeaderboard->Populate({"Friends", "Global"}, "DAILY", home::MiniLeaderboardView::PlaceholderEntries(), [](int) {});
}

}  // namespace quenbrook::lists
