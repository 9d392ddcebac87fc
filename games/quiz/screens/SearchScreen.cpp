/*
 * Filters a list of decks by typed text and shows the matches as tiles in a scrolling table.
 * SetupSearchDeck stores the decks and the tile callback, and ShowScreen then draws them all.
 * Edits to the input run through OnSearchChange, which picks the table's contents, the result
 * label and the scroll height, and starts a countdown. Update or a submit ends that countdown by
 * sending a search report. Closing goes through a routine one frame after the tap.
 */
#include "games/quiz/screens/SearchScreen.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/Json.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/ScreenTaps.h"

namespace jollivo::bekora {

namespace {

std::string Lower(std::string text) {
  // Taking each char as unsigned matters: std::tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The round mode as the search report names it.
std::string SearchMode() {
  engine::Handle<Game> game = Game::Instance();
  if (!game || game->pCurrentRoundMode != RoundMode::PlayWithFriends) return "topic";
  // With friends, round 1 gives "friends"; a later round, or no room manager, gives
  // "friends-intermediate".
  const bool firstRound = game->_RoomManager && game->_RoomManager->pRoundNumber == 1;
  return firstRound ? "friends" : "friends-intermediate";
}

}  // namespace

// A deck matches when a word in one of its tags begins with the first word typed, ignoring case.
// "New York" searches for "new", so the tag "The Newest" matches at its second word. Results keep
// the order of the input, and a deck is added once however many tags match.
std::vector<DeckData> SearchScreen::Matches(const std::vector<DeckData>& decks, const std::string& text) {
  std::vector<DeckData> found;
  if (text.empty()) return found;
  const std::string lowered = Lower(text);
  const std::string query = lowered.substr(0, lowered.find(' '));
  for (const DeckData& deck : decks) {
    const bool matches = std::ranges::any_of(deck.SearchTags, [&](const std::string& tag) {
      const std::string words = Lower(tag);
      for (size_t start = 0; start <= words.size();) {
        const size_t end = std::min(words.find(' ', start), words.size());
        if (words.compare(start, query.size(), query) == 0 && end - start >= query.size()) return true;
        // Steps past the space; after the last word end is words.size(), so start exceeds it and
        // the loop stops.
        start = end + 1;
      }
      return false;
    });
    if (matches) found.push_back(deck);
  }
  return found;
}

std::string SearchScreen::ShownTerm(const std::string& text) {
  // Counted in characters, not bytes: a cut never splits one.
  size_t characters = 0, cut = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are not counted.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Compares before counting, so a cut needs one character beyond the limit: with a limit of 3,
    // "abc" stays whole and "abcd" becomes "abc...".
    if (characters++ == kShownTermLength) {
      cut = i;
      break;
    }
  }
  return cut < text.size() ? text.substr(0, cut) + "..." : text;
}

void SearchScreen::Awake() {
  for (const engine::Handle<engine::GameObject>& object :
       {_BackKey.sceneObject(), _SearchClearBtn ? engine::handleOf(_SearchClearBtn->gameObject()) : engine::Handle<engine::GameObject>()})
    taps_.Add(object, [this, object] { OnClick(object); });
  if (_SearchInput) {
    submitId_ = _SearchInput->onSubmit.add([this](const std::string&) { OnSearchSubmit(); });
    changeId_ = _SearchInput->onChange.add([this](const std::string&) { OnSearchChange(); });
  }
  _BackKey.SetActive(false);
}

void SearchScreen::OnDestroy() {
  taps_.Clear();
  // The listeners capture this, so they must be off the input before the screen is gone.
  if (_SearchInput) {
    _SearchInput->onSubmit.remove(submitId_);
    _SearchInput->onChange.remove(changeId_);
  }
}

// Only stores the list; tiles already shown stay until the next SetSearch.
void SearchScreen::SetupSearchDeck(std::vector<DeckData> inDecks, DeckItem::Callback callBack) {
  mDecks = std::move(inDecks);
  mCallBack = std::move(callBack);
}

void SearchScreen::ShowScreen() {
  if (_SearchInput) _SearchInput->setValue("");
  if (_TryAgainObj) _TryAgainObj->setActive(false);
  if (_SearchResultLabel) _SearchResultLabel->gameObject().setActive(false);
  _BackKey.SetActive(true);
  if (_SearchInput) _SearchInput->setFocus(true);
  // Called directly so the full deck list is drawn for the emptied input.
  OnSearchChange();
  GenericScreen::ShowScreen();
}

void SearchScreen::HideScreen() {
  if (_SearchInput) _SearchInput->setValue("");
  ClearTable();
  _BackKey.SetActive(false);
}

void SearchScreen::SetScrollY(float y) {
  if (!_ScrollView) return;
  engine::Transform& place = _ScrollView->transform();
  place.setLocalPosition({place.localPosition().x, y, 0});
}

void SearchScreen::OnSearchChange() {
  const std::string text = _SearchInput ? _SearchInput->value() : std::string();
  if (text.empty()) {
    SetSearch(mDecks);
    if (_TryAgainObj) _TryAgainObj->setActive(false);
    if (_SearchResultLabel) _SearchResultLabel->gameObject().setActive(false);
    SetScrollY(_HeightWOSearch);
    return;
  }
  // Each edit restarts the countdown, so a report waits for a pause in typing rather than going
  // out per letter.
  mLogNextCountDown = kReportAfter;
  SetScrollY(_HeightWSearch);
  if (_SearchResultLabel) _SearchResultLabel->gameObject().setActive(true);
  const std::vector<DeckData> matches = Matches(mDecks, text);
  const std::string term = ShownTerm(text);
  if (_TryAgainObj) _TryAgainObj->setActive(matches.empty());
  if (!matches.empty()) SetSearch(matches);
  else ClearTable();
  if (_SearchResultLabel) _SearchResultLabel->setText(KR_Util::ReplaceAll(matches.empty() ? _SearchNotFoundText : _SearchFoundText, "{deck}", term));
}

void SearchScreen::OnSearchSubmit() {
  // Runs first because it rearms the countdown, which Report then zeroes; the other order would
  // send a second report later.
  OnSearchChange();
  Report();
}

void SearchScreen::Update() {
  // The countdown stands still while the screen takes no taps, and zero means nothing is pending.
  if (!AcceptsTaps() || mLogNextCountDown <= 0) return;
  mLogNextCountDown -= static_cast<float>(engine::Time::deltaTime());
  if (mLogNextCountDown <= 0) Report();
}

void SearchScreen::Report() {
  mLogNextCountDown = 0;
  // Text cleared before the countdown ended is not reported.
  if (!_SearchInput || _SearchInput->value().empty()) return;
  vintor::JsonObjectPtr parameters = vintor::JsonObject::make();
  parameters->set("term", vintor::JsonValue(_SearchInput->value()));
  parameters->set("mode", vintor::JsonValue(SearchMode()));
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_search", parameters);
}

void SearchScreen::UpdateScreenTime(const std::string& currentTime, float progress) {
  if (_TimerLabel) _TimerLabel->setText(currentTime);
  if (_TimerFill) _TimerFill->setFillAmount(progress);
  // Late in the timer the input loses focus, even if the player is still typing.
  if (progress > kKeyboardCloses && _SearchInput && _SearchInput->isSelected()) _SearchInput->setFocus(false);
}

void SearchScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  if (!AcceptsTaps()) return;
  taps::PlayTap();
  if (taps::Is(_BackKey, tapped)) {
    startRoutine(CloseNextFrame(), "close");
  } else if (_SearchClearBtn && tapped == engine::handleOf(_SearchClearBtn->gameObject()) && _SearchInput) {
    _SearchInput->setValue("");
    _SearchInput->setFocus(true);
    OnSearchChange();
  }
}

engine::Routine SearchScreen::CloseNextFrame() {
  co_await engine::nextFrame();
  // Not a screen change: the topic list under the overlay stays the hub's current screen.
  taps::FillFrom(_BackKey);
  HideScreen();
  gameObject().setActive(false);
}

void SearchScreen::SetSearch(const std::vector<DeckData>& decks) {
  ClearTable();
  if (!_DeckTable || !_DeckTemplate) return;
  engine::Handle<BKRContentComponent> content = engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
  for (const DeckData& deck : decks) {
    // Alpha 0 marks a deck without a colour of its own; it takes the next palette colour, or white
    // when there is no content component. Decks with a colour do not advance the palette.
    const engine::Color colour = deck.Color[3] != 0 ? engine::Color{deck.Color[0], deck.Color[1], deck.Color[2], deck.Color[3]}
                                 : content                 ? content->DeckColors.Next()
                                                           : engine::Color::white();
    AddDeckTile(*_DeckTemplate, *_DeckTable, deck, colour, mCallBack);
  }
  _DeckTable->reposition();
}

// Also returns the scroll view to the top, so new results are not shown from an old scroll
// position.
void SearchScreen::ClearTable() {
  if (!_DeckTable) return;
  DestroyChildren(_DeckTable->gameObject());
  _DeckTable->reposition();
  StartAtTop(_ScrollView);
}

}  // namespace jollivo::bekora
