/*
 * Copies the variables of the current room into typed fields and turns them into events and screen
 * updates. Data comes in by a full read or by a list of changed names, and both pass each variable
 * except GS through ReadVariable. After an absence, PrepareGameState re-reads the deck and
 * question, compares the state held in mLastGameState with the one reported, catches up on a
 * round's start or end and brings the screen into line. Writes go the other way, through the
 * connector, and reach the fields when the room's variables come back. The reads set pCurrentRoom
 * before anything else, because the running check and the game-room test look at it.
 */
#include "games/quiz/rooms/RoomDataManager.h"

#include <algorithm>
#include <array>

#include "framework/QBDebug.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::Payload;
using sdk::zoneroom::PayloadValue;
using S = SFSGameState;

constexpr const char* kGameState = "GS";
// The order the reads take the variables in; GS is apart (first in a full read, last in a
// change-driven one). TTHEMES, TOBS and TTIMES are read by the full read only.
constexpr std::array<const char*, 22> kFullOrder = {"THEME", "TTHEMES", "RMID",  "MINP",   "MAXP",    "TR",
                                                    "TQPR",  "QDS",     "TTIMES", "CDNAME", "CDECK",   "CDPRP",
                                                    "DADMIN", "TOBS",   "CQUES", "CTRIVIA", "CANSWER", "OBSX",
                                                    "RNDX",  "QUESX",   "RLOBBY", "RADMIN"};
// CDNAME comes before CDECK and CDPRP, so the deck handlers and the missing-prompt log see the new
// deck name. CDPRP and DADMIN come after CDECK, so a handler of OnDeckUpdated still finds the
// previous prompt and admin in the fields.
constexpr std::array<const char*, 19> kChangeOrder = {"THEME", "RMID",   "MINP",    "MAXP",    "TR",   "TQPR",  "QDS",
                                                      "CDNAME", "CDECK", "CDPRP",   "DADMIN",  "CQUES", "CTRIVIA",
                                                      "CANSWER", "OBSX", "RNDX",    "QUESX",   "RLOBBY", "RADMIN"};
// The stay times TTIMES carries, in the order they are read.
constexpr std::array<S, 18> kTimedStates = {S::WAITING,        S::WAITING_FOR_MIN_PLAYERS, S::READY_TO_START,
                                            S::MARK_START,     S::GAME_START,              S::MARK_ROUND_START,
                                            S::ROUND_START,    S::MARK_QUESTION_START,     S::QUESTION_START,
                                            S::QUESTION_END,   S::QUESTION_SCORES,         S::MARK_ROUND_END,
                                            S::ROUND_END,      S::LAST_ROUND_SCORES,       S::ROUND_SCORES,
                                            S::ROUND_DECK_SELECTION, S::GAME_END,          S::GAME_ABANDONED};

// An empty optional leaves the field alone. This is what lets an absent or mistyped variable keep
// the last known value.
template <class T>
void Take(std::optional<T> value, T& field) {
  if (value) field = std::move(*value);
}

// A null room counts as the lobby, so code that has passed InGameRoom may dereference pCurrentRoom
// without a check of its own.
bool IsLobbyRoom(const sdk::zoneroom::RoomPtr& room) { return !room || room->name == MMOConnector::DEFAULT_ROOM_NAME; }

std::vector<std::string> Texts(const Payload& object, const char* key) {
  const std::vector<std::string>* texts = object.getUtfStringArray(key);
  return texts ? *texts : std::vector<std::string>();
}

// Starts from a default highlight and overwrites just the keys the element holds. The question
// stays null unless forQuestion is present, so readers must test it.
GameHighlight HighlightOf(const Payload& element) {
  GameHighlight highlight;
  Take(element.getInt("hlType"), highlight.Type);
  if (const Payload* asked = element.getObject("forQuestion")) {
    auto question = std::make_shared<Question>();
    Take(asked->getUtfString("id"), question->Id);
    Take(asked->getUtfString("question"), question->Text);
    Take(asked->getUtfString("trivia"), question->Trivia);
    if (std::optional<int32_t> level = asked->getInt("difficulty")) question->Level = QuestionLevel(*level);
    // Runs even when no answer was sent, with an empty text in its place.
    question->SetOptions(asked->getUtfString("answer").value_or(""));
    highlight.Question = std::move(question);
  }
  highlight.ForPlayers = Texts(element, "forPlayers");
  highlight.HighlightPlayers = Texts(element, "hlPlayers");
  Take(element.getUtfString("forDeck"), highlight.DeckName);
  Take(element.getUtfString("hlTitle"), highlight.Title);
  Take(element.getUtfString("hlMessage"), highlight.Message);
  return highlight;
}

// The result is null in two cases: no entry lists the state for this mode, or the entry found has
// no screen set. Callers treat both as having no screen.
engine::Handle<GenericScreen> ScreenIn(const std::vector<GameStateScreenMap>& entries, S state, RoundMode mode) {
  const GameStateScreenMap* entry = FirstForMode(entries, mode, [state](const GameStateScreenMap& candidate) {
    return std::ranges::find(candidate.GameStates, state) != candidate.GameStates.end();
  });
  return entry ? entry->Screen : nullptr;
}

engine::Handle<GenericScreen> CurrentScreen() {
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  return hub ? hub->pCurrentScreen : nullptr;
}

}  // namespace

bool RoomDataManager::IsInLobby(S state) {
  return state == S::WAITING_FOR_MIN_PLAYERS || state == S::READY_TO_START || state == S::MARK_START ||
         state == S::GAME_START || state == S::WAITING;
}

// MARK_ROUND_END still counts as running, while ROUND_END and MARK_ROUND_START are in neither this
// group nor the lobby one. CheckChangeStatePrerequisite relies on this border to tell whether a
// round began or ended.
bool RoomDataManager::IsInRunningGameState(S state) {
  return state == S::ROUND_START || state == S::QUESTION_START || state == S::QUESTION_END || state == S::QUESTION_SCORES ||
         state == S::MARK_QUESTION_START || state == S::MARK_ROUND_END;
}

Payload RoomDataManager::SetTransitionTime() {
  Payload times;
  const std::pair<S, int32_t> stays[] = {{S::MARK_START, 100},        {S::GAME_START, 4000},        {S::MARK_ROUND_START, 3000},
                                         {S::ROUND_START, 3000},      {S::MARK_QUESTION_START, 2500}, {S::QUESTION_START, 10000},
                                         {S::QUESTION_END, 3000},     {S::QUESTION_SCORES, 3000},    {S::ROUND_END, 4000},
                                         {S::MARK_ROUND_END, 4000},   {S::LAST_ROUND_SCORES, 3000},  {S::ROUND_SCORES, 5000},
                                         {S::ROUND_DECK_SELECTION, 15000}};
  // The keys are the enum numbers as text, the form in which TTIMES is read back. GAME_START goes
  // in as "103" with 4000, and a room holding that pair yields 4 seconds in pTransitionTime.
  for (auto [state, millis] : stays) times.putInt(std::to_string(int(state)), millis);
  return times;
}

bool RoomDataManager::InGameRoom() const { return !IsLobbyRoom(pCurrentRoom); }

// The flag matters for CDPRP and DADMIN alone: a change-driven read announces a new prompt and
// logs a missing prompt or admin, while other reads store quietly. A name outside the chain does
// nothing.
void RoomDataManager::ReadVariable(const sdk::zoneroom::Room& room, const std::string& name, bool changeDriven) {
  const Payload& v = room.variables;
  if (name == "THEME") Take(v.getInt(name), pThemeID);
  else if (name == "TTHEMES") Take(v.getInt(name), pTotalThemes);
  else if (name == "RMID") Take(v.getUtfString(name), pRoomID);
  else if (name == "MINP") Take(v.getInt(name), pMinPlayer);
  else if (name == "MAXP") Take(v.getInt(name), pMaxPlayer);
  else if (name == "TR") Take(v.getInt(name), pTotalRounds);
  else if (name == "TQPR") Take(v.getInt(name), pTotalQuestionsPerRounds);
  else if (name == "QDS") Take(v.getInt(name), pQuestionDuration);
  else if (name == "CDNAME") Take(v.getUtfString(name), pCurrentdDeckName);
  else if (name == "CQUES") Take(v.getUtfString(name), pCurrentQuestion);
  else if (name == "CTRIVIA") Take(v.getUtfString(name), pCurrentTrivia);
  else if (name == "CANSWER") Take(v.getUtfString(name), pCurrentAnswer);
  else if (name == "OBSX") Take(v.getInt(name), pObstacleIndex);
  else if (name == "RNDX") Take(v.getInt(name), pRoundNumber);
  else if (name == "QUESX") Take(v.getInt(name), pQuestionNumber);
  else if (name == "TOBS") Take(v.getInt(name), pTotalObstacles);
  else if (name == "RADMIN") Take(v.getUtfString(name), pReplayAdmin);
  else if (name == "RLOBBY") pIsReplayToLobby = v.getBool(name);  // gone or unreadable: no replay asked
  else if (name == "CDECK") {
    // Raised on each read that finds a deck object, with no comparison to the previous one, so
    // handlers must accept the same deck again.
    if (const Payload* deck = v.getObject(name)) OnDeckUpdated.raise(DeckData::FromPayload(*deck));
  } else if (name == "TTIMES") {
    // Milliseconds become seconds as floats: 2500 is stored as 2.5. States missing from the object
    // keep the time they had.
    if (const Payload* times = v.getObject(name))
      for (S state : kTimedStates)
        if (std::optional<int32_t> millis = times->getInt(std::to_string(int(state)))) pTransitionTime[state] = float(*millis) / 1000;
  } else if (name == "CDPRP") {
    // The prompt is stored before the early return, so a full read still updates the field though
    // it raises no event.
    std::optional<std::string> prompt = v.getUtfString(name);
    if (prompt) pDeckPrompt = *prompt;
    if (!changeDriven) return;
    if (prompt) OnDeckPromptUpdated.raise(pDeckPrompt);
    else vintor::QBDebug::Log("Handled but deck prompt is null for deck " + pCurrentdDeckName);
  } else if (name == "DADMIN") {
    std::optional<std::string> admin = v.getUtfString(name);
    if (admin) pDeckAdmin = *admin;
    else if (changeDriven) vintor::QBDebug::Log("Handled but deck admin is null ");
  }
}

// A null room replaces the pointer but leaves the fields with their last values; clearing them is
// the job of ResetSFSVariables.
void RoomDataManager::GetRoomVariables(const sdk::zoneroom::RoomPtr& room) {
  pCurrentRoom = room;
  if (!room) return;
  if (std::optional<int32_t> state = room->variables.getInt(kGameState)) {
    // Runs even when the state is unchanged, since the room itself may differ, and before the
    // event, so handlers find pIsMMOGameRunning already up to date.
    CheckForGameRunning(S(*state), true);
    if (S(*state) != pGameState) {
      pGameState = S(*state);
      OnGameStateChanged.raise(pGameState);
    }
  }
  // Absent variables are skipped here, so a missing RLOBBY does not clear an earlier replay answer
  // in this read.
  for (const char* name : kFullOrder)
    if (room->variables.contains(name)) ReadVariable(*room, name, false);
}

void RoomDataManager::UpdateRoomVariables(const sdk::zoneroom::RoomPtr& room, const std::vector<std::string>& changedVars) {
  pCurrentRoom = room;
  auto changed = [&](const char* name) { return std::ranges::find(changedVars, name) != changedVars.end(); };
  if (room) {
    // There is no test for presence, unlike in the full read. A variable reported as changed but
    // now gone still reaches ReadVariable, which is how a removed RLOBBY resets pIsReplayToLobby
    // to none.
    for (const char* name : kChangeOrder)
      if (changed(name)) ReadVariable(*room, name, true);
    // Back from the background, the reconnect-info reply re-applies the state instead.
    std::optional<int32_t> state = changed(kGameState) ? room->variables.getInt(kGameState) : std::nullopt;
    // A repeated GS value raises nothing. While the background mark is set, pGameState also keeps
    // its old value, leaving the difference for PrepareGameState to settle.
    if (!mOnlineTimeBeforeLeft && state && S(*state) != pGameState) {
      pGameState = S(*state);
      CheckForGameRunning(pGameState, true);
      OnGameStateChanged.raise(pGameState);
      // In these three states a retry screen already showing is left up; the next different state
      // outside them takes it down.
      if (pGameState != S::ROUND_START && pGameState != S::QUESTION_END && pGameState != S::MARK_ROUND_END)
        HideRetryScreen();
    }
  }
  // Raised even for a null room or when no listed name was known, after the fields and the state
  // are settled.
  OnRoomVarUpdated.raise(changedVars);
}

// Reads as a full read does, so the prompt is refreshed without its event, but OnDeckUpdated is
// raised again if the room holds a deck.
void RoomDataManager::UpdateRoomDeck() {
  if (!InGameRoom()) return;
  for (const char* name : {"CDNAME", "CDECK", "CDPRP", "DADMIN", "THEME", "RLOBBY", "RADMIN"})
    if (pCurrentRoom->variables.contains(name)) ReadVariable(*pCurrentRoom, name, false);
}

// These six reads only fill fields and raise no event, so a screen must be refreshed separately,
// as PrepareGameState does afterwards.
void RoomDataManager::UpdateRoomQuestion() {
  if (!InGameRoom()) return;
  for (const char* name : {"CQUES", "CTRIVIA", "CANSWER", "OBSX", "RNDX", "QUESX"})
    if (pCurrentRoom->variables.contains(name)) ReadVariable(*pCurrentRoom, name, false);
}

// Cached profiles and highlights survive this reset because the result screens may still need
// them; ClearHighlightsandCachedProfileData drops those.
void RoomDataManager::ResetSFSVariables(bool clearUsers) {
  pRoomID.clear();
  // These values differ from the zeros the fields start with. They stand until a room sends its
  // own, as a variable the room lacks changes nothing.
  pMinPlayer = 2;
  pMaxPlayer = 20;
  pTotalRounds = 6;
  pTotalQuestionsPerRounds = 3;
  pQuestionDuration = 8;
  // Set without raising OnGameStateChanged. The next room's state then counts as new even if it
  // equals the old one: QUESTION_START before and after a reset is announced twice.
  pGameState = S::NONE;
  pCurrentdDeckName.clear();
  pDeckPrompt.clear();
  pDeckAdmin.clear();
  pCurrentQuestion.clear();
  pCurrentAnswer.clear();
  pObstacleIndex = 0;
  pTotalObstacles = 2;
  pRoundNumber = 1;
  pQuestionNumber = 1;
  pTotalThemes = 1;
  pThemeID = -1;
  pTransitionTime.clear();
  pIsReplayToLobby.reset();
  pCreatedRoomInfo.reset();
  mLastGameState = S::NONE;
  mReconnectAttempt = 0;
  HideRetryScreen();
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance()) profiles->ResetUserVariables();
  // Cleared last, so the steps above still run with the old room in place. Without clearUsers the
  // pointer is kept.
  if (clearUsers) pCurrentRoom = nullptr;
}

// The cases are tried in order. With checkRoom, being outside a game room wins over the state.
// ROUND_END ends an online game but not one in another mode. Otherwise any state except the three
// listed counts as running, so even WAITING in a game room gives true.
void RoomDataManager::CheckForGameRunning(S newState, bool checkRoom) {
  const bool online = CurrentMode() == RoundMode::PlayOnline;
  if (checkRoom && !InGameRoom()) pIsMMOGameRunning = false;
  else if (newState == S::ROUND_END && online) pIsMMOGameRunning = false;
  else pIsMMOGameRunning = !(newState == S::NONE || newState == S::GAME_END || newState == S::GAME_ABANDONED);
}

engine::Handle<GenericScreen> RoomDataManager::GetScreenByState(S state, RoundMode mode) const {
  return ScreenIn(_GameStateScreenMap, state, mode);
}

engine::Handle<GenericScreen> RoomDataManager::GetWaitScreenByState(S state, RoundMode mode) const {
  return ScreenIn(_JoiningBackWaitScreens, state, mode);
}

// Expects pCurrentRoom to be the room found after the absence. Outside a game room it only clears
// the running flag, with a GameEnded alert if the state held before had a screen in this mode.
void RoomDataManager::PrepareGameState(const CreatedRoom& createdRoomInfo) {
  if (!InGameRoom()) {
    if (mLastGameState != S::NONE && GetScreenByState(mLastGameState, CurrentMode())) Alert(AlertType::GameEnded, false);
    pIsMMOGameRunning = false;
    return;
  }
  // The fields are refreshed before the catch-up and the screen update, because the round events
  // and the screen may read them.
  UpdateRoomDeck();
  UpdateRoomQuestion();
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance())
    profiles->UpdateAllPlayerContent(IsInRunningGameState(createdRoomInfo.CurrentState));
  if (mLastGameState != S::NONE && mLastGameState != createdRoomInfo.CurrentState) {
    // No state change is raised here: the screen below is brought to the state instead.
    pGameState = createdRoomInfo.CurrentState;
    // Must run before mLastGameState is cleared, since it compares the two. Held GAME_START and
    // now QUESTION_START starts the round; held QUESTION_START and now ROUND_SCORES ends it.
    CheckChangeStatePrerequisite(pGameState);
    CheckForGameRunning(pGameState, true);
    mLastGameState = S::NONE;
  }
  engine::Handle<GenericScreen> screen = GetScreenByState(pGameState, CurrentMode());
  if (screen) {
    // Only a different screen is switched to, without its animation. In a running state the
    // overlay then covers it; if the right screen is already up, the overlay is removed.
    if (screen != CurrentScreen()) {
      screen->pOverridenShowFill = false;
      screen->pSkipAnimation = true;
      BKActionManager::Controls::OnScreenChange.raise(*screen);
      if (IsInRunningGameState(pGameState)) ShowRetryScreen("joining back");
      else HideRetryScreen();
    } else {
      HideRetryScreen();
    }
  } else if (GetWaitScreenByState(pGameState, CurrentMode())) {
    // The state has no screen of its own, so the player stays on the present one behind the
    // overlay, and that screen receives the room info.
    ShowRetryScreen("joining back");
    screen = CurrentScreen();
  } else {
    HideRetryScreen();
    // Neither list knows the state and no game is running, so there is nothing to return to. The
    // alert ends the method without OnGameStateUpdated. If a game is running, the present screen
    // is kept.
    if (!pIsMMOGameRunning) return Alert(AlertType::Error, false);
    screen = CurrentScreen();
  }
  if (screen) screen->UpdateMMOScreen(createdRoomInfo);
  OnGameStateUpdated.raise(createdRoomInfo);
}

void RoomDataManager::CheckChangeStatePrerequisite(S newState) {
  engine::Handle<ProfileManager> profiles = ProfileManager::Instance();
  const UserDataPtr me = profiles ? profiles->MyUserData : nullptr;
  // False as well when the profile manager or the player's own data is missing, so OnRoundEnd then
  // reports the player as not alive.
  const bool alive = me && !me->pIsDead && !me->pIsSpectator;
  const bool wasRunning = IsInRunningGameState(mLastGameState), running = IsInRunningGameState(newState);
  if (!wasRunning && running) MarkRoundStart();
  else if (wasRunning && !running) BKActionManager::Game::OnRoundEnd.raise(alive);
}

// The order matters to listeners: first the players, then the game start if the game is not in
// Start already, then the round with its number. pRoundNumber must have been read by then.
void RoomDataManager::MarkRoundStart() {
  std::vector<UserDataPtr> users;
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance())
    for (const auto& [id, user] : profiles->UserDataMap) users.push_back(user);
  BKActionManager::Game::OnMMOGameInitialized.raise(users);
  // Filled only while empty, so later rounds keep the profiles taken earlier, including those of
  // players who have since left.
  if (pCachedProfiles.empty()) SetAllProfileCache();
  engine::Handle<Game> game = Game::Instance();
  if (!game || game->CurrentGameState != GameState::Start) BKActionManager::Game::OnGameStarted.raise();
  BKActionManager::Game::OnRoundStarted.raise(false, pRoundNumber);
}

// Rebuilds the list on each call and returns a pointer to the member, so entries from an earlier
// call are gone after the next one. Null means the wrong room or mode; an empty list means no
// highlights.
const std::vector<GameHighlight>* RoomDataManager::GetGameHighlights() {
  if (!InGameRoom() || CurrentMode() != RoundMode::PlayWithFriends) return nullptr;
  pGameHighlights.clear();
  if (const std::vector<Payload>* elements = pCurrentRoom->variables.getObjectArray("GHIGHS"))
    for (const Payload& element : *elements) pGameHighlights.push_back(HighlightOf(element));
  return &pGameHighlights;
}

// Outside a friends game room it returns before clearing, which keeps the cache usable after the
// room is left. Users without profile data are skipped.
void RoomDataManager::SetAllProfileCache() {
  if (!InGameRoom() || CurrentMode() != RoundMode::PlayWithFriends) return;
  pCachedProfiles.clear();
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance())
    for (const auto& [id, user] : profiles->UserDataMap)
      if (user->ProfileData) pCachedProfiles.push_back(*user->ProfileData);
}

void RoomDataManager::ClearHighlightsandCachedProfileData() {
  pIsReplayToLobby.reset();
  pGameHighlights.clear();
  pCachedProfiles.clear();
}

void RoomDataManager::SetTempDefaultRoom(bool isAdmin) {
  // Gives pAmIAdmin the answer wanted: the player's own id makes it true, while the placeholder
  // text stands for someone else.
  pDeckAdmin = isAdmin ? PlayerProfile::PlayerId() : "qwerty";
  pCurrentdDeckName = "Default Deck";
  pDeckPrompt = "This prompt is for demo purpose only";
  pCreatedRoomInfo = CreatedRoom{.Code = "1234", .TotalTime = 1000, .ElapsedTime = 0};
  for (S state : {S::MARK_ROUND_START, S::MARK_ROUND_END, S::ROUND_END, S::ROUND_SCORES, S::ROUND_DECK_SELECTION})
    pTransitionTime[state] = 100;
  pTransitionTime[S::LAST_ROUND_SCORES] = 5;
}

RoundMode RoomDataManager::CurrentMode() const {
  engine::Handle<Game> game = Game::Instance();
  return game ? game->pCurrentRoundMode : RoundMode::None;
}

// The test for empty keeps an unknown admin from matching a player whose id is empty too.
bool RoomDataManager::pAmIAdmin() const { return !pDeckAdmin.empty() && pDeckAdmin == PlayerProfile::PlayerId(); }

bool RoomDataManager::AdminOr(const char* error) const {
  if (pAmIAdmin()) return true;
  vintor::QBDebug::LogError(error);
  return false;
}

// pGameState is not touched here; it changes when GS comes back through UpdateRoomVariables.
void RoomDataManager::ChangeGameState(S state) {
  if (!AdminOr("Only admin can change the state")) return;
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance())
    connector->UpdateRoomVariable(kGameState, PayloadValue(int32_t(state)));
}

void RoomDataManager::StartGame() {
  // Checked here as well as in ChangeGameState, because otherwise a player who is not the admin
  // would still raise the event below.
  if (!AdminOr("Only admin can change the state")) return;
  ChangeGameState(S::MARK_START);
  // pGameState still holds the old state at this point, so handlers must use the argument. When GS
  // returns as MARK_START it differs from the field and is raised again, so they must bear a
  // second call.
  OnGameStateChanged.raise(S::MARK_START);
}

void RoomDataManager::ChangeCurrentDeck(const std::string& deckName) {
  // An empty name or a missing room ends the call silently, before the admin check, so nothing is
  // logged.
  if (deckName.empty() || !pCurrentRoom) return;
  if (!AdminOr("Only admin can change the deck")) return;
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance())
    connector->UpdateRoomVariable("CDNAME", PayloadValue(deckName));
}

// pMinPlayer keeps its value until MINP is read back from the room.
void RoomDataManager::SetMinPlayers(int num) {
  if (!AdminOr("Only admin can change minimum players")) return;
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance())
    connector->UpdateRoomVariable("MINP", PayloadValue(int32_t(num)));
}

}  // namespace jollivo::bekora
