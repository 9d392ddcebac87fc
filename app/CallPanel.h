#pragma once
// The call panel's object on the popup layer ("PopupManager/CallPanel"), holding the call
// views built in code (calls/screens/CallPanelViews.h): the create-call, waiting, incoming and
// in-progress views, each hidden until the call panel shows one.
//
//   addCallPanel(popupLayer());
//
// Main thread only.
#include "calls/screens/CallPanelViews.h"
#include "engine/GameObject.h"

namespace app {

inline constexpr const char* kCallPanelName = "CallPanel";

quenbrook::callparts::CallViews addCallPanel(engine::GameObject& layer);

}  // namespace app
