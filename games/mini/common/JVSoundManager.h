#pragma once
// The mini-games' and their shell's sounds: background music on its own channel and short
// effects on two effect channels, each clip named in the sounds document
// ("Jollivo\Config\sounds_config": clip name -> file name under "Jollivo/Sounds/") and loaded
// on first use. The player's switches (PlayerProfile::IsSoundOn, IsSoundFXOn) are read at
// each call: turning effects off does not stop a clip already playing, and music follows its
// switch at the next PlayBackgroundMusic.
//
// One live instance per game scene, made on first Instance() on an object that is not kept
// across scene loads.
//
//   JVSoundManager::Instance().PlayAudioClip(JVSoundManager::Instance().mButtonClickClip);
//
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Behaviour.h"

namespace jollivo::common {

struct JVAudioDetail {
  std::string mAudioClipName;
  std::string mAduioFileName;
  std::shared_ptr<engine::AudioClip> mAudioClip;  // none until first used
};

class JVSoundManager : public engine::Behaviour {
 public:
  static constexpr const char* kSoundsDocument = "Jollivo\\Config\\sounds_config";
  static constexpr const char* kSoundsFolder = "Jollivo/Sounds/";
  static constexpr const char* kObjectName = "JVSoundManagerGO";
  static constexpr float kVolume = 0.5f;

  std::string mBackgroundMusic = "background_Clip";
  std::string mWinClip = "winSound";
  std::string mButtonClickClip = "buttonClick";
  std::string mCorrectClip = "correctSound";
  std::string mWrongClip = "wrongClip";
  std::string mMiniObjecticveWinClip = "miniObjectiveWinClip";
  std::string mScurrierBiteClip = "scurrierBiteClip";
  std::string mScurrierJumpClip = "scurrierJumpClip";
  std::string mTimerCountDownClip = "timerCountDownClip";

  // The live instance, made with its three channels when there is none; a new one raises
  // InGameActions::OnAudioSourceAdded so the call ducker takes its channels.
  static JVSoundManager& Instance();

  void PlayAudioClip(const std::string& audioClipName) { PlayAudioClip(audioClipName, false); }
  void PlayAudioClip(const std::string& audioClipName, bool shouldUseSecondAudioSource);
  void PlayBackgroundMusic();
  void SetBackgroundMusicVolume(float volume);
  std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& audioClipName);

  engine::AudioSource* MusicChannel() const { return music_.get(); }
  engine::AudioSource* EffectsChannel(bool second) const { return (second ? effects2_ : effects1_).get(); }
  const std::map<std::string, JVAudioDetail>& AudioDetails() const { return mAudioDetailDict; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, JVAudioDetail> mAudioDetailDict;
  engine::Handle<engine::AudioSource> music_, effects1_, effects2_;
};

}  // namespace jollivo::common
