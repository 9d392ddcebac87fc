// The figures of the current call, reported as the app's analytics events and as call
// activity events to the backend, and the hosted games counted while a call runs.
#include "base/util/QBConstants.h"
#include "calls/CallCoreManager.h"
#include "calls/CallSupport.h"
#include "framework/JsonText.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameItem.h"

namespace quenbrook {
namespace {

void Log(const std::string& name, const vintor::JsonObjectPtr& parameters) {
  GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, name, parameters);
}

}  // namespace

// The mixed case is tested before the plural ones, because 2 individuals and 1 group would
// otherwise count as "individuals". So 1 and 0 give "1on1", 3 and 0 "individuals", 2 and 1
// "mixed", 0 and 2 "groups". A negative count keeps the former type, while 0 and 0 clears it, and
// an empty type is left out of the event parameters.
void CallCoreManager::SetCreationSourceType(int32_t numIndividuals, int32_t numGroups) {
  if (numIndividuals < 0 || numGroups < 0) return;
  if (numIndividuals == 1 && numGroups == 0) CallCreationType = "1on1";
  else if (numIndividuals == 0 && numGroups == 1) CallCreationType = "group";
  else if (numIndividuals >= 1 && numGroups >= 1) CallCreationType = "mixed";
  else if (numIndividuals >= 2) CallCreationType = "individuals";
  else if (numGroups >= 2) CallCreationType = "groups";
  else CallCreationType.clear();
}

// Keeps the highest value given so far: after a 4, a 2 leaves 4. With shouldClear the mark starts
// over, so the same 2 gives 2, and a negative value gives 0.
void CallCoreManager::SetMaxPeopleInCall(bool shouldClear, int32_t value) {
  if (shouldClear) MaxPeopleInCall = 0;
  MaxPeopleInCall = std::max(MaxPeopleInCall, value);
}

// Reads the counts stored for the start, not the joined list that CallParameters counts. A count
// of zero is left out rather than sent as 0.
vintor::JsonObjectPtr CallCoreManager::GetAnalyticsParametersForCallStart() const {
  auto parameters = vintor::JsonObject::make();
  if (NumIndividualsInCall > 0) parameters->set("num_people", NumIndividualsInCall);
  if (NumGroupsInCall > 0) parameters->set("num_groups", NumGroupsInCall);
  if (TotalPeopleAddedInCall > 0) parameters->set("total_people", TotalPeopleAddedInCall);
  if (!CallCreationType.empty()) parameters->set("type", CallCreationType);
  return parameters;
}

// A missing row, a row without a list and an empty list all count as 1, so num_people is never 0.
int32_t CallCoreManager::PeopleInCall() {
  std::optional<QBAudioCallRowViewModel::Users> joined = _currentCall ? _currentCall->JoinedUsers() : std::nullopt;
  return joined && !joined->empty() ? static_cast<int32_t>(joined->size()) : 1;
}

vintor::JsonObjectPtr CallCoreManager::CallParameters() {
  auto parameters = vintor::JsonObject::make();
  parameters->set("num_people", PeopleInCall());
  if (!CallCreationType.empty()) parameters->set("type", CallCreationType);
  return parameters;
}

// Keeps no note of what it has logged: each call at or past First10Mins logs again, so the caller
// sets the pace.
void CallCoreManager::CheckAndLogCallTimer() {
  if (!_currentCall || !_currentCall->HasJoinedOngoingCall() || totalCallDuration < First10Mins) return;
  // A mark's own second belongs to that mark: 600 and 1199 give the 10 minute name, 1200 the 20
  // minute one, and from 1800 on the name stays at 30.
  const std::string name = totalCallDuration < First20Mins   ? "qb_audio_call_10_mins"
                           : totalCallDuration < First30Mins ? "qb_audio_call_20_mins"
                                                             : "qb_audio_call_30_mins";
  // The admin sends both events, a member only the "_all_users" one.
  if (_currentCall->IsSelfAdmin()) Log(name, CallParameters());
  Log(name + "_all_users", CallParameters());
}

// Reads the row throughout, so it has to run before SetCall drops it. For a member neither the
// analytics event nor the end activity goes out.
void CallCoreManager::LogAudioCallEnded() {
  if (!_currentCall || !_currentCall->IsSelfAdmin()) return;
  vintor::JsonObjectPtr parameters = CallParameters();
  parameters->set("num_games", _currentCall->NumGamesPlayed());
  parameters->set("max_people", MaxPeopleInCall);
  parameters->set("duration", totalCallDuration);
  Log("qb_audio_call_ended", parameters);
  PublishAudioCallEndEvent();
}

void CallCoreManager::LogFirstGameStarted(const std::string& game) {
  if (!_currentCall || _currentCall->NumGamesPlayed() != 0) return;
  vintor::JsonObjectPtr parameters = CallParameters();
  parameters->set("game", game);
  parameters->set("max_people", MaxPeopleInCall);
  Log("qb_audio_call_first_game_started", parameters);
}

void CallCoreManager::LogGamePlayed(const std::string& game) {
  if (!_currentCall) return;
  vintor::JsonObjectPtr parameters = CallParameters();
  parameters->set("game", game);
  parameters->set("max_people", MaxPeopleInCall);
  parameters->set("num_games", _currentCall->NumGamesPlayed());
  Log("qb_audio_call_game_played", parameters);
}

void CallCoreManager::LogButtonTap(const std::string& btnTapEvent, vintor::JsonObjectPtr parameters) {
  Log(btnTapEvent, parameters ? parameters : vintor::JsonObject::make());
}

// Sends a "player" object (id, createdtime) and a "message" object (action, callid and, if asked,
// calllength) as one JSON text. The createdtime is the call's start stamp, or 0 without a record,
// not the moment of this event.
void CallCoreManager::PublishActivity(const std::string& playerId, int32_t action, bool withLength) {
  if (!_currentCall) return;
  const std::shared_ptr<QBAudioCallDetails>& record = _currentCall->GetCallLogDetails();
  auto player = vintor::JsonObject::make();
  player->set(idKey, playerId);
  player->set(createdtimeKey, record ? record->StartTimeStamp : 0);
  auto message = vintor::JsonObject::make();
  message->set(actionKey, action);
  message->set(callIdKey, _currentCall->GroupId());
  if (withLength) message->set(calllengthKey, static_cast<double>(totalCallDuration));
  auto event = vintor::JsonObject::make();
  event->set(playerKey, vintor::JsonValue(player));
  event->set(messageKey, vintor::JsonValue(message));
  core::QBSDKManager::Instance().PublishEvents("", playerId, audioEventType, vintor::WriteJson(vintor::JsonValue(event)),
                                               {});
}

// Action 1 is the start, 2 a join and 3 the end. Start and end are published under my own id, a
// join under the id of the player given.
void CallCoreManager::PublishAudioCallStartEvent() { PublishActivity(MyId(), 1, false); }
void CallCoreManager::PublishAudioCallJoinEvent(const std::string& playerId) { PublishActivity(playerId, 2, false); }
void CallCoreManager::PublishAudioCallEndEvent() { PublishActivity(MyId(), 3, true); }

// A load without an item leaves the former code in place.
void CallCoreManager::OnGameLoaded(std::shared_ptr<GameItem> item) {
  if (item) CurrentGameCode = item->GameCode();
}

void CallCoreManager::OnGameUnLoaded(std::shared_ptr<GameItem>) { CurrentGameCode.clear(); }

// Only round 1 counts as a game, so later rounds add nothing, and only the admin's side counts and
// logs it.
void CallCoreManager::OnRoundStarted(const std::string&, const std::string& gameCode, int32_t roundNum) {
  if (roundNum != 1 || !_currentCall || !_currentCall->IsSelfAdmin() || !_currentCall->HasOngoingCall()) return;
  // The order carries the figures: the first-game event needs a count still at 0, while
  // LogGamePlayed has to report the count with this game in it. The first game thus sends both
  // events, the next one only the second.
  LogFirstGameStarted(gameCode);
  _currentCall->IncrementNumGamesPlayed(1);
  LogGamePlayed(gameCode);
}

}  // namespace quenbrook
