#pragma once
// What a quiz screen's tap does around its own action: the tap sound, the fill's colour and
// start taken from the tapped key, the change to the key's screen. Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora::taps {

inline void PlayTap() {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Tap, false);
}

inline void PlayTopicTap() {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_TopicTap, false);
}

inline void FillFrom(const ButtonScreenMap& key) {
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (!hub) return;
  hub->_CircleFillColor = key.FillColor;
  if (key.Button) hub->_CircleStartPosition = key.Button->transform().localPosition();
}

inline bool Is(const ButtonScreenMap& key, const engine::Handle<engine::GameObject>& tapped) {
  return tapped && key.sceneObject() == tapped;
}

inline void ChangeTo(const ButtonScreenMap& key) {
  if (key.Screen) BKActionManager::Controls::OnScreenChange.raise(*key.Screen);
}

inline void ShowLoadingGear(bool show) {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->ShowLoadingGear(show);
}

}  // namespace jollivo::bekora::taps
