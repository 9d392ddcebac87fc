/*
 * Turns the isImWin flag, which must be set before the showing, into the closing screen of a
 * round. ShowScreen lays out the won or lost side and hooks up the review table;
 * OnAnimationCompleted then fetches the answered questions and hands them to that table, which
 * calls back into OnRowUpdate and OnHide for its rows. Those callbacks index the member list
 * questions, so the list and the table have to be filled together. The two buttons leave through a
 * deck request answered in OnGetQuestions, or straight to the home key's screen.
 */
#include "games/quiz/results/GameOverScreen.h"

#include <algorithm>
#include <utility>

#include "engine/Application.h"
#include "engine/ui/Markup.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/results/ReviewTable.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using Hub = BKActionManager;
using results::FillFrom;
using results::PlaySound;
using results::SetActive;

}  // namespace

GameOverScreen::GameOverScreen() {
  _CanDeactivate = true;
  _FillAnimationDuration = 0.4f;
  _FillAnimationDelay = 0.4f;
}

void GameOverScreen::Start() {
  // The captured handle is tested again at the tap because it is dereferenced there. A key without
  // a scene object gets no handler.
  if (Handle<GameObject> replay = _ContinueKey.sceneObject())
    taps_.Add(replay, [this, replay] {
      if (replay) ReplayButtonTap(*replay);
    });
  if (Handle<GameObject> home = _HomeKey.sceneObject())
    taps_.Add(home, [this, home] {
      if (home) ContinueButtonTapped(*home);
    });
}

void GameOverScreen::OnDestroy() {
  taps_.Clear();
  // The table's callbacks capture this screen, so they are emptied here; a table that outlived the
  // screen would otherwise call into a destroyed object.
  if (TableList) {
    TableList->OnRowUpdate = nullptr;
    TableList->OnHide = nullptr;
  }
}

Handle<ProfileManager> GameOverScreen::Profiles() const { return _ProfileManager ? _ProfileManager : ProfileManager::Instance(); }

void GameOverScreen::ShowScreen() {
  if (Handle<GameCharacterManager> runners = GameCharacterManager::Instance())
    if (runners->pMyPlayer) SetActive(runners->pMyPlayer->m_ArrowPointer, false);
  if (Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->StopMenuMusic();
  PlayerProfile::set_last_level(PlayerProfile::level());
  PlayerProfile::isFallingSoundPlayed = false;
  PlayerProfile::isTruckSounPlayed = false;
  // Undoes the disabling in ReplayButtonTap, which has no path of its own that enables the button
  // again.
  _ContinueKey.SetEnabled(true);

  // ContinueButtonTapped later copies this text into the last round's result, so it has to be set
  // at each showing.
  PlayerProfile::round_result = isImWin ? "won" : "lost";
  SetActive(m_WinTopContainer, isImWin);
  SetActive(m_WinOverLay, isImWin);
  SetActive(m_LossTopContainer, !isImWin);
  SetActive(m_LossOverLay, !isImWin);
  if (const Handle<engine::ui::Sprite>& placeholder = isImWin ? spr_WinAvatar : spr_LoseAvatar) placeholder->gameObject().setActive(false);
  if (_Profile) {
    Handle<ProfileManager> profiles = Profiles();
    // Without a profile manager the card gets an empty profile. The last argument is true after a
    // loss and asks for the grey look.
    _Profile->Init(profiles ? profiles->MyProfileData : UserProfileData{}, profiles, !isImWin);
    // A card shown in colour after a grey one loses the grey look.
    if (isImWin && _Profile->_Picture) _Profile->_Picture->shaderName.clear();
  }
  LogGameOver();
  Handle<Game> game = Game::Instance();
  if (lbl_CategoryName) engine::ui::SetPlainText(*lbl_CategoryName, game ? game->CurrentDeck() : std::string());
  AddListeners();
  // The base showing comes last, when containers, card and deck name already match this round.
  GenericScreen::ShowScreen();
}

void GameOverScreen::LogGameOver() const { BKR_AnalyticsEventManager::LogGameOver(isImWin); }

void GameOverScreen::AddListeners() {
  // The flag keeps a second showing from hooking up again. Without a table it stays false, so a
  // later showing tries once more.
  if (isListenerAdded || !TableList) return;
  isListenerAdded = true;
  TableList->OnRowUpdate = [this](int index, Handle<ReviewRowItem> item) { OnRowUpdate(index, std::move(item)); };
  TableList->OnHide = [this](Handle<ReviewRowItem> item) { OnHide(std::move(item)); };
}

void GameOverScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  if (Handle<QuestionLoader> loader = QuestionLoader::Instance()) Populate(loader->AnsweredQuestions());
  startRoutine(PlayWinLoseSound(isImWin), "sound");
}

engine::Routine GameOverScreen::PlayWinLoseSound(bool won) {
  co_await engine::waitSeconds(kSoundDelay);
  PlaySound(won ? &KR_GameManager::ac_win : &KR_GameManager::ac_lose);
}

void GameOverScreen::Populate(QuestionList q) {
  questions = std::move(q);
  // Puts the latest answer on top: q1, q2, q3 become q3, q2, q1. The reversal must precede the
  // table's Populate, since row index 0 then stands for q3 in OnRowUpdate too.
  std::reverse(questions.begin(), questions.end());
  if (TableList) TableList->Populate(questions);
}

void GameOverScreen::OnRowUpdate(int index, Handle<ReviewRowItem> item) {
  // The negative test comes before the cast, which would turn -1 into a huge index. A null
  // question leaves the row untouched.
  if (!item || index < 0 || std::size_t(index) >= questions.size() || !questions[std::size_t(index)]) return;
  item->Populate(*questions[std::size_t(index)]);
  item->gameObject().setActive(true);
}

void GameOverScreen::OnHide(Handle<ReviewRowItem> item) {
  if (item) item->gameObject().setActive(false);
}

void GameOverScreen::HideScreen() {
  if (TableList) TableList->ClearList();
}

void GameOverScreen::ReplayButtonTap(GameObject&) {
  if (!AcceptsTaps()) return;
  _ContinueKey.SetEnabled(false);
  FillFrom(_ContinueKey, false);
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  // The two events above go out before the connection is tested, so their listeners hear them
  // offline as well.
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
    Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
    return;
  }
  Hub::Game::OnGameCreated.raise(false);
  Handle<Game> game = Game::Instance();
  // Beyond this point a deck is requested, which needs a solo game with a current deck; other
  // games end here after OnGameCreated.
  if (!game || !game->pIsSinglePlayer || !game->pCurrentDeck) return;
  // The answer can come after this screen is destroyed, so the watch is asked before the member
  // call.
  game->SetDeck(*game->pCurrentDeck, Game::DeckDone([this, alive = alive_.Watch()](bool success) {
    if (!alive.Gone()) OnGetQuestions(success);
  }));
}

void GameOverScreen::OnGetQuestions(bool success) {
  if (!success) return;
  Handle<Game> game = Game::Instance();
  if (game) {
    // The deck and the replay start type are announced before the screen change, so they are in
    // place when the next screen opens.
    Hub::Game::OnDeckSelected.raise(game->CurrentDeck());
    game->CurrentRoundStartType = RoundStartType::Replay;
  }
  if (_ContinueKey.Screen) Hub::Controls::OnScreenChange.raise(*_ContinueKey.Screen);
}

void GameOverScreen::ContinueButtonTapped(GameObject&) {
  if (!AcceptsTaps()) return;
  FillFrom(_HomeKey, true);
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  PlayerProfile::set_last_round_result(PlayerProfile::round_result);
  Handle<Game> game = Game::Instance();
  if (game) game->CurrentGameState = GameState::None;
  PlaySound(&KR_GameManager::ac_Tap);
  PlaySound(&KR_GameManager::ac_Intro);
  if (game) game->_MusicPlayedOnce = true;
  if (_HomeKey.Screen) Hub::Controls::OnScreenChange.raise(*_HomeKey.Screen);
}

}  // namespace jollivo::bekora
