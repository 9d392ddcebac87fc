/*
 * Takes a player from a challenge link to a solo round against a friend's score. ShowScreen reads
 * the link and asks the content manager for the challenge; OnChallengeLoaded publishes it on Game,
 * fills the labels and enables Accept. Accept hands the deck and questions to Game, asks for the
 * match to start and changes screen when that call answers. Game's pCurrentChallenge is the shared
 * state: Back and HideScreen clear it unless Accept has set mKeepChallenge. Replies come back
 * through callbacks that first check that the screen still exists.
 */
#include "games/quiz/content/AsyncChallengedScreen.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Threads.h"
#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "framework/ScenePool.h"
#include "framework/Utf16.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreenKeys.h"
#include "games/quiz/screens/ScreenTaps.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

using taps::ShowLoadingGear;

// A null object, a missing key and a value that is not text all give an empty string, so callers
// can read a link's data without checking it first.
std::string Text(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

// A whole number given as a number or as its text; anything else reads as 0.
int WholeNumber(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  if (!value) return 0;
  // Both limits of int are exact as doubles, so the range test below is exact as well.
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  if (value->isNumber()) {
    const double number = value->isInteger() ? static_cast<double>(value->asInteger()) : value->asDouble();
    // The range is tested before the cast, because casting a double that int cannot hold is
    // undefined. 12.0 gives 12; 12.5, 3e9 and NaN give 0.
    return number >= kLow && number <= kHigh && number == std::floor(number) ? static_cast<int>(number) : 0;
  }
  if (!value->isString()) return 0;
  const std::string_view text = value->asString();
  int parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The parse must use up the whole text: "12" gives 12, while "12a", " 12", "+12" and a number
  // too large for int give 0.
  return error == std::errc() && end == text.data() + text.size() ? parsed : 0;
}

// The game's part of the link's data: a dictionary, else none.
vintor::JsonObjectPtr GameDeeplink() {
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  const vintor::JsonObjectPtr data = hub ? hub->DeepLinkData() : nullptr;
  const vintor::JsonValue* link = data ? data->find("game_deeplink") : nullptr;
  return link && link->isObject() ? link->object() : nullptr;
}

}  // namespace

// Length is counted in UTF-16 units, not in bytes, so an accented letter does not count double.
// With the defaults "Penguin" (7) stays whole and "Goldfish" (8) becomes "Goldf...".
std::string ShortName(const std::string& name, size_t longest, size_t kept) {
  const std::u16string units = vintor::utf16::FromUtf8(name);
  if (units.size() <= longest) return name;
  return vintor::utf16::ToUtf8(units.substr(0, kept)) + "...";
}

void AsyncChallengedScreen::Start() {
  // The lambda keeps its own handle to the key's object, since `key` is only the loop's pointer.
  for (const ButtonScreenMap* key : {&_BackKey, &_AcceptKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  pUIWidget().setAlpha(0);
}

void AsyncChallengedScreen::ShowScreen() {
  for (const auto& label : {_ScoreToBeatLabel, _DeckNameLabel})
    if (label) label->setText("--");
  if (_ChallengeLabel) _ChallengeLabel->setText("");
  _BackKey.SetActiveAndEnabled(true);
  // Shown from the start, but there is nothing to accept until the challenge has loaded.
  _AcceptKey.SetActive(true);
  _AcceptKey.SetEnabled(false);
  // Drops what an earlier show loaded; with no deck, Accept returns at once.
  mChallengedDeck.reset();
  mChallengedQuestions.reset();
  if (engine::Handle<Game> game = Game::Instance()) game->CurrentGameState = GameState::None;
  // The room connection is stopped and the leaving events raised before the new challenge is asked
  // for, so the old game is left before the solo round is set up.
  if (_RoomManager) _RoomManager->StopRoomConnection(true, false);
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  ShowLoadingGear(true);
  LoadCharacter();

  mGameDeeplink = GameDeeplink();
  if (mGameDeeplink) {
    const bool hasKey = mGameDeeplink->find("InviteType") != nullptr;
    vintor::QBDebug::Log(std::string("contains invite key? ") + (hasKey ? "True" : "False"), 20);
    if (hasKey) vintor::QBDebug::Log("invite key? " + Text(mGameDeeplink, "InviteType"), 20);
  }
  // With no usable link data mGameDeeplink is null and Text gives "", which differs from
  // kInviteType, so that case falls through to LeaveNextFrame.
  if (Text(mGameDeeplink, "InviteType") == kInviteType) {
    mChallengeCode = Text(mGameDeeplink, "ChallengeCode");
    mCorrectAnswered = WholeNumber(mGameDeeplink, "CorrectAnswered");
    if (engine::Handle<BKRContentManager> content = BKRContentManager::Instance()) {
      // The answer may come after the screen is gone, so the callback asks the watch before it
      // touches `this`.
      content->GetChallenge(mChallengeCode, [this, alive = alive_.Watch()](bool ok, std::optional<ChallengerInfo> challenger,
                                                                            std::optional<DeckData> deck,
                                                                            QuestionListPtr questions) {
        if (!alive.Gone()) OnChallengeLoaded(ok, std::move(challenger), std::move(deck), std::move(questions));
      });
    } else {
      // Without a content manager no answer would ever come; taking the failure path hides the
      // gear and raises the alert.
      OnChallengeLoaded(false, std::nullopt, std::nullopt, nullptr);
    }
    GenericScreen::ShowScreen();
    return;
  }
  GenericScreen::ShowScreen();
  startRoutine(LeaveNextFrame(), "challenge link without a challenge");
}

void AsyncChallengedScreen::LoadCharacter() {
  // The previous runner goes back to the pool first, so repeated shows do not pile up runners
  // under the parent.
  if (mCharacter) vintor::ScenePool::Recycle(mCharacter);
  mCharacter = nullptr;
  if (!_CharacterParent) return;
  mCharacter = SpawnRunnerAvatar(*_CharacterParent, {0, 0, 0}, kCharacterName, CharacterDepth);
  if (!mCharacter) return;
  mCharacter->transform().setLocalRotation({});
  mCharacter->transform().setLocalScale({kCharacterScale, kCharacterScale, 1});
  mCharacter->setActive(true);
  if (engine::Handle<CharacterAnimation> animation = mCharacter->getComponentInChildren<CharacterAnimation>())
    animation->PlayAnimation(CharacterAnimState::Jogging, true, true, IsMaleRunner(), "");
}

engine::Routine AsyncChallengedScreen::LeaveNextFrame() {
  // The change that shows this screen ends first; leaving inside it would nest two changes.
  co_await engine::nextFrame();
  // ShowScreen turned the gear on, and on this path no load will finish to turn it off.
  ShowLoadingGear(false);
  Back();
}

void AsyncChallengedScreen::OnChallengeLoaded(bool success, std::optional<ChallengerInfo> challenger,
                                              std::optional<DeckData> deck, QuestionListPtr questions) {
  ShowLoadingGear(false);
  // Success alone is not enough: both the challenger and the deck are read below. After a failure
  // Accept stays disabled and Back still works.
  if (!success || !challenger || !deck) {
    Hub::Controls::OnGameAlert.raise(AlertType::Error, false);
    return;
  }
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->StopMenuMusic();
  ChallengerData challenge;
  challenge.Profile.ID = Text(mGameDeeplink, "{playerId}");
  challenge.Profile.Photo = Text(mGameDeeplink, "Photo");
  const vintor::JsonValue* name = mGameDeeplink ? mGameDeeplink->find("{player}") : nullptr;
  // Only a name that is not text, or is missing, gets the default; an empty name is kept as it is.
  challenge.Profile.Name = name && name->isString() ? std::string(name->asString()) : std::string(kYourFriend);
  // A copy, because `deck` itself is moved into mChallengedDeck further down.
  challenge.Deck = *deck;
  challenge.ScoreToBeat = challenger->_Score;
  challenge.CorrectAnswered = mCorrectAnswered;
  challenge.ChallengeCode = mChallengeCode;
  if (engine::Handle<Game> game = Game::Instance()) {
    // Mode and challenge are set on Game before OnGameCreated is raised, so its listeners find the
    // round already described.
    game->pIsSinglePlayer = true;
    game->pCurrentRoundMode = RoundMode::QuickPlay;
    game->pCurrentChallenge = std::move(challenge);
  }
  PlayerProfile::set_round_mode("single_player");
  Hub::Game::OnGameCreated.raise(true);
  mChallengedDeck = std::move(deck);
  // A missing question list becomes an empty one, because Accept dereferences the pointer without
  // checking it.
  mChallengedQuestions = questions ? std::move(questions) : std::make_shared<QuestionList>();
  if (_DeckNameLabel) _DeckNameLabel->setText(engine::ui::EscapeMarkup(mChallengedDeck->Name));
  if (_ChallengeLabel) {
    std::string text = _ChallengeText;
    // Replaces the first "{player}", whose 8 characters are the count given to replace. The name
    // is shortened before it is escaped, so the cut cannot fall inside an escape sequence.
    if (size_t at = text.find("{player}"); at != std::string::npos)
      text.replace(at, 8, engine::ui::EscapeMarkup(ShortName(challenger->_Name)));
    _ChallengeLabel->setText(text);
  }
  if (_ScoreToBeatLabel) _ScoreToBeatLabel->setText(std::to_string(challenger->_Score));
  _AcceptKey.SetEnabled(true);
}

void AsyncChallengedScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("AsyncChallengedScreen::OnClick");
  if (!AcceptsTaps()) return;
  PlayTap();
  if (IsKey(_BackKey, tapped)) Back();
  else if (IsKey(_AcceptKey, tapped)) Accept();
}

void AsyncChallengedScreen::Back() {
  if (engine::Handle<Game> game = Game::Instance()) game->pCurrentChallenge.reset();
  FillFrom(_BackKey);
  ChangeTo(_BackKey);
}

void AsyncChallengedScreen::Accept() {
  engine::Handle<Game> game = Game::Instance();
  // Game is needed from here on, and the deck is missing until a load has succeeded.
  if (!mChallengedDeck || !game) return;
  // Both keys go dead while the match is being started, so a second tap can neither start it again
  // nor leave halfway.
  _AcceptKey.SetActiveAndEnabled(false);
  _BackKey.SetActiveAndEnabled(false);
  game->SetDeckWQuestions(*mChallengedDeck, *mChallengedQuestions);
  ShowLoadingGear(true);
  // Neither the success flag nor the returned questions matter here: the round plays the
  // challenge's own questions, already given to Game, and goes on even if the call failed.
  auto started = [this, alive = alive_.Watch()](bool, QuestionListPtr ignored) {
    if (alive.Gone()) return;
    vintor::QBDebug::Log("For accpt challenge for reply for start match with ignored question count " +
                             std::to_string(ignored ? ignored->size() : 0),
                         20);
    FillFrom(_AcceptKey);
    Hub::Game::OnDeckSelected.raise(mChallengedDeck->Name);
    auto parameters = vintor::JsonObject::make();
    parameters->set("deck", mChallengedDeck->Name);
    engine::Handle<Game> now = Game::Instance();
    // Game is looked up again, since time has passed since the tap; with no challenge the score is
    // logged as 0.
    parameters->set("score", now && now->pCurrentChallenge ? now->pCurrentChallenge->ScoreToBeat : 0);
    parameters->set("user", PlayerProfile::IsFirstTime() ? "new" : "existing");
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_async_challenge_accepted", parameters);
    // Must come before ChangeTo: hiding this screen clears the challenge unless the flag is set.
    mKeepChallenge = true;
    ChangeTo(_AcceptKey);
  };
  // With no content manager the continuation runs directly, so the round still starts.
  if (engine::Handle<BKRContentManager> content = BKRContentManager::Instance())
    content->GetQuestionsWithStartMatch(game->pIsSinglePlayer, mChallengedDeck->Id, 1, std::move(started));
  else
    started(false, nullptr);
}

void AsyncChallengedScreen::HideScreen() {
  GenericScreen::HideScreen();
  if (mCharacter && _CharacterParent) {
    // Puts the runner back under its own parent, in case it was moved elsewhere while the screen
    // was up.
    mCharacter->transform().setParent(&_CharacterParent->transform(), false);
    mCharacter->setActive(false);
  }
  if (!mKeepChallenge)
    if (engine::Handle<Game> game = Game::Instance()) game->pCurrentChallenge.reset();
  // The flag covers one hide only; left set, it would keep the challenge on a later exit through
  // Back.
  mKeepChallenge = false;
}

}  // namespace jollivo::bekora
