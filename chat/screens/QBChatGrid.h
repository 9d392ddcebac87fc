#pragma once
// The chat window's message list: a recycling list (the pooled grid) whose rows, of different
// heights, stack from the oldest at the top to the newest at the bottom, and which opens on
// the newest message.
//
// Guarantees:
// - It never holds more rows than the pool: the panel's height over the template row's
//   height, plus four, computed once. A fill returns every live row to the scene pool and
//   binds the pool afresh from the start index, so filling for 10,000 messages costs what
//   filling for a dozen does.
// - A bound row is sized by its OnRowUpdate handler before it is placed; an unbound one
//   carries DataIndex −1 and is inactive. A count of 0 leaves the list empty.
// - PopulateRecentMessages binds the newest messages and scrolls to the bottom;
//   PopulateOlderMessages (after older messages were put in front of the data) binds from the
//   message that was first before and scrolls to the top; an older page that adds nothing
//   leaves the list as it is. Each scroll is made at once and again 0.2 s later (the rows'
//   sizes settle in between); the next fill drops a pending second scroll.
// - While dragged, one row per movement check moves from one end to the other and is bound
//   to the next index there (the pooled grid's rule), never past either end of the data.
// Set ScrollView, GridItemsParent and GridItemTemplate before the first fill. Main thread only.
//
//   grid->OnRowUpdate.add([&](int i, QBPoolableGridItem& row) { bind(row, messages[i]); });
//   grid->PopulateRecentMessages(int(messages.size()), true, -1, -1);
#include "engine/Routine.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/screens/HUDTypes.h"

namespace quenbrook {

class QBChatGrid : public lists::QBPoolableGrid {
 public:
  static constexpr const char* kScrollRoutine = "ScrollTable";
  static constexpr double kSecondScrollSeconds = 0.2;

  using Direction = screens::DisplayDirection;
  using QBPoolableGrid::Populate;

  // Height and width are not used: the rows size themselves as they are bound.
  void PopulateRecentMessages(int count, bool reposition, float height, float width);
  void PopulateOlderMessages(int count, float height, float width);
  void Populate(int count, int startIndex, bool reposition, float height, float width, Direction direction);
  // Bottom scrolls to the bottom; any other direction to the top.
  void ResetPosition(Direction direction);

  Item SpawnGridItem() override;
  engine::Vector3 GetPositionForNewItem(const lists::QBPoolableGridItem& item) override;
  // Binds the rows again around the last visible one; not used by the chat window.
  void ReloadData(int count, int index, bool reposition) override;

 private:
  engine::Routine ScrollTable(Direction direction);
  // Binds the row to the index when it is one of the data's, else unbinds and hides it.
  void BindOrHide(lists::QBPoolableGridItem& row, int index);
};

}  // namespace quenbrook
