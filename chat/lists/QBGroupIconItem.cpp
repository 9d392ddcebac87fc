/*
 * Fills carousel cells with preset group icons: binding a cell drops its old entry and asks the
 * catalogue for the picture, and only a picture that arrives gives the cell an entry, which is
 * what ChosenGroupIcon later looks for on the centred cell.
 */
#include "chat/lists/QBGroupIconItem.h"

namespace quenbrook::chat {

void QBGroupIconItem::InitializeGroupIcon(const QBGroupIconDetails::Entry& entry) {
  if (!entry || !entry->IconTexture) return;
  mIconDetails = entry;
  FillTexture(entry->IconTexture);
}

void QBGroupIconItem::FillTexture(const std::shared_ptr<engine::Texture>& picture) {
  if (picture && mGroupIconTexture) mGroupIconTexture->setTexture(picture);
}

void BindGroupIconCell(const std::vector<QBGroupIconDetails::Entry>& icons, int index, lists::QBPoolableGridItem& cell) {
  auto* item = dynamic_cast<QBGroupIconItem*>(&cell);
  if (!item || index < 0 || index >= int(icons.size())) return;
  // Cleared before the ask, since the answer can come at once, later or, after a failed fetch, not
  // at all; ChosenGroupIcon would otherwise return the entry of the icon shown before.
  item->Forget();
  QBGroupIconDetails::Instance().GetGroupIconTextureFor(
      icons[size_t(index)]->GroupIconId,
      [cell = engine::handleOf(*item), index](bool ok, const QBGroupIconDetails::Entry& entry) {
        // A cell recycled to another icon before the picture came is that icon's now.
        if (ok && cell && cell->DataIndex == index) cell->InitializeGroupIcon(entry);
      });
}

void CentreFirstGroupIcon(const engine::Handle<lists::QBPoolableGrid>& grid, const engine::Handle<engine::ui::CenterOnChild>& centre) {
  if (!grid || !centre) return;
  // Until the grid has a row 0 this does nothing, so a caller runs it after the fill.
  if (auto first = grid->GetRow(0)) centre->centerOn(first->gameObject());
}

QBGroupIconDetails::Entry ChosenGroupIcon(const engine::Handle<engine::ui::CenterOnChild>& centre,
                                          const std::vector<QBGroupIconDetails::Entry>& icons) {
  if (centre)
    if (engine::GameObject* centred = centre->centeredObject())
      if (auto item = centred->getComponent<QBGroupIconItem>(); item && item->GetCurrentGroupIconDetails())
        return item->GetCurrentGroupIconDetails();
  return icons.empty() ? nullptr : icons.front();
}

}  // namespace quenbrook::chat
