#pragma once
// The main scene's home screen as the scene lays it out ("Home", 720 x 1280 UI units under
// the title bar and above the tab bar): its background, the clipped list ("Home/List") the
// pooled table fills, the cell templates it copies ("Home/Templates": the titled and the
// empty header, the game row with three tile slots, each tile's title "Title", the
// online-friends, feedback, suggested-friends, group-invite and empty rows, the footer) and
// the description popup it opens. Registered with the scene's screen manager as Home.
//
// The sub-game screen ("SubGame") a package's tile opens lists the package's games on the
// same list, two game tiles a row, from a copy of the same game row.
//
//   app::addMainHome(*mainSceneRoot, *screenManager);
//
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/home/QBHomeScreen.h"
#include "ui/home/SubGameScreen.h"
#include "ui/screens/ScreenManager.h"

namespace app {

engine::Handle<quenbrook::home::QBHomeScreen> addMainHome(engine::GameObject& parent,
                                                          quenbrook::screens::ScreenManager& screens);
engine::Handle<quenbrook::home::SubGameScreen> addMainSubGames(engine::GameObject& parent,
                                                               quenbrook::screens::ScreenManager& screens);

}  // namespace app
