/*
 * Gives table cells their tap handling, their listener lifetime and null-tolerant setters for
 * label, background and size. Start wires the tap, enabling and disabling add and remove the
 * listeners of derived cells, and Pool unbinds the cell before its object is recycled.
 * SectionIndex and RowIndex are the shared state: taps and refreshes report them, and a negative
 * one silences taps.
 */
#include "ui/lists/QBTableCell.h"

#include "framework/ScenePool.h"
#include "framework/UtilDevice.h"
#include "ui/lists/QBTableView.h"
#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook::lists {

void QBTableCell::Start() {
  eventListener = engine::handleOf(engine::ui::EventListener::get(gameObject()));
  // A handle rather than this: the handler reads as gone instead of dangling if a listener
  // copied from this one ever outlives the cell.
  eventListener->onClick.add([cell = engine::handleOf(*this)](engine::GameObject& tapped) {
    if (cell) cell->HandleItemClick(tapped);
  });
  OnStart();
}

void QBTableCell::OnEnable() {
  // Listeners are in place before OnEnableDone runs, so a derived cell can rely on them there.
  AddListeners();
  OnEnableDone();
}

void QBTableCell::OnDisable() { RemoveListeners(); }

int QBTableCell::Height() const { return ParentWidget ? ParentWidget->height() : 0; }

int QBTableCell::Width() const { return ParentWidget ? ParentWidget->width() : 0; }

engine::Vector2 QBTableCell::PivotOffset() const {
  return ParentWidget ? ParentWidget->pivotOffset() : engine::Vector2{0.5f, 0.5f};
}

void QBTableCell::Pool() {
  // Both indices are cleared before the object is handed back, so a late tap on the pooled cell is
  // dropped by HandleItemClick.
  RowIndex = -1;
  SectionIndex = -1;
  vintor::ScenePool::Recycle(engine::handleOf(gameObject()));
}

void QBTableCell::HandleItemClick(engine::GameObject&) {
  QBTableView* table = PoolableTable.get();
  // A tap that arrives while the table is being dragged is ignored, so scrolling does not select a
  // row.
  if (!table || SectionIndex < 0 || RowIndex < 0 || table->IsDragging()) return;
  if (table->OnRowClicked.size() > 0) table->OnRowClicked.raise(SectionIndex, RowIndex, *this);
}

void QBTableCell::TriggerRefresh() {
  // Passes the indices unchecked, so an unbound cell reports −1 for both.
  if (OnRefresh) OnRefresh(SectionIndex, RowIndex);
}

void QBTableCell::SetRowLabel(const std::string& text) {
  if (RowLabel) RowLabel->setText(text);
}

void QBTableCell::SetRowLabelWithEllipsis(const std::string& text) {
  ScrollViewExtensions::SetTextWithEllipsis(RowLabel.get(), text);
}

void QBTableCell::SetRowLabel(const std::string& text, const std::string& hexColour) {
  if (!RowLabel) return;
  RowLabel->setText(text);
  // An empty colour keeps the one already on the label, which on a reused cell may come from its
  // previous row.
  if (!hexColour.empty()) RowLabel->setColor(vintor::Util::GetColor(hexColour));
}

void QBTableCell::SetRowLabelWithEllipsis(const std::string& text, engine::Color colour) { SetRowLabel(text, colour); }

void QBTableCell::SetRowLabel(const std::string& text, engine::Color colour) {
  if (!RowLabel) return;
  RowLabel->setText(text);
  RowLabel->setColor(colour);
}

void QBTableCell::SetRowLabel(const std::string& text, const std::string& hexColour, int fontSize, const std::string&) {
  if (!RowLabel) return;
  SetRowLabel(text, hexColour);
  // A size of 0 or less keeps the label's current font size.
  if (fontSize > 0) RowLabel->setFontSize(fontSize);
  // The toolkit's labels lay out by one metric and take no font of their own: nothing to set.
}

void QBTableCell::SetDescLabel(const std::string& text) {
  if (DescLabel) DescLabel->setText(text);
}

void QBTableCell::SetBG(const std::string& spriteName, engine::Color colour) {
  if (!BG) return;
  // An empty name keeps the current sprite, while the colour is applied in either case.
  if (!spriteName.empty()) BG->setSpriteName(spriteName);
  BG->setColor(colour);
}

void QBTableCell::SetBGColor(const std::string& htmlColour) {
  if (!BG) return;
  // Text that does not parse as a colour leaves the background as it was.
  if (const std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor(htmlColour)) BG->setColor(*colour);
}

void QBTableCell::SetWidth(int width) {
  if (ParentWidget) ParentWidget->setSize(width, ParentWidget->height());
}

void QBTableCell::SetHeight(int height) {
  if (ParentWidget) ParentWidget->setSize(ParentWidget->width(), height);
}

void QBTableCell::SetDimensions(int width, int height) {
  // Both sides are passed on as given; unlike QBPoolableGridItem::SetDimensions, a value below 1
  // does not keep the current length.
  if (ParentWidget) ParentWidget->setSize(width, height);
}

void QBTableCell::HideCell(bool hide) {
  // Only the alpha changes: the object stays active, so the cell keeps its size and its listeners.
  if (ParentWidget) ParentWidget->setAlpha(hide ? 0 : 1);
}

void QBTableCell::SetRowLabelAnchors(int left, int right, int bottom, int top) {
  engine::ui::Label* label = RowLabel.get();
  if (!label) return;
  // Only the absolute offsets change, and updateAnchors runs after all four so that the label is
  // laid out from the complete set.
  label->leftAnchor.absolute = left;
  label->rightAnchor.absolute = right;
  label->bottomAnchor.absolute = bottom;
  label->topAnchor.absolute = top;
  label->updateAnchors();
}

}  // namespace quenbrook::lists
