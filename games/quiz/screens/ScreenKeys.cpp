/*
 * Looks up the sound manager and the hub at each call and does nothing when the one it needs is
 * not up, so tap handlers can call these helpers without checks of their own.
 */
#include "games/quiz/screens/ScreenKeys.h"

#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora {

void PlayTap() {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Tap, false);
}

void FillFrom(const ButtonScreenMap& key) {
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (!hub) return;
  hub->_CircleFillColor = key.FillColor;
  // A key without a button still sets the colour and keeps the previous start position.
  if (key.Button) hub->_CircleStartPosition = key.Button->transform().localPosition();
}

void ChangeTo(const ButtonScreenMap& key) {
  if (key.Screen) BKActionManager::Controls::OnScreenChange.raise(*key.Screen);
}

}  // namespace jollivo::bekora
