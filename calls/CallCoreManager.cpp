/*
 * Holds the current call as one row and answers the app's questions about it, such as its status,
 * title and admin. Events come in by two routes, the app's buses and the voice wrapper, each with
 * its own list of removals, because the wrapper may be missing or go while the buses stay. Voice
 * events are matched to the current call before they are passed on. Status changes go through
 * SetCallStatus, which updates the row, saves it to the chat group if this user is the admin, and
 * then announces it.
 */
#include "calls/CallCoreManager.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "platform/chat/QBChatManager.h"
#include "engine/Threads.h"
#include "framework/Job.h"
#include "framework/LocalStorage.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/catalogue/GameSettingsManager.h"

namespace quenbrook {
namespace {

using Actions = core::GameActionManager;

// Adds the handler to the event and answers how to take it off again, unless the event's
// owner has gone by then.
template <class Event, class Handler>
std::function<void()> Hear(Event& event, engine::WeakReceiver::Probe owner, Handler handler) {
  const auto id = event.add(std::move(handler));
  return [&event, owner, id] {
    if (!owner.Gone()) event.remove(id);
  };
}

// The static buses live as long as the process.
template <class Event, class Handler>
std::function<void()> Hear(Event& event, Handler handler) {
  const auto id = event.add(std::move(handler));
  return [&event, id] { event.remove(id); };
}

// The statuses under which CurrentCallTitle gives a title; under others it is empty even though a
// row is set.
bool IsShownStatus(QBAudioCallStatus status) {
  return status == QBAudioCallStatus::Waiting || status == QBAudioCallStatus::InProgress ||
         status == QBAudioCallStatus::EndInProgress;
}

}  // namespace

// The voice part may find no wrapper yet and add nothing; AddListenersForAudioSDK can then be
// called again once one is up.
CallCoreManager::CallCoreManager() {
  AddListenersForAudioList();
  AddListenersForAudioSDK();
}

CallCoreManager::~CallCoreManager() {
  RemoveListenersForAudioList();
  RemoveListenersForAudioSDK();
}

void CallCoreManager::AddListenersForAudioList() {
  core::QBEventManager& bus = core::QBEventManager::Instance();
  // The chat bus may go before this manager, so its removals carry a probe of it; the static
  // action events below need none.
  const engine::WeakReceiver::Probe owner = bus.Watch();
  // Each handler asks first whether this manager is still there: a raise that began before it
  // went may still reach a copy of the list.
  auto self = [this, alive = alive_.Watch()](auto handle) {
    // The handler is called through a member pointer on this, so a derived class's override of a
    // virtual handler is the one that runs.
    return [this, alive, handle](auto&&... args) {
      if (!alive.Gone()) (this->*handle)(std::forward<decltype(args)>(args)...);
    };
  };
  busRemovals_ = {
      Hear(bus.OnConversationInfoUpdated, owner, self(&CallCoreManager::OnGroupInfoUpdated)),
      Hear(bus.OnOnlineStateChange, owner, self(&CallCoreManager::OnOnlineStateUpdated)),
      Hear(bus.OnNewConversation, owner, self(&CallCoreManager::OnNewConversation)),
      Hear(bus.OnConversationDeleted, owner, self(&CallCoreManager::OnConversationDeleted)),
      Hear(bus.OnUserAddedToGroup, owner, self(&CallCoreManager::OnUserAddedToGroup)),
      Hear(bus.OnUserRemovedFromGroup, owner, self(&CallCoreManager::OnUserRemovedFromGroup)),
      Hear(Actions::NetworkStatusActions::OnDisconnected, self(&CallCoreManager::OnDisconnected)),
      Hear(Actions::DLCActions::OnGameLoaded, self(&CallCoreManager::OnGameLoaded)),
      Hear(Actions::DLCActions::OnGameUnLoaded, self(&CallCoreManager::OnGameUnLoaded)),
      Hear(Actions::InGameActions::OnRoundStarted, self(&CallCoreManager::OnRoundStarted)),
      Hear(Actions::InGameActions::OnRoundEnded, self(&CallCoreManager::OnRoundEnded)),
  };
}

void CallCoreManager::RemoveListenersForAudioList() {
  for (const auto& remove : busRemovals_) remove();
  busRemovals_.clear();
}

// The flag stops a second registration, which would handle each voice event twice. Without a
// wrapper it stays false, so a later call tries again.
void CallCoreManager::AddListenersForAudioSDK() {
  if (_addedAudioSDKListeners) return;
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  if (!wrapper) return;
  // Set before the first use of "on" below, which adds its handlers through wrapper_.
  wrapper_ = wrapper;
  auto self = [this, alive = alive_.Watch()](auto handle) {
    return [this, alive, handle](auto&&... args) {
      if (!alive.Gone()) (this->*handle)(std::forward<decltype(args)>(args)...);
    };
  };
  auto on = [this](auto member, auto handler) {
    const auto id = (wrapper_.get()->*member).add(std::move(handler));
    // Keeps the event as a member pointer, not a reference, so nothing here points into the
    // wrapper; the removal is handed the wrapper only if it still exists.
    voiceRemovals_.push_back([member, id](QBAudioSDKWrapper& from) { (from.*member).remove(id); });
  };
  on(&QBAudioSDKWrapper::OnUserJoinedCall, self(&CallCoreManager::OnUserJoinedChannel));
  on(&QBAudioSDKWrapper::OnUserLeftCall, self(&CallCoreManager::OnUserLeftChannel));
  on(&QBAudioSDKWrapper::OnSpeechDetected, self(&CallCoreManager::OnSpeechDetected));
  on(&QBAudioSDKWrapper::OnChannelError, self(&CallCoreManager::OnChannelError));
  on(&QBAudioSDKWrapper::OnAudioSDKEnableStatusChanged, [this, alive = alive_.Watch()](bool isEnabled) {
    if (!alive.Gone()) OnCallSDKEnabled.raise(isEnabled);
  });
  _addedAudioSDKListeners = true;
}

// If the wrapper has gone, its events went with it and the removals are just dropped. The flag is
// reset either way, so listeners can be added to a new wrapper. Calling this with nothing added is
// harmless.
void CallCoreManager::RemoveListenersForAudioSDK() {
  if (QBAudioSDKWrapper* wrapper = wrapper_.get())
    for (const auto& remove : voiceRemovals_) remove(*wrapper);
  voiceRemovals_.clear();
  wrapper_ = nullptr;
  _addedAudioSDKListeners = false;
}

void CallCoreManager::SetUpVoiceChat() {
  engine::assertMainThread("CallCoreManager::SetUpVoiceChat");
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  if (!wrapper) return;
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  // Without settings the wrapper is still called, with false.
  wrapper->CheckAndEnableAudioChat(settings && settings->EnableAudioChat());
}

bool CallCoreManager::IsAudioCallOnboardDone() {
  std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::Instance();
  return store->HasKey(_audioOnboardKey) && store->GetBool(_audioOnboardKey);
}

void CallCoreManager::IsAudioCallOnboardDone(bool value) {
  // Only a stored true ends it here; a missing key or a stored false can still be overwritten by
  // either value.
  if (IsAudioCallOnboardDone()) return;
  std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::Instance();
  store->SetBool(_audioOnboardKey, value);
  store->Save();
}

QBAudioCallStatus CallCoreManager::CurrentCallStatus() {
  return _currentCall ? _currentCall->GetCallStatus() : QBAudioCallStatus::None;
}

// Without a row a call may start; with one, the row decides.
bool CallCoreManager::CanStartAudioCall() { return !_currentCall || _currentCall->CanStartAudioCall(); }
bool CallCoreManager::IsInAudioCall() { return _currentCall && _currentCall->HasJoinedOngoingCall(); }

bool CallCoreManager::IsInJoinedList() {
  return _currentCall && _currentCall->IsInJoinedList(PlayerProfile::Id().value_or(""));
}

std::string CallCoreManager::CurrentCallGroupId() {
  return _currentCall && _currentCall->HasCallDetails() ? _currentCall->GroupId() : std::string();
}

std::string CallCoreManager::CurrentCallTitle() {
  if (!_currentCall || !_currentCall->HasCallDetails() || !IsShownStatus(_currentCall->GetCallStatus())) return {};
  return _currentCall->Title();
}

bool CallCoreManager::IsAudioCallAdmin() { return _currentCall && _currentCall->HasCallDetails() && _currentCall->IsSelfAdmin(); }
bool CallCoreManager::Is1v1Call() { return _currentCall && _currentCall->HasCallDetails() && _currentCall->IsFriendType(); }

bool CallCoreManager::IsAudioCallEnabled() {
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  // Missing settings mean disabled, and the test group is asked only when the settings allow audio
  // chat.
  return settings && settings->EnableAudioChat() && ABTestManager::ShowAudioOnStart();
}

// Without a wrapper the answer is false, that is, not muted.
bool CallCoreManager::IsSelfMicMuted() {
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  return wrapper && wrapper->IsMicMuted;
}

void CallCoreManager::SetCall(RowPtr rowViewModel) {
  engine::assertMainThread("CallCoreManager::SetCall");
  // A new row simply replaces the old one: no channel is left and OnCallExitDone is not raised.
  if (rowViewModel) {
    _currentCall = std::move(rowViewModel);
    return;
  }
  if (engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance()) wrapper->LeaveCurrentChannel();
  // Raised while the old row is still in place, so handlers can read the call that is ending;
  // clearing _currentCall first would leave them with nothing.
  OnCallExitDone.raise();
  _currentCall = nullptr;
}

void CallCoreManager::SetCallStatus(const std::string& groupId, QBAudioCallStatus callStatus, bool shouldSave,
                                    SaveDone saveCallback) {
  engine::assertMainThread("CallCoreManager::SetCallStatus");
  // Another group's status is none of this call's business, and its completion stays silent.
  if (!_currentCall || _currentCall->GroupId() != groupId) return std::move(saveCallback).Abandon();
  // The row takes the status first, because the text saved below is read from the row afterwards.
  // A failed save does not put the old status back.
  _currentCall->SetCallStatus(callStatus);
  // A member asking to save falls through to the immediate announcement below, just like a call
  // that asks for no save.
  if (shouldSave && _currentCall->IsSelfAdmin()) {
    std::shared_ptr<QBChatConversation> group = _currentCall->GetChatGroup();
    // A row without a group writes nothing, so there is no report to wait for (SaveCustomData).
    if (!group) return std::move(saveCallback).Abandon();
    // The answer may come after this call has returned, so groupId is copied into the handler, and
    // saveCallback is moved there because it is to run once.
    SaveCustomData(group, _currentCall->CallCustomData().value_or(""),
                   [this, alive = alive_.Watch(), groupId, callStatus, done = std::move(saveCallback)](bool didSave) mutable {
                     // Only the announcement depends on this manager still being there; the caller
                     // gets its answer in either case.
                     if (!alive.Gone()) OnCallStateChanged.raise(groupId, callStatus);
                     std::move(done).Run(didSave);
                   });
    return;
  }
  OnCallStateChanged.raise(groupId, callStatus);
  std::move(saveCallback).Run(true);
}

void CallCoreManager::SetCallEndInProgress(bool shouldSave) {
  // Passes the row's own group id, so the group test in SetCallStatus holds.
  if (_currentCall) SetCallStatus(_currentCall->GroupId(), QBAudioCallStatus::EndInProgress, shouldSave, {});
}

// Makes no admin test of its own: SetCallStatus does that before it calls, and other callers have
// to do the same.
void CallCoreManager::SaveCustomData(const std::shared_ptr<QBChatConversation>& chatgroup, const std::string& customData,
                                     SaveDone callback) {
  // No group to write to: nothing is written, and by contract nobody hears of it.
  if (!chatgroup) return std::move(callback).Abandon();
  QBChatManager::Instance().UpdateGroupChatInfo(chatgroup, chatgroup->Name(), chatgroup->DisplayUrl(), customData,
                                                chatgroup->CustomType(), std::move(callback));
}

// Speech without a player id is dropped, since listeners are told who spoke by that id alone.
void CallCoreManager::OnSpeechDetected(const std::string& channelId, const QBCallParticipant& participant, float energy) {
  if (IsCurrentCallChannel(channelId) && !participant.PlayerId().empty())
    OnAudioCallAudioEnergyChanged.raise(participant.PlayerId(), energy);
}

void CallCoreManager::OnChannelError(const std::string& channelName, int32_t, const std::string&) {
  // The voice layer's own code and message go no further; listeners get OTHER_REASON_CODE whatever
  // the error was.
  if (IsCurrentCallChannel(channelName)) OnCallInitFailed.raise(OTHER_REASON_CODE, channelName);
}

// The channel name may be just the tail of the group id: with group "group_42" both "42" and
// "group_42" match, and "43" does not. Without a row, or with an empty group id, nothing matches.
bool CallCoreManager::IsCurrentCallChannel(const std::string& channelId) const {
  if (!_currentCall) return false;
  const std::string groupId = _currentCall->GroupId();
  return !groupId.empty() && groupId.ends_with(channelId);
}

}  // namespace quenbrook
