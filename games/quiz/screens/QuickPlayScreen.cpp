/*
 * Runs quick play as a chain of asynchronous steps: ShowScreen marks the game as solo and raises
 * the gear, the end of the entrance asks for the decks, OnBKRDecks builds one button per deck, and
 * a tap on play fetches the questions before the screen changes. The selected button's handle
 * carries the choice from one step to the next; while it is null, play does nothing. Both
 * callbacks check that the screen still exists before they touch it. HideScreen drops the decks
 * and the buttons, so every show builds its list afresh.
 */
#include "games/quiz/screens/QuickPlayScreen.h"

#include <span>
#include <string>
#include <utility>

#include "backend/proto/Protos/content.pb.h"
#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/Threads.h"
#include "engine/anim/Actions.h"
#include "engine/ui/Sprite.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreenKeys.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

void ShowLoadingGear(bool show) {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->ShowLoadingGear(show);
}

}  // namespace

void QuickPlayScreen::Start() {
  for (const ButtonScreenMap* key : {&_PlayKey, &_BackKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  // The resting place is taken before any slide moves the key; OnBKRDecks puts the key back there
  // before it animates it again.
  if (_PlayKey.Button) mPlayButtonInitialPos = _PlayKey.Button->transform().localPosition();
}

void QuickPlayScreen::ShowScreen() {
  // The first three games' first-time steps.
  static constexpr int kShowSteps[] = {1, 15, 19};
  // Game counts 0, 1 and 2 log steps 1, 15 and 19; from the fourth game on nothing is logged.
  if (const int games = PlayerProfile::iGameCount(); games >= 0 && games < static_cast<int>(std::size(kShowSteps)))
    BKR_AnalyticsEventManager::LogFTUEStep(kShowSteps[games]);
  _PlayKey.SetEnabled(true);
  _PlayKey.SetActive(false);
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->StopMenuMusic();
  if (engine::Handle<Game> game = Game::Instance()) {
    game->pIsSinglePlayer = true;
    game->pCurrentRoundMode = RoundMode::QuickPlay;
  }
  PlayerProfile::set_round_mode(PlayerProfile::QuickplayMode);
  Hub::Game::OnGameCreated.raise(true);
  ShowLoadingGear(true);
  GenericScreen::ShowScreen();
}

void QuickPlayScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  if (auto content = engine::handleCast<BKRContentComponent>(BKRContentManager::Instance()))
    content->GRPCGetDecks(api::SOLO, [this, alive = alive_.Watch()](bool success, std::vector<DeckData> decks) {
      if (!alive.Gone()) OnBKRDecks(success, std::move(decks));
    });
  if (!_DeckItemParent) return;
  for (engine::Transform* child : _DeckItemParent->transform().children())
    if (engine::Handle<engine::BoxCollider> collider = child->gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(true);
}

void QuickPlayScreen::ClearList() {
  if (!_DeckItemParent) return;
  const std::span<engine::Transform* const> listed = _DeckItemParent->transform().children();
  // Detaching a child changes the parent's child list, so the loop walks a copy of it.
  const std::vector<engine::Transform*> children(listed.begin(), listed.end());
  for (engine::Transform* child : children) {
    child->setParent(nullptr);
    engine::destroy(child->gameObject());
  }
}

void QuickPlayScreen::OnBKRDecks(bool success, std::vector<DeckData> decks) {
  engine::assertMainThread("QuickPlayScreen::OnBKRDecks");
  // The gear stays up: the player may go back and come again.
  if (!success) return;
  deckList = std::move(decks);
  ShowLoadingGear(false);
  if (_PlayKey.Button) _PlayKey.Button->transform().setLocalPosition(mPlayButtonInitialPos);
  ClearList();
  mSelectedDeck = LastDeck = nullptr;
  if (!_DeckTemplate || !_DeckItemParent) return;
  for (const DeckData& deck : deckList) {
    engine::Handle<engine::GameObject> copy = engine::instantiate(_DeckTemplate->gameObject(), &_DeckItemParent->transform(), false);
    copy->setName(deck.Id);
    copy->setActive(true);
    engine::Handle<DeckButton> button = copy->getComponent<DeckButton>();
    button->SetItem(deck, [this](DeckButton& chosen) { SelectedButton(chosen); });
    button->MarkedAsSelected(false);
    // With names of one, one, two and two lines, the buttons sit at 10, -40, -100 and -170: the
    // gaps are 50, then 60 for one two-line name in the pair, then 70 for two.
    float y = kFirstY;
    if (LastDeck) {
      const int twoLines = int(button->HasTwoLines()) + int(LastDeck->HasTwoLines());
      y = LastDeck->transform().localPosition().y - (kSpacing + kTwoLineExtra * static_cast<float>(twoLines));
    }
    copy->transform().setLocalPosition({0, y, 0});
    copy->transform().setLocalScale({1, 1, 1});
    LastDeck = button;
  }
  startRoutine(SlideList(), "slide");
  if (_PlayKey.Button) {
    _PlayKey.SetActive(true);
    AnimateSceneObject(_PlayKey.Button->gameObject(), AnimationStyle::SlideUp, 0, true);
  }
}

engine::Routine QuickPlayScreen::SlideList() {
  engine::anim::moveLocal(_DeckItemParent->transform(), {0, 450, 0}, 0.5f).setTarget(*this);
  co_await engine::waitSeconds(0.5);
  // The parent is tested again because it may have been destroyed during the half-second wait.
  if (_DeckItemParent) engine::anim::moveLocal(_DeckItemParent->transform(), {0, 260, 0}, 0.75f).setTarget(*this);
}

void QuickPlayScreen::SelectedButton(DeckButton& button) {
  // No earlier selection means this is the first choice, the one that slides the play key; later
  // choices just move the mark from one button to the other.
  if (mSelectedDeck) mSelectedDeck->MarkedAsSelected(false);
  else if (_PlayKey.Button) AnimateSceneObject(_PlayKey.Button->gameObject(), AnimationStyle::SlideUp, 0.5f, false);
  _PlayKey.FillColor = button.pColor;
  mSelectedDeck = engine::handleOf(button);
  button.MarkedAsSelected(true);
}

void QuickPlayScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("QuickPlayScreen::OnClick");
  if (!AcceptsTaps()) return;
  PlayTap();
  if (IsKey(_BackKey, tapped)) {
    FillFrom(_BackKey);
    ChangeTo(_BackKey);
  } else if (IsKey(_PlayKey, tapped) && mSelectedDeck) {
    // Checked before the key is disabled and the gear goes up, so an offline player can tap play
    // again once the connection is back.
    if (engine::Application::internetReachability() == engine::Reachability::NotReachable)
      return Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
    FillFrom(_PlayKey);
    ShowLoadingGear(true);
    _PlayKey.SetEnabled(false);
    engine::Handle<Game> game = Game::Instance();
    // Without a game no callback would ever come, so this takes the failure path directly to bring
    // the gear down.
    if (!game) return OnGetQuestions(false);
    game->SetDeck(mSelectedDeck->pDeck, [this, alive = alive_.Watch()](bool success) {
      if (!alive.Gone()) OnGetQuestions(success);
    });
  }
}

void QuickPlayScreen::OnGetQuestions(bool success) {
  if (!success) return ShowLoadingGear(false);
  engine::Handle<Game> game = Game::Instance();
  Hub::Game::OnDeckSelected.raise(game && game->pCurrentDeck ? game->pCurrentDeck->Name : std::string());
  ChangeTo(_PlayKey);
}

void QuickPlayScreen::HideScreen() {
  GenericScreen::HideScreen();
  deckList.clear();
  ClearList();
  mSelectedDeck = LastDeck = nullptr;
}

}  // namespace jollivo::bekora
