#include "framework/api/InboxManager.h"

#include "framework/BaseCollection.h"

namespace vintor::api {

std::optional<std::vector<std::shared_ptr<InboxItem>>> InboxManager::GetInboxListFromJsonArray(
    const JsonArrayPtr& array) {
  if (!array) return std::nullopt;
  core::BaseCollection<InboxItem> items(array, [](const JsonObjectPtr& item) { return std::make_shared<InboxItem>(item); });
  return std::vector<std::shared_ptr<InboxItem>>(items.begin(), items.end());
}

}  // namespace vintor::api
