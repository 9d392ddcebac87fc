#pragma once
// The local player's quiz preferences, kept in the quiz's own store "Bekora", and the flags of
// the sounds already played in the current question.
//
// Guarantees: the first read of the avatar id stores the first configured avatar's; of the
// skin name a random one of listAvatarSkinName; of the experiment number 0 or 1 for the life of
// the install. The sound-effects switch "soundfx" is on until written off.
//
//   std::string avatar = PlayerProfile::AvatarId();
// Main thread only.
#include <array>
#include <memory>
#include <string>

#include "framework/LocalStorage.h"

namespace jollivo::bekora {

class PlayerProfile {
 public:
  static constexpr const char* kStoreName = "Bekora";
  static constexpr const char* kAvatarId = "avatar_id";
  static constexpr const char* kSkinName = "skin_name";
  static constexpr const char* kThemeId = "theme_id";
  static constexpr const char* kExperimentNumber = "experiment_number";
  static constexpr const char* kSoundFX = "soundfx";
  static constexpr std::array<const char*, 6> listAvatarSkinName = {"boy1", "boy2", "boy3", "girl1", "girl2", "girl3"};

  static inline std::string PlayerId;  // the local player's id in the quiz game
  static inline int iGameCount = 0;    // the stored number of games played

  static std::string AvatarId();
  static void SetAvatarId(const std::string& id);
  static std::string SkinName();
  static std::string CurrentThemeId();
  static void SetCurrentThemeId(const std::string& id);
  static int ExperimentNumber();
  static bool SoundFX();
  static void SetSoundFX(bool on);

  // The app-wide switches.
  static inline bool IsSoundOn = true;
  static inline bool IsSoundFXOn = true;

  // The falling, roll and squash sounds have played in the current question.
  static inline bool isFallingSoundPlayed = false;
  static inline bool isAnyRollSoundPlaying = false;
  static inline bool isCharObstSoundPlaying = false;
  static void ClearSoundFlags() { isFallingSoundPlayed = isAnyRollSoundPlaying = isCharObstSoundPlaying = false; }

 private:
  static std::shared_ptr<vintor::LocalStorage> Store() { return vintor::LocalStorage::GetLocalStorage(kStoreName); }
};

}  // namespace jollivo::bekora
