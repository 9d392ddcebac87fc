#pragma once
// The call panel: one view at a time for the present situation (no internet, nobody to call,
// the call's status), a loading indicator between a call request and the call manager's
// answer, the join and leave sounds of the call it shows, and a faded background whose tap
// closes it. It follows the call only while it is shown; showing it catches up.
//
// Guarantees:
// - At most one view is active: each that shows hides the others first, except one asked for
//   while already showing (the in-progress view is still refreshed).
// - A call that ends for a member who never joined goes straight to the create view and
//   raises OnEndScreenClosed; one who did sees the ended view, then the next view.
//
//   panel->gameObject().setActive(true);   // chooses its view
//   panel->AnchorHorizontally(engine::ui::Pivot::Right, 720);
//
// Main thread only; a scene component, shown and hidden by the call UI manager.
#include "platform/calls/QBAudioCallManager.h"
#include "calls/screens/ListenerSet.h"
#include "calls/screens/QBAudioCallAcceptView.h"
#include "calls/screens/QBAudioCallCreateView.h"
#include "calls/screens/QBAudioCallEndedViews.h"
#include "calls/screens/QBAudioCallInProgressView.h"
#include "calls/screens/QBAudioCallWaitingView.h"
#include "engine/ui/Widget.h"
#include "ui/screens/AbstractView.h"

namespace quenbrook {

class QBAudioCallMainView : public AbstractView {
 public:
  // The top edge's offset under a portrait notch.
  static constexpr int kNotchTop = -61;

  engine::Handle<engine::GameObject> m_FadedOverlay;
  engine::Handle<QBAudioCallCreateView> m_AudioCreateView;
  engine::Handle<QBAudioCallWaitingView> m_AudioWaitingView;
  engine::Handle<QBAudioCallInProgressView> m_AudioCallInProgressView;
  engine::Handle<QBAudioCallEndView> m_AudioCallEndedView;
  engine::Handle<QBAudioCallNoNetworkView> m_AudioCallNoNetworkView;
  engine::Handle<QBAudioCallNoFriendsView> m_AudioCallNoFriendsView;
  engine::Handle<QBAudioCallAcceptView> m_AudioCallAcceptView;
  engine::Handle<engine::GameObject> m_LoadingView;

  // Nobody to call: no platform friends, not in a call, no visible conversation.
  bool ShouldShowNoFriendView() const;
  void UpdateUI();
  void ShowUI(QBAudioCallStatus callStatus);
  void ShowCreateView(bool value);
  void ShowIncomingCallView(bool value);
  void ShowWaitingView(bool value);
  void ShowCallView(bool value);
  void ShowCallEndedView(bool value);
  void ShowNoNetworkState(bool value);
  void ShowNoFriendsView();
  void HideAllViews();
  void ShowLoading(bool value);
  void AnchorHorizontally(engine::ui::Pivot pivot, int horAnchorValue);
  void AdjustParentForSafeArea();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCallStateChanged(const std::string& groupId, QBAudioCallStatus status);
  void OnMemberChange(const std::string& playerId, bool joined);

  ListenerSet listeners_;
};

}  // namespace quenbrook
