#pragma once
// An endless sideways carousel over a pooled grid (QBPoolableGrid.h): it steps to the next
// item by itself every mAutoScrollDuration seconds, and a swipe steps to the next (left) or
// previous (right) item; the index wraps at both ends, and the item to show is always moved
// beside the one shown, so the strip never runs out.
//
// Guarantees:
// - Automatic steps run only with two items or more and a positive duration; a drag restarts
//   the wait, so the next automatic step comes a full duration after the drag began.
// - OnScrollIndexChanged gets every new index before anything moves; an index with no item
//   changes no layout.
// - An automatic step slides the panel over 0.5 s; a swipe's step puts it in place at once.
//   Either way the clip offset moves against the panel, so the view stays put on screen.
//   A step asked for while one slides, while the list is dragged or with no positive duration
//   moves nothing and restarts the wait.
// - Disabled, it puts the panel back at zero (position and clip offset) and stops stepping.
// Only horizontal scroll views move. Main thread only.
//
//   banner->Populate(int(offers.size()), 300, 720, fill, [&](int i) { dots->ChangeControlIndex(i); });
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "engine/math/Vector3.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::lists {

class QBAutoScrollCarousel : public engine::Behaviour {
 public:
  using UpdateCallback = std::function<void(int index, QBPoolableGridItem& item)>;

  static constexpr float kStepSeconds = 0.5f;

  QBAutoScrollCarousel();

  engine::Handle<QBPoolableGrid> mScrollView;
  float mAutoScrollDuration = 0;
  int mCurrentShownIndex = 0;
  int mTotalScrollItems = 0;
  UpdateCallback _onUpdate;
  std::function<void(int index)> OnScrollIndexChanged;
  engine::Vector3 mCurrentShownImgPos;
  bool isScrolling = false;

  void Populate(int numItems, float height, float width, UpdateCallback onUpdate,
                std::function<void(int index)> onScrollIndexChanged);
  void ResetScrollPosition();
  void ShowNext(bool automatic);
  void ShowPrevious();

 protected:
  void Start() override { addListeners(); }
  void OnDisable() override;

 private:
  void addListeners();
  void restartAutoScroll();
  engine::Routine autoScroll();
  void OnDragFinished();
  void show(int index, bool next, bool automatic);
  void position(QBPoolableGridItem& item, bool next, bool automatic);
  bool horizontal() const;

  bool listening_ = false;
  engine::anim::Tween step_;
};

}  // namespace quenbrook::lists
