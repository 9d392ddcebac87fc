#pragma once
// The quiz's screens and their hub, assembled from the shipped layout document
// (resources/Bekora/screens.json): each screen's kind, the hub's field it fills, its pictures,
// texts and buttons (each button's key on its screen, the screen it leads to and its fill
// colour), the runner's stage of the onboarding, the back key's quit pop-up mappings and the
// pop-up's texts. Every screen sits under "<top>/Screens/<name>" on a panel of its own, hidden
// until the hub shows it; the fill circle sits above them all, under the quit pop-up and the
// notification panel.
//
// Guarantees:
// - The hub's object is made inactive and activated once every field is set, so its Awake
//   finds the splash and shows it first.
// - The screens the hub changes between are up, unseen, from the scene's start (each has
//   started before its first show); the pop-ups wait inactive, the notification panel at
//   alpha 0.
// - A screen the document names but that is not there (a button's target, a mapping's screen)
//   is logged and left unset; a document that does not read builds a hub with no screens.
//
//   engine::Handle<GameUIManager> hub = BuildQuizScreens(*top, room);
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace jollivo::bekora {

class GameUIManager;
class RoomDataManager;

inline constexpr const char* kScreensLayoutResource = "Bekora/screens";

engine::Handle<GameUIManager> BuildQuizScreens(engine::GameObject& top, engine::Handle<RoomDataManager> room);

}  // namespace jollivo::bekora
