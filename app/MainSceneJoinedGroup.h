#pragma once
// The main scene's pop-up for a player who joined a group by its invite link ("JoinedGroup"),
// drawn over the screens and the HUD: a shade that takes the taps under it, and on its card
// the header ("Card/Header"), the group's name ("Card/GroupName"), the description
// ("Card/Desc"), the member strip ("Card/Members/Table", a picture per member and the
// "Counter" last), the button into the group ("Card/OpenGroup") and the close button
// ("Card/Close"). Inactive until the UI coordinator shows it; the coordinator is given it.
//
//   app::addMainJoinedGroup(*mainSceneRoot, *uiManager);
//
// Main thread only.
#include "chat/QBJoinedGroupPopup.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/startup/QBUIManager.h"

namespace app {

engine::Handle<quenbrook::QBJoinedGroupPopup> addMainJoinedGroup(engine::GameObject& parent,
                                                                 quenbrook::startup::QBUIManager& manager);

}  // namespace app
