#pragma once
// The main scene's heads-up layer as the scene lays it out (720 x 1280 UI units, portrait):
// the title bar along the top, the top HUD under it, and the main tab bar along the bottom
// with its three tabs already built ("HUD/TabBar/Grid/Game", ".../Chat", ".../Friends"), each
// with its label ("Label") and the mark its toggle shows while it is selected ("Selected").
// The HUD manager on "HUD" hides all of it when it wakes and raises the main scene's handshake
// when it starts; screens show what they want.
//
//   app::addMainHud(*mainSceneRoot);
//
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/screens/HUDManager.h"

namespace app {

engine::Handle<quenbrook::screens::HUDManager> addMainHud(engine::GameObject& parent);

}  // namespace app
