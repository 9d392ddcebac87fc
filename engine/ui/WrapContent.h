#pragma once
// Wrap content: a one-axis list of any length shown through a fixed pool of rows, the
// children of its object under a scroll view that moves only horizontally or only vertically.
//
// Layout: row k of the data (its real index) sits at x = k x itemSize on a horizontal list
// and y = -k x itemSize on a vertical one, so real indexes grow rightwards or downwards from
// the object's origin. The pool spans count x itemSize.
// Wrapping (wrapContent, run on every clip move of the panel, which this component takes
// over): a row more than half the pool's span behind the view's centre jumps by whole spans
// to the other end, to the first place in range, and onInitializeItem(row, wrap index,
// real index) tells the owner to fill it: exactly one call per jump, however far it goes.
// With minIndex != maxIndex a row only takes real indexes in [minIndex, maxIndex]; one that
// would leave the range stays, and the scroll view's restrictWithinPanel is on exactly while
// some row is held back that way, so the list springs back only at the ends of the data.
// Rows whose real index is out of the range are deactivated. With cullContent, rows more
// than one item out of the view are too while the list is away from both ends of the data
// (at an end every row counts in the bounds the list springs back by). The row the finger is
// on keeps its state.
// sortBasedOnScrollMovement (by position) or sortAlphabetically (by name) gathers the rows,
// puts them at real indexes 0, 1, ..., fills each in range once and wraps; the component
// does the first when it starts.
// An itemSize of 0 (or less) lays out and wraps nothing. Main thread only.
//
//   auto rows = content->addComponent<engine::ui::WrapContent>();
//   rows->maxIndex = int(players.size()) - 1;
//   rows->onInitializeItem = [&](GameObject& row, int, int index) { bind(row, players[index]); };
#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace engine::ui {

class Panel;
class ScrollView;

class WrapContent : public Behaviour {
 public:
  int itemSize = 100;
  bool cullContent = true;
  int minIndex = 0, maxIndex = 0;
  std::function<void(GameObject& item, int wrapIndex, int realIndex)> onInitializeItem;

  void sortBasedOnScrollMovement();
  void sortAlphabetically();
  void wrapContent();
  // The real index a row at this local position shows.
  int realIndexOf(const Transform& row) const;
  const std::vector<Transform*>& rows() const { return rows_; }

 protected:
  void Start() override { sortBasedOnScrollMovement(); }

 private:
  bool cacheScrollView();
  void resetChildPositions();
  bool inRange(int index) const { return minIndex == maxIndex || (index >= minIndex && index <= maxIndex); }

  Handle<Panel> panel_;
  Handle<ScrollView> scrollView_;
  bool horizontal_ = false;
  std::vector<Transform*> rows_;
};

}  // namespace engine::ui
