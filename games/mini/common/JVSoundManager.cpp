/*
 * Plays background music and effects through three audio channels on one scene object. Awake fills
 * a table of clip names and files, GetAudioClip loads a clip into that table when it is first
 * asked for, and the play calls put the clip on a channel. Instance attaches the channels, while
 * Awake and OnDestroy set and clear the live pointer it checks.
 */
#include "games/mini/common/JVSoundManager.h"

#include "base/profile/PlayerProfile.h"
#include "engine/Threads.h"
#include "framework/JsonText.h"
#include "framework/UtilJson.h"
#include "platform/events/GameActionManager.h"

namespace jollivo::common {

namespace {
JVSoundManager* live = nullptr;
}

JVSoundManager& JVSoundManager::Instance() {
  engine::assertMainThread("JVSoundManager::Instance");
  if (live) return *live;
  engine::Handle<engine::GameObject> object = engine::GameObject::create(kObjectName);
  JVSoundManager& manager = *object->addComponent<JVSoundManager>();
  manager.music_ = object->addComponent<engine::AudioSource>();
  manager.effects1_ = object->addComponent<engine::AudioSource>();
  manager.effects2_ = object->addComponent<engine::AudioSource>();
  // Raised last, so a listener finds all three channels in place.
  quenbrook::core::GameActionManager::InGameActions::OnAudioSourceAdded.raise();
  return manager;
}

void JVSoundManager::Awake() {
  live = this;
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(kSoundsDocument);
  // Without a document the table stays empty and GetAudioClip returns null for every name.
  if (!document) return;
  for (const auto& [name, value] : *document) {
    const auto file = value.stringIf();
    mAudioDetailDict[name] = JVAudioDetail{name, file ? std::string(*file) : vintor::ValueText(value), nullptr};
  }
}

void JVSoundManager::OnDestroy() {
  // An instance destroyed after a newer one woke must not clear the newer one's pointer.
  if (live == this) live = nullptr;
}

std::shared_ptr<engine::AudioClip> JVSoundManager::GetAudioClip(const std::string& audioClipName) {
  auto found = mAudioDetailDict.find(audioClipName);
  if (found == mAudioDetailDict.end()) return nullptr;
  JVAudioDetail& detail = found->second;
  // A clip that is missing stays unloaded, so a later call looks again.
  if (!detail.mAudioClip) detail.mAudioClip = engine::AudioClip::load(kSoundsFolder + detail.mAduioFileName);
  return detail.mAudioClip;
}

void JVSoundManager::PlayAudioClip(const std::string& audioClipName, bool shouldUseSecondAudioSource) {
  if (!quenbrook::PlayerProfile::IsSoundFXOn()) return;
  engine::AudioSource* channel = EffectsChannel(shouldUseSecondAudioSource);
  if (!channel) return;
  // A channel holds one clip, so the next effect on it replaces this one; the other channel lets
  // two overlap.
  channel->setClip(GetAudioClip(audioClipName));
  channel->setVolume(kVolume);
  channel->play();
}

void JVSoundManager::PlayBackgroundMusic() {
  if (!music_) return;
  if (!quenbrook::PlayerProfile::IsSoundOn()) return music_->stop();
  music_->setClip(GetAudioClip(mBackgroundMusic));
  // Music starts again at 0.5, whatever SetBackgroundMusicVolume set before.
  music_->setVolume(kVolume);
  music_->setLoop(true);
  music_->play();
}

void JVSoundManager::SetBackgroundMusicVolume(float volume) {
  if (music_ && quenbrook::PlayerProfile::IsSoundOn()) music_->setVolume(volume);
}

}  // namespace jollivo::common
