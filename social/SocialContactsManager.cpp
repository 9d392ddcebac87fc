#include "social/SocialContactsManager.h"

#include <algorithm>
#include <memory>
#include <set>

#include "backend/clients/CancellationSource.h"
#include "backend/clients/ClientConstants.h"
#include "backend/clients/models/QBFriend.h"
#include "base/profile/PlayerProfile.h"
#include "engine/Threads.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "platform/chat/QBChatManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/QBFriendManager.h"
#include "sdk/android/AndroidPlatform.h"
#include "shell/util/QBPermissionUtility.h"

namespace quenbrook {

namespace {

// The phone book as the sync sends it: each contact with its numbers normalised, a number
// that is no phone number dropped, each number once (with its first contact), contacts left
// without one dropped.
std::vector<api::Contact> SyncedContacts(const std::vector<sdk::android::Contact>& phoneBook) {
  std::vector<api::Contact> synced;
  std::set<std::string> seen;
  for (const sdk::android::Contact& entry : phoneBook) {
    api::Contact contact;
    contact.set_name(entry.name);
    for (const std::string& number : entry.numbers) {
      std::string normalised = sdk::android::normalisedPhoneNumber(number);
      if (!normalised.empty() && seen.insert(normalised).second) contact.add_phonenumbers(std::move(normalised));
    }
    if (contact.phonenumbers_size() > 0) synced.push_back(std::move(contact));
  }
  return synced;
}

}  // namespace

void SocialContactsManager::Init() {
  if (loaded_) return;
  // The bridge is the platform layer's contacts reader; asking for it loads it.
  (void)vintor::Etcetera::Platform();
  loaded_ = true;
}

void SocialContactsManager::FetchContacts(FetchDone callback, bool /*isManualSync*/) {
  engine::assertMainThread("SocialContactsManager::FetchContacts");
  // A fetch already running answers its own caller; a player who is not registered by phone
  // has no contact sync. Either way nothing is asked and nobody is called back.
  if (fetching_ || !core::QBSDKManager::HasInstance() || !core::QBSDKManager::IsRegisteredPhoneUser())
    return std::move(callback).Abandon();
  if (!QBPermissionUtility::IsContactsPermissionGranted()) QBPermissionUtility::CheckAndRequestContactsPermission();
  if (!QBPermissionUtility::IsContactsPermissionGranted()) return std::move(callback).Run(false);
  fetching_ = true;
  vintor::Etcetera::Platform().requestContacts(
      [this, alive = alive_.Watch(), callback = std::move(callback)](const std::vector<sdk::android::Contact>& phoneBook) mutable {
        // Gone with the app: the fetch ends with it, and nobody waits for it any more.
        if (alive.Gone()) return std::move(callback).Abandon();
        Sync(SyncedContacts(phoneBook), 0, std::move(callback));
      });
}

void SocialContactsManager::Sync(std::vector<api::Contact> contacts, size_t from, FetchDone callback) {
  const size_t to = std::min(contacts.size(), from + kSyncBatch);
  std::vector<api::Contact> batch(contacts.begin() + std::ptrdiff_t(from), contacts.begin() + std::ptrdiff_t(to));
  auto timeout = std::make_shared<CancellationSource>();
  timeout->CancelAfter(QBConstants::RPC_TIMEOUT);
  core::QBSDKManager::Instance().SyncContacts(
      from == 0, batch, timeout->Token(),
      [this, alive = alive_.Watch(), timeout, contacts = std::move(contacts), to,
       callback = std::move(callback)](QBAPIResponse<bool> synced) mutable {
        if (alive.Gone()) return std::move(callback).Abandon();  // gone with the app, as above
        if (!synced.IsSuccess()) {
          vintor::QBDebug::LogWarning("contacts: the sync failed (" + std::to_string(int(synced.Status())) + ")");
          fetching_ = false;
          return std::move(callback).Run(false);
        }
        if (to < contacts.size()) return Sync(std::move(contacts), to, std::move(callback));
        vintor::QBDebug::Log("contacts: synced " + std::to_string(contacts.size()) + " contacts");
        RequestFriends(contacts, std::move(callback));
      });
}

void SocialContactsManager::RequestFriends(const std::vector<api::Contact>& contacts, FetchDone callback) {
  struct Pending {
    size_t left = 0;
    FetchDone callback;
  };
  auto pending = std::make_shared<Pending>();
  pending->callback = std::move(callback);
  auto answered = [this, alive = alive_.Watch(), pending] {
    if (--pending->left > 0) return;
    if (alive.Gone()) return std::move(pending->callback).Abandon();  // gone with the app, as above
    fetching_ = false;
    CreateRecentlyAddedFriendChats();
    std::move(pending->callback).Run(true);
  };
  const std::string own = sdk::android::normalisedPhoneNumber(PlayerProfile::PhoneNumber().value_or(""));
  std::vector<std::pair<std::string, std::string>> numbers;  // (name, number)
  for (const api::Contact& contact : contacts)
    for (const std::string& number : contact.phonenumbers())
      if (number != own && numbers.size() < kMostLookedUp) numbers.emplace_back(contact.name(), number);
  pending->left = numbers.size() + 1;
  for (const auto& entry : numbers) {
    const std::string& name = entry.first;
    const std::string& number = entry.second;
    auto timeout = std::make_shared<CancellationSource>();
    timeout->CancelAfter(QBConstants::RPC_TIMEOUT);
    core::QBSDKManager::Instance().SearchPlayers(
        number, QBSearchType::PHONENUMBER, 1, 1, timeout->Token(),
        [timeout, name, number, answered](bool ok, QBPlayerClient::Profiles players) {
          if (!ok || !players || players->empty() || !players->front()) return answered();
          std::shared_ptr<core::models::QBFriend> contact = core::models::QBFriend::GetContactFriend(name, number);
          contact->playerId(players->front()->playerId());
          // A friend already, or this very player: nothing to ask.
          if (!contact->ContactHasJollivo()) return answered();
          core::QBSDKManager::Instance().SendFriendRequest(
              contact, [answered](QBAPIResponse<QBRequestPtr>) { answered(); }, true);
        });
  }
  answered();  // the count's own share: the fetch ends here when nobody was looked up
}

void SocialContactsManager::AddToRecentlyAddedList(const std::string& playerId) {
  if (playerId.empty() || std::find(recentlyAdded_.begin(), recentlyAdded_.end(), playerId) != recentlyAdded_.end()) return;
  recentlyAdded_.push_back(playerId);
}

void SocialContactsManager::CreateRecentlyAddedFriendChats() {
  if (!QBChatManager::Instance().IsSetUp()) return;
  const std::string platform(QBConstants::platformGameId);
  std::vector<std::string> candidates = recentlyAdded_;
  for (const std::string& id : candidates) {
    if (!QBFriendManager::Instance().IsFriend(platform, id)) continue;
    auto details = QBFriendManager::Instance().GetFriendDetails(platform, id);
    const std::string name = details ? details->displayName() : std::string();
    QBChatManager::Instance().CreatePrivateChat(name, id, "", [this, id, alive = alive_.Watch()](bool ok, std::shared_ptr<QBChatConversation>) {
      if (alive.Gone()) return;
      if (ok) std::erase(recentlyAdded_, id);
      else vintor::QBDebug::Log("contacts: no chat with the new friend " + id + " yet");
    }, true);
  }
}

}  // namespace quenbrook
