#pragma once
// The voice calls' part of the popup layer ("PopupManager/CallPanel"): the call panel built in
// code (calls/screens/CallPanelViews.h), hidden until it is opened, with every call view in it;
// the floating call button ("CallPanel/CallButton"), inactive until a registered player
// reaches the screens; and the call UI manager tying them together. They sit on the popup
// layer, which outlives the scenes, so the button and the panel stay over every game.
//
//   engine::Handle<quenbrook::QBAudioCallMainView> panel = addCallPanel(popupLayer());
//
// Main thread only.
#include "calls/screens/CallPanelViews.h"
#include "engine/GameObject.h"

namespace app {

inline constexpr const char* kCallPanelName = "CallPanel";

engine::Handle<quenbrook::QBAudioCallMainView> addCallPanel(engine::GameObject& layer);

}  // namespace app
