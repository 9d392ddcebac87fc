#pragma once
// A player's profile: a QBUser with the user name, gender, country, time zone, the linked
// identities (device, phone, social network...) and the games played.
//
// QBPlayerProfile keeps its own fields; QBProtoPlayerProfile (its own header) keeps them
// in the wire PlayerProfile so an edited profile is sent back as it stands.
//
//   auto profile = QBPlayerProfile::GetPlayerProfile("p-1", "zed", "Zed", Gender::Female);
//   profile->ToString();   // {"playerId":"p-1","username":"zed","displayname":"Zed"}
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "backend/proto/Protos/player.pb.h"

namespace quenbrook::core::models {

// The app's genders. The wire numbers the same meanings differently, so the two are
// converted by meaning (ToWireGender, FromWireGender), never by number.
enum class Gender { Male = 0, Female = 1, Others = 2 };
api::Gender ToWireGender(Gender gender);
// The wire's "not specified" has no gender of the app's own; it reads as Others.
Gender FromWireGender(api::Gender gender);

// Kinds of linked identity, numbered as the wire's ProfileType.
enum class QBProfileType { DEVICE = 0, PHONE = 1, EMAIL = 2, FACEBOOK = 3, GOOGLEPLAYER = 4, GAMECENTER = 5,
                           IOS_DEVICE = 6, ANDROID_DEVICE = 7 };

// One linked identity. Identities have no equality of their own: two are the same only
// when they are one object.
class QBProfileIdentity {
 public:
  virtual ~QBProfileIdentity() = default;
  virtual QBProfileType type() const { return type_; }
  virtual void type(QBProfileType value) { type_ = value; }
  virtual std::string profileId() const { return profileId_; }
  virtual void profileId(std::string value) { profileId_ = std::move(value); }
  void SetProfileId(std::string id) { profileId(std::move(id)); }
  void SetType(QBProfileType kind) { type(kind); }
  virtual void SetPushId(const std::string&) {}

 private:
  QBProfileType type_ = QBProfileType::DEVICE;
  std::string profileId_;
};

class QBPlayerProfile : public QBUser {
 public:
  using Identities = std::vector<std::shared_ptr<QBProfileIdentity>>;

  QBPlayerProfile() = default;

  static std::shared_ptr<QBPlayerProfile> GetPlayerProfile(std::string playerId, std::string userName,
                                                           std::string displayName, Gender gender);
  static std::shared_ptr<QBPlayerProfile> GetPlayerProfileFromContact(std::string displayName, QBProfileType type,
                                                                      std::string profileId);

  std::string userName() const override { return username(); }
  void userName(std::string value) override { username(std::move(value)); }

  virtual std::string username() const { return username_; }
  virtual void username(std::string value) { username_ = std::move(value); }
  virtual Gender gender() const { return gender_; }
  virtual void gender(Gender value) { gender_ = value; }
  virtual std::string country() const { return country_; }
  virtual void country(std::string value) { country_ = std::move(value); }
  virtual float timezone() const { return timezone_; }
  virtual void timezone(float value) { timezone_ = value; }
  virtual std::string pushToken() const { return pushToken_; }
  virtual void pushToken(std::string value) { pushToken_ = std::move(value); }
  virtual std::string referalCode() const { return referalCode_; }
  virtual void referalCode(std::string value) { referalCode_ = std::move(value); }
  virtual std::optional<Identities>& profiles() { return profiles_; }
  virtual void profiles(std::optional<Identities> value) { profiles_ = std::move(value); }
  virtual std::optional<std::vector<std::string>> gamesPlayed() const { return gamesPlayed_; }
  virtual void gamesPlayed(std::optional<std::vector<std::string>> value) { gamesPlayed_ = std::move(value); }

  virtual void AddProfileIdentity(std::shared_ptr<QBProfileIdentity> identity);
  virtual void UpdateProfileIdentity(std::shared_ptr<QBProfileIdentity> identity);
  virtual std::shared_ptr<QBProfileIdentity> GetProfileIdentityForId(const std::string& profileId);
  virtual std::shared_ptr<QBProfileIdentity> GetProfileIdentityForType(QBProfileType type);
  virtual void AddGamesPlayed(const std::string& game);
  // The push id of the first phone and the first Android device identity.
  virtual void SetPushId(const std::string& pushId);

  void SetPlayerId(std::string id) { playerId(std::move(id)); }
  void SetDisplayName(std::string name) { displayName(std::move(name)); }
  void SetGender(Gender value) { gender(value); }

  // The stored text form: {"playerId":"..","username":"..","displayname":".."}, each pair
  // only when its value is not empty. Values are escaped as JSON strings, so the text
  // stays readable JSON whatever a name holds.
  std::string ToString();

  bool IsQBUser = true;

 private:
  std::string username_;
  Gender gender_ = Gender::Male;
  std::string country_;
  float timezone_ = 0;
  std::string pushToken_, referalCode_;
  std::optional<Identities> profiles_;
  std::optional<std::vector<std::string>> gamesPlayed_;
};

}  // namespace quenbrook::core::models
