/*
 * Fills the ready-made cells and passes their taps on. The tap handlers hold a handle to their
 * cell and look up its callback, and for a footer its position, only when the tap comes, so a cell
 * that the table has bound again reports its current place.
 */
#include "ui/lists/QBTableCells.h"

#include <utility>

#include "engine/ui/EventSystem.h"

namespace quenbrook::lists {

// --- headers ---

void QBTableHeader::Populate(const std::string& header, RefreshCallback refreshCallback) {
  OnRefresh = std::move(refreshCallback);
  SetRowLabel(header);
}

// An empty description flattens the label but leaves its old text; the scale is written on both
// paths so that a reused header can show its next description.
void QBTableHeader::PopulateWithDesc(const std::string& header, const std::string& description,
                                     RefreshCallback refreshCallback) {
  Populate(header, std::move(refreshCallback));
  if (!DescLabel) return;
  DescLabel->transform().setLocalScale({1, description.empty() ? 0.0f : 1.0f, 1});
  if (!description.empty()) DescLabel->setText(description);
}

// Subscribes when the cell starts and not in Populate, which may run many times and would stack up
// handlers.
void QBTableHeaderWithButton::OnStart() {
  if (!m_Button) return;
  engine::ui::EventListener::get(m_Button->gameObject()).onClick.add([header = engine::handleOf(*this)](engine::GameObject&) {
    if (header) header->HandleButtonTap();
  });
}

void QBTableHeaderWithButton::Populate(const std::string& header, const std::string& buttonIcon,
                                       std::function<void()> onButtonTap, RefreshCallback refreshCallback) {
  OnRefresh = std::move(refreshCallback);
  SetRowLabel(header);
  _onButtonTap = std::move(onButtonTap);
  if (!m_Button) return;
  m_Button->gameObject().setActive(bool(_onButtonTap));
  m_Button->SetButtonIcon(buttonIcon, -1, iconSize);
}

void QBTableHeaderWithButton::ShowChildHeader(bool show) {
  if (m_childHeader) m_childHeader->setActive(show);
}

void QBTableHeaderWithButton::HandleButtonTap() {
  if (_onButtonTap) _onButtonTap();
}

// --- footer ---

void QBTableFooter::Populate(const std::string& footer, std::function<void(int, int)> onClick, const std::string& fontColor,
                             bool showUnderLine) {
  SetRowLabel(footer, fontColor);
  onFooterItemClick = std::move(onClick);
  if (mUnderLine) mUnderLine->setActive(showUnderLine && !footer.empty());
}

// Keeps the listener and the id for RemoveListeners; without that pairing each new enable would
// add a handler and one tap would report several times.
void QBTableFooter::AddListeners() {
  if (!mFooterBtn) return;
  tapSource_ = engine::handleOf(engine::ui::EventListener::get(*mFooterBtn));
  tapId_ = tapSource_->onClick.add([footer = engine::handleOf(*this)](engine::GameObject&) {
    if (footer && footer->onFooterItemClick) footer->onFooterItemClick(footer->SectionIndex, footer->RowIndex);
  });
}

void QBTableFooter::RemoveListeners() {
  if (tapSource_) tapSource_->onClick.remove(tapId_);
  tapSource_ = {};
  tapId_ = 0;
}

// --- toggle ---

void QBTableCellToggle::IsSelected(bool selected) {
  if (selected != _isSelected) Show(selected ? RowSelectionState::Selected : RowSelectionState::Deselected);
  _isSelected = selected;
}

// Show puts the alpha back to 1, so a disabled row stays dim only if this runs after the selection
// is set.
void QBTableCellToggle::EnableRow(bool enabled) {
  if (m_SelectionSprite) m_SelectionSprite->setAlpha(enabled ? 1.0f : 0.4f);
  _isEnabled = enabled;
}

void QBTableCellToggle::HandleItemClick(engine::GameObject& sceneObject) {
  if (!_isEnabled) return;
  // The mark follows the finger even while the list is dragged; only the report is dropped.
  Show(_isSelected ? RowSelectionState::Deselected : RowSelectionState::Selected);
  _isSelected = !_isSelected;
  // Reported after the flip, so an OnRowClicked handler reads the new value from IsSelected().
  QBTableCell::HandleItemClick(sceneObject);
}

void QBTableCellToggle::Show(RowSelectionState state) {
  if (!m_SelectionSprite) return;
  m_SelectionSprite->setAlpha(1);
  m_SelectionSprite->setSpriteName(state == RowSelectionState::Selected ? m_SelectedSpriteName : m_NormalSpriteName);
}

}  // namespace quenbrook::lists
