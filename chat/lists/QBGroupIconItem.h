#pragma once
// One cell of an icon carousel: the picture of a preset group icon, and the entry it shows.
// Other screens use it as a plain picture holder through FillTexture.
//
// Guarantees:
// - The entry is remembered only when it came with its picture; until then the cell keeps
//   the picture its layout drew and has no entry.
// Main thread only.
//
//   catalogue.GetGroupIconTextureFor(id, [cell](bool ok, auto entry) { if (ok && cell) cell->InitializeGroupIcon(entry); });
#include <memory>
#include <vector>

#include "chat/lists/QBGroupIconDetails.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace quenbrook::chat {

class QBGroupIconItem : public lists::QBPoolableGridItem {
 public:
  engine::Handle<engine::ui::TextureWidget> mGroupIconTexture;

  void InitializeGroupIcon(const QBGroupIconDetails::Entry& entry);
  void FillTexture(const std::shared_ptr<engine::Texture>& picture);
  const QBGroupIconDetails::Entry& GetCurrentGroupIconDetails() const { return mIconDetails; }
  // A cell bound anew shows nothing of its last entry.
  void Forget() { mIconDetails = nullptr; }

 private:
  QBGroupIconDetails::Entry mIconDetails;
};

// The icon carousel every icon picker shares: `icons` in order on `grid`, snapped by `centre`.
// Binding a cell fetches its picture; a cell recycled before the picture came keeps none.
void BindGroupIconCell(const std::vector<QBGroupIconDetails::Entry>& icons, int index, lists::QBPoolableGridItem& cell);
void CentreFirstGroupIcon(const engine::Handle<lists::QBPoolableGrid>& grid, const engine::Handle<engine::ui::CenterOnChild>& centre);
// The centred icon when it has its picture, else the first of `icons`; none for an empty list.
QBGroupIconDetails::Entry ChosenGroupIcon(const engine::Handle<engine::ui::CenterOnChild>& centre,
                                          const std::vector<QBGroupIconDetails::Entry>& icons);

}  // namespace quenbrook::chat
