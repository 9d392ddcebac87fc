#pragma once
// The call panel's object on the popup layer ("PopupManager/CallPanel"), holding the call
// panel built in code (calls/screens/CallPanelViews.h), hidden until it is opened, with every
// call view in it.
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
