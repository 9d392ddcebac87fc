/*
 * Runs the wait before a quiz round from ShowScreen, which picks one of two clocks. Solo, the
 * repeating LoadGameScreen tick advances the bar and raises the completion event; in a room,
 * Update advances it by frame time while the room's states decide when it ends. Both clocks share
 * mStayTime, which is a fill fraction solo but seconds in a room, and two flags that let the fade
 * and the avatar's flight start once per show. The ways out meet in onHideScreen, which stops the
 * ticks and takes the avatar back from the runner.
 */
#include "games/quiz/round/LoadingScreen.h"

#include "engine/Time.h"
#include "engine/math/Easing.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "framework/QBDebug.h"
#include "framework/UtilText.h"
#include "framework/ScenePool.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/gameplay/GameConstants.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/screens/GameUIManager.h"
#include "social/AvatarDisplay.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

void SetAlpha(const engine::Handle<engine::GameObject>& object, float alpha) {
  if (!object) return;
  if (engine::Handle<engine::ui::Widget> widget = object->getComponent<engine::ui::Widget>()) widget->setAlpha(alpha);
}

void FadeOut(const engine::Handle<engine::GameObject>& object, float duration) {
  if (object) engine::ui::AlphaTween::begin(*object, duration, 0);
}

// Replaces each occurrence of the placeholder; a text without it comes back unchanged. The search
// resumes where the number was put in, so a second placeholder further along is still found.
std::string WithNum(std::string text, const char* placeholder, int value) {
  const std::string key = placeholder;
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) text.replace(at, key.size(), std::to_string(value));
  return text;
}

}  // namespace

// The tick is registered under the name that StartTicks hands to invokeRepeating, so the two
// strings must stay the same.
void LoadingScreen::Awake() { registerOperation("LoadGameScreen", &LoadingScreen::LoadGameScreen); }

void LoadingScreen::Start() {
  // Keeps the header's own colour, which SetColorThemePerMode puts back in themed modes after
  // quick play has tinted it.
  if (engine::Handle<engine::ui::Sprite> header = Header ? Header->getComponent<engine::ui::Sprite>() : nullptr)
    defaultColor = header->color();
  barCompleted_.Add(Hub::Game::OnLoadingBarCompleted, [this] { onHideScreen(); });
  gameState_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  // The deck name is stored in the game as well as in the label, because a round with friends
  // writes the label again from pMultiplayerCategory when the screen is shown.
  deckUpdated_.Add(RoomDataManager::OnDeckUpdated, [this](const DeckData& deck) {
    if (engine::Handle<Game> game = Game::Instance()) game->pMultiplayerCategory = deck.Name;
    if (lbl_CategoryName) lbl_CategoryName->setText(deck.Name);
  });
  gameStateUpdated_.Add(RoomDataManager::OnGameStateUpdated, [this](const CreatedRoom& room) {
    if (room.CurrentState != SFSGameState::MARK_ROUND_START) onHideScreen();
  });
}

// The handlers capture this, so each subscription made in Start is dropped here; a later event
// would otherwise reach a destroyed screen.
void LoadingScreen::OnDestroy() {
  barCompleted_.Remove();
  gameState_.Remove();
  deckUpdated_.Remove();
  gameStateUpdated_.Remove();
}

void LoadingScreen::StartTicks() { invokeRepeating("LoadGameScreen", kFirstTick, kTickPeriod); }

// Undoes what the last show left behind before branching. The fades end at alpha 0, so the
// backdrop goes back to 1, and clearing both flags lets the fade and the flight run again.
void LoadingScreen::ShowScreen() {
  if (LoadingBarFiller) LoadingBarFiller->setFillAmount(0);
  mStayTime = 0;
  LoadCharacter();
  bgFgAnimationStarted = charAnimationStarted = false;
  SetAlpha(BackGround, 1);
  SetAlpha(ForeGround, 1);
  PlayerProfile::SetQuestionState("loading");
  if (PlayerProfile::IsFirstTime()) PlayerProfile::SetIsFirstTime(false);
  engine::Handle<Game> game = Game::Instance();
  const RoundMode mode = game ? game->pCurrentRoundMode : RoundMode::None;
  if (mode != RoundMode::PlayOnline) SetAlpha(Header, 1);
  SetShown(Header, true);
  if (!game || game->pIsSinglePlayer) {
    // Onboarding starts its ticks without looking at the deck name, so an empty one does not stop
    // it as it does the other solo modes.
    if (mode == RoundMode::OnBoarding) {
      ShowCreatingGame();
      StartTicks();
      GenericScreen::ShowScreen();
      return;
    }
    SetShown(_DeckNameSet, true);
    SetShown(_RandomDeckSet, false);
    SetShown(_Footer, false);
    if (_RoundNumLabel) _RoundNumLabel->gameObject().setActive(false);
    const std::string deck = game ? game->CurrentDeck() : std::string();
    if (lbl_CategoryName) lbl_CategoryName->setText(deck);
    SetColorThemePerMode();
    // Without a deck the bar could never fill: the round cannot start, so it is told as one.
    if (deck.empty()) {
      vintor::QBDebug::LogError("Quiz round loading without a deck");
      Hub::Controls::OnGameAlert.raise(AlertType::Error, true);
    } else {
      if (game && game->AllQuestions)
        vintor::QBDebug::Log("Quiz quick play started on " + std::to_string(game->AllQuestions->size()) + " questions");
      StartTicks();
    }
    startRoutine(HeaderAnimation(), "header");
    return;
  }
  if (_RoomManager) {
    // When the room lists no time for this state, _TotalStayTime keeps its last value, 1.5 s at
    // first.
    if (auto found = _RoomManager->pTransitionTime.find(SFSGameState::MARK_ROUND_START); found != _RoomManager->pTransitionTime.end())
      _TotalStayTime = found->second;
    _RoomManager->MarkRoundStart();
  }
  if (mode == RoundMode::PlayWithFriends) {
    SetColorThemePerMode();
    SetShown(_DeckNameSet, true);
    SetShown(_RandomDeckSet, false);
    SetAlpha(_Footer, 1);
    SetShown(_Footer, true);
    const int round = _RoomManager ? _RoomManager->pRoundNumber : 0;
    if (_RoundNumLabel) {
      _RoundNumLabel->gameObject().setActive(true);
      _RoundNumLabel->setText(WithNum(WithNum(_RoundNumTxt, GameConstants::NUMBER, round), GameConstants::NUMBER1, _RoomManager ? _RoomManager->pTotalRounds : 0));
    }
    if (_FooterLabel) _FooterLabel->setText(WithNum(_RoundScoreTxt, GameConstants::NUMBER, round));
    // The game cannot be null here, since a missing one took the solo branch above and returned.
    if (lbl_CategoryName) lbl_CategoryName->setText(game->pMultiplayerCategory);
    startRoutine(HeaderAnimation(), "header");
  } else if (mode == RoundMode::PlayOnline) {
    ShowCreatingGame();
    GenericScreen::ShowScreen();
  }
}

// The set's alpha is restored first because Update fades it to 0 near the end of a room's wait.
void LoadingScreen::ShowCreatingGame() {
  SetAlpha(_RandomDeckSet, 1);
  SetColorThemePerMode();
  SetShown(_RandomDeckSet, true);
  SetShown(_DeckNameSet, false);
  startRoutine(ScaleIn(_RandomDeckSet), "creating");
}

engine::Routine LoadingScreen::ScaleIn(engine::Handle<engine::GameObject> set) {
  if (set) set->transform().setLocalScale({0, 0, 1});
  co_await engine::waitSeconds(0.5);
  // The set is tested again because it may have been destroyed during the half second of waiting.
  if (!set) co_return;
  auto tween = engine::ui::ScaleTween::begin(*set, 0.7f, {1, 1, 1});
  tween->method = engine::ease::Method::BounceIn;
}

// The header's resting height is read once the initial values are set, then the header drops to y
// 0, pops in by scale and slides back. With a resting height of 300 it goes to 0, waits 0.4 s and
// returns to 300 in 0.5 s, after which the other elements follow.
engine::Routine LoadingScreen::HeaderAnimation() {
  co_await SetAnimationInitialValues();
  float height = 0;
  if (Header) {
    height = Header->transform().localPosition().y;
    engine::Vector3 at = Header->transform().localPosition();
    Header->transform().setLocalPosition({at.x, 0, at.z});
    AnimateSceneObject(*Header, AnimationStyle::ScaleXY, 0.2f, true);
    AnimateSceneObject(*Header, AnimationStyle::ScaleXY, 0.2f, false);
  }
  co_await engine::waitSeconds(0.4);
  if (Header) {
    engine::Vector3 at = Header->transform().localPosition();
    engine::ui::PositionTween::begin(*Header, 0.5f, {at.x, height, at.z});
  }
  co_await engine::waitSeconds(0.5);
  startRoutine(SetAnimationFinalValues(), "elements");
  co_await engine::waitSeconds(0.1);
}

// The previous avatar goes back to the pool before a new one is spawned, so repeated shows do not
// pile them up. The handles are cleared at once, so an early return leaves none pointing at a
// recycled object.
void LoadingScreen::LoadCharacter() {
  if (anim) vintor::ScenePool::Recycle(anim);
  anim = nullptr;
  mCurrentAvatar = nullptr;
  if (!CharacterParent) return;
  anim = SpawnRunnerAvatar(*CharacterParent, engine::Vector3::zero(), kCharacterName, CharacterDepth, kAvatarScale);
  if (!anim) return;
  mCurrentAvatar = RunnerAvatarDisplay(*anim);
  if (engine::Handle<CharacterAnimation> animation = anim->getComponentInChildren<CharacterAnimation>())
    animation->PlayAnimation(CharacterAnimState::Running, true, true, IsMaleRunner(anim.get()), "");
}

void LoadingScreen::SetColorThemePerMode() {
  engine::Handle<Game> game = Game::Instance();
  const RoundMode mode = game ? game->pCurrentRoundMode : RoundMode::None;
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
  const RoundModeColorTheme* theme = content ? content->GetModeColorTheme(mode) : nullptr;
  engine::Handle<engine::ui::Sprite> header = Header ? Header->getComponent<engine::ui::Sprite>() : nullptr;
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (mode == RoundMode::QuickPlay && !(game && game->pCurrentChallenge) && hub) {
    // The colour of the key that started the round, darkened for the cubes and the header.
    const engine::Color key = hub->_CircleFillColor, black{0, 0, 0, 1};
    // Blending towards black scales each channel: a key channel of 0.8 gives 0.8 x 0.85 = 0.68 for
    // the cubes and 0.8 x 0.75 = 0.6 for the header. The cubes' alpha is set after the blend,
    // which would overwrite it.
    engine::Color cubes = engine::Color::lerp(key, black, 0.15f);
    cubes.a = 0.5f;
    if (_MainBg) _MainBg->setColor(key);
    if (_BGCubes) _BGCubes->setColor(cubes);
    if (header) header->setColor(engine::Color::lerp(key, black, 0.25f));
  } else if (theme) {
    if (_MainBg) _MainBg->setColor(theme->_BGColor);
    if (_BGCubes) _BGCubes->setColor(theme->_BGCubeColor);
    if (header) header->setColor(defaultColor);
  }
  if (theme && _LoadingBar) _LoadingBar->setColor(theme->_LoadingColor);
}

// Reparenting comes before the tweens because their targets, position zero and charScale, are
// meant relative to the runner. Without an avatar or a runner nothing moves.
void LoadingScreen::SendAvatar(float duration) {
  engine::Handle<GameCharacterManager> runners = GameCharacterManager::Instance();
  if (!anim || !runners || !runners->pMyPlayer) return;
  anim->transform().setParent(&runners->pMyPlayer->transform(), true);
  const float scale = runners->charScale;
  engine::ui::PositionTween::begin(*anim, duration, engine::Vector3::zero());
  engine::ui::ScaleTween::begin(*anim, duration, {scale, scale, 1});
}

void LoadingScreen::Fade(float duration) {
  FadeOut(BackGround, duration);
  FadeOut(ForeGround, duration);
  FadeOut(_Footer, duration);
}

// Here mStayTime grows by a fixed step per tick, so it serves directly as the bar's fill.
void LoadingScreen::LoadGameScreen() {
  mStayTime += kTickStep;
  engine::Handle<Game> game = Game::Instance();
  // The start event is raised again on each tick until the game reports the Start state.
  if (!game || game->CurrentGameState != GameState::Start) Hub::Game::OnGameStarted.raise();
  if (LoadingBarFiller && LoadingBarFiller->fillAmount() < 1) LoadingBarFiller->setFillAmount(mStayTime);
  if (mStayTime >= kAvatarAt && !charAnimationStarted) {
    charAnimationStarted = true;
    SendAvatar(0.5f);
    Fade(0.5f);
  }
  // This class listens to the event too: its handler calls onHideScreen, which cancels the
  // repeating tick. Without that the event would be raised on each further tick.
  if (mStayTime >= 1) Hub::Game::OnLoadingBarCompleted.raise();
}

void LoadingScreen::Update() {
  engine::Handle<Game> game = Game::Instance();
  if (pUIWidget().alpha() != 1.f || !game || game->pIsSinglePlayer) return;
  mStayTime += engine::Time::deltaTime();
  // A stay time of zero or less counts as complete, which avoids the division and starts both
  // steps in the same frame. With 10 s, the fade starts at 6 s and the flight at 8.5 s.
  const float ratio = _TotalStayTime > 0 ? mStayTime / _TotalStayTime : 1;
  if (LoadingBarFiller && LoadingBarFiller->fillAmount() < 1) LoadingBarFiller->setFillAmount(ratio);
  if (ratio >= kFadeAt && !bgFgAnimationStarted) {
    bgFgAnimationStarted = true;
    Fade(1);
    FadeOut(Header, 1);
    FadeOut(_RandomDeckSet, 1);
  }
  if (ratio >= kAvatarAt && !charAnimationStarted) {
    charAnimationStarted = true;
    SendAvatar(0.5f);
  }
}

// Replaces the local clock with the room's, so a player who arrives late sees the right progress:
// 4 s elapsed of 10 puts the bar near 0.4 on the next frame.
void LoadingScreen::UpdateMMOScreen(const CreatedRoom& roomInfo) {
  mStayTime = roomInfo.ElapsedTime;
  _TotalStayTime = roomInfo.TotalTime;
}

void LoadingScreen::OnGameStateChanged(SFSGameState newState) {
  engine::Handle<Game> game = Game::Instance();
  const bool shown = pUIWidget().alpha() == 1.f;
  if (!game || !game->pIsGameCreated) {
    onHideScreen();
    return;
  }
  if (newState == SFSGameState::MARK_ROUND_START) {
    Hub::Controls::OnScreenChange.raise(*this);
  } else if (newState == SFSGameState::ROUND_START) {
    if (!shown) return;
    // The round is starting, so the avatar is sent over with no flight time and shrunk to nothing;
    // the completion event then hides the screen.
    SendAvatar(0);
    if (anim) anim->transform().setLocalScale({0, 0, 0});
    Hub::Game::OnLoadingBarCompleted.raise();
  } else if (shown) {
    onHideScreen();
  }
}

// Can be called repeatedly, and several events do so. The avatar returns to its own parent so that
// it does not stay attached to the runner, and its handle is kept for LoadCharacter to recycle.
void LoadingScreen::onHideScreen() {
  SetShown(Header, false);
  if (pUIWidget()) pUIWidget().setAlpha(0);
  cancelInvoke();
  if (anim) {
    if (CharacterParent) anim->transform().setParent(&CharacterParent->transform(), false);
    anim->setActive(false);
  }
}

}  // namespace jollivo::bekora
