#pragma once
// The quiz's player card: a photo or the runner avatar, a name, and optionally a score and a
// rank; and the card sets built from a screen's templates: the local player's own card, one
// card per survivor of a round, one per winner of a game.
//
// Guarantees:
// - A profile bound without a photo takes the local player's: the signed-in user's picture
//   (else the default photo setting), the stored skin and avatar id, written into the record.
// - An avatar card shows the shown player's look: a room user's own parts, else the local
//   player's stored ones, playing its win or lose animation.
// - A photo is fetched into the profile-picture folder under the SHA-1 of its address; a
//   failing one is tried again four times, 0.5, 1, 2 and 4 s apart, then the default picture
//   shows; so does it at once when there is no address at all.
// - Names are other players' text: a card's name label shows them as written, never as markup.
// - The rank shown is the first given after the label was hidden; later ones change nothing.
//
//   Handle<ProfileSet> set = ProfileSetManager->GetCurrentProfileSetLocal(profiles, parent, won, onCard);
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/rooms/UserData.h"

namespace engine {
class Texture;
}
namespace quenbrook {
class AvatarDisplay;
}

namespace jollivo::bekora {

class ProfileManager;

// The runner avatar chosen on this device, spawned under `parent` at `at`, `scale` to a side,
// named `name` and drawn at `depth`: dressed as the local player (the stored id and avatar
// parts) through its avatar display, or, on a template without one, in the stored skin. None
// without an avatar or its template.
engine::Handle<engine::GameObject> SpawnRunnerAvatar(engine::GameObject& parent, engine::Vector3 at, const std::string& name,
                                                     int depth, float scale = 50);
// The avatar display of a spawned runner avatar; none on a template without one.
engine::Handle<quenbrook::AvatarDisplay> RunnerAvatarDisplay(engine::GameObject& avatar);
// Whether the runner plays the male animations: by the character `avatar` was dressed as, else
// by the runner chosen on this device.
bool IsMaleRunner(engine::GameObject* avatar = nullptr);

class Profile : public engine::Behaviour {
 public:
  static constexpr int kPhotoRetries = 4;
  static constexpr double kFirstRetryDelay = 0.5;
  static constexpr const char* kAvatarName = "GameEndScreenAvatar";

  engine::Handle<ProfileManager> pProfileManager;
  UserDataPtr pUserData;
  UserProfileData pProfileData;
  engine::Handle<engine::ui::TextureWidget> _Picture;  // the photo
  std::string _GrayScaleShader = "grayscale";
  engine::Handle<engine::ui::Button> _Button;
  engine::Handle<engine::ui::Label> _ScoreLbl, _NameLbl, _RankLbl;
  bool _IsButton = false;
  bool _ShowScore = false;
  engine::Handle<engine::GameObject> _AvatarParent;
  int AvatarDepth = 0;
  engine::Handle<engine::GameObject> anim;
  engine::Handle<quenbrook::AvatarDisplay> mCurrentAvatar;  // the display on `anim`, when it has one

  void Start() override;
  void OnDestroy() override;

  void Init(const UserDataPtr& userData, engine::Handle<ProfileManager> manager);
  void Init(const UserProfileData& profileData, engine::Handle<ProfileManager> manager, bool isGrayScale);
  void SetDisplayPic();
  void UseAvatarInsteadofImage(bool didWin, bool showAvatarName, bool isMe);
  void LoadCharacter(bool didWin, bool isMe);
  void UpdateScore(bool isRoundScore, bool showOdometerEffect);
  engine::Routine AddValueWithEffect(float currentValue, float toValue, float duration, engine::Handle<engine::ui::Label> label);
  void UpdateRank(int rank);
  void SetDisplayTexture(std::shared_ptr<engine::Texture> texture);
  void OnTextureLoaded(bool isSuccess);
  void LoadDefaultPicture();
  void ResetShader();
  int PhotoTries() const { return photoTries_; }

 private:
  void OnFileDownloaded(bool status, const std::shared_ptr<engine::Texture>& result);
  engine::Routine FetchImage(double delay);

  int photoTries_ = 0;
  bool started_ = false;
  vintor::WeakReceiver alive_;
};

class ProfileHighlight : public Profile {
 public:
  engine::Handle<engine::GameObject> _Tick, _Cross;
  void SetTick(bool active) {
    if (_Tick) _Tick->setActive(active);
  }
  void SetCross(bool active) {
    if (_Cross) _Cross->setActive(active);
  }
};

class ProfileSet : public engine::Behaviour {
 public:
  std::vector<engine::Handle<Profile>> profiles;
};

struct ProfileSetMap {
  int _ShowNum = 0;
  engine::Handle<ProfileSet> _Set;
};

class ProfileSetManager : public engine::Behaviour {
 public:
  using ResultCallback = std::function<void(bool, const std::optional<std::string>&)>;
  using CardCallback = std::function<void(bool, const std::optional<std::string>&, engine::Handle<Profile>)>;
  static constexpr const char* kEveryone = "EVERYONE";

  std::string _GrayScale = "grayscale";
  std::vector<ProfileSetMap> _ProfileMap;

  engine::Handle<ProfileSet> GetProfileSet(engine::Handle<ProfileManager> manager, engine::GameObject& inParent,
                                           const ResultCallback& callBack);
  void Initalize(engine::Handle<ProfileManager> manager, const ResultCallback& callBack, engine::GameObject& inParent);
  engine::Handle<ProfileSet> GetCurrentProfileSetLocal(engine::Handle<ProfileManager> manager, engine::GameObject& inParent,
                                                       bool didWin, const CardCallback& callBack);
  engine::Handle<ProfileSet> GetCurrentProfileSet(engine::Handle<ProfileManager> manager, engine::GameObject& inParent,
                                                  const CardCallback& callBack);
  engine::Handle<ProfileSet> GameEndInitialize(engine::Handle<ProfileManager> manager, engine::GameObject& inParent);

 private:
  // The entry for that many players, else the last; none without entries.
  const ProfileSetMap* TemplateFor(std::size_t count, bool log) const;
  engine::Handle<ProfileSet> Copy(const ProfileSetMap& entry, engine::GameObject& inParent) const;
  engine::Handle<ProfileSet> Survivors(engine::Handle<ProfileManager> manager, engine::GameObject& inParent,
                                       const ResultCallback& callBack, bool hideSoleName);
};

}  // namespace jollivo::bekora
