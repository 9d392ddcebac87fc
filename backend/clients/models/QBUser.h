#pragma once
// A person the app knows of: a registered player (from a reply, a search, a chat member),
// a phone-book contact who may not use the app, or the signed-in player.
//
// Every rule below reads the fields through the virtual accessors, so a subclass that
// keeps a field elsewhere (the wire-backed profile, the friend-list users of the chat)
// changes every rule that uses it.
//
//   auto user = QBUser::GetUser("p-7", "Zed", "", 0, OnlineStatus::Online);
//   user->SetContactName("Mom");
//   user->GetDisplayNameForUI();   // "Zed (Mom)"
//
// The first online status given to a user raises the online-state event, later ones only
// on a change. Main thread only; no locks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/FriendState.h"
#include "backend/clients/models/ModelEnvironment.h"
#include "backend/clients/models/QBPlayerGame.h"
#include "engine/Routine.h"
#include "framework/Job.h"
#include "framework/Json.h"
#include "framework/RetryBackoff.h"

namespace quenbrook::core::models {

class QBFriend;
class QBPlayerProfile;

class IQBObject {
 public:
  virtual ~IQBObject() = default;
  virtual std::string Id() const = 0;
};

class IQBUser : public IQBObject {
 public:
  virtual std::string Name() const = 0;
};

class QBUser : public IQBUser, public std::enable_shared_from_this<QBUser> {
 public:
  // Not a completion: it hears only of a picture, and never when none ever comes.
  using PictureCallback = std::function<void(std::shared_ptr<Picture>)>;

  QBUser() = default;
  ~QBUser() override;
  QBUser(const QBUser&) = delete;
  QBUser& operator=(const QBUser&) = delete;

  static std::shared_ptr<QBUser> GetUser(std::string userId, std::string displayName, std::string picUrl,
                                         int64_t lastSigninTime, OnlineStatus status);
  // "name" and "picUrl" only; no id is read.
  static std::shared_ptr<QBUser> GetUser(const vintor::JsonObjectPtr& dictionary);
  static std::shared_ptr<QBUser> GetUser(std::string_view json);
  static vintor::JsonObjectPtr GetUserDictionary(std::string_view json);
  static vintor::JsonObjectPtr GetUserDictionary(std::string id, std::string email, std::string name,
                                                 std::string lastName, int64_t creationTimestamp,
                                                 int64_t signinTimestamp, std::string picUrl);
  // Elements that are not objects are skipped.
  static std::vector<std::shared_ptr<QBUser>> GetUserListFromJsonArray(const vintor::JsonArrayPtr& array);
  static std::shared_ptr<QBUser> GetUserObjectFromJsonArray(const vintor::JsonArrayPtr& array);

  std::string Name() const override { return displayName(); }
  std::string Id() const override { return playerId(); }
  void Name(std::string value) { displayName(std::move(value)); }
  void Id(std::string value) { playerId(std::move(value)); }

  virtual std::string playerId() const { return playerId_; }
  virtual void playerId(std::string value) { playerId_ = std::move(value); }
  virtual std::string displayName() const { return displayName_; }
  virtual void displayName(std::string value) { displayName_ = std::move(value); }
  virtual std::string userName() const { return userName_; }
  virtual void userName(std::string value) { userName_ = std::move(value); }
  virtual std::string source() const { return source_; }
  virtual void source(std::string value) { source_ = std::move(value); }
  virtual std::string picUrl() const { return picUrl_; }
  virtual void picUrl(std::string value) { picUrl_ = std::move(value); }
  virtual std::shared_ptr<QBPlayerGame> gameDetails() const { return gameDetails_; }
  virtual void gameDetails(std::shared_ptr<QBPlayerGame> value) { gameDetails_ = std::move(value); }
  virtual int64_t LastSignInTime() const { return lastSignInTime_; }
  virtual void LastSignInTime(int64_t value) { lastSignInTime_ = value; }
  virtual std::shared_ptr<FriendState> CurrFriendState() const { return friendState_; }
  virtual void CurrFriendState(std::shared_ptr<FriendState> value) { friendState_ = std::move(value); }
  virtual std::string phoneNumber() const { return phoneNumber_; }
  virtual void phoneNumber(std::string value) { phoneNumber_ = std::move(value); }
  virtual std::string ContactName() const { return contactName_; }
  virtual void ContactName(std::string value) { contactName_ = std::move(value); }
  virtual bool isInContacts() const;
  virtual bool CanAddAsFriend() const;
  // Stores the record; its avatar picture's address, when it has one, becomes picUrl.
  virtual void SetGameDetails(std::shared_ptr<QBPlayerGame> record);

  bool IsMe() const;
  bool IsFriend() const { return isFriend_; }
  void IsFriend(bool value) { isFriend_ = value; }
  // The friend manager's cached friend of the app with this player id, or none.
  std::shared_ptr<QBFriend> Friend() const;
  bool CanAdd() const;
  bool CanInvite() const;
  bool IsJollivoUser() const { return !playerId().empty(); }
  bool ContactHasJollivo() const { return CanInvite() && !playerId().empty(); }
  std::optional<QBPlayerGame::NameMap> avParts() const;

  // Copies the player id, the phone number of the profile's phone identity, the online
  // flag, the user name, the display name and, when it has one, the picture address.
  void UpdateWithProfile(QBPlayerProfile& profile);

  std::string GetDisplayNameForUI() const;
  // The display name, with the phone contact's after a grey pipe when it differs, as label
  // markup; both names escaped.
  std::string GetDisplayNameForUIWithPipeSymbol() const;

  void SetPhoneNumber(std::string number);
  std::string GetStrippedPhoneNumber();
  void SetProfilePicUrl(std::string url);
  void SetUserName(std::string name);
  void SetContactName(std::string name) { ContactName(std::move(name)); }

  void SetUpOnlineState();
  void SetOnlineStatus(OnlineStatus status);
  void SetIsOnline(bool online) { SetOnlineStatus(online ? OnlineStatus::Online : OnlineStatus::Offline); }
  bool IsOnline();
  OnlineStatus CurrOnlineStatus();

  // The profile picture: none at once without an address; otherwise the picture once a
  // download succeeds. A failed download is retried once the internet is reachable, after a
  // wait that starts at half a second and doubles up to 30 s (vintor::RetryBackoff), until
  // one succeeds, StopFetch() or the user is gone; the callback never hears of a failure.
  void GetProfileImage(PictureCallback callback);
  void DownloadProfile(const std::string& url, PictureCallback callback);
  void RetryFetch(PictureCallback callback);
  void StopFetch();
  std::shared_ptr<Picture> displayPic() const { return displayPic_; }

 private:
  // Waits for the internet, then `wait` seconds (a frame for none), then downloads; ends
  // early once the user is gone.
  static engine::Routine FetchProfile(std::weak_ptr<QBUser> weak, PictureCallback callback, double wait);
  void KillFetchJob();

  std::string playerId_, displayName_, userName_, source_, picUrl_;
  std::shared_ptr<QBPlayerGame> gameDetails_;
  int64_t lastSignInTime_ = 0;
  std::shared_ptr<FriendState> friendState_;
  std::string phoneNumber_;
  std::string strippedPhoneNumber_;
  std::string contactName_;
  std::shared_ptr<Picture> displayPic_;
  bool isFriend_ = false;
  std::shared_ptr<vintor::Job> fetchJob_;
  vintor::RetryBackoff retryBackoff_;
};

// Phone-number characters that carry no digit: white space, "-", "(" and ")" go; a
// leading "+" and everything else stay.
std::string StrippedPhoneNumber(std::string_view number);

// Treats two users with the same player id as one person, in sets and maps.
struct QBUserComparer {
  bool operator()(const std::shared_ptr<QBUser>& x, const std::shared_ptr<QBUser>& y) const;
  size_t operator()(const std::shared_ptr<QBUser>& user) const;
};

}  // namespace quenbrook::core::models
