#pragma once
// What every quiz screen's tap handler does with its keys: the tap sound, the hub's fill taken
// from a key (its colour, its place), a change to the key's screen, and which key was tapped.
//
//   if (!AcceptsTaps()) return;
//   PlayTap();
//   if (IsKey(_BackKey, tapped)) { FillFrom(_BackKey); ChangeTo(_BackKey); }
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

// The tap sound, when the sound manager is up.
void PlayTap();
// The fill of the next change starts at the key, in its colour.
void FillFrom(const ButtonScreenMap& key);
// A change to the key's screen; none when the key leads nowhere.
void ChangeTo(const ButtonScreenMap& key);

inline bool IsKey(const ButtonScreenMap& key, const engine::Handle<engine::GameObject>& tapped) {
  return tapped && key.sceneObject() == tapped;
}

}  // namespace jollivo::bekora
