#pragma once
// The call panel's views, built in code on the parts of CallPanelParts.h: waiting, incoming,
// in progress (with its add-people picker), create-call (with its search screen), ended, no
// friends and no network. Each is left hidden; the call panel (MainView) shows one at a time.
//
//   callparts::CallViews views = callparts::BuildCallViews(*panelRoot);
//   views.waiting->Populate(QBAudioCallManager::Instance().GetCurrentCallItem());
//
// Main thread only.
#include "calls/screens/QBAddFriendSelectorView.h"
#include "calls/screens/QBAudioCallAcceptView.h"
#include "calls/QBAudioCallButton_EngineUI.h"
#include "calls/screens/QBAudioCallButton.h"
#include "calls/screens/QBAudioCallCreateView.h"
#include "calls/screens/QBAudioCallDescPopUp.h"
#include "calls/screens/QBAudioCallInProgressView.h"
#include "calls/screens/QBAudioCallMainView.h"
#include "calls/screens/QBAudioCallWaitingView.h"
#include "engine/GameObject.h"

namespace quenbrook::callparts {

inline constexpr int kPanelWidth = 680, kPanelHeight = 1040;

engine::Handle<QBAudioCallWaitingView> WaitingView(engine::GameObject& parent);
engine::Handle<QBAudioCallAcceptView> AcceptView(engine::GameObject& parent);
engine::Handle<QBAudioCallInProgressView> InProgressView(engine::GameObject& parent);
engine::Handle<QBAddFriendSelectorView> AddFriendPicker(engine::GameObject& parent);
engine::Handle<QBAudioCallSelectorView> CallSearchScreen(engine::GameObject& parent);
engine::Handle<QBAudioCallCreateView> CreateView(engine::GameObject& parent);

struct CallViews {
  engine::Handle<QBAudioCallWaitingView> waiting;
  engine::Handle<QBAudioCallAcceptView> accept;
  engine::Handle<QBAudioCallInProgressView> inProgress;
  engine::Handle<QBAudioCallCreateView> create;
};
CallViews BuildCallViews(engine::GameObject& parent);

engine::Handle<QBAudioCallEndView> EndedView(engine::GameObject& parent);
engine::Handle<QBAudioCallNoFriendsView> NoFriendsView(engine::GameObject& parent);
engine::Handle<QBAudioCallNoNetworkView> NoNetworkView(engine::GameObject& parent);
// The call panel, hidden, holding every view above, its faded background and its loading
// indicator.
engine::Handle<QBAudioCallMainView> MainView(engine::GameObject& parent);
// The speech bubble beside the call button, hidden, anchored to the button and the panel.
engine::Handle<QBAudioCallDescPopUp> DescPopUp(engine::GameObject& parent,
                                               const engine::Handle<engine::GameObject>& callButton,
                                               const engine::Handle<engine::GameObject>& panel);
// The floating call button, left inactive until the call UI manager shows it: its disc, icon,
// ring, speech ripples and mic-off badge on the head that is dragged and tapped, its speech
// bubble beside it, and the arrow joining it to `panel`'s card.
engine::Handle<QBAudioCallButton> CallButton(engine::GameObject& parent, QBAudioCallMainView& panel);
// Its twin for a game drawn with the engine's own UI, on a canvas of its own over the game's
// overlays: the same disc, icon, ring, speech ripples and mic-off badge, each following the
// disc as it is dragged (sized by its own scale, so the ring's ripples grow). Left inactive:
// the match shell shows and sets it up at each new game.
engine::Handle<QBAudioCallButton_EngineUI> EngineUICallButton(engine::GameObject& parent);

}  // namespace quenbrook::callparts
