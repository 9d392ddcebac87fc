// A runner meets the question's obstacle in the scene, headless on virtual time: falling into a
// hole, carried off by a roller, the once-per-run sounds, the survivors' cheer, the revive that
// can't be hidden and the floating score.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/tests/runner_support.h"

namespace jollivo::bekora {
namespace {

using testing::kFrame;

// Plays a question up to its time-out, lays trigger boxes over chosen runners and steps frames
// until the runners' state, position or sounds show the outcome. The runners must have reached
// their cells before the time-out is raised, since the tests pick victims and survivors by cell
// side. Sounds are counted from a play log that outlives a single test, so it is emptied before
// and after each one. The last two tests need no obstacle and call the runner or raise the score
// event directly.
class DeathsTest : public testing::RunnerWorld {
 protected:
  DeathsTest() {
    sounds = KR_GameManager::Instance();  // the scene's, with clips the log tells apart
    sounds->ac_Falling = std::make_shared<engine::AudioClip>("falling", 5.0);
    sounds->ac_Cactus = std::make_shared<engine::AudioClip>("cactus", 5.0);
    engine::AudioSource::clearPlayLog();
  }
  ~DeathsTest() override { engine::AudioSource::clearPlayLog(); }

  // The field placed, the question shown and its time run out: colliders on.
  MoveDirection playUntilTimeOut(int count = 6) {
    soloRound(count);
    const MoveDirection side = showQuestion();
    runSeconds(3);  // every runner in its cell
    // Raised by hand, so the question's own clock need not run down.
    Hub::TimerActions::OnTimerDone.raise();
    return side;
  }
  // An obstacle of the tag over the runner, in the runners' panel.
  engine::Handle<engine::GameObject> obstacleOver(const Runner& runner, const char* tag, const char* name) {
    // Made under the runner's own parent, so the runner's position can be used unchanged as the
    // obstacle's local one.
    engine::Handle<engine::GameObject> obstacle = engine::GameObject::create(name, runner->transform().parent()->gameObject());
    obstacle->setTag(tag);
    obstacle->transform().setLocalPosition(at(runner));
    engine::Handle<engine::BoxCollider2D> box = obstacle->addComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {60, 60};
    return obstacle;
  }
  // Counts by clip name over all sources since the log was last cleared, which is why the fixture
  // gives its clips distinct names.
  int played(const std::string& clip) const {
    const auto& log = engine::AudioSource::playLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& p) { return p.clip == clip; }));
  }
  // With the answer's side, true gives the runners who stand right and false all the others. The
  // side is read at the call, so a runner moved later is not regrouped in a list already taken.
  std::vector<Runner> onSide(MoveDirection side, bool wanted) const {
    std::vector<Runner> out;
    for (const Runner& r : roster->_GameCharacters)
      if ((r->CellDir == side) == wanted) out.push_back(r);
    return out;
  }

  engine::Handle<KR_GameManager> sounds;
};

TEST_F(DeathsTest, AHoleShrinksTheRunnerForAboutTwoThirdsOfASecondAndHidesItOnceTheObstacleIsOut) {
  const MoveDirection answer = playUntilTimeOut();
  std::vector<Runner> wrong = onSide(answer, false);
  // At least two must fall, or the single falling sound checked at the end would prove nothing.
  ASSERT_GE(wrong.size(), 2u);
  for (const Runner& runner : wrong) runner->pIsReviving = true;  // no bot revive in the way
  for (const Runner& runner : wrong) obstacleOver(runner, "HoleObstacle", "DesertHole");
  ASSERT_GT(framesUntil([&] { return wrong[0]->AnimState() == CharacterAnimState::Falling; }, 5), 0);
  EXPECT_TRUE(wrong[0]->isDead());
  // Counting starts at the frame where Falling was first seen, so this is the time from there to a
  // scale of zero, allowed between 0.63 and 0.73 s.
  const int shrinking = framesUntil([&] { return wrong[0]->transform().localScale().x == 0; });
  EXPECT_NEAR(shrinking * kFrame, 0.68, 0.05);
  // Cleared before the wait, so the flag can't be what keeps the runner active below.
  for (const Runner& runner : wrong) runner->pIsReviving = false;
  runSeconds(1);
  EXPECT_TRUE(wrong[0]->gameObject().activeSelf()) << "hidden only once the obstacle is out";
  obstacles->out = true;
  engine.runFrames(2, kFrame);
  EXPECT_FALSE(wrong[0]->gameObject().activeSelf());
  EXPECT_EQ(played("falling"), 1) << "one falling sound for the whole run";
  for (const Runner& runner : onSide(answer, true)) EXPECT_FALSE(runner->isDead());
}

TEST_F(DeathsTest, ARollerCarriesTheRunnerAboveThePanelAndOneCactusSoundPlaysPerRun) {
  const MoveDirection answer = playUntilTimeOut();
  std::vector<Runner> wrong = onSide(answer, false);
  ASSERT_GE(wrong.size(), 2u);
  for (const Runner& runner : wrong) obstacleOver(runner, "RollObstacle", "DesertCactus");
  // The panel's upper edge, in the local space the runner's position is compared in.
  const float top = roster->Parent->localCorners()[1].y;
  float highest = 0;
  const int frames = framesUntil([&] {
    // Sampled before the active check, so the frame in which the runner is hidden still counts
    // towards the peak.
    highest = std::max(highest, at(wrong[0]).y);
    return !wrong[0]->gameObject().activeSelf();
  });
  ASSERT_GT(frames, 0);
  EXPECT_GE(highest, top + 100);
  EXPECT_TRUE(wrong[0]->isDead());
  EXPECT_EQ(played("cactus"), 1);
  // A roller that is named otherwise squashes without the cactus sound.
  EXPECT_EQ(obstacleOver(onSide(answer, true)[0], "RollingObstacle", "DesertCactus")->tag(), "RollingObstacle");
  engine.runFrames(2, kFrame);
  EXPECT_FALSE(onSide(answer, true)[0]->isDead()) << "\"RollingObstacle\" is no obstacle's tag";
}

TEST_F(DeathsTest, SurvivorsCheerAndOnTheLastSoloQuestionJumpAtOnceAndOnline2Point5SecondsLater) {
  // A round of six leaves questions to come, so the survivor only cheers; in a round of one the
  // first question is also the last.
  for (int count : {6, 1}) {
    SCOPED_TRACE(count);
    const MoveDirection answer = playUntilTimeOut(count);
    Runner survivor = onSide(answer, true).front();
    engine::Handle<engine::GameObject> obstacle = obstacleOver(survivor, "HoleObstacle", "DesertHole");
    // The overlap has to be noticed before the obstacle goes; the cheer is looked for two frames
    // after its removal.
    engine.runFrames(2, kFrame);
    engine::destroy(*obstacle);
    engine.runFrames(2, kFrame);
    const CharacterAnimState cheer = survivor->AnimState();
    if (count == 1)
      EXPECT_EQ(cheer, CharacterAnimState::VictoryJump);
    else
      EXPECT_TRUE(cheer == CharacterAnimState::Relieved || cheer == CharacterAnimState::FistBump) << int(cheer);
    EXPECT_FALSE(survivor->isDead());
  }

  // Online the jump waits 2.5 s.
  game->pIsSinglePlayer = false;
  // Question 3 of 3 makes this the last one, as the round of one did above.
  game->_RoomManager->pTotalQuestionsPerRounds = 3;
  game->_RoomManager->pQuestionNumber = 3;
  Runner survivor = roster->_GameCharacters.front();
  // The runner comes from the round just played, so it is put back by hand to an undamaged,
  // correct, running one before its time-out is called. Running is also the state that must still
  // show before the delayed jump.
  survivor->SetDamageValue(0);
  survivor->didAnswerCorrect = true;
  survivor->Play(CharacterAnimState::Running, true);
  survivor->OnMMOTimerDone();
  engine::Handle<engine::GameObject> obstacle = obstacleOver(survivor, "HoleObstacle", "DesertHole");
  engine.runFrames(2, kFrame);
  engine::destroy(*obstacle);
  engine.runFrames(2, kFrame);
  EXPECT_EQ(survivor->AnimState(), CharacterAnimState::Running);
  runSeconds(2.5);
  EXPECT_EQ(survivor->AnimState(), CharacterAnimState::VictoryJump);
}

TEST_F(DeathsTest, AReviveCantBeHiddenUntil4Point2SecondsAfterItsAnimationEndsAndShowsTheNameAgain) {
  soloRound();
  Runner mine = roster->pMyPlayer;
  mine->OnDamage(1);
  mine->SetActive(false, true);
  // Hidden first, so that being active after the revive is the revive's doing.
  ASSERT_FALSE(mine->gameObject().activeSelf());
  mine->SetRevived(MoveDirection::Right, items->GetUnUsedCell(MoveDirection::Right));
  EXPECT_TRUE(mine->gameObject().activeSelf());
  EXPECT_FALSE(mine->isDead());
  EXPECT_EQ(mine->CellDir, MoveDirection::Right);
  // Read straight after the revive, while its animation is still the current one; a later read
  // could give another animation's length.
  const float reviveLength = mine->characterAnimation->skeletonAnimation->current().duration();
  ASSERT_GT(reviveLength, 0);
  runSeconds(reviveLength + 0.1);
  mine->SetActive(false, true);
  EXPECT_TRUE(mine->gameObject().activeSelf());
  EXPECT_EQ(mine->NameLabel->text(), "You");
  // The wait is now 0.1 + 4 = 4.1 s past the animation's end, just short of 4.2; the 0.3 s after
  // it makes 4.4.
  runSeconds(4);
  mine->SetActive(false, true);
  EXPECT_TRUE(mine->gameObject().activeSelf()) << "4.2 s have not passed";
  runSeconds(0.3);
  mine->SetActive(false, true);
  EXPECT_FALSE(mine->gameObject().activeSelf());
}

TEST_F(DeathsTest, ASurvivedQuestionFloatsItsScoreAndAScoreOfZeroFloatsNothing) {
  soloRound();
  Runner mine = roster->pMyPlayer;
  // Set before both events, so the zero score alone accounts for the label staying hidden after
  // the first.
  mine->didAnswerCorrect = true;
  Hub::Game::OnScoreUpdate.raise(0, 0);
  EXPECT_FALSE(mine->ScoreLabel->gameObject().activeSelf());
  Hub::Game::OnScoreUpdate.raise(10, 10);
  ASSERT_TRUE(mine->ScoreLabel->gameObject().activeSelf());
  EXPECT_EQ(mine->ScoreLabel->text(), "+10");
  // Taken before any frame runs, so it is the height the float starts from.
  const float start = mine->ScoreLabel->transform().localPosition().y;
  runSeconds(0.5);
  EXPECT_GT(mine->ScoreLabel->transform().localPosition().y, start);
  // Called while the first score is still rising: the label goes back to the start height and does
  // not climb on from where it was.
  mine->DisplayFloatingScore(20, 0.0036f, 1);
  EXPECT_FLOAT_EQ(mine->ScoreLabel->transform().localPosition().y, start) << "a new score starts at the start again";
  runSeconds(1.1);
  EXPECT_FALSE(mine->ScoreLabel->gameObject().activeSelf());
}

}  // namespace
}  // namespace jollivo::bekora
