/*
 * Runs a chase of two runners round a ring of coloured arcs and hands over the result.
 * StartTheGame colours the ring, sets the runners half a ring apart and schedules the hints and
 * the rotation; MoveRunner then advances a runner one arc at a time and lets CheckDistance look
 * for a catch. A catch goes through WinnerBiteAnimation and a timeout through TimesUp, and both
 * end in ShowWinLose, which lets one result out per match. The flag isTimeup is the common stop
 * signal for the rotation, the hints and the button lock.
 */
#include "games/mini/scurrier/GameManager.h"

#include <stdexcept>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/scurrier/ArcScript.h"
#include "games/mini/scurrier/LevelValues.h"
#include "games/mini/scurrier/ScurrierBot.h"
#include "games/mini/scurrier/ScurrierJump.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"
#include "framework/QBDebug.h"

namespace jollivo::scurrier {
namespace {

using common::GamesCommonEventHandler;

constexpr float kRunnerZRotation = 90;

}  // namespace

void GameManager::Awake() {
  engine::Time::setTimeScale(1);
  instance = engine::Handle<GameManager>(this);
  isTimeup = false;
  // Delayed calls name their method by string, so these names must match the ones given to invoke
  // and cancelInvoke.
  registerOperation("ShowP1Highlighter", &GameManager::ShowP1Highlighter);
  registerOperation("ShowP2Highlighter", &GameManager::ShowP2Highlighter);
  registerOperation("RotateCircle", &GameManager::RotateCircle);
  registerOperation("Restart", &GameManager::Restart);
  registerOperation("LeaveGame", &GameManager::LeaveGame);
}

void GameManager::OnDestroy() {
  // Clears the pointer only while it is still this object's, so a newer manager that has taken it
  // over keeps it.
  if (instance.get() == this) instance = {};
}

void GameManager::OnEnable() { hub_.Add(*this); }

void GameManager::OnDisable() { hub_.Remove(); }

void GameManager::Start() {
  if (WinText) WinText->setActive(false);
  if (WinPanel) WinPanel->setActive(false);
  GamesCommonEventHandler::Instance().TriggerShowOpponentSelectionScreenEvent(true, OverlayCanvas);
  BuildRing();
}

void GameManager::BuildRing() {
  ArcList.clear();
  if (!CircleCenter) return;
  for (engine::Transform* child : CircleCenter->transform().children())
    if (engine::Handle<ArcScript> arc = child->gameObject().getComponent<ArcScript>()) ArcList.push_back(arc);
  // The modulo closes the ring: with 12 arcs, the arc after number 11 is number 0.
  for (std::size_t i = 0; i < ArcList.size(); ++i) ArcList[i]->NextArc = ArcList[(i + 1) % ArcList.size()];
}

ArcScript& GameManager::ArcAt(int index) const {
  if (index < 0 || index >= ArcCount()) throw std::out_of_range("no arc " + std::to_string(index) + " on the ring");
  return *ArcList[static_cast<std::size_t>(index)];
}

ScurrierBot* GameManager::Bot() const {
  if (!Player_2Ball) return nullptr;
  engine::Handle<ScurrierBot> bot = Player_2Ball->getComponent<ScurrierBot>();
  return bot ? bot.get() : nullptr;
}

std::string GameManager::Product() const { return quenbrook::GameLoader::GameName(); }

void GameManager::StartTheGame(common::JVGamePlayMode gamePlayMode) {
  // An existing list is kept. The match moves arcs with setAsLastSibling, which changes the child
  // order, so reading the children again afterwards would link the ring in a different order.
  if (ArcList.empty()) BuildRing();
  const int n = ArcCount();
  const std::vector<int>& levels = LevelValuesManager::Instance()->UsableLevelIds(n);
  // Tested before any match state changes; below this point the ring has at least one arc and
  // there is a level to draw.
  if (n == 0 || levels.empty()) {
    vintor::QBDebug::LogError("Scurrier: no usable level for a ring of " + std::to_string(n) + " arcs; leaving the game");
    quenbrook::GameLoader::UnloadGame(nullptr);
    return;
  }
  isBotMode = gamePlayMode == common::JVGamePlayMode::ePlayerVsBot;
  isTimeup = false;
  ended_ = false;
  winner = 0;
  HighlightHintCount = 0;
  ScurrierBot* bot = Bot();
  // Against the bot, the second row's colliders are off, so taps on it do nothing; with two
  // players they are on again.
  for (const auto& button : Player2_Button)
    if (button)
      if (engine::Handle<engine::Collider> taps = button->getComponent<engine::Collider>()) taps->setEnabled(!isBotMode);
  if (!isBotMode) {
    if (bot) bot->canJump = false;
    invoke("ShowP2Highlighter", HintDelay);
  } else {
    // The count is read before it goes up below, so it covers earlier matches only. Matches of
    // both modes add to it. Past the easy ones, the difficulty is drawn from the values 0 to 2.
    GameDifficulty = NumberofTimesGamePlayed() < kEasyMatches ? Difficulty::Easy
                                                              : static_cast<Difficulty>(engine::Random::range(0, 3));
    initalJumps = 0;
    HideHighlighter(2);
    cancelInvoke("ShowP2Highlighter");
  }
  SetNumberofTimesGamePlayed(NumberofTimesGamePlayed() + 1);
  GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(kSessionSeconds);
  invoke("ShowP1Highlighter", HintDelay);
  invoke("RotateCircle", kRotationStartDelay);

  const int level = levels[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(levels.size())))];
  const std::vector<int> colours = *LevelValuesManager::Instance()->GetLevelByID(level)->Colours(n);
  for (int i = 0; i < n; ++i) {
    ArcAt(i).MyArcColor = static_cast<ArcScript::color>(colours[static_cast<std::size_t>(i)]);
    ArcAt(i).SetMyArchColor();
  }

  if (Player_1Ball) Player_1Ball->setAnimation(1, "orange", false);
  // Each ListCounter is the index of the arc its runner will land on next, not the one it stands
  // on. With 12 arcs, runner 1 starts on arc 0 with counter 1 and runner 2 on arc 6 with counter
  // 7.
  PlaceRunner(1, ArcAt(0), kRunnerY);
  ArcAt(0).NextArc->NextSectorHighlight(true);
  ArcAt(0).transform().setAsLastSibling();
  ListCounter_Player1 = 1;
  if (Player_2Ball) Player_2Ball->setAnimation(1, "blue", false);
  PlaceRunner(2, ArcAt(n / 2), kRunnerY);
  ArcAt(n / 2).NextArc->NextSectorHighlight(false);
  ArcAt(n / 2).transform().setAsLastSibling();
  ListCounter_Player2 = n / 2 + 1;
  SetButtonsInteractable(1, true);
  SetButtonsInteractable(2, true);

  // The bot's first turn reads the ring, so it starts once the ring is set.
  if (isBotMode && bot) {
    bot->canJump = true;
    bot->StartBehavior(GameDifficulty);
  }
}

// The runner becomes a child of the arc, so it turns with the ring, and its place and rotation are
// set relative to that arc.
void GameManager::PlaceRunner(int player, ArcScript& arc, float y) {
  const auto& runner = player == 1 ? Player_1Ball : Player_2Ball;
  if (!runner) return;
  engine::GameObject& object = runner->gameObject();
  object.setActive(true);
  object.transform().setParent(&arc.transform(), false);
  object.transform().setLocalPosition({kRunnerX, y, 0});
  object.transform().setLocalRotation(engine::Quaternion::euler({0, 0, kRunnerZRotation}));
}

// Moves a runner to the arc at its counter and highlights the one after it. A counter that has
// reached the arc count wraps first: with 12 arcs, 12 becomes 0. DistanceCounter keeps player 1's
// moves minus player 2's, which decides a timeout.
void GameManager::MoveRunner(int player, ScurrierJump* tapped) {
  int& counter = player == 1 ? ListCounter_Player1 : ListCounter_Player2;
  if (counter == ArcCount()) counter = 0;
  ArcScript& target = ArcAt(counter);
  if (target.NextArc) target.NextArc->NextSectorHighlight(player == 1);
  target.SetDefaultArcImage();
  PlaceRunner(player, target, player == 1 ? -kRunnerY : kRunnerY);
  target.transform().setAsLastSibling();
  DistanceCounter += player == 1 ? 1 : -1;
  ++counter;
  CheckDistance();
  // A move made without a button has no flag to clear and no hint to reschedule.
  if (!tapped) return;
  tapped->isNext = false;
  engine::Handle<engine::GameObject> highlighter = Highlighter(player);
  if (highlighter && highlighter->activeSelf()) {
    HideHighlighter(player);
    if (player == 1)
      quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(
          Product(), HighlightHintCount, "0" + std::to_string(HighlightHintCount) + "_button_highlight", 1, nullptr);
  }
  const char* hint = player == 1 ? "ShowP1Highlighter" : "ShowP2Highlighter";
  // Cancelling first leaves a single pending hint, so it comes HintDelay after the latest tap, not
  // after an earlier one.
  cancelInvoke(hint);
  invoke(hint, HintDelay);
}

// A runner catches the other when it stands on the arc just behind. With runner 1 on arc 5 and
// runner 2 on arc 6, arc 5's NextArc is arc 6 and player 1 wins; arcs 11 and 0 of 12 count as
// neighbours too. The arcs are found through the runners' parents, so this must run after
// PlaceRunner.
void GameManager::CheckDistance() {
  if (!Player_1Ball || !Player_2Ball) return;
  engine::Handle<ArcScript> arc1 = Player_1Ball->getComponentInParent<ArcScript>();
  engine::Handle<ArcScript> arc2 = Player_2Ball->getComponentInParent<ArcScript>();
  if (!arc1 || !arc2) return;
  if (arc1->NextArc.get() == arc2.get()) {
    winner = 1;
  } else if (arc2->NextArc.get() == arc1.get()) {
    winner = 2;
  } else {
    return;
  }
  WinnerBiteAnimation();
  (winner == 1 ? arc1 : arc2)->transform().setAsLastSibling();
  if (ScurrierBot* bot = Bot()) bot->canJump = false;
}

void GameManager::WinnerBiteAnimation() {
  isTimeup = true;
  SetButtonsInteractable(1, false);
  SetButtonsInteractable(2, false);
  cancelInvoke("ShowP1Highlighter");
  cancelInvoke("ShowP2Highlighter");
  HideHighlighter(1);
  HideHighlighter(2);
  StartRotation = false;
  const auto& biter = winner == 1 ? Player_1Ball : Player_2Ball;
  const auto& bitten = winner == 1 ? Player_2Ball : Player_1Ball;
  if (bitten) bitten->gameObject().setActive(false);
  PlaySound(Sound::Bite);
  // With no runner to animate, no completion callback would come, so the result is shown at once.
  if (!biter) return ShowWinLose();
  const std::string prefix = winner == 1 ? "orange" : "blue";
  engine::anim::TrackEntry bite = biter->setAnimation(1, prefix + "_bite_start", false);
  // The callback runs later, when the manager or the runner may be gone, so it holds handles and
  // tests them before use.
  engine::Handle<GameManager> self(this);
  bite.onComplete([self, biter, prefix](engine::anim::TrackEntry) {
    if (biter) biter->setAnimation(1, prefix + "_bite_loop", true);
    if (self) self->ShowWinLose();
  });
}

void GameManager::TimesUp() {
  if (ended_) return;
  isTimeup = true;
  if (ScurrierBot* bot = Bot()) bot->canJump = false;
  // The side with more moves wins: 9 moves against 7 leave +2 and player 1 wins, 7 against 9 leave
  // -2 and player 2 wins, and equal counts give 0, a tie.
  winner = DistanceCounter == 0 ? 0 : DistanceCounter > 0 ? 1 : 2;
  ShowWinLose();
}

void GameManager::ShowWinLose() {
  if (ended_) return;
  // Set before the hand-over, so a second call, even one made during it, returns above.
  ended_ = true;
  common::HandOnTheEnd(winner == 1, winner == 0, FillAndGetAnalyticsData());
}

common::GameAnalyticsData GameManager::FillAndGetAnalyticsData() {
  return common::TakeTapCounts(TotalPlayerCorrectTap, TotalPlayerWrongTap, TotalOpponentCorrectTap,
                               TotalOpponentWrongTap);
}

void GameManager::RotateCircle() {
  cancelInvoke("RotateCircle");
  StartRotation = true;
}

void GameManager::Update() {
  if (!StartRotation || isTimeup || !CircleCenter) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& ring = CircleCenter->transform();
  ring.setLocalRotation(ring.localRotation() * engine::Quaternion::euler({0, 0, -kRotationRate * speed * dt}));
  // The factor grows by the elapsed seconds, so the ring keeps accelerating: starting from 0,
  // after 10 seconds it turns at 10 times kRotationRate.
  speed += dt;
}

void GameManager::ShowP1Highlighter() { ShowHighlighter(1); }
void GameManager::ShowP2Highlighter() { ShowHighlighter(2); }

void GameManager::ShowHighlighter(int player) {
  cancelInvoke(player == 1 ? "ShowP1Highlighter" : "ShowP2Highlighter");
  // A hint that comes due after the match has stopped shows nothing.
  if (isTimeup) return;
  engine::Handle<engine::GameObject> highlighter = Highlighter(player);
  if (!highlighter) return;
  // The highlighter goes above the first flagged button, taking only its x; if no button is
  // flagged, it stays as it was.
  for (const auto& button : Row(player)) {
    if (!button || !button->isNext) continue;
    highlighter->setActive(true);
    highlighter->transform().setLocalPosition({button->transform().localPosition().x, kHighlighterY, 0});
    return;
  }
}

void GameManager::HideHighlighter(int player) {
  if (engine::Handle<engine::GameObject> highlighter = Highlighter(player)) highlighter->setActive(false);
}

void GameManager::SetButtonsInteractable(int player, bool interactable) {
  for (const auto& button : Row(player))
    if (button)
      if (engine::Handle<engine::ui::Button> control = button->getComponent<engine::ui::Button>())
        control->setIsEnabled(interactable);
}

// Locks a player's row for the given time, then restores it along with a hint that was showing. In
// bot mode, the second player's hint is left out of this. For the bot, the end of the lock also
// starts its next turn.
engine::Routine GameManager::DisableButtons(int PlayerID, float duration) {
  SetButtonsInteractable(PlayerID, false);
  engine::Handle<engine::GameObject> highlighter = Highlighter(PlayerID);
  const bool hint = (PlayerID == 1 || !isBotMode) && highlighter && highlighter->activeSelf();
  if (hint) HideHighlighter(PlayerID);
  co_await engine::waitSeconds(duration);
  // A match that ended during the lock keeps its buttons and hints off.
  if (isTimeup) co_return;
  if (hint && highlighter) highlighter->setActive(true);
  SetButtonsInteractable(PlayerID, true);
  // canJump is read after the wait, because the bot may have been stopped in the meantime.
  if (PlayerID == 2 && isBotMode)
    if (ScurrierBot* bot = Bot(); bot && bot->canJump) bot->StartBehavior(GameDifficulty);
}

// Puts back what StartTheGame does not: DistanceCounter, the rotation speed, the ring's angle and
// the buttons' isNext flags. It starts no match itself.
void GameManager::OnRestartClicked() {
  HighlightHintCount = 0;
  engine::Time::setTimeScale(1);
  isTimeup = false;
  if (Player_1Ball) Player_1Ball->gameObject().setActive(false);
  if (Player_2Ball) Player_2Ball->gameObject().setActive(false);
  DistanceCounter = 0;
  ListCounter_Player1 = ListCounter_Player2 = 0;
  for (const auto& arc : ArcList)
    if (arc) arc->SetDefaultArcImage();
  StartRotation = false;
  speed = 0;
  if (CircleCenter)
    CircleCenter->transform().setLocalRotation(engine::Quaternion::euler({0, 0, kRingRestRotation}));
  for (int player : {1, 2}) {
    for (const auto& button : Row(player)) {
      if (!button) continue;
      button->isNext = false;
      if (engine::Handle<engine::ui::Button> control = button->getComponent<engine::ui::Button>()) {
        // The control is switched on as a component but stays unresponsive until StartTheGame
        // makes the rows interactable.
        control->setEnabled(true);
        control->setIsEnabled(false);
      }
    }
  }
  cancelInvoke("RotateCircle");
  if (Player_1Ball) Player_1Ball->setAnimation(1, "orange", false);
  if (Player_2Ball) Player_2Ball->setAnimation(1, "blue", false);
  cancelInvoke("ShowP1Highlighter");
  HideHighlighter(1);
  // In bot mode, StartTheGame has already cancelled and hidden the second player's hint.
  if (!isBotMode) {
    cancelInvoke("ShowP2Highlighter");
    HideHighlighter(2);
  }
}

void GameManager::UpdateParticpantAvatars() { common::ShowParticipantAvatars(mPlayerAvatar, mOpponentAvatar); }

void GameManager::Restart() { quenbrook::GameLoader::LoadScene(kSceneName); }

void GameManager::LeaveGame() { quenbrook::GameLoader::UnloadGame(nullptr); }

void GameManager::PlaySound(Sound sound) {
  common::JVSoundManager& sounds = common::JVSoundManager::Instance();
  switch (sound) {
    case Sound::CorrectTap: return sounds.PlayAudioClip(sounds.mCorrectClip, false);
    case Sound::WrongTap: return sounds.PlayAudioClip(sounds.mWrongClip, true);
    case Sound::Bite: return sounds.PlayAudioClip(sounds.mScurrierBiteClip, true);
  }
}

}  // namespace jollivo::scurrier
