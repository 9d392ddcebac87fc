#pragma once
// A person on the friend list or in the phone's contacts. Its source says where the entry
// came from: "contact" (the phone book), "fb" (the social network), anything else the
// app's own friend list; compared exactly, so "FB" is the app's own.
//
//   auto contact = QBFriend::GetContactFriend("Mom", "98765 43210");
//   contact->isInContacts();   // true, though its source is empty
//
// Main thread only.
#include <memory>
#include <string>

#include "backend/clients/models/QBUser.h"

namespace quenbrook::core::models {

enum class QBFriendSource { Contacts = 0, FB = 1, Jollivo = 2 };

class QBFriend : public QBUser {
 public:
  virtual QBFriendSource sourceType() const;
  bool isInContacts() const override;
  bool CanAddAsFriend() const override { return CanAdd() && !IsMe(); }

  static std::shared_ptr<QBFriend> GetContactFriend(std::string displayName, std::string phNumber);
  // Shares the user's friend state; the game record is not copied.
  static std::shared_ptr<QBFriend> GetFriendFromUser(const QBUser& user);
  // Copies the other's names, contact data and flags; the player id, friend state and
  // game record stay.
  void Clone(const QBUser& other);
};

}  // namespace quenbrook::core::models
