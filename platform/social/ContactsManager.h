#pragma once
// The phone's contacts, as far as start-up uses them: the fetch after sign-in. This face has
// no contacts reader, so nothing is fetched; the reader, the permission and the sync are the
// social library's (social/SocialContactsManager.h).
//
// Main thread only.
#include <functional>
#include <string>

#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class ContactsManager : public vintor::Replaceable<ContactsManager> {
 public:
  using FetchDone = OnceCallback<void(bool)>;

  virtual ~ContactsManager() = default;

  // Once: loads the phone-contacts bridge.
  virtual void Init() {}

  // Unless a fetch runs or the player is not a registered phone user, asks the contacts
  // reader (after the permission) and keeps the callback for its answer.
  // Without a contacts reader the fetch ends silently: nothing is asked and nobody is called back.
  virtual void FetchContacts(FetchDone callback, bool /*isManualSync*/) { std::move(callback).Abandon(); }
  // Remembers a contact who just became a friend; no duplicates.
  virtual void AddToRecentlyAddedList(const std::string& /*playerId*/) {}

  // When chat is connected: a private chat with each recently added contact who is now a friend.
  virtual void CreateRecentlyAddedFriendChats() {}
};

}  // namespace quenbrook
