#pragma once
// The card game's own profile on the device, apart from the app's: the player's id and token on
// the card-game server, the avatar number, the picture, the sound and vibration switches and a
// few one-time flags, each in the variant's store (APP_NAME) and created on first read. It
// sends the player's profile to the server (1600, at zone level) and takes the server's reply.
//
// Guarantees:
// - A first read stores its default and later reads give the same value; Avatar's default is
//   one of "0" to "4", drawn once.
// - The avatar configuration sent is written by the project's JSON writer, every value as
//   text; one taken from a reply is used only when it is longer than 20 characters, a JSON
//   array of objects and no member is repeated across them, else nothing is stored.
// - The token is never logged.
//
//   Tullimo::ProfileManager::Instance()->updateName("Ann");
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"
#include "games/cards/shell/AnalyticsEvents.h"

namespace vintor {
class LocalStorage;
}

namespace jollivo::cards::Tullimo {

class Profile;

class ProfileManager : public engine::Behaviour, public vintor::SceneSingleton<ProfileManager> {
 public:
  static constexpr const char* kId = "player_id";
  static constexpr const char* kToken = "TOKEN";
  static constexpr const char* kAvatar = "AVATAR";
  static constexpr const char* kPhoto = "PHOTO";
  static constexpr const char* kUserName = "USERNAME";
  static constexpr const char* kSfx = "SFX";
  static constexpr const char* kVibration = "VIBRATION";
  static constexpr const char* kOnBoarding = "isOnBoarding";
  static constexpr const char* kEmojiTutDone = "emojiTutDone";
  static constexpr const char* kLastDeckUrl = "lastDeckURL";

  // The built-in avatar pictures, in avatar-number order (set with the scene), and the
  // downloaded profile pictures by URL, kept while the scene lives.
  std::vector<std::shared_ptr<engine::Texture>> _AavatarImages;
  std::map<std::string, std::shared_ptr<engine::Texture>> pProfileImages;

  // The two widgets of the local player that the server's profile reply refreshes (set with
  // the scene; none until a screen has them).
  engine::Handle<Profile> main_profile_img, side_profile_img;

  // The store's product name: the variant's, copied when made and again 0.1 s after the start.
  std::string APP_NAME = AnalyticsEvents::APP_NAME;

  std::string Id();
  // Whether `id` is the local player's, by the scene's store; none there: no.
  static bool IsMe(const std::string& id);
  std::optional<std::string> Token();
  // The platform user's picture address; empty without one.
  static std::string PlatformPictureUrl();
  std::string Avatar();
  std::optional<std::string> Photo();
  void Photo(const std::string& url);
  // The app's player name; the card game keeps none of its own to show.
  static std::string UserName();
  bool SFX();
  void SFX(bool on);
  bool Vibration();
  void Vibration(bool on);
  bool isOnBoardingEnable();
  void isOnBoardingEnable(bool on);
  bool emojiTutDone();
  void emojiTutDone(bool done);
  std::string LastDeckURL();
  void LastDeckURL(const std::string& url);

  // Stores the name and sends the whole profile; nothing is sent for a stored avatar that is
  // not a whole number.
  void updateName(const std::string& PlayerName);
  // Sends the picture alone.
  void updatePhoto(const std::string& url);
  // The server's profile reply (1801, 1803).
  void updateProfile(const vintor::JsonObject& response);

  // A profile picture by URL on the widget: from the cache at once (the callback told before
  // this returns), else through the state's image fetch and kept. `callback` (may be none)
  // learns whether a picture was shown; a fetch that never delivers tells nothing.
  void SetImage(const std::string& img_url, engine::Handle<engine::ui::TextureWidget> inPicture, bool fixedAspect,
                std::function<void(bool)> callback);
  // The built-in avatar picture of that number; none outside the list.
  std::shared_ptr<engine::Texture> AvatarPicture(int32_t index) const;

  // "[{...}]" of the mapping, every value as its text.
  static std::string AvatarConfigText(const vintor::JsonObjectPtr& mapping);
  // The members of a configuration's objects, none when it is not one to take.
  static vintor::JsonObjectPtr AvatarMappingOf(const std::string& config);

 protected:
  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override { pProfileImages.clear(); }

 private:
  std::shared_ptr<vintor::LocalStorage> Store() const;
  bool Flag(const char* key, bool first);
  std::string Text(const char* key, const std::string& first);
};

}  // namespace jollivo::cards::Tullimo
