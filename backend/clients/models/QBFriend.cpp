/*
 * Builds friend entries from a phone contact or another user, refreshes existing ones, and
 * classifies them by origin. The two factories start from a new entry, while Clone writes over one
 * already in use. The source text and phone number they set decide the later contact check.
 */
#include "backend/clients/models/QBFriend.h"

namespace quenbrook::core::models {

QBFriendSource QBFriend::sourceType() const {
  std::string from = source();
  if (from == "contact") return QBFriendSource::Contacts;
  if (from == "fb") return QBFriendSource::FB;
  return QBFriendSource::Jollivo;
}

bool QBFriend::isInContacts() const {
  return sourceType() == QBFriendSource::Contacts || !phoneNumber().empty();
}

std::shared_ptr<QBFriend> QBFriend::GetContactFriend(std::string displayName, std::string phNumber) {
  auto contact = std::make_shared<QBFriend>();
  contact->displayName(displayName);
  // The text is moved only after displayName took its copy; the other way round the display name
  // could come out empty.
  contact->ContactName(std::move(displayName));
  contact->SetPhoneNumber(std::move(phNumber));
  contact->CurrFriendState(std::make_shared<FriendState>("", false));
  return contact;
}

std::shared_ptr<QBFriend> QBFriend::GetFriendFromUser(const QBUser& user) {
  auto copy = std::make_shared<QBFriend>();
  copy->playerId(user.playerId());
  copy->displayName(user.displayName());
  copy->ContactName(user.ContactName());
  copy->userName(user.userName());
  copy->source(user.source());
  if (std::string pic = user.picUrl(); !pic.empty()) copy->picUrl(std::move(pic));
  copy->LastSignInTime(user.LastSignInTime());
  copy->SetPhoneNumber(user.phoneNumber());
  copy->CurrFriendState(user.CurrFriendState());
  copy->IsFriend(user.IsFriend());
  return copy;
}

void QBFriend::Clone(const QBUser& other) {
  displayName(other.displayName());
  userName(other.userName());
  ContactName(other.ContactName());
  // An empty source or picture leaves the old one, so an "fb" entry updated from a user without a
  // source stays FB. Names and phone number are overwritten even when empty.
  if (std::string from = other.source(); !from.empty()) source(std::move(from));
  if (std::string pic = other.picUrl(); !pic.empty()) picUrl(std::move(pic));
  LastSignInTime(other.LastSignInTime());
  SetPhoneNumber(other.phoneNumber());
  IsFriend(other.IsFriend());
}

}  // namespace quenbrook::core::models
