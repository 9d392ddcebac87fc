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

}  // namespace quenbrook::chat
