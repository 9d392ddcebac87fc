#pragma once
// The main scene's Friends-tab screen ("Friends", ScreenType::Contacts) under the title bar:
// its WhatsApp-group banner ("Banner", with the heading "Banner/Title" and the invite button
// "Banner/Invite"). Registered with the screen manager;
// the tab bar's Friends tab shows it.
//
//   app::addMainFriends(*mainSceneRoot, *screens);
//
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/friends/QBFriendsScreen.h"
#include "ui/screens/ScreenManager.h"

namespace app {

engine::Handle<quenbrook::friends::QBFriendsScreen> addMainFriends(engine::GameObject& parent,
                                                                 quenbrook::screens::ScreenManager& screens);

}  // namespace app
