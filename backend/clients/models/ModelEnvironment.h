#pragma once
// What the player and game models need of the subsystems around them. The models are
// values built everywhere (from replies, lists, chat members), so this is one process-wide
// set, installed like the engine's clock: the services it stands for (the friend manager,
// the event manager, the colour catalogue, the downloader, the job system, the local
// player identity) are process-wide singletons too. Each member is named after the
// service that will provide it; until those exist the defaults answer "none".
//
//   ModelEnvironment env;
//   env.LocalPlayerId = [] { return std::optional<std::string>("p-1"); };
//   setModelEnvironment(&env);   // the caller keeps it alive; nullptr restores the defaults
//
// Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quenbrook::core::models {

class QBFriend;
class QBPlayerProfile;
enum class OnlineStatus;

// A picture as the app holds it (the engine's texture, later).
class Picture {
 public:
  virtual ~Picture() = default;
  virtual std::string EncodeToPNG() const = 0;
};

struct ModelEnvironment {
  // Quenbrook.PlayerProfile.Id and .PhoneNumber: the local player.
  std::function<std::optional<std::string>()> LocalPlayerId;
  std::function<std::string()> LocalPhoneNumber;

  // QBSDKManager.CurrentPlayer: the signed-in player's profile, none before one is loaded.
  std::function<std::shared_ptr<QBPlayerProfile>()> CurrentPlayer;

  // API.MatchStart(matchId, gameId, matchMode, matchDetails): the in-house REST API's report
  // of a match start, with no completion.
  std::function<void(const std::string&, const std::string&, const std::string&,
                     const std::vector<std::map<std::string, std::any>>&)>
      MatchStart;

  // QBFriendManager.Instance.GetFriendDetails(gameId, friendId): the cached friend, or none.
  std::function<std::shared_ptr<QBFriend>(const std::string&, const std::string&)> GetFriendDetails;

  // QBEventManager.Instance.OnOnlineStateChange(friend id, status, last sign-in).
  std::function<void(const std::string&, OnlineStatus, int64_t)> OnOnlineStateChange;

  // AvatarPartManager.PartTypes, in their order.
  std::vector<std::string> PartTypes = {"hair", "skin",  "eye", "eyebrow", "eyeacc", "nose",
                                        "mouth", "beard", "top", "bottom", "shoe"};
  // QBColorManager.GetColorForId(id)->Code: the code of the colour with that id, or none.
  std::function<std::optional<std::string>(const std::string&)> GetColorCodeForId;

  // FileDownloader.DownloadFile of an image: (file name, address, folder, done(success,
  // picture)). It serves a cached file and merges requests for one name.
  std::function<void(const std::string&, const std::string&, const std::string&,
                     std::function<void(bool, std::shared_ptr<Picture>)>)>
      DownloadFile;
  // AvatarDisplay.ProfilePicRootPath; empty: the folder "Profile" in the data folder.
  std::function<std::string()> ProfilePicRootPath;

  // FacebookSDK.Instance: the signed-in social-network user, and the graph host.
  std::function<std::string()> FacebookUserId;
  std::function<std::string()> FacebookName;
  std::string FacebookGraphHost;
};

const ModelEnvironment& modelEnvironment();
void setModelEnvironment(const ModelEnvironment* environment);

}  // namespace quenbrook::core::models
