/*
 * Shows the decks by category and turns a tapped tile into a pop-up that either offers play or
 * tells the level that unlocks it. Two screens share this list: PlayByTopicScreen loads the chosen
 * deck's questions itself and moves on, while TopicSelectionScreen hands the tile to its parent
 * screen. On both, showing turns on the loading gear, the decks are fetched once the show
 * animation has ended, and hiding destroys the rows. The chosen tile is held in mSelectedDeck,
 * which a play tap needs and which is emptied whenever the rows go.
 */
#include "games/quiz/screens/TopicList.h"

#include <utility>

#include "engine/Application.h"
#include "framework/Json.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/ScreenTaps.h"
#include "games/quiz/screens/TopicSelectionParentScreen.h"
#include "ui/lists/ScrollViewExtensions.h"
#include "ui/widgets/SafeAreaAdjust.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

engine::Handle<BKRContentComponent> Content() {
  return engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
}

// False when there is no hub or it carries no fitter, so the list then stands at y = 0.
bool SafeAreaApplied() {
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  engine::Handle<quenbrook::ui::SafeAreaAdjust> fitter = hub ? hub->gameObject().getComponent<quenbrook::ui::SafeAreaAdjust>() : nullptr;
  return fitter && fitter->IsSafeAreaApplied();
}

bool Online() { return engine::Application::internetReachability() != engine::Reachability::NotReachable; }

// An unset button gives an empty handle. The click handlers therefore test the tapped object
// before comparing, or an empty tap would match an unset button.
engine::Handle<engine::GameObject> ObjectOf(const engine::Handle<engine::ui::Button>& button) {
  return button ? engine::handleOf(button->gameObject()) : engine::Handle<engine::GameObject>();
}

void SetShown(const engine::Handle<engine::ui::Button>& button, bool shown) {
  if (button) button->gameObject().setActive(shown);
}

}  // namespace

// --- TopicList ---

void TopicList::OnDecksFetched(bool /*success*/, const std::vector<CategoryData>& categories, const BKRContentComponent::Decks& decks) {
  // The success flag is not looked at: whatever lists arrive replace the old ones, and empty lists
  // leave an empty table.
  mCategories = categories;
  mDecks = decks;
  // Comes before the early return below, so the gear stops even when the table or the row template
  // is not set.
  taps::ShowLoadingGear(false);
  // Rows of an earlier fetch go first, and the selection with them, since a chosen tile may sit in
  // one of those rows.
  DestroyRows();
  if (!_CategoryTable || !_CategoryTemplate) return;
  for (const CategoryData& category : mCategories) {
    engine::Handle<engine::GameObject> row = engine::instantiate(_CategoryTemplate->gameObject(), &_CategoryTable->transform());
    row->setName(category._Name);
    row->getComponent<CategoryItem>()->SetItem(category, [this](DeckItem& tile) { OnDeckSelected(tile); });
    _CategoryTable->reposition();
  }
  _CategoryTable->reposition();
  if (_ScrollView) {
    engine::Transform& place = _ScrollView->transform();
    // Keeps the x the scene gave and sets y outright instead of adding to it, so repeated fetches
    // do not push the list further down or up.
    place.setLocalPosition({place.localPosition().x, SafeAreaApplied() ? SafeAreaOffset() : 0, 0});
    StartAtTop(_ScrollView);  // a scroll of the rows before no longer counts
  }
}

void TopicList::DestroyRows() {
  if (_CategoryTable) {
    DestroyChildren(_CategoryTable->gameObject());
    _CategoryTable->reposition();
  }
  // Without a selection a play tap does nothing, so the player has to pick a tile again after the
  // rows are rebuilt or the screen is hidden.
  mSelectedDeck = nullptr;
}

void TopicList::OnDeckSelected(DeckItem& tile) {
  taps::PlayTopicTap();
  // Serves the tiles of the rows and those of the search overlay alike. Only a handle is kept, so
  // the deck's data is read from the tile when play is tapped, not copied here.
  mSelectedDeck = engine::handleOf(tile);
  const DeckData& deck = tile.pDeckData;
  vintor::QBDebug::YellowLog(tile.pDeckName + " is selected", 50);
  if (_PlayPopupBG) _PlayPopupBG->setColor(tile.pColor);
  if (_PlayTitle) _PlayTitle->setText(tile.pDeckName);
  if (_PlayDesc) _PlayDesc->setText(deck.Desc);
  if (_PlayIcon) _PlayIcon->setTexture(tile._Icon ? tile._Icon->texture() : nullptr);
  if (_PlayIconBG) _PlayIconBG->setColor(MixedTowardsWhite(tile.pColor, 25));
  if (deck.IsLocked) {
    LogLevelLocked(deck.Name);
    // Hiding the play key is what keeps a locked deck from being played: the tile is selected all
    // the same, and the play branches do not test the lock themselves.
    _PlayKey.SetActive(false);
    if (_LockInfoObject) _LockInfoObject->setActive(true);
    if (_UnlockLevel) _UnlockLevel->setText(std::to_string(deck.UnlockLevel));
    if (_UnlockLevelStatus) _UnlockLevelStatus->setText(ReplaceStringWithNum(_UnlockStatusText, deck.UnlockLevel));
  } else {
    if (_LockInfoObject) _LockInfoObject->setActive(false);
    _PlayKey.SetActive(true);
    if (_PlayButtonSprite) KR_Util::SetSpriteColor(_PlayButtonSprite->gameObject(), MixedTowardsWhite(tile.pColor, 25));
    // Prepared here for the later play tap, which calls FillFrom with this key. It is mixed by 10,
    // where the button and the icon's background use 25.
    _PlayKey.FillColor = MixedTowardsWhite(tile.pColor, 10);
  }
  SetShown(_PlayPopupBackBtn, true);
  if (_PlayPopupObject) _PlayPopupObject->setActive(true);
}

void TopicList::LogLevelLocked(const std::string& deckName) {
  engine::Handle<ProfileManager> profiles = ProfileManager::Instance();
  // With no profile loaded the event still goes out, with level 0.
  const int level = profiles && profiles->MyPlayerInfo ? profiles->MyPlayerInfo->Level : 0;
  vintor::JsonObjectPtr parameters = vintor::JsonObject::make();
  parameters->set("deck", vintor::JsonValue(deckName));
  parameters->set("level", vintor::JsonValue(level));
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_locked_topic_tap", parameters);
}

std::string TopicList::ReplaceStringWithNum(std::string text, int n) {
  // With n = 12, "Level {NUM}" becomes "Level 12"; a text without the mark comes back unchanged.
  return KR_Util::ReplaceAll(std::move(text), "{NUM}", std::to_string(n));
}

// Hands out copies and leaves out empty entries, so the search overlay keeps its own list when a
// later fetch replaces mDecks.
std::vector<DeckData> TopicList::FetchedDecks() const {
  std::vector<DeckData> decks;
  for (const std::shared_ptr<DeckData>& deck : mDecks)
    if (deck) decks.push_back(*deck);
  return decks;
}

void TopicList::HidePopup() {
  SetShown(_PlayPopupBackBtn, false);
  if (_PlayPopupObject) _PlayPopupObject->setActive(false);
}

// The caller passes its own receiver, and the answer is dropped once that is gone. The decks asked
// for are the single-player ones unless a game exists and says otherwise.
void TopicList::FetchDecks(const vintor::WeakReceiver& alive) {
  engine::Handle<BKRContentComponent> content = Content();
  engine::Handle<Game> game = Game::Instance();
  if (!content) return;
  content->FetchDecks(!game || game->pIsSinglePlayer,
                      [this, watch = alive.Watch()](bool ok, const std::vector<CategoryData>& categories,
                                                    const BKRContentComponent::Decks& decks) {
                        if (!watch.Gone()) OnDecksFetched(ok, categories, decks);
                      });
}

engine::Handle<engine::GameObject> TopicList::PopupBack() const { return ObjectOf(_PlayPopupBackBtn); }
engine::Handle<engine::GameObject> TopicList::PopupClose() const { return ObjectOf(_PopupCloseBG); }

void TopicList::AddTaps(quenbrook::home::OverlayTaps& taps, const std::function<void(engine::Handle<engine::GameObject>)>& onClick) const {
  // Each handler copies onClick as well as the object: the callers pass a local function, which
  // has ended by the time a tap comes.
  for (const engine::Handle<engine::GameObject>& object : {_PlayKey.sceneObject(), PopupBack(), PopupClose()})
    taps.Add(object, [onClick, object] { onClick(object); });
}

// --- PlayByTopicScreen ---

void PlayByTopicScreen::Start() {
  auto onClick = [this](engine::Handle<engine::GameObject> tapped) { OnClick(tapped); };
  AddTaps(taps_, onClick);
  for (const engine::Handle<engine::GameObject>& object : {_BackKey.sceneObject(), _SearchKey.sceneObject()})
    taps_.Add(object, [onClick, object] { onClick(object); });
  _BackKey.SetActive(false);
  SetShown(_PlayPopupBackBtn, false);
}

void PlayByTopicScreen::ShowScreen() {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->StopMenuMusic();
  if (_PlayPopupObject) _PlayPopupObject->setActive(false);
  if (_SearchKey.Screen) _SearchKey.Screen->gameObject().setActive(false);
  _BackKey.SetActive(true);
  // A play tap switches the key off while the questions load, so each show has to switch it on
  // again.
  _PlayKey.SetEnabled(true);
  if (engine::Handle<Game> game = Game::Instance()) {
    // Has to be set before the animation ends, because FetchDecks reads pIsSinglePlayer to choose
    // the decks. It also precedes OnGameCreated, so listeners find the mode in place.
    game->pIsSinglePlayer = true;
    game->pCurrentRoundMode = RoundMode::QuickPlay;
  }
  PlayerProfile::set_round_mode(PlayerProfile::QuickplayMode);
  Hub::Game::OnGameCreated.raise(true);
  // Stays on through the animation and the fetch; OnDecksFetched turns it off.
  taps::ShowLoadingGear(true);
  quenbrook::lists::ScrollViewExtensions::ResetPositionToTop(_ScrollView.get());
  GenericScreen::ShowScreen();
}

void PlayByTopicScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  FetchDecks(alive_);
}

void PlayByTopicScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  if (!AcceptsTaps()) return;
  taps::PlayTap();
  if (taps::Is(_BackKey, tapped)) {
    taps::FillFrom(_BackKey);
    taps::ChangeTo(_BackKey);
  } else if (taps::Is(_PlayKey, tapped)) {
    // Tested before anything changes, so the pop-up and the selection are still there for another
    // tap once the connection is back.
    if (!Online()) return Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
    engine::Handle<Game> game = Game::Instance();
    // The selection is also empty when the tile has been destroyed since it was tapped.
    if (!mSelectedDeck || !game) return;
    taps::FillFrom(_PlayKey);
    HidePopup();
    taps::ShowLoadingGear(true);
    // Keeps a second tap from asking for the questions again while the first request runs.
    _PlayKey.SetEnabled(false);
    game->SetDeck(mSelectedDeck->pDeckData, [this, alive = alive_.Watch()](bool ok) {
      if (!alive.Gone()) OnGetQuestions(ok);
    });
  } else if (tapped && (tapped == PopupBack() || tapped == PopupClose())) {
    HidePopup();
  } else if (taps::Is(_SearchKey, tapped) && _SearchKey.Screen) {
    // Activated before it is set up, because the overlay does its own set-up when first activated.
    // The same order holds in TopicSelectionScreen.
    _SearchKey.Screen->gameObject().setActive(true);
    if (auto search = engine::handleCast<SearchScreen>(_SearchKey.Screen)) {
      search->SetupSearchDeck(FetchedDecks(), [this](DeckItem& tile) { OnDeckSelected(tile); });
      search->ShowScreen();
    }
  }
}

void PlayByTopicScreen::OnGetQuestions(bool success) {
  // A failed load only takes the gear away; the player stays on the list.
  if (!success) return taps::ShowLoadingGear(false);
  engine::Handle<Game> game = Game::Instance();
  // Raised before the screen changes, so listeners know the deck's name by then; the name is empty
  // when the game holds no current deck.
  Hub::Game::OnDeckSelected.raise(game && game->pCurrentDeck ? game->pCurrentDeck->Name : std::string());
  taps::ChangeTo(_PlayKey);
}

void PlayByTopicScreen::HideScreen() {
  DestroyRows();
  HidePopup();
  _BackKey.SetActive(false);
  // The overlay is opened from here and not through a screen change, so it has to be closed here
  // too, or it would stay up over the next screen.
  if (_SearchKey.Screen && _SearchKey.Screen->gameObject().activeSelf()) {
    _SearchKey.Screen->HideScreen();
    _SearchKey.Screen->gameObject().setActive(false);
  }
}

// --- TopicSelectionScreen ---

void TopicSelectionScreen::Awake() {
  auto onClick = [this](engine::Handle<engine::GameObject> tapped) { OnClick(tapped); };
  AddTaps(taps_, onClick);
  for (const engine::Handle<engine::GameObject>& object : {ObjectOf(_BackButton), ObjectOf(_SearchButton)})
    taps_.Add(object, [onClick, object] { onClick(object); });
  SetShown(_PlayPopupBackBtn, false);
  SetShown(_BackButton, false);
}

// Leaves the game's mode alone, unlike PlayByTopicScreen, so FetchDecks goes by whatever
// pIsSinglePlayer already holds.
void TopicSelectionScreen::ShowScreen() {
  if (_PlayPopupObject) _PlayPopupObject->setActive(false);
  if (_SearchScreen) _SearchScreen->gameObject().setActive(false);
  SetShown(_BackButton, true);
  _PlayKey.SetEnabled(true);
  taps::ShowLoadingGear(true);
  quenbrook::lists::ScrollViewExtensions::ResetPositionToTop(_ScrollView.get());
  GenericScreen::ShowScreen();
}

void TopicSelectionScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  FetchDecks(alive_);
}

void TopicSelectionScreen::UpdateScreenTime(const std::string& time, float progress) {
  if (_TimerLabel) _TimerLabel->setText(time);
  if (_TimerFill) _TimerFill->setFillAmount(progress);
  // Passed on whether or not the overlay is open, so one opened in mid-round already shows the
  // current time.
  if (_SearchScreen) _SearchScreen->UpdateScreenTime(time, progress);
}

void TopicSelectionScreen::UpdateRoundLabel(const std::string& text) {
  if (_RoundLabel) _RoundLabel->setText(text);
}

void TopicSelectionScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  if (!AcceptsTaps()) return;
  taps::PlayTap();
  if (taps::Is(_PlayKey, tapped)) {
    if (!Online()) return Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
    if (!mSelectedDeck) return;
    taps::FillFrom(_PlayKey);
    HidePopup();
    taps::ShowLoadingGear(true);
    // The parent screen takes over from here; this screen neither loads the questions nor changes
    // screen itself.
    if (_TopicParentScreen) _TopicParentScreen->DeckOnTap(*mSelectedDeck);
  } else if (tapped && tapped == ObjectOf(_BackButton)) {
    // Back and close act one frame later, so the screen and its pop-up stay as they are for the
    // rest of the tap's own frame.
    startRoutine(BackNextFrame(), "back");
  } else if (tapped && (tapped == PopupBack() || tapped == PopupClose())) {
    startRoutine(ClosePopupNextFrame(), "close");
  } else if (tapped && tapped == ObjectOf(_SearchButton) && _SearchScreen) {
    _SearchScreen->gameObject().setActive(true);
    _SearchScreen->SetupSearchDeck(FetchedDecks(), [this](DeckItem& tile) { OnDeckSelected(tile); });
    _SearchScreen->ShowScreen();
  }
}

engine::Routine TopicSelectionScreen::BackNextFrame() {
  co_await engine::nextFrame();
  // With a deck name set in the room, back goes to the parent screen. With none, or with no room
  // manager, the player is asked about quitting the game instead.
  const bool noDeck = !_RoomManager || _RoomManager->pCurrentdDeckName.empty();
  if (!noDeck) {
    if (_TopicParentScreen) _TopicParentScreen->OnBack();
    co_return;
  }
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  engine::Handle<Game> game = Game::Instance();
  if (!hub || !hub->_QuitScreen) co_return;
  hub->_QuitScreen->gameObject().setActive(true);
  // Without a game the message is shown for RoundMode::None.
  hub->_QuitScreen->ShowPauseMessage(PauseMenuHeaderType::QuitGamePWFLobby, game ? game->pCurrentRoundMode : RoundMode::None);
}

engine::Routine TopicSelectionScreen::ClosePopupNextFrame() {
  co_await engine::nextFrame();
  HidePopup();
}

void TopicSelectionScreen::HideScreen() {
  DestroyRows();
  SetShown(_PlayPopupBackBtn, false);
  SetShown(_BackButton, false);
  if (_PlayPopupObject) _PlayPopupObject->setActive(false);
  // Closes an open overlay along with the list: its tiles call OnDeckSelected on this screen,
  // which would bring the pop-up back after the hide.
  if (SearchIsOpen()) {
    _SearchScreen->HideScreen();
    _SearchScreen->gameObject().setActive(false);
  }
}

}  // namespace jollivo::bekora
