/*
 * Chooses which view of the call panel is active and keeps that choice current while the panel is
 * enabled. UpdateUI decides from scratch, from reachability, whether there is anyone to call and
 * the call manager's status; ShowUI maps a single status to a view. Call events arrive through the
 * handlers added in OnEnable and end in one of those two, in the loading indicator or in a sound.
 * A view's Show method returns early if its view is already active, and otherwise clears the panel
 * through HideAllViews before showing its own.
 */
#include "calls/screens/QBAudioCallMainView.h"

#include <string>

#include "base/util/QBConstants.h"
#include "calls/QBAudioCallUIManager.h"
#include "platform/chat/QBChatManager.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"
#include "platform/events/GameActionManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

using core::GameActionManager;

bool QBAudioCallMainView::ShouldShowNoFriendView() const {
  return QBFriendManager::Instance().JollivoFriendCount() == 0 && !QBAudioCallManager::Instance().IsInAudioCall() &&
         QBChatManager::Instance().VisibleConversations().empty();
}

// The view is chosen before any handler is added, because events raised while the panel was
// disabled were not heard. Each handler holds a handle to the panel and tests it first, so a call
// event that arrives after the component is gone does nothing.
void QBAudioCallMainView::OnEnable() {
  UpdateUI();
  QBFriendManager::Instance().Refresh(std::string(QBConstants::platformGameId), nullptr, true);
  auto self = engine::handleOf(*this);
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  listeners_.Listen(calls.Watch(), calls.OnCallStateChanged, [self](const std::string& groupId, QBAudioCallStatus status) {
    if (self) self->OnCallStateChanged(groupId, status);
  });
  listeners_.Listen(calls.Watch(), calls.OnUserJoinedCall, [self](const std::string&, const std::string& playerId, auto) {
    if (self) self->OnMemberChange(playerId, true);
  });
  listeners_.Listen(calls.Watch(), calls.OnUserLeftCall, [self](const std::string&, const std::string& playerId, auto) {
    if (self) self->OnMemberChange(playerId, false);
  });
  // The indicator follows isSuccess: a request that got under way raises it, and one that did not
  // takes it down. The exit, failure and state handlers below are what end it later.
  listeners_.Listen(calls.Watch(), calls.OnCallInitStarted, [self](bool isSuccess, const std::string&, int32_t, QBAudioCallInitStatus) {
    if (self) self->ShowLoading(isSuccess);
  });
  listeners_.Listen(calls.Watch(), calls.OnCallExitStarted, [self](bool, const std::string&, int32_t, QBAudioCallInitStatus) {
    if (self) self->ShowLoading(false);
  });
  listeners_.Listen(calls.Watch(), calls.OnCallInitFailed, [self](int32_t, const std::string&) {
    if (self) self->ShowLoading(false);
  });
  listeners_.Listen(calls.Watch(), calls.OnReceivedCall, [self](const std::string&, const std::string&, bool, auto) {
    if (self) self->UpdateUI();
  });
  // One handler serves both network events, since UpdateUI reads the reachability again instead of
  // relying on which event came.
  auto refresh = [self] {
    if (self) self->UpdateUI();
  };
  listeners_.Listen(GameActionManager::NetworkStatusActions::OnDisconnected, refresh);
  listeners_.Listen(GameActionManager::NetworkStatusActions::OnReconnected, refresh);
  if (m_FadedOverlay)
    listeners_.Listen(engine::ui::EventListener::get(*m_FadedOverlay).onClick, [self](engine::GameObject&) {
      if (!self || !self->isShowing()) return;
      if (engine::Handle<QBAudioCallUIManager> screens = QBAudioCallUIManager::Instance()) screens->CloseAudioUI();
    });
}

void QBAudioCallMainView::OnDisable() {
  listeners_.RemoveAll();
  engine::Resources::unloadUnusedAssets();
}

void QBAudioCallMainView::OnMemberChange(const std::string& playerId, bool joined) {
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  if (playerId == QBAudioCallMemberPanel::MyId()) {
    // At a call's end I leave the channel while the ended view shows: its close chooses the
    // next view, or a member whose admin ended the call would never see it.
    const bool endedShowing = m_AudioCallEndedView && m_AudioCallEndedView->isShowing();
    if (joined || (calls.CurrentCallStatus() != QBAudioCallStatus::None && !endedShowing)) UpdateUI();
    ShowLoading(false);
  } else if (calls.IsInAudioCall()) {
    QBAudioCallMemberPanel::PlaySound(joined ? "call_join" : "call_hangup");
  }
}

void QBAudioCallMainView::OnCallStateChanged(const std::string& groupId, QBAudioCallStatus status) {
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  // The manager reports every group's changes here, so a change in a group other than the current
  // call's must not replace the view.
  if (groupId != calls.CurrentCallGroupId()) return;
  if (status == QBAudioCallStatus::Ended) {
    // A member still looking at the running call gets the ended view, by treating Ended as
    // EndInProgress. For the admin, or when another view is up, the present view stays and only
    // the indicator goes.
    if (!calls.IsAudioCallAdmin() && m_AudioCallInProgressView && m_AudioCallInProgressView->isShowing())
      return ShowUI(QBAudioCallStatus::EndInProgress);
    return ShowLoading(false);
  }
  ShowUI(status);
  // A waiting and an ending call's views take the indicator down themselves.
  if (status != QBAudioCallStatus::Waiting && status != QBAudioCallStatus::EndInProgress) ShowLoading(false);
}

// The order sets the priority: no network hides everything else, then the lack of anyone to call,
// and only then does the call's status count.
void QBAudioCallMainView::UpdateUI() {
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable)
    return ShowNoNetworkState(true);
  if (ShouldShowNoFriendView()) return ShowNoFriendsView();
  ShowUI(QBAudioCallManager::Instance().CurrentCallStatus());
}

void QBAudioCallMainView::ShowUI(QBAudioCallStatus callStatus) {
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  switch (callStatus) {
    case QBAudioCallStatus::Waiting:
      if (calls.IsAudioCallAdmin()) return ShowWaitingView(true);
      [[fallthrough]];
    case QBAudioCallStatus::InProgress:
      if (calls.IsInAudioCall()) ShowCallView(true);
      return;
    case QBAudioCallStatus::IncomingCall: return ShowIncomingCallView(true);
    case QBAudioCallStatus::EndInProgress: return ShowCallEndedView(true);
    case QBAudioCallStatus::None:
    case QBAudioCallStatus::Init:
    case QBAudioCallStatus::Ended:
    case QBAudioCallStatus::Cancelled:
      // Tested again here because OnCallStateChanged calls ShowUI directly, without passing
      // through UpdateUI's test.
      if (ShouldShowNoFriendView()) return ShowNoFriendsView();
      return ShowCreateView(true);
    default: return;
  }
}

void QBAudioCallMainView::ShowCreateView(bool value) {
  if (!m_AudioCreateView) return;
  if (!value) return m_AudioCreateView->gameObject().setActive(false);
  if (m_AudioCreateView->gameObject().activeSelf()) return;
  HideAllViews();
  m_AudioCreateView->gameObject().setActive(true);
}

void QBAudioCallMainView::ShowIncomingCallView(bool value) {
  if (!m_AudioCallAcceptView) return;
  if (!value) return m_AudioCallAcceptView->Hide();
  if (m_AudioCallAcceptView->gameObject().activeSelf()) return;
  HideAllViews();
  ShowLoading(false);
  m_AudioCallAcceptView->Populate(QBAudioCallManager::Instance().GetCurrentCallItem());
}

void QBAudioCallMainView::ShowWaitingView(bool value) {
  if (!m_AudioWaitingView) return;
  if (!value) return m_AudioWaitingView->Hide();
  ShowLoading(false);
  QBAudioCallManager::RowPtr row = QBAudioCallManager::Instance().GetCurrentCallItem();
  if (m_AudioWaitingView->gameObject().activeSelf() || !row || !row->IsInvitedToOngoingCall()) return;
  HideAllViews();
  ShowLoading(false);
  m_AudioWaitingView->Populate(std::move(row));
}

void QBAudioCallMainView::ShowCallView(bool value) {
  if (!m_AudioCallInProgressView) return;
  if (!value) return m_AudioCallInProgressView->Hide();
  QBAudioCallManager::RowPtr row = QBAudioCallManager::Instance().GetCurrentCallItem();
  // The refresh comes before the early return so that a view already on screen takes in the new
  // row; Populate further down runs only when the view is being brought up.
  m_AudioCallInProgressView->RefreshCallUI(row);
  if (m_AudioCallInProgressView->gameObject().activeSelf() || !row || !row->IsInvitedToOngoingCall()) return;
  HideAllViews();
  ShowLoading(false);
  m_AudioCallInProgressView->Populate(std::move(row));
}

void QBAudioCallMainView::ShowCallEndedView(bool value) {
  if (!m_AudioCallEndedView) return;
  if (!value) return m_AudioCallEndedView->gameObject().setActive(false);
  if (m_AudioCallEndedView->gameObject().activeSelf()) return;
  HideAllViews();
  ShowLoading(false);
  QBAudioCallManager::RowPtr row = QBAudioCallManager::Instance().GetCurrentCallItem();
  // Only someone on the joined list gets the ended view. Its callback runs UpdateUI, which picks
  // the next view from the state at that moment, not from the state when the call ended.
  if (row && row->IsInJoinedList(QBAudioCallMemberPanel::MyId())) {
    auto self = engine::handleOf(*this);
    return m_AudioCallEndedView->Populate(std::move(row), [self] {
      if (self) self->UpdateUI();
    });
  }
  ShowCreateView(true);
  GameActionManager::AudioScreenStateActions::OnEndScreenClosed.raise();
}

void QBAudioCallMainView::ShowNoNetworkState(bool value) {
  if (value) HideAllViews();
  if (!m_AudioCallNoNetworkView) return;
  if (value) return m_AudioCallNoNetworkView->InitializeScreen();
  m_AudioCallNoNetworkView->Hide();
}

void QBAudioCallMainView::ShowNoFriendsView() {
  HideAllViews();
  if (m_AudioCallNoFriendsView) m_AudioCallNoFriendsView->InitializeScreen();
}

void QBAudioCallMainView::HideAllViews() {
  for (AbstractView* view : std::initializer_list<AbstractView*>{
           m_AudioCreateView.get(), m_AudioCallInProgressView.get(), m_AudioWaitingView.get(),
           m_AudioCallEndedView.get(), m_AudioCallNoNetworkView.get(), m_AudioCallNoFriendsView.get()})
    if (view) view->Hide();
  // Both calls pass false, which makes them return without calling HideAllViews, so there is no
  // endless recursion between these methods.
  ShowIncomingCallView(false);
  ShowNoNetworkState(false);
}

void QBAudioCallMainView::ShowLoading(bool value) {
  if (m_LoadingView) m_LoadingView->setActive(value);
}

// Sets both side anchors as a fraction of the parent's width plus an offset. Left with 720 puts
// the edges at 0 and 720 from the parent's left; Right with 720 puts them at -720 and 0 from its
// right. Center stretches across the parent and ignores horAnchorValue; any other pivot leaves the
// anchors untouched.
void QBAudioCallMainView::AnchorHorizontally(engine::ui::Pivot pivot, int horAnchorValue) {
  if (!m_ParentWidget) return;
  engine::ui::Widget& panel = *m_ParentWidget;
  switch (pivot) {
    case engine::ui::Pivot::Left:
      panel.leftAnchor.relative = 0, panel.leftAnchor.absolute = 0;
      panel.rightAnchor.relative = 0, panel.rightAnchor.absolute = horAnchorValue;
      break;
    case engine::ui::Pivot::Right:
      panel.leftAnchor.relative = 1, panel.leftAnchor.absolute = -horAnchorValue;
      panel.rightAnchor.relative = 1, panel.rightAnchor.absolute = 0;
      break;
    case engine::ui::Pivot::Center:
      panel.leftAnchor.relative = 0, panel.leftAnchor.absolute = 0;
      panel.rightAnchor.relative = 1, panel.rightAnchor.absolute = 0;
      break;
    default: return;
  }
  panel.updateAnchors();
}

void QBAudioCallMainView::AdjustParentForSafeArea() {
  if (!m_ParentWidget) return;
  const int width = engine::Application::screenWidth(), height = engine::Application::screenHeight();
  // A notch counts only in portrait and only when the safe area is shorter than the screen: 1125 x
  // 2436 with a safe height of 2202 gives kNotchTop, while the same phone turned sideways gives 0.
  const bool notch = engine::Application::safeArea().height < float(height) && height > width;
  m_ParentWidget->topAnchor.absolute = notch ? kNotchTop : 0;
  m_ParentWidget->updateAnchors();
}

}  // namespace quenbrook
