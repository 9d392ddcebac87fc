/*
 * Turns a room invite's deep link and the room's reported state into a status, a message and an
 * action. Init settles the status, fills the labels and then either leaves the pop-up over the
 * home screen or runs the action at once for a returning player whose room is still waiting. While
 * the status stays Waiting, a timed routine asks for the room's state again and feeds the answer
 * back through Init as a silent refresh. OnEnable and OnDisable bracket the taps, subscriptions
 * and routines, so hiding the pop-up ends them all.
 */
#include "games/quiz/screens/UiInvitePopUp.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/Clock.h"
#include "engine/Threads.h"
#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

const char* StatusName(InviteStatus status) {
  switch (status) {
    case InviteStatus::None: return "None";
    case InviteStatus::Waiting: return "Waiting";
    case InviteStatus::GameStarted: return "GameStarted";
    case InviteStatus::GameEnded: return "GameEnded";
  }
  return "None";
}

// The backend's clock while a player is signed in, else the device's.
long long Now() {
  using quenbrook::core::QBSDKManager;
  if (QBSDKManager::HasInstance() && QBSDKManager::CurrentPlayer()) return QBSDKManager::ServerTimestamp();
  return engine::clock().utcMillis() / 1000;
}

// Yields an empty string for a null object, a missing key or a value that isn't text, so callers
// need only test for empty.
std::string Text(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

// "InviteTime" in Unix seconds: a whole number, or text holding one; the earliest time for
// anything else, which makes the elapsed time too long to show.
long long InviteTime(const vintor::JsonValue& value) {
  if (value.isInteger()) return value.asInteger();
  if (value.isString()) {
    vintor::QBDebug::Log("Converting as string");
    const std::string_view text = value.asString();
    long long parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check refuses text with anything after the digits: "120" parses, "120s" does not.
    if (error == std::errc() && end == text.data() + text.size()) return parsed;
  }
  // Half the minimum, because subtracting the full minimum from the current time would overflow a
  // signed 64-bit value.
  return std::numeric_limits<long long>::min() / 2;
}

// The search resumes after the inserted value, so a value that itself contains the key is not
// expanded again and the loop ends. The key must not be empty.
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) text.replace(at, key.size(), value);
}

}  // namespace

// Keeps only the largest unit, rounded down, and drops the sign, so a start slightly ahead of this
// clock still reads sensibly. 5400 gives "1h", 300 gives "05m" and then "5m", and 0 gives "00s"
// and then "0s".
std::string UiInvitePopUp::ShortTime(long long seconds) {
  const long long s = std::llabs(seconds);
  const long long h = s / 3600, m = (s % 3600) / 60, r = s % 60;
  char text[32];
  if (h >= 1) std::snprintf(text, sizeof text, "%lldh", h);
  else if (m > 0) std::snprintf(text, sizeof text, "%02lldm", m);
  else std::snprintf(text, sizeof text, "%02llds", r);
  std::string form = text;
  // Strips one padding zero only; the size test keeps a lone digit from being emptied.
  if (form.size() > 1 && form[0] == '0') form.erase(0, 1);
  return form;
}

void UiInvitePopUp::OnEnable() {
  taps_.Add(_ActionBtn ? engine::handleOf(_ActionBtn->gameObject()) : nullptr, [this] { OnClick(true); });
  taps_.Add(_CloseBtn ? engine::handleOf(_CloseBtn->gameObject()) : nullptr, [this] { OnClick(false); });
  gameStarted_.Add(Hub::Game::OnGameStarted, [this] { gameObject().setActive(false); });
  // Moving to the home screen leaves the pop-up up, since Init itself goes there to show it; any
  // other target, or no hub to compare with, closes it.
  screenChange_.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& target) {
    engine::Handle<GameUIManager> hub = GameUIManager::Instance();
    if (!hub || hub->_HomeScreen != engine::handleOf(target)) OnClick(false);
  });
}

void UiInvitePopUp::OnDisable() {
  stopAllRoutines();
  // A recheck that ends in Abort returns before Init clears this flag. Left set, it would make the
  // next invite pass for a refresh, with no entry event and no navigation.
  mIsRechecking = false;
  taps_.Clear();
  gameStarted_.Remove();
  screenChange_.Remove();
}

std::string UiInvitePopUp::User() const { return PlayerProfile::IsFirstTime() ? "new" : "existing"; }

void UiInvitePopUp::Init(const std::string& roomCode, const vintor::JsonObjectPtr& deepLinkData, bool available,
                         const sdk::zoneroom::Payload* roomInfo, bool initProfile) {
  engine::assertMainThread("UiInvitePopUp::Init");
  mRoomCode = roomCode;
  // Stays GameEnded when the room could not be had, which is the case of `available` being false.
  InviteStatus status = InviteStatus::GameEnded;
  std::string starter;
  long long elapsed = 0;
  if (available && roomInfo) {
    const int state = roomInfo->getInt("state").value_or(0);
    const bool started = roomInfo->getBool("isStarted").value_or(false);
    starter = roomInfo->getUtfString("startedBy").value_or("");
    const long long startedAt = roomInfo->getLong("startedAt").value_or(0);
    // The room reports milliseconds and Now() counts seconds. A room that gives no start time
    // counts from 0, so its elapsed time is huge.
    elapsed = Now() - startedAt / 1000;
    status = started ? InviteStatus::GameStarted : InviteStatus::Waiting;
    vintor::QBDebug::Log("Room info: state " + std::to_string(state) + ", started " + (started ? "True" : "False") + " by " + starter +
                         " at " + std::to_string(startedAt));
  } else if (available) {
    vintor::QBDebug::Log("Getting room info was with null result ");
    status = InviteStatus::GameStarted;
  }
  if (!deepLinkData) return Abort("deep link data platform null");
  // Kept whole for Recheck, which passes it back to Init when the hub has no link.
  mOpenedWith = deepLinkData;
  const vintor::JsonValue* link = deepLinkData->find("game_deeplink");
  if (!link) return Abort("deep link data key not present");
  if (!link->isObject() || link->object()->size() == 0) {
    mDeepLinkData = nullptr;
    return Abort("deep link data key present but data is null");
  }
  mDeepLinkData = link->object();
  // A recheck passes false, so the inviter read at the first opening stays in place for the
  // comparison and the message below.
  if (initProfile) {
    mInviterData = {};
    if (const std::string id = Text(mDeepLinkData, "{playerId}"); !id.empty()) mInviterData.ID = id;
    if (const std::string photo = Text(mDeepLinkData, "Photo"); !photo.empty()) mInviterData.Photo = photo;
    const std::string name = Text(mDeepLinkData, "{player}");
    mInviterData.Name = name.empty() ? "Your Friend" : name;
    if (_Profile) _Profile->Init(mInviterData, _ProfileManager, false);
  }
  // A link that names no inviter is not from the room's starter.
  if (mInviterData.ID.value_or("") != starter || !mInviterData.ID) status = InviteStatus::GameEnded;
  // An ended game is dated from the link rather than the room: with the clock at 10000 and
  // "InviteTime" at 2800, elapsed is 7200, which ShortTime gives as "2h".
  if (status == InviteStatus::GameEnded)
    if (const vintor::JsonValue* made = mDeepLinkData->find("InviteTime")) elapsed = Now() - InviteTime(*made);
  _CurrentStatus = status;
  FillTexts(elapsed);
  // Started on every pass, refreshes included, which is what keeps the polling going; the routine
  // ends by itself once the status is no longer Waiting.
  startRoutine(Recheck(), "recheck");
  // A refresh stops here with its texts updated, so the entry is logged and the player moved once
  // per opening, not at each poll.
  if (mIsRechecking) {
    mIsRechecking = false;
    return;
  }
  LogEntry();
  if (PlayerProfile::IsFirstTime() || status != InviteStatus::Waiting) {
    if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->GoToHome(false, AlertType::Error);
  } else {
    // A returning player skips the pop-up: this acts as the action tap, which also hides it.
    OnClick(true);
  }
}

void UiInvitePopUp::LogEntry() {
  const char* message = "game_ended";
  if (_CurrentStatus == InviteStatus::GameStarted) message = "game_started";
  else if (_CurrentStatus == InviteStatus::Waiting) message = PlayerProfile::IsFirstTime() ? "accept_invite" : "lobby";
  auto parameters = std::make_shared<vintor::JsonObject>();
  parameters->set("message", vintor::JsonValue(message));
  parameters->set("user", vintor::JsonValue(User()));
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_game_invite_entry", parameters);
}

void UiInvitePopUp::Abort(const std::string& reason) {
  vintor::QBDebug::LogError("Invite aborted due to issues with " + reason);
  gameObject().setActive(false);
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->GoToHome(false, AlertType::Error);
}

void UiInvitePopUp::FillTexts(long long elapsed) {
  // The first entry for the status wins; with none, the labels keep their earlier text.
  const InviteMessage* found = nullptr;
  for (const InviteMessage& message : _InviteMessages)
    if (message._InviteStatus == _CurrentStatus) {
      found = &message;
      break;
    }
  if (!found) return vintor::QBDebug::LogError(std::string(StatusName(_CurrentStatus)) + " status in not defined in deep invite");
  // Template and name are escaped separately before they are joined, so markup characters in a
  // player's name show as plain text.
  std::string text = engine::ui::EscapeMarkup(found->_MessageText);
  ReplaceAll(text, "{player}", engine::ui::EscapeMarkup(mInviterData.Name.value_or("Your Friend")));
  // A waiting room never shows a time.
  if (_CurrentStatus != InviteStatus::Waiting && elapsed < kShownHours * 3600) {
    std::string ago = _TimeFormat;
    ReplaceAll(ago, "{time}", ShortTime(elapsed));
    text += " " + engine::ui::EscapeMarkup(ago);
  }
  if (_MessageLabel) _MessageLabel->setText(text);
  if (_ActionLabel) _ActionLabel->setText(found->_ActionText);
}

engine::Routine UiInvitePopUp::Recheck() {
  co_await engine::waitSeconds(kRecheckSeconds);
  if (_CurrentStatus != InviteStatus::Waiting || !gameObject().activeInHierarchy()) co_return;
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  if (!connector) co_return;
  connector->GetRoomInfo(mRoomCode, {alive_, [this](bool ok, const std::string&, const sdk::zoneroom::Payload* payload, auto error) {
                                       vintor::QBDebug::Log(std::string("From Invite : Getting room info came success? ") +
                                                            (ok ? "True" : "False") + " error " + std::to_string(static_cast<int>(error)));
                                       // The pop-up may have been closed while the request was
                                       // under way; a late answer must not run Init on it.
                                       if (!gameObject().activeInHierarchy()) return;
                                       // Must be set before Init, which reads it to tell a refresh
                                       // from an opening.
                                       mIsRechecking = true;
                                       // The shell's link as it stands, else the one this pop-up opened with.
                                       engine::Handle<GameUIManager> hub = GameUIManager::Instance();
                                       vintor::JsonObjectPtr data = hub ? hub->DeepLinkData() : nullptr;
                                       Init(mRoomCode, data ? data : mOpenedWith, ok, payload, false);
                                     }});
}

void UiInvitePopUp::OnClick(bool action) {
  engine::assertMainThread("UiInvitePopUp::OnClick");
  if (action) {
    vintor::QBDebug::Log("Calling action button in invite ");
    // Copied before the hub is called, so the event logged afterwards matches the status the hub
    // was given.
    const InviteStatus status = _CurrentStatus;
    if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->OnInvitePopup(status, mRoomCode);
    auto parameters = std::make_shared<vintor::JsonObject>();
    parameters->set("user", vintor::JsonValue(User()));
    if (status == InviteStatus::Waiting) {
      const std::string deck = Text(mDeepLinkData, "{deck}");
      parameters->set("deck", vintor::JsonValue(deck.empty() ? "not selected" : deck));
      parameters->set("accept_invite_path", vintor::JsonValue(PlayerProfile::IsFirstTime() ? "yes" : "no"));
      BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_game_invite_lobby", parameters);
    } else if (status == InviteStatus::GameStarted) {
      BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_game_invite_play_by_topic", parameters);
    } else if (status == InviteStatus::GameEnded) {
      BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_game_invite_play_with_friends", parameters);
    }
  }
  // Both buttons end here, and hiding runs OnDisable, which stops a pending recheck.
  gameObject().setActive(false);
}

}  // namespace jollivo::bekora
