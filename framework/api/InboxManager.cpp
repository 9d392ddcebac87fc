#include "framework/api/InboxManager.h"

#include <algorithm>

#include "framework/BaseCollection.h"
#include "framework/api/API.h"
#include "framework/api/LocalPlayer.h"

namespace vintor::api {

std::optional<InboxManager::Items> InboxManager::GetInboxListFromJsonArray(const JsonArrayPtr& array) {
  if (!array) return std::nullopt;
  core::BaseCollection<InboxItem> items(array, [](const JsonObjectPtr& item) { return std::make_shared<InboxItem>(item); });
  return Items(items.begin(), items.end());
}

void InboxManager::Refresh() {
  if (!_AsyncInboxRetrieveMethod) return;
  _AsyncInboxRetrieveMethod([this, alive = alive_.Watch()](const Items& received) {
    if (!alive.Gone()) UpdateMessages(received);
  });
}

void InboxManager::UpdateMessages(const std::optional<Items>& received) {
  if (!received) return;
  std::vector<std::string> silentIds;
  if (received->empty()) {
    _Items.clear();
    RaiseOnNewMessages(_Items);
  } else {
    Items merged;
    int fresh = 0;
    for (const std::shared_ptr<InboxItem>& message : *received) {
      std::shared_ptr<InboxItem> held = message->Id() ? GetMessageById(*message->Id()) : nullptr;
      if (held) {
        message->IsRead(held->IsRead());
        message->IsDeleted = held->IsDeleted;
        message->IsActive = held->IsActive;
        merged.push_back(message);
        continue;
      }
      ++fresh;
      std::string type = message->Type().value_or("");
      if (type == InboxItemType::SILENT) {
        silentIds.push_back(message->Id().value_or(""));
      } else if (type == InboxItemType::Friend) {
        if (!CheckIsFriendsWith(message->Data()->SenderId())) merged.push_back(message);
      } else {
        merged.push_back(message);
      }
    }
    if (fresh > 0 || merged.size() != _Items.size()) {
      _Items = std::move(merged);
      RaiseOnNewMessages(_Items);
    }
  }
  if (!silentIds.empty()) UpdateInbox(std::nullopt, silentIds);
}

InboxManager::Items InboxManager::UnreadMessages() const {
  Items unread;
  std::copy_if(_Items.begin(), _Items.end(), std::back_inserter(unread), [](const auto& item) { return !item->IsRead(); });
  return unread;
}

InboxManager::Items InboxManager::ActiveMessages() const {
  Items active;
  std::copy_if(_Items.begin(), _Items.end(), std::back_inserter(active),
               [](const auto& item) { return !item->IsDeleted && item->IsActive; });
  return active;
}

InboxManager::Items InboxManager::typed(const char* type) const {
  Items found;
  std::copy_if(_Items.begin(), _Items.end(), std::back_inserter(found),
               [type](const auto& item) { return item->Type() == type; });
  return found;
}

InboxManager::Items InboxManager::FriendRequests() const { return typed(InboxItemType::Friend); }
InboxManager::Items InboxManager::MatchRequests() const { return typed(InboxItemType::Match); }

std::shared_ptr<InboxItem> InboxManager::GetMessageById(const std::string& id) const {
  auto found = std::find_if(_Items.begin(), _Items.end(), [&id](const auto& item) { return item->Id() == id; });
  return found == _Items.end() ? nullptr : *found;
}

void InboxManager::SetMessageRead(const std::string& id) {
  if (auto message = GetMessageById(id)) message->IsRead(true);
}

void InboxManager::SetMessageDeleted(const std::string& id) {
  if (auto message = GetMessageById(id)) {
    message->IsDeleted = true;
    message->IsRead(true);
  }
}

void InboxManager::SetMessageInActive(const std::string& id) {
  if (auto message = GetMessageById(id)) message->IsActive = false;
}

void InboxManager::UpdateInboxRead(const std::string& id) { UpdateInbox(std::vector<std::string>{id}, std::nullopt); }

void InboxManager::UpdateInboxDeleted(const std::string& id) {
  UpdateInbox(std::nullopt, std::vector<std::string>{id});
}

void InboxManager::UpdateInbox(const std::optional<std::vector<std::string>>& readIds,
                               const std::optional<std::vector<std::string>>& deletedIds) {
  std::vector<std::string> deleted = deletedIds.value_or(std::vector<std::string>{});
  API::InboxUpdate(deleted, readIds.value_or(std::vector<std::string>{}),
                   [this, alive = alive_.Watch(), deleted](bool confirmed, const std::optional<std::string>&) {
                     if (!confirmed || alive.Gone()) return;
                     Items& held = _Items;
                     for (const std::string& id : deleted)
                       std::erase_if(held, [&id](const auto& item) { return item->Id() == id; });
                   });
}

bool InboxManager::CheckIsFriendsWith(const std::optional<std::string>& playerId) {
  if (!playerId || playerId->empty()) return false;
  std::shared_ptr<FriendsCollection> friends = API::Friends();
  return friends && friends->isFriendsWith(playerId);
}

void InboxManager::NotifyUserForPrivateChat(const std::string& playerId, const std::string& text,
                                            const std::string& key) {
  std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
  API::InboxPost({playerId}, InboxItemType::SILENT, local ? local->PlayerName() : std::string(), text, key, nullptr);
}

}  // namespace vintor::api
