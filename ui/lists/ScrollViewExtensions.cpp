/*
 * Static helpers that check for a null view or label and then call the toolkit. They share no
 * state, but SetTextWithEllipsis depends on the order of its label calls.
 */
#include "ui/lists/ScrollViewExtensions.h"

#include <utility>

namespace quenbrook::lists {

using engine::ui::Label;
using engine::ui::Panel;
using engine::ui::ScrollView;

Panel* ScrollViewExtensions::GetPanel(const ScrollView* scrollView) {
  if (!scrollView) return nullptr;
  if (Panel* panel = scrollView->panel()) return panel;
  return scrollView->gameObject().getComponent<Panel>().get();
}

void ScrollViewExtensions::OnPageMayChange(engine::ui::ScrollView* scrollView, const std::function<void()>& handler) {
  if (!scrollView) return;
  // One gesture can run the handler many times, so it should be cheap and repeatable. The ids
  // returned by add are not kept, so the handler must itself cope with its owner being gone.
  scrollView->onDragFinished.add(handler);
  scrollView->onMomentumMove.add(handler);
  scrollView->onStoppedMoving.add(handler);
}

void ScrollViewExtensions::ResetPositionToTop(ScrollView* scrollView) {
  if (scrollView) scrollView->resetPositionToTop();
}

void ScrollViewExtensions::ResetPositionToBottom(ScrollView* scrollView) {
  if (scrollView) scrollView->resetPositionToBottom();
}

void ScrollViewExtensions::ResetPositionForPivot(ScrollView* scrollView, engine::ui::Pivot pivot) {
  if (scrollView) scrollView->resetPositionForPivot(pivot);
}

void ScrollViewExtensions::SetTextWithEllipsis(Label* label, std::string text) {
  if (!label) return;
  label->setOverflow(Label::Overflow::ShrinkContent);
  label->setEllipsis(true);
  // Clamping has to be on before the text is read back, so that processedText gives the cut form.
  label->setOverflow(Label::Overflow::ClampContent);
  label->setText(std::move(text));
  // What the label printed, so the cut text is what it holds from now on.
  label->setText(label->processedText());
  // Restored only after the read-back, which needs the clamped mode.
  label->setOverflow(Label::Overflow::ShrinkContent);
}

}  // namespace quenbrook::lists
