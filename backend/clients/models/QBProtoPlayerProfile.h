#pragma once
// A profile kept in the wire PlayerProfile, so the facade can edit it and send the very
// message back (CurrPlayerProto).
//
// The identity list is built once, at construction, one wrapper over each wire identity;
// the last phone identity gives the profile's phone number. Identities added to the
// message later (AddProfileIdentity) do not join that list, and identities added through
// UpdateProfileIdentity join the list but not the message. The games played are copied
// from the message at every read. The city is neither read nor written.
//
//   QBProtoPlayerProfile profile(std::make_shared<api::PlayerProfile>(reply.profile()));
//   profile.UpdatePlayer("Zed", "zed", Gender::Female, "", 0);   // country, zone unchanged
//   players.UpdatePlayer(*profile.CurrPlayerProto, done);
//
// Main thread only.
#include "backend/clients/models/QBPlayerProfile.h"

namespace quenbrook::core::models {

class QBProtoProfileIdentity : public QBProfileIdentity {
 public:
  explicit QBProtoProfileIdentity(std::shared_ptr<api::ProfileIdentity> identity)
      : profileIdentity_(std::move(identity)) {}
  // A new wire identity with these four values.
  QBProtoProfileIdentity(std::string profileId, QBProfileType type, std::string push, std::string proof);

  const std::shared_ptr<api::ProfileIdentity>& profileIdentity() const { return profileIdentity_; }

  QBProfileType type() const override { return static_cast<QBProfileType>(profileIdentity_->type()); }
  void type(QBProfileType value) override { profileIdentity_->set_type(static_cast<api::ProfileType>(value)); }
  std::string profileId() const override { return profileIdentity_->profileid(); }
  void profileId(std::string value) override { profileIdentity_->set_profileid(std::move(value)); }
  void SetPushId(const std::string& pushId) override { profileIdentity_->set_pushid(pushId); }

 private:
  friend class QBProtoPlayerProfile;  // moves an added identity into the profile's message
  std::shared_ptr<api::ProfileIdentity> profileIdentity_;
};

class QBProtoPlayerProfile : public QBPlayerProfile {
 public:
  explicit QBProtoPlayerProfile(std::shared_ptr<api::PlayerProfile> profile);

  const std::shared_ptr<api::PlayerProfile> CurrPlayerProto;

  std::string playerId() const override { return CurrPlayerProto->playerid(); }
  void playerId(std::string value) override { CurrPlayerProto->set_playerid(std::move(value)); }
  std::string displayName() const override { return CurrPlayerProto->displayname(); }
  void displayName(std::string value) override { CurrPlayerProto->set_displayname(std::move(value)); }
  std::string userName() const override { return username(); }
  void userName(std::string value) override { username(std::move(value)); }
  std::string username() const override { return CurrPlayerProto->username(); }
  void username(std::string value) override { CurrPlayerProto->set_username(std::move(value)); }
  Gender gender() const override { return FromWireGender(CurrPlayerProto->gender()); }
  void gender(Gender value) override { CurrPlayerProto->set_gender(ToWireGender(value)); }
  std::string country() const override { return CurrPlayerProto->country(); }
  void country(std::string value) override { CurrPlayerProto->set_country(std::move(value)); }
  // 0 when the message carries no time zone.
  float timezone() const override { return CurrPlayerProto->timezone().value(); }
  void timezone(float value) override { CurrPlayerProto->mutable_timezone()->set_value(value); }
  std::optional<Identities>& profiles() override { return identities_; }
  void profiles(std::optional<Identities> value) override { identities_ = std::move(value); }
  std::optional<std::vector<std::string>> gamesPlayed() const override;
  using QBPlayerProfile::gamesPlayed;

  // Takes a wire-backed identity only and appends it to the message.
  void AddProfileIdentity(std::shared_ptr<QBProfileIdentity> identity) override;
  std::shared_ptr<QBProfileIdentity> GetProfileIdentityForId(const std::string& profileId) override;
  void AddGamesPlayed(const std::string& game) override;

  // Gender, display name and user name always; the country only when not empty; the time
  // zone only when above 0.
  void UpdatePlayer(std::string displayName, std::string userName, Gender gender, std::string country,
                    float timeZone);
  void UpdatePushToken(const std::string& pushToken) { SetPushId(pushToken); }

 private:
  std::optional<Identities> identities_;
};

}  // namespace quenbrook::core::models
