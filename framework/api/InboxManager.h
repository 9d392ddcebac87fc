#pragma once
// The client-side bookkeeping of the player's inbox. Main thread.
#include <memory>
#include <optional>
#include <vector>

#include "framework/Json.h"
#include "framework/api/InboxItem.h"

namespace vintor::api {

class InboxManager {
 public:
  // One message per element, in order, each active; none for no array. An element that is
  // neither an object nor null raises InvalidCastError.
  static std::optional<std::vector<std::shared_ptr<InboxItem>>> GetInboxListFromJsonArray(const JsonArrayPtr& array);
};

}  // namespace vintor::api
