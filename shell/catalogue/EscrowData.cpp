/*
 * Collects the element ids of an escrow's held items, keeping the last list as a fallback.
 */
#include "shell/catalogue/EscrowData.h"

#include "framework/JsonText.h"
#include "shell/catalogue/RewardItem.h"

namespace quenbrook {

std::optional<std::vector<std::string>> EscrowData::ItemIds() const {
  vintor::JsonArrayPtr items = Get<vintor::JsonArrayPtr>(ItemsKey);
  if (!items || items->empty()) return _ItemIds;
  std::vector<std::string> ids;
  for (const vintor::JsonValue& element : *items) {
    vintor::JsonObjectPtr item = element.object();
    const vintor::JsonValue* id = item ? item->find(schema::RewardItem::GameElementId) : nullptr;
    if (id) ids.push_back(vintor::ValueText(*id));
  }
  // Items that all lack an id still store a list, an empty one, which differs from none.
  _ItemIds = std::move(ids);
  return _ItemIds;
}

}  // namespace quenbrook
