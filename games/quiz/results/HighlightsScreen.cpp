/*
 * Runs the carousel of highlight cards, the offer to replay with the same room, and the sharing of
 * card pictures. ShowScreen copies the room's highlights, spawns a card and a dot for them and
 * reads the replay flag; from then on Update, dot taps and drags meet in OnNavigationDotTap, which
 * moves the selection and centres the card. mCurrentHighlightNum indexes both _HighlightCards and
 * _NavigationDots, so the two lists must stay in step. CheckForReplay follows the room variable,
 * and button taps pass through OnTapped. Leaving, by home or by a successful replay, clears the
 * room's highlight data before the screen change.
 */
#include "games/quiz/results/HighlightsScreen.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Markup.h"
#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using Hub = BKActionManager;
using results::FillFrom;
using results::ClearChildren;
using results::PlaySound;

// The first `units` UTF-16 units of a UTF-8 text, never cutting a character.
std::string Utf16Prefix(const std::string& text, std::size_t units, std::size_t& total) {
  std::string prefix;
  total = 0;
  // Counts the whole text even after the prefix is full, because the caller needs the total
  // length. The total grows past the limit at the first character that does not fit, so no later,
  // narrower one can slip in.
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length of valid UTF-8. Four-byte characters take two UTF-16 units,
    // so a limit of 6 holds six letters or three emoji.
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::size_t width = bytes == 4 ? 2 : 1;
    if (total + width <= units) prefix.append(text, at, bytes);
    total += width;
    at += bytes;
  }
  return prefix;
}

quenbrook::GameAnalyticsEventTracker::Params Choice(const char* choice) {
  quenbrook::GameAnalyticsEventTracker::Params params = vintor::JsonObject::make();
  params->set("choice", std::string(choice));
  return params;
}

std::vector<std::string> Texts(const vintor::JsonObjectPtr& object, std::string_view key) {
  std::vector<std::string> texts;
  const vintor::JsonValue* list = object->find(key);
  // A missing key or a value that is not a list gives no texts, and entries that are not strings
  // are skipped.
  if (list && list->isArray())
    for (const vintor::JsonValue& item : *list->array())
      if (item.isString()) texts.emplace_back(item.asString());
  return texts;
}

// The objects of a JSON list; none (logged) when the text is not one.
std::vector<vintor::JsonObjectPtr> Objects(const std::string& text, const char* what) {
  std::vector<vintor::JsonObjectPtr> objects;
  const std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(text);
  if (!parsed || !parsed->isArray()) {
    vintor::QBDebug::LogError(std::string("the sample ") + what + " are not a list");
    return objects;
  }
  for (const vintor::JsonValue& item : *parsed->array())
    if (item.isObject()) objects.push_back(item.object());
  return objects;
}

}  // namespace

std::vector<GameHighlight> HighlightsScreen::SampleHighlights() const {
  std::vector<GameHighlight> highlights;
  for (const vintor::JsonObjectPtr& entry : Objects(highlightsJson, "highlights")) {
    GameHighlight highlight;
    // An entry without a type gets 0, which matches no HighlightType; SpawnCard then falls back to
    // the default map.
    highlight.Type = Number(entry, "hlType", 0);
    if (const vintor::JsonValue* asked = entry->find("forQuestion"); asked && asked->isObject()) {
      auto question = std::make_shared<Question>();
      question->Id = Text(asked->object(), "id");
      question->Text = Text(asked->object(), "question");
      question->Trivia = Text(asked->object(), "trivia");
      question->SetOptions(Text(asked->object(), "answer"));
      highlight.Question = std::move(question);
    }
    highlight.ForPlayers = Texts(entry, "forPlayers");
    highlight.HighlightPlayers = Texts(entry, "hlPlayers");
    highlight.DeckName = Text(entry, "forDeck");
    highlight.Title = Text(entry, "hlTitle");
    highlight.Message = Text(entry, "hlMessage");
    highlights.push_back(std::move(highlight));
  }
  return highlights;
}

std::vector<UserProfileData> HighlightsScreen::SampleProfiles() const {
  std::vector<UserProfileData> profiles;
  // FromJson takes text, so each parsed object is written back to JSON first. Entries it cannot
  // read are left out.
  for (const vintor::JsonObjectPtr& entry : Objects(profileJson, "profiles"))
    if (std::optional<UserProfileData> profile = UserProfileData::FromJson(vintor::WriteJson(vintor::JsonValue(entry))))
      profiles.push_back(std::move(*profile));
  return profiles;
}

std::string HighlightsScreen::ReplaceStringWithPlayer(std::string inString, const std::string& inName) {
  std::size_t length = 0;
  // Names of up to 8 units stay whole; longer ones keep 6 and gain three dots. "Jonathan" (8) is
  // unchanged, "Alexander" (9) becomes "Alexan...".
  std::string name = Utf16Prefix(inName, 6, length);
  if (length > 8) name += "...";
  else name = inName;
  // Escaped after the cut, so the limit counts what the player typed and the cut cannot split an
  // escape.
  name = engine::ui::EscapeMarkup(name);
  for (std::size_t at = inString.find("{player}"); at != std::string::npos; at = inString.find("{player}", at + name.size()))
    inString.replace(at, 8, name);
  return inString;
}

void HighlightsScreen::Start() {
  roomVars_.Add(RoomDataManager::OnRoomVarUpdated, [this](const std::vector<std::string>& names) { OnRoomVariableUpdated(names); });
  // The buttons share one handler; the captured handle tells OnTapped which of them was hit.
  for (Handle<GameObject> tappable :
       {_ReplayKey.sceneObject(), _HomeKey.sceneObject(), _ReplayYevoBtn ? engine::handleOf(_ReplayYevoBtn->gameObject()) : nullptr,
        _ReplayQuibBtn ? engine::handleOf(_ReplayQuibBtn->gameObject()) : nullptr,
        _WhatsappButton ? engine::handleOf(_WhatsappButton->gameObject()) : nullptr,
        _DownloadButton ? engine::handleOf(_DownloadButton->gameObject()) : nullptr,
        _ShareButton ? engine::handleOf(_ShareButton->gameObject()) : nullptr})
    taps_.Add(tappable, [this, tappable] {
      if (tappable) OnTapped(*tappable);
    });
  // The home key stays hidden until ShowScreen activates it.
  _HomeKey.SetActive(false);
}

void HighlightsScreen::OnDestroy() {
  roomVars_.Remove();
  taps_.Clear();
  if (_ScrollView) {
    // The drag handlers capture this screen, so they are removed before it goes.
    _ScrollView->onDragStarted.remove(dragStarted_);
    _ScrollView->onDragFinished.remove(dragFinished_);
  }
}

void HighlightsScreen::ShowScreen() {
  mCurrentHighlightNum = mHighlightColorIdx = 0;
  mElapsedTime = mReplayTimeElapsed = 0;
  if (_ReplayTimerFill) _ReplayTimerFill->setFillAmount(0);
  if (_ReplayPopupObject) _ReplayPopupObject->setActive(false);
  mReplayInitialized = false;
  // The room's list is copied into _GameHighlights, so clearing the room's data later does not
  // touch the list shown here.
  const std::vector<GameHighlight>* room = _RoomManager ? &_RoomManager->pGameHighlights : nullptr;
  if (pShowTempHighlights) _GameHighlights = SampleHighlights();
  else if (!room || room->empty()) return HomeButtonTapped();
  else _GameHighlights = *room;
  _HomeKey.SetActiveAndEnabled(true);
  _ReplayKey.SetActiveAndEnabled(true);
  SetupCards();
  GenericScreen::ShowScreen();
  // Reset after SetupCards, because SpawnCard still reads the flag to choose the sample profiles.
  pShowTempHighlights = false;
  // The replay flag may have been set before this showing, when no update would follow, so it is
  // read once here.
  CheckForReplay();
  startRoutine(TurnCentringOff(), "centring");
}

engine::Routine HighlightsScreen::TurnCentringOff() {
  co_await engine::waitSeconds(1);
  if (_HighlightTableCenter) _HighlightTableCenter->setEnabled(false);
}

void HighlightsScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  // Time spent in the entrance does not count: the first card gets the full _AutoScrollTime.
  mElapsedTime = 0;
}

void HighlightsScreen::SetupCards() {
  for (const Handle<engine::ui::Table>& table : {_HighlightTable, _NavigationDotTable})
    if (table) {
      // Cards and dots of an earlier showing go first, so the new ones do not line up behind them.
      ClearChildren(table->gameObject());
      table->reposition();
    }
  _HighlightCards.clear();
  _NavigationDots.clear();
  for (const GameHighlight& highlight : _GameHighlights) SpawnCard(highlight);
  mSelectedDot = _NavigationDots.empty() ? nullptr : _NavigationDots.front();
  if (mSelectedDot) mSelectedDot->SetSelect(true);
  if (_HighlightTable) _HighlightTable->reposition();
  // A zero id means not yet registered. Later showings keep the first registration; otherwise one
  // drag would be handled several times.
  if (_ScrollView && dragStarted_ == 0) {
    dragStarted_ = _ScrollView->onDragStarted.add([this] { DragStarted(); });
    dragFinished_ = _ScrollView->onDragFinished.add([this] { DragFinished(); });
  }
}

void HighlightsScreen::SpawnCard(const GameHighlight& highlight) {
  if (!_HighlightCardTemplate || !_HighlightTable) return;
  Handle<GameObject> copy = engine::instantiate(_HighlightCardTemplate->gameObject(), &_HighlightTable->transform());
  if (!copy) return;
  copy->setActive(true);
  copy->setName("HL_" + HighlightTypeName(highlight.Type));
  Handle<HighlightCard> card = copy->getComponent<HighlightCard>();
  HighlightCardMap map;
  // The first entry for the type decides the layout. A type without an entry keeps the default
  // map, a round card.
  for (const HighlightCardMap& entry : _HighlightCardMaps)
    if (int(entry._Type) == highlight.Type) {
      map = entry;
      break;
    }
  std::vector<UserProfileData> players = _RoomManager ? _RoomManager->pCachedProfiles : std::vector<UserProfileData>{};
  if (players.empty() || pShowTempHighlights) players = SampleProfiles();
  HighlightCardColor colour;
  if (!_HighlightCardColors.empty()) {
    // Colours are dealt in turn: with three of them, the fourth card takes the first again.
    // ShowScreen resets the index, so a showing starts with the first colour.
    colour = _HighlightCardColors[std::size_t(mHighlightColorIdx) % _HighlightCardColors.size()];
    mHighlightColorIdx = (mHighlightColorIdx + 1) % int(_HighlightCardColors.size());
  }
  if (card) card->Init(highlight, map, players, colour);
  Handle<NavigationDot> dot;
  if (_NavigationDotTemplate && _NavigationDotTable) {
    Handle<GameObject> dotCopy = engine::instantiate(_NavigationDotTemplate->gameObject(), &_NavigationDotTable->transform());
    if (dotCopy) {
      dotCopy->setActive(true);
      dotCopy->setName(copy->name());
      dot = dotCopy->getComponent<NavigationDot>();
      // The dot learns this screen's object as the receiver of its taps and the card's object as
      // the one to centre.
      if (dot) dot->Init(engine::handleOf(gameObject()), copy);
      dotCopy->transform().setLocalPosition({0, 0, 0});
      dotCopy->transform().setLocalScale({1, 1, 1});
    }
  }
  copy->transform().setLocalPosition({0, 0, 0});
  copy->transform().setLocalScale({1, 1, 1});
  // Pushed as a pair even when a component is missing. A skipped null handle would shift the later
  // indices and make a dot select the wrong card.
  _HighlightCards.push_back(card);
  _NavigationDots.push_back(dot);
  _HighlightTable->reposition();
  if (_NavigationDotTable) _NavigationDotTable->reposition();
}

void HighlightsScreen::Update() {
  // A held press, an unfinished entrance or an empty list stops both clocks, the automatic
  // scrolling and the countdown of the replay popup.
  if (!AcceptsTaps() || engine::Input::getMouseButton(0) || _GameHighlights.empty()) return;
  const float dt = engine::Time::deltaTime();
  mElapsedTime += dt;
  if (mElapsedTime >= _AutoScrollTime && !_NavigationDots.empty()) {
    mElapsedTime = 0;
    // Wraps around: with three dots, index 2 is followed by 0.
    mCurrentHighlightNum = (mCurrentHighlightNum + 1) % int(_NavigationDots.size());
    // Tells OnNavigationDotTap that the clock moved the carousel and not the player, so the longer
    // pause is not applied.
    mCameFromAutoScroll = true;
    if (Handle<NavigationDot> dot = _NavigationDots[std::size_t(mCurrentHighlightNum)]) OnNavigationDotTap(*dot);
  }
  if (_ReplayPopupObject && _ReplayPopupObject->activeSelf()) {
    mReplayTimeElapsed += dt;
    if (_ReplayTimerFill && _ReplayTimerFill->fillAmount() < 1)
      _ReplayTimerFill->setFillAmount(std::min(1.f, mReplayTimeElapsed / _ReplayPopupTime));
    if (mReplayTimeElapsed >= _ReplayPopupTime) {
      mReplayTimeElapsed = 0;
      // The timeout hides the popup alone; the replay key stays enabled, so the player can still
      // join.
      _ReplayPopupObject->setActive(false);
    }
  }
}

void HighlightsScreen::OnNavigationDotTap(NavigationDot& newDot) {
  // A tap on the selected dot changes nothing, not even the scroll clock.
  if (mSelectedDot && &*mSelectedDot == &newDot) return;
  if (mCameFromAutoScroll) mCameFromAutoScroll = false;
  else mElapsedTime = -_AutoScrollTime;
  const float before = mSelectedDot ? mSelectedDot->transform().localPosition().x : 0;
  if (mSelectedDot) mSelectedDot->SetSelect(false);
  mSelectedDot = engine::handleOf(newDot);
  newDot.SetSelect(true);
  // The direction comes from the dots' x positions, so the step from the last dot to the first
  // counts as backward.
  if (newDot._AssociatedObject) CenterTheObject(*newDot._AssociatedObject, newDot.transform().localPosition().x >= before);
}

void HighlightsScreen::CenterTheObject(GameObject& card, bool forward) {
  // A push in the scroll direction before the centring: moving forward shifts the content to the
  // left, hence the negative x.
  if (_ScrollView) _ScrollView->moveRelative({forward ? -kImpulse : kImpulse, 0, 0});
  // After a drag the flag is false, and DragFinished's spring strength is kept for this one
  // centring; the flag is then set again for the taps that follow.
  if (mSetSpringStrength && _HighlightTableCenter) _HighlightTableCenter->springStrength = kTapSpring;
  else mSetSpringStrength = true;
  // Finds the index from the card, so automatic scrolling and the card pictures continue from a
  // card the player chose.
  for (std::size_t i = 0; i < _HighlightCards.size(); ++i)
    if (_HighlightCards[i] && &_HighlightCards[i]->gameObject() == &card) mCurrentHighlightNum = int(i);
  // An earlier centring still waiting is stopped, so after two quick taps the carousel does not go
  // back to the first target.
  stopRoutine("spring");
  startRoutine(SpringLater(engine::handleOf(card)), "spring");
}

engine::Routine HighlightsScreen::SpringLater(Handle<GameObject> card) {
  co_await engine::waitSeconds(0.1);
  // Both handles are tested after the wait, since hiding the screen in the meantime destroys the
  // cards.
  if (card && _HighlightTableCenter) _HighlightTableCenter->centerOn(*card);
  co_await engine::waitSeconds(0.5);
  if (_HighlightTableCenter) _HighlightTableCenter->springStrength = kSettledSpring;
}

// The same longer pause as after a tap on a dot, counted from the start of the drag.
void HighlightsScreen::DragStarted() { mElapsedTime = -_AutoScrollTime; }

void HighlightsScreen::DragFinished() {
  if (!_HighlightTableCenter || !_HighlightTable) return;
  // Must come before centeredObject is read, so that the answer belongs to the place where the
  // drag ended.
  _HighlightTableCenter->recenter();
  GameObject* centred = _HighlightTableCenter->centeredObject();
  auto found = std::ranges::find_if(_HighlightCards, [centred](const Handle<HighlightCard>& c) { return c && &c->gameObject() == centred; });
  if (!centred || found == _HighlightCards.end()) {
    vintor::QBDebug::LogError("some problem occured in highligh and navigation indexes");
    return;
  }
  mCurrentHighlightNum = int(found - _HighlightCards.begin());
  _HighlightTableCenter->springStrength = kDragSpring;
  mSetSpringStrength = false;
  // The card's index serves for the dot as well, because SpawnCard fills both lists together. If
  // the dot is already selected, the call returns at once.
  if (Handle<NavigationDot> dot = _NavigationDots[std::size_t(mCurrentHighlightNum)]) OnNavigationDotTap(*dot);
}

// ----- the replay

void HighlightsScreen::SetReplayLabel(const char* text) {
  if (_ReplayButtonLabel) _ReplayButtonLabel->setText(text);
}

void HighlightsScreen::SetStatus(const std::string& text) {
  if (!_ReplayStatusLabel) return;
  // The templates may carry markup, so it is switched on before the text is set; player names
  // arrive here escaped.
  _ReplayStatusLabel->setSupportEncoding(true);
  _ReplayStatusLabel->setText(text);
}

void HighlightsScreen::CloseReplayOffer() {
  if (_ReplayPopupObject) _ReplayPopupObject->setActive(false);
  _ReplayKey.SetEnabled(false);
  SetReplayLabel("Replay");
}

void HighlightsScreen::OnRoomVariableUpdated(const std::vector<std::string>& names) {
  if (std::ranges::find(names, std::string("RLOBBY")) != names.end()) CheckForReplay();
}

void HighlightsScreen::CheckForReplay() {
  // Three states: no value means no replay is offered, true that one is gathering in the lobby,
  // false that it has already started.
  const std::optional<bool> flag = _RoomManager ? _RoomManager->pIsReplayToLobby : std::nullopt;
  if (flag) {
    // Remembers that an offer was seen. Only this tells a cancelled replay from one that was never
    // offered, since both arrive as a missing value.
    mReplayInitialized = true;
    if (!*flag) {
      CloseReplayOffer();
      SetStatus(_ReplayStartedText);
      return;
    }
    // The flag has a value only if _RoomManager is set, so the manager needs no further test in
    // this branch.
    const std::string& admin = _RoomManager->pReplayAdmin;
    auto cached = std::ranges::find_if(_RoomManager->pCachedProfiles, [&admin](const UserProfileData& p) { return p.ID == admin; });
    // An admin who is not among the cached profiles is called "someone", and the popup's photo
    // then stays as it was.
    mReplayAdmin = cached != _RoomManager->pCachedProfiles.end() ? cached->Name.value_or("") : "someone";
    if (cached != _RoomManager->pCachedProfiles.end() && _ReplayProfile) _ReplayProfile->Init(*cached, ProfileManager::Instance(), false);
    _ReplayKey.SetEnabled(true);
    if (_ReplayTimerFill) _ReplayTimerFill->setFillAmount(0);
    // A repeated offer starts the popup's countdown again from zero.
    mReplayTimeElapsed = 0;
    if (_ReplayPopupObject) _ReplayPopupObject->setActive(true);
    if (_ReplayPopUpLabel) {
      _ReplayPopUpLabel->setSupportEncoding(true);
      _ReplayPopUpLabel->setText(ReplaceStringWithPlayer(_ReplayPopupText, mReplayAdmin));
    }
    SetStatus(ReplaceStringWithPlayer(_ReplayStartingText, mReplayAdmin));
    SetReplayLabel("Join Replay");
    return;
  }
  // The value is gone after an offer was seen: the replay was cancelled. The text names the admin
  // kept in mReplayAdmin and disappears with the key after kReplayGoneDelay.
  if (mReplayInitialized) {
    CloseReplayOffer();
    SetStatus(ReplaceStringWithPlayer(_ReplayCancelledText, mReplayAdmin));
    stopRoutine("replayGone");
    startRoutine(HideReplayLater(), "replayGone");
  } else {
    _ReplayKey.SetEnabled(true);
    SetReplayLabel("Replay");
    SetStatus("");
  }
  // With the offer forgotten, the next missing value leads to the plain "Replay" state.
  mReplayInitialized = false;
}

engine::Routine HighlightsScreen::HideReplayLater() {
  co_await engine::waitSeconds(kReplayGoneDelay);
  _ReplayKey.SetActiveAndEnabled(false);
  SetStatus("");
}

void HighlightsScreen::OnTapped(GameObject& button) {
  if (!AcceptsTaps()) return;
  PlaySound(&KR_GameManager::ac_Tap);
  // Compares addresses of game objects, since the handler receives the object and not the key it
  // belongs to.
  auto is = [&button](const Handle<engine::ui::Button>& b) { return b && &b->gameObject() == &button; };
  if (is(_ReplayKey.Button)) {
    ReplayButtonTap();
  } else if (is(_ReplayYevoBtn)) {
    ReplayButtonTap();
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_replay_reply", Choice("yevo"));
  } else if (is(_ReplayQuibBtn)) {
    if (_ReplayPopupObject) _ReplayPopupObject->setActive(false);
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_replay_reply", Choice("quib"));
  } else if (is(_DownloadButton)) {
    Download();
    startRoutine(HoldDisabled(_DownloadButton), "hold");
  } else if (is(_ShareButton)) {
    ShareOther();
    startRoutine(HoldDisabled(_WhatsappButton), "hold");
  } else if (is(_WhatsappButton)) {
    WhatsappShare();
    startRoutine(HoldDisabled(_ShareButton), "hold");
  } else if (is(_HomeKey.Button)) {
    // Without a room manager there is no room to leave, so the step after leaving runs directly.
    if (!_RoomManager) return OnRoomLeft(true);
    // The answer may arrive after the screen is destroyed, so the watch is asked before this is
    // used.
    _RoomManager->LeaveRoom([this, alive = alive_.Watch()](bool ok) {
      if (!alive.Gone()) OnRoomLeft(ok);
    }, true, true);
  }
}

void HighlightsScreen::ReplayButtonTap() {
  _ReplayKey.SetEnabled(false);
  Handle<GameUIManager> hub = GameUIManager::Instance();
  if (hub) hub->ShowLoadingGear(true);
  FillFrom(_ReplayKey);
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  // mReplayInitialized separates joining someone's offer from starting a new replay. The latter
  // reports the played decks, numbered from 1 as "deck1", "deck2", and the number of known
  // players.
  if (mReplayInitialized) {
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_replay_join_replay", vintor::JsonObject::make());
  } else {
    quenbrook::GameAnalyticsEventTracker::Params params = vintor::JsonObject::make();
    Handle<Game> game = Game::Instance();
    if (game && game->pPlayedDecks)
      for (std::size_t i = 0; i < game->pPlayedDecks->size(); ++i) params->set("deck" + std::to_string(i + 1), (*game->pPlayedDecks)[i]);
    Handle<ProfileManager> profiles = ProfileManager::Instance();
    params->set("num_people", static_cast<int64_t>(profiles ? profiles->UserDataMap.size() : 0));
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_replay", params);
  }
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
    Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
    return;
  }
  if (!_RoomManager) return;
  _RoomManager->pShowJoinError = true;
  // Comparing the optional with false holds only if it contains false, so a replay that has
  // already started ends here, while a missing value or true goes on to the request.
  if (_RoomManager->pIsReplayToLobby == false) return;
  _RoomManager->ReplayToLobby([this, alive = alive_.Watch()](bool ok, const std::string& command, const CreatedRoom* info,
                                                            const std::string& error) {
    if (!alive.Gone()) OnReplay(ok, command, info, error);
  });
}

void HighlightsScreen::OnReplay(bool success, const std::string&, const CreatedRoom*, const std::string& error) {
  vintor::QBDebug::Log(std::string("replay came back with success? ") + (success ? "True" : "False") + " error " + error);
  // A failure is logged and the screen stays; the room's highlights are kept as well.
  if (!success) {
    vintor::QBDebug::LogError("Some problem has occured in replay " + error);
    return;
  }
  if (Handle<Game> game = Game::Instance()) game->CurrentRoundStartType = RoundStartType::Replay;
  if (_RoomManager) _RoomManager->ClearHighlightsandCachedProfileData();
  if (_ReplayKey.Screen) Hub::Controls::OnScreenChange.raise(*_ReplayKey.Screen);
}

// The result is ignored: the player goes home even if leaving the room failed.
void HighlightsScreen::OnRoomLeft(bool) {
  if (Handle<MMOConnector> connector = MMOConnector::Instance()) connector->Reset(false, false);
  Hub::Controls::OnHomeLoad.raise();
  HomeButtonTapped();
}

// Reached from OnRoomLeft and also from ShowScreen when there is nothing to show, so it must not
// rely on cards being present.
void HighlightsScreen::HomeButtonTapped() {
  if (Handle<MMOConnector> connector = MMOConnector::Instance()) connector->Reset(false, false);
  if (_RoomManager) _RoomManager->ClearHighlightsandCachedProfileData();
  FillFrom(_HomeKey);
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  Handle<Game> game = Game::Instance();
  // The state is reset before the screen change is raised, so listeners of that event find no game
  // running.
  if (game) game->CurrentGameState = GameState::None;
  PlaySound(&KR_GameManager::ac_Intro);
  if (game) game->_MusicPlayedOnce = true;
  if (_HomeKey.Screen) Hub::Controls::OnScreenChange.raise(*_HomeKey.Screen);
}

void HighlightsScreen::HideScreen() {
  GenericScreen::HideScreen();
  if (_RoomManager) _RoomManager->pShowJoinError = false;
  mReplayInitialized = false;
  for (const Handle<engine::ui::Table>& table : {_HighlightTable, _NavigationDotTable})
    if (table) ClearChildren(table->gameObject());
  // The objects behind these handles were just destroyed. With empty lists CentredCard gives null,
  // and Update has no dot to move to.
  _HighlightCards.clear();
  _NavigationDots.clear();
  mSelectedDot = nullptr;
  _HomeKey.SetActiveAndEnabled(false);
}

// ----- pictures of a card

Handle<HighlightCard> HighlightsScreen::CentredCard() const {
  // Null for an index outside the list and also for a card whose component was missing when it was
  // spawned.
  return mCurrentHighlightNum >= 0 && std::size_t(mCurrentHighlightNum) < _HighlightCards.size()
             ? _HighlightCards[std::size_t(mCurrentHighlightNum)]
             : nullptr;
}

// Only the type's name and the clock make the name, so it stays a bare file name.
std::string HighlightsScreen::ImageName() const {
  Handle<HighlightCard> card = CentredCard();
  const std::time_t now = std::chrono::system_clock::to_time_t(pClock());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
  // Without a centred card the type is 0 and appears as "0". The stamp counts local time in
  // seconds, so two pictures of one type within a second share a name.
  return "Bekora_" + HighlightTypeName(card ? card->pHighlightType : 0) + "_" + stamp + ".png";
}

void HighlightsScreen::Download() {
  if (Handle<quenbrook::ImageCaptureManager> capture = quenbrook::ImageCaptureManager::pInstance(); capture && _HighlightCardPanel)
    capture->CaptureImage(*_HighlightCardPanel, ImageName(), kShareChild, "Image");
  // The channel's action is logged as the shipped app logs it.
  BKR_AnalyticsEventManager::LogSocialEvent("hightlights_shared", "download");
  LogShareActionEvent("download");
}

void HighlightsScreen::ShareOther() {
  startRoutine(Share(""), "share");
  BKR_AnalyticsEventManager::LogSocialEvent("highlights_shared", "generic_intent_share");
  LogShareActionEvent("others");
}

void HighlightsScreen::WhatsappShare() {
  startRoutine(Share(kWhatsapp), "share");
  BKR_AnalyticsEventManager::LogSocialEvent("highlights_shared", "whatsapp_intent_share");
  LogShareActionEvent("whatsapp");
}

engine::Routine HighlightsScreen::Share(std::string package) {
  // Taken once and used for both the capture and the path; a second call a second later would name
  // a different file. The package is a by-value parameter, so it survives the waits below.
  const std::string name = ImageName();
  Handle<HighlightCard> card = CentredCard();
  Handle<quenbrook::ImageCaptureManager> capture = quenbrook::ImageCaptureManager::pInstance();
  if (card && capture) {
    // The logo is visible just for the capture, so it is in the shared picture but not on the card
    // in play.
    if (card->QBLogo) card->QBLogo->setActive(true);
    capture->CaptureImage(card->gameObject(), name, kShareChild, "Enemy");
    if (card->QBLogo) card->QBLogo->setActive(false);
  }
  // Leaves the capture a number of frame ends before its file is handed to the share dialog.
  for (int i = 0; i < kShareFrames; ++i) co_await engine::endOfFrame();
  vintor::Etcetera::Platform().shareToPackage(package, GameUIManager::kGameName, "", quenbrook::ImageCaptureManager::ImagePath(name));
}

void HighlightsScreen::LogShareActionEvent(const std::string& channel) const {
  Handle<HighlightCard> card = CentredCard();
  quenbrook::GameAnalyticsEventTracker::Params params = vintor::JsonObject::make();
  params->set("card", HighlightTypeName(card ? card->pHighlightType : 0));
  // Counted from 1 for the report: the first card, index 0, is sent as 1.
  params->set("order", static_cast<int64_t>(mCurrentHighlightNum + 1));
  if (card && !card->pGameHighlight.DeckName.empty()) params->set("deck", card->pGameHighlight.DeckName);
  params->set("channel", channel);
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_highlights_shared", params);
}

engine::Routine HighlightsScreen::HoldDisabled(Handle<engine::ui::Button> button) {
  if (button) button->setIsEnabled(false);
  co_await engine::waitSeconds(kHoldDisabled);
  // Tested again, as the button may be gone after the wait.
  if (button) button->setIsEnabled(true);
}

}  // namespace jollivo::bekora
