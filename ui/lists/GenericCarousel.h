#pragma once
// A paged sideways carousel: a pooled grid (QBPoolableGrid.h) inside a scroll view, whose
// centre-on-child snaps one page to the middle, with optional previous and next buttons that
// step one page.
//
// Guarantees:
// - The next button shows on every page found centred, the last one included, and for no
//   centred page only with _alwaysShowNext; the previous one from page 1 on, and only with
//   _canScrollToPrev.
// - A next step reports the page it goes to before it moves: past the last page that is the
//   page count (the owner's cue to finish), and the last page is centred again. A previous
//   step reports the page before it too; neither moves when its target page does not exist.
// - Steps are ignored while the scroll view's momentum has an x or a y component above 0
//   (as the design has it: a list coasting left or down still takes steps) or without a
//   centre-on-child. Stepping disables (next) or hides (previous) the buttons; they come back
//   when the snap lands or the list stops.
// Main thread only.
//
//   carousel->Populate(int(pages.size()), 1920, 1080, fill, {}, {}, [&](int i) { if (i == n) finish(); });
#include <functional>

#include "engine/Behaviour.h"
#include "engine/ui/CenterOnChild.h"
#include "platform/ui/CustomButton.h"
#include "shell/catalogue/PageInfoConfig.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::lists {

class GenericCarousel : public engine::Behaviour {
 public:
  using UpdateCallback = std::function<void(int pageIndex, QBPoolableGridItem& page)>;
  using IndexCallback = std::function<void(int index)>;
  using TapStartCallback = std::function<void(QBPoolableGridItem* target)>;

  engine::Handle<QBPoolableGrid> m_carousel;
  engine::Handle<engine::ui::CenterOnChild> Center;
  engine::Handle<CustomButton> m_prevButton, m_nextButton;
  bool _isScrolling = false;
  bool _alwaysShowNext = true;
  bool _canScrollToPrev = false;
  int _centerIndex = 0;
  int _numItems = 0;
  UpdateCallback _onUpdate;
  IndexCallback _onPrevBtnTapDone, _onNextBtnTapDone;
  TapStartCallback _onNextBtnTapStart;

  void Populate(int numItems, float height, float width, UpdateCallback onUpdate, IndexCallback onPrevBtnTapDone,
                TapStartCallback onNextTapStart, IndexCallback onNextBtnTapDone);
  // A tap on a page acts as the next button.
  void OnPageBtnTap() { HandleNextButton(); }
  // The look's three colour texts go to the next button's styles (shown at its next update).
  void SetNextButtonColor(const ButtonConfig& buttonConfig);
  void ShowButtons(int index);
  void HandleNextButton();
  void HandlePrevButton();
  void PageDragFinished();

 protected:
  void Start() override { addListeners(); }
  void Update() override;

 private:
  void addListeners();
  int centredPosition() const;
  void enableButtons(bool enabled);
  void showButton(const engine::Handle<CustomButton>& button, bool shown);

  bool listening_ = false;
};

}  // namespace quenbrook::lists
