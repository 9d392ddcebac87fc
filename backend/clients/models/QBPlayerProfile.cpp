/*
 * Converts genders to and from the wire, creates profiles, and looks up and extends their linked
 * identities. The identity methods reach the list through the virtual profiles(), so a subclass
 * that stores it elsewhere can reuse them.
 */
#include "backend/clients/models/QBPlayerProfile.h"

#include <algorithm>

#include "framework/JsonText.h"

namespace quenbrook::core::models {

api::Gender ToWireGender(Gender gender) {
  switch (gender) {
    case Gender::Male: return api::MALE;
    case Gender::Female: return api::FEMALE;
    case Gender::Others: return api::OTHERS;
  }
  return api::NOT_SPECIFIED;
}

Gender FromWireGender(api::Gender gender) {
  switch (gender) {
    case api::MALE: return Gender::Male;
    case api::FEMALE: return Gender::Female;
    // NOT_SPECIFIED lands here too, so it does not survive a round trip: it reads as Others and
    // goes back as OTHERS.
    default: return Gender::Others;
  }
}

std::shared_ptr<QBPlayerProfile> QBPlayerProfile::GetPlayerProfile(std::string playerId, std::string userName,
                                                                   std::string displayName, Gender gender) {
  auto profile = std::make_shared<QBPlayerProfile>();
  // Copies the id, so it has to come before the next line moves playerId away.
  profile->CurrFriendState(std::make_shared<FriendState>(playerId, false));
  profile->playerId(std::move(playerId));
  profile->userName(std::move(userName));
  if (!displayName.empty()) profile->displayName(std::move(displayName));
  if (gender != Gender::Others) profile->gender(gender);
  return profile;
}

std::shared_ptr<QBPlayerProfile> QBPlayerProfile::GetPlayerProfileFromContact(std::string displayName,
                                                                              QBProfileType type,
                                                                              std::string profileId) {
  auto profile = GetPlayerProfile("", "", std::move(displayName), Gender::Male);
  auto identity = std::make_shared<QBProfileIdentity>();
  identity->profileId(std::move(profileId));
  identity->type(type);
  profile->AddProfileIdentity(std::move(identity));
  profile->IsQBUser = false;
  return profile;
}

void QBPlayerProfile::AddProfileIdentity(std::shared_ptr<QBProfileIdentity> identity) {
  if (!identity) return;
  // Taken by reference, so that creating the list and adding to it change the list profiles()
  // refers to, not a copy.
  auto& list = profiles();
  if (!list) list.emplace();
  // Compares pointers: one object is kept once, but two objects with the same type and id are both
  // kept.
  if (std::find(list->begin(), list->end(), identity) == list->end()) list->push_back(std::move(identity));
}

void QBPlayerProfile::UpdateProfileIdentity(std::shared_ptr<QBProfileIdentity> identity) {
  // The qualified call stays in this class even when a subclass overrides AddProfileIdentity. An
  // identity already listed is not added again; edits to it show through the shared pointer.
  QBPlayerProfile::AddProfileIdentity(std::move(identity));
}

std::shared_ptr<QBProfileIdentity> QBPlayerProfile::GetProfileIdentityForId(const std::string& profileId) {
  const auto& list = profiles();
  if (!list) return nullptr;
  for (const auto& identity : *list)
    if (identity->profileId() == profileId) return identity;
  return nullptr;
}

std::shared_ptr<QBProfileIdentity> QBPlayerProfile::GetProfileIdentityForType(QBProfileType type) {
  const auto& list = profiles();
  if (!list) return nullptr;
  for (const auto& identity : *list)
    if (identity->type() == type) return identity;
  return nullptr;
}

void QBPlayerProfile::AddGamesPlayed(const std::string& game) {
  if (!gamesPlayed_) return;
  // Works on the field, because gamesPlayed() hands out a copy and an addition to that would be
  // lost.
  if (std::find(gamesPlayed_->begin(), gamesPlayed_->end(), game) == gamesPlayed_->end())
    gamesPlayed_->push_back(game);
}

void QBPlayerProfile::SetPushId(const std::string& pushId) {
  if (pushId.empty()) return;
  // QBProfileIdentity's own SetPushId does nothing; the id is kept only by a subclass that
  // overrides it.
  if (auto phone = GetProfileIdentityForType(QBProfileType::PHONE)) phone->SetPushId(pushId);
  if (auto device = GetProfileIdentityForType(QBProfileType::ANDROID_DEVICE)) device->SetPushId(pushId);
}

std::string QBPlayerProfile::ToString() {
  std::string text = "{";
  auto append = [&text](std::string_view separator, std::string_view key, const std::string& value) {
    // Keys are written as they are, being fixed words with nothing to escape; only values go
    // through JsonValue.
    text.append(separator).append("\"").append(key).append("\":");
    vintor::AppendJson(text, vintor::JsonValue(value));
  };
  if (std::string id = playerId(); !id.empty()) append("", "playerId", id);
  if (std::string name = userName(); !name.empty()) append(",", "username", name);
  if (std::string shown = displayName(); !shown.empty()) append(",", "displayname", shown);
  return text.append("}");
}

}  // namespace quenbrook::core::models
