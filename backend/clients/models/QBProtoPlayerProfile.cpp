/*
 * Builds a profile over a wire message and edits that message in place. The wrappers made here
 * share ownership of the whole message, so one that outlives the profile still points at live
 * data. Adding and looking up an identity work on the message's entries, not on the list built at
 * construction.
 */
#include "backend/clients/models/QBProtoPlayerProfile.h"

#include <algorithm>

namespace quenbrook::core::models {

QBProtoProfileIdentity::QBProtoProfileIdentity(std::string profileId, QBProfileType type, std::string push,
                                               std::string proof)
    : profileIdentity_(std::make_shared<api::ProfileIdentity>()) {
  profileIdentity_->set_profileid(std::move(profileId));
  profileIdentity_->set_type(static_cast<api::ProfileType>(type));
  profileIdentity_->set_pushid(std::move(push));
  profileIdentity_->set_proof(std::move(proof));
}

QBProtoPlayerProfile::QBProtoPlayerProfile(std::shared_ptr<api::PlayerProfile> profile)
    : CurrPlayerProto(profile ? std::move(profile) : std::make_shared<api::PlayerProfile>()) {
  // The id is read through the member because the parameter has been moved from. A null argument
  // has become an empty message by now, so the id is then empty.
  CurrFriendState(std::make_shared<FriendState>(CurrPlayerProto->playerid(), false));
  identities_.emplace();
  for (auto& identity : *CurrPlayerProto->mutable_profiles()) {
    // The pointer aims at the entry but counts as a reference to the message, which owns the entry
    // and frees it.
    identities_->push_back(
        std::make_shared<QBProtoProfileIdentity>(std::shared_ptr<api::ProfileIdentity>(CurrPlayerProto, &identity)));
    if (identity.type() == api::PHONE) SetPhoneNumber(identity.profileid());
  }
}

std::optional<std::vector<std::string>> QBProtoPlayerProfile::gamesPlayed() const {
  return std::vector<std::string>(CurrPlayerProto->gamesplayed().begin(), CurrPlayerProto->gamesplayed().end());
}

void QBProtoPlayerProfile::AddProfileIdentity(std::shared_ptr<QBProfileIdentity> identity) {
  auto wired = std::dynamic_pointer_cast<QBProtoProfileIdentity>(identity);
  if (!wired) return;
  // The values are copied before the wrapper is repointed, as that may free its old message. From
  // then on edits through the caller's wrapper land in this profile. Adding the same identity
  // twice appends two entries.
  api::ProfileIdentity* added = CurrPlayerProto->add_profiles();
  *added = *wired->profileIdentity_;
  wired->profileIdentity_ = std::shared_ptr<api::ProfileIdentity>(CurrPlayerProto, added);
}

std::shared_ptr<QBProfileIdentity> QBProtoPlayerProfile::GetProfileIdentityForId(const std::string& profileId) {
  // The first match wins, in a new wrapper per call; two calls give two objects over one entry.
  for (auto& identity : *CurrPlayerProto->mutable_profiles())
    if (identity.profileid() == profileId)
      return std::make_shared<QBProtoProfileIdentity>(std::shared_ptr<api::ProfileIdentity>(CurrPlayerProto, &identity));
  return nullptr;
}

void QBProtoPlayerProfile::AddGamesPlayed(const std::string& game) {
  const auto& played = CurrPlayerProto->gamesplayed();
  if (std::find(played.begin(), played.end(), game) == played.end()) CurrPlayerProto->add_gamesplayed(game);
}

void QBProtoPlayerProfile::UpdatePlayer(std::string displayName, std::string userName, Gender gender,
                                        std::string country, float timeZone) {
  // The parameters hide the setters of the same name, hence this->; timeZone and timezone differ
  // in case, so the last call needs none.
  this->gender(gender);
  this->displayName(std::move(displayName));
  this->userName(std::move(userName));
  if (!country.empty()) this->country(std::move(country));
  if (timeZone > 0) timezone(timeZone);
}

}  // namespace quenbrook::core::models
