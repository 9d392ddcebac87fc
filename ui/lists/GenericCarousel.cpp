/*
 * Steps a pooled grid one page at a time and keeps two buttons in line with the page at the
 * centre. Populate stores the callbacks and fills the grid; a tap then works out the neighbour of
 * the centred page, tells the owner and asks the centre-on-child to move there. When the snap or a
 * drag ends, PageDragFinished reads the centred page again and sets the buttons from it.
 */
#include "ui/lists/GenericCarousel.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook::lists {

// Runs from Start or from Populate, whichever comes first; the flag keeps a second call from
// doubling the handlers. The references must be set by then, since one that is null at the first
// call gets no handler later. The closures hold a handle and test it, as they can outlive this
// component.
void GenericCarousel::addListeners() {
  if (listening_) return;
  listening_ = true;
  const engine::Handle<GenericCarousel> self = engine::handleOf(*this);
  auto pageDragFinished = [self] {
    if (self) self->PageDragFinished();
  };
  if (m_carousel) {
    m_carousel->OnRowUpdate.add([self](int index, QBPoolableGridItem& page) {
      if (self && self->_onUpdate) self->_onUpdate(index, page);
    });
    ScrollViewExtensions::OnPageMayChange(m_carousel->ScrollView.get(), pageDragFinished);
  }
  if (Center) Center->onFinished.add(pageDragFinished);
  if (m_prevButton)
    engine::ui::EventListener::get(m_prevButton->gameObject()).onClick.add([self](engine::GameObject&) {
      if (self) self->HandlePrevButton();
    });
  if (m_nextButton)
    engine::ui::EventListener::get(m_nextButton->gameObject()).onClick.add([self](engine::GameObject&) {
      if (self) self->HandleNextButton();
    });
}

void GenericCarousel::Update() {
  const engine::ui::ScrollView* view = m_carousel ? m_carousel->ScrollView.get() : nullptr;
  const engine::Vector3 momentum = view ? view->currentMomentum() : engine::Vector3{};
  // Overwrites the value a step has set, so that value lasts until the next update reads the
  // momentum.
  _isScrolling = momentum.x > 0 || momentum.y > 0;
}

void GenericCarousel::Populate(int numItems, float height, float width, UpdateCallback onUpdate,
                               IndexCallback onPrevBtnTapDone, TapStartCallback onNextTapStart,
                               IndexCallback onNextBtnTapDone) {
  addListeners();
  _onUpdate = std::move(onUpdate);
  _onPrevBtnTapDone = std::move(onPrevBtnTapDone);
  _onNextBtnTapStart = std::move(onNextTapStart);
  _onNextBtnTapDone = std::move(onNextBtnTapDone);
  _numItems = numItems;
  // The callbacks are stored by now, so pages filled during this call already reach the new
  // _onUpdate.
  if (m_carousel) m_carousel->Populate(numItems, 0, false, height, width);
  ShowButtons(0);
  enableButtons(true);
}

void GenericCarousel::SetNextButtonColor(const ButtonConfig& buttonConfig) {
  if (m_nextButton)
    m_nextButton->SetButtonColor(buttonConfig.DefaultColor(), buttonConfig.PressedColor(),
                                 buttonConfig.DisabledColor());
}

// Gives -1 without a centred page item; a next step then goes to page 0.
int GenericCarousel::centredPosition() const {
  if (!Center || !m_carousel) return -1;
  engine::GameObject* centred = Center->centeredObject();
  const QBPoolableGridItem* item = centred ? centred->getComponent<QBPoolableGridItem>().get() : nullptr;
  return item ? m_carousel->GetIndexOfCell(item) : -1;
}

void GenericCarousel::PageDragFinished() {
  if (!Center) return;
  _centerIndex = centredPosition();
  ShowButtons(_centerIndex);
  enableButtons(true);
}

void GenericCarousel::ShowButtons(int index) {
  showButton(m_prevButton, index >= 1 && _canScrollToPrev);
  showButton(m_nextButton, index >= 0 || _alwaysShowNext);
}

void GenericCarousel::HandleNextButton() {
  if (_isScrolling || !Center) return;
  int i = centredPosition() + 1;
  _centerIndex = i;
  // With 5 pages and page 4 centred, i is 5: the owner hears 5, then the clamp brings i back to 4.
  // _numItems is read after the callback, so a repopulate inside it counts.
  if (_onNextBtnTapDone) _onNextBtnTapDone(i);
  i = std::min(i, _numItems - 1);
  QBPoolableGrid::Item target = m_carousel ? m_carousel->GetRow(i) : QBPoolableGrid::Item{};
  if (_onNextBtnTapStart) _onNextBtnTapStart(target.get());
  // The callbacks may have closed the carousel.
  if (!target || !Center) return;
  Center->centerOn(target->gameObject());
  enableButtons(false);
  _isScrolling = true;
}

void GenericCarousel::HandlePrevButton() {
  if (_isScrolling || !Center) return;
  int i = centredPosition() - 1;
  // From page 0 the owner hears -1 and page 0 is centred again.
  if (_onPrevBtnTapDone) _onPrevBtnTapDone(i);
  i = std::max(i, 0);
  QBPoolableGrid::Item target = m_carousel ? m_carousel->GetRow(i) : QBPoolableGrid::Item{};
  if (!target || !Center) return;
  Center->centerOn(target->gameObject());
  showButton(m_prevButton, false);
  showButton(m_nextButton, false);
  _isScrolling = true;
}

void GenericCarousel::enableButtons(bool enabled) {
  if (m_prevButton) m_prevButton->EnableButton(enabled);
  if (m_nextButton) m_nextButton->EnableButton(enabled);
}

void GenericCarousel::showButton(const engine::Handle<CustomButton>& button, bool shown) {
  if (button) button->ShowButton(shown);
}

}  // namespace quenbrook::lists
