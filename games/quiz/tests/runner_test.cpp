// A runner on the quiz's track in the scene, headless on virtual time: its moves to cells, its
// time-out, its labels and default avatars, its acceleration, its animation adapters and the
// grey fade of its material.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "framework/UtilDevice.h"
#include "framework/tests/AvatarFixtures.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/gameplay/SkeletalAvatar.h"
#include "games/quiz/tests/runner_support.h"

namespace jollivo::bekora {
namespace {

using testing::kFrame;

// Tests that need one runner call me() and set the game state by hand, which leaves out the bots
// and the question sequence. Those that need the whole field start a solo round instead.
class RunnerTest : public testing::RunnerWorld {
 protected:
  Runner me() {
    roster->InitCurrentPlayer(1, {0, 0.5f});
    return roster->pMyPlayer;
  }
};

TEST_F(RunnerTest, ANewTargetBeforeTheOldIsReachedFreesTheOldCellAndTheArrivalComesOnce) {
  // The grid has to exist before a cell can be asked for, and the runner before it can be given a
  // target.
  game->LoadGameItems();
  Runner runner = me();
  std::vector<GridCellPtr> freed;
  int arrivals = 0;
  common::HubSubscription<const GridCellPtr&> from, to;
  from.Add(Hub::CharacterActions::OnCharacterMovedFromCell, [&](const GridCellPtr& cell) { freed.push_back(cell); });
  to.Add(Hub::CharacterActions::OnCharacterMovedToCell, [&](const GridCellPtr&) { ++arrivals; });
  game->CurrentGameState = GameState::Start;

  GridCellPtr first = items->GetUnUsedCell(MoveDirection::Left);
  roster->SetTargetForCharacter(*runner, first, 0, MoveDirection::Left);
  // Two frames start the move but are too few to finish it, so the second target arrives while the
  // first cell is still reserved.
  engine.runFrames(2, kFrame);
  GridCellPtr second = items->GetUnUsedCell(MoveDirection::Right);
  roster->SetTargetForCharacter(*runner, second, 0, MoveDirection::Right);
  // Changing the target releases the abandoned cell at once, through the moved-from event, so
  // another runner can take it.
  EXPECT_EQ(freed.back(), first);
  EXPECT_FALSE(first->isUsed);
  EXPECT_EQ(runner->OldCellDir, MoveDirection::Left);
  EXPECT_EQ(arrivals, 0);

  ASSERT_GT(framesUntil([&] { return runner->isInPosition; }), 0);
  // The extra second gives a late or repeated arrival time to show up. The count must stay 1, for
  // the second cell; the first was never reached.
  runSeconds(1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(at(runner).x, second->CellPos.x, 0.1);
  EXPECT_NEAR(at(runner).y, second->CellPos.y, 0.1);
}

TEST_F(RunnerTest, TheTimeOutBeforeTheMoveDelayHasRunKeepsTheRunnerOnItsOldSide) {
  game->LoadGameItems();
  Runner runner = me();
  game->CurrentGameState = GameState::Start;
  roster->SetTargetForCharacter(*runner, items->GetUnUsedCell(MoveDirection::Left), 0, MoveDirection::Left);
  ASSERT_GT(framesUntil([&] { return runner->isInPosition; }), 0);
  const engine::Vector3 stood = at(runner);

  // The third argument is the delay before the move, here one second. The timer ends half a second
  // in, while the runner still waits on the left.
  roster->SetTargetForCharacter(*runner, items->GetUnUsedCell(MoveDirection::Right), 1, MoveDirection::Right);
  runSeconds(0.5);
  Hub::TimerActions::OnTimerDone.raise();
  // Two more seconds go well past the moment the delay would have ended, so a move that was merely
  // postponed would be caught.
  runSeconds(2);
  // The comparison is exact because the runner must not have moved at all.
  EXPECT_EQ(at(runner).x, stood.x);
  EXPECT_EQ(runner->CellDir, MoveDirection::Left);
}

TEST_F(RunnerTest, TheLocalRunnerIsYouInGreenWithTheMarkerAndABotsNameIsEmpty) {
  soloRound();
  Runner mine = roster->pMyPlayer;
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->NameLabel->text(), "You");
  EXPECT_EQ(mine->NameLabel->color(), vintor::Util::GetColor("09cd61"));
  EXPECT_TRUE(mine->m_ArrowPointer->activeSelf());
  // The bots are the roster's runners other than the local one, and they exist because the solo
  // round created them.
  Runner bot = bots().front();
  EXPECT_EQ(bot->NameLabel->text(), "");
  EXPECT_EQ(bot->NameLabel->color(), engine::Color::white());
  EXPECT_FALSE(bot->m_ArrowPointer->activeSelf());
}

TEST_F(RunnerTest, BotsWithoutPartsAlternateMaleAndFemaleDefaultAvatarsAndStartAgainAtTheShorterList) {
  // The lists differ in length, three males and two females, to show where the alternation starts
  // over.
  auto catalogues = std::make_shared<vintor::testing::TestCatalogues>();
  for (const char* id : {"m1", "m2", "m3"})
    catalogues->males.push_back(vintor::ParseJson(std::string(R"({"charId":"IGC-001","n":")") + id + "\"}").object());
  for (const char* id : {"f1", "f2"})
    catalogues->females.push_back(vintor::ParseJson(std::string(R"({"charId":"IGC-002","n":")") + id + "\"}").object());
  vintor::api::AvatarCatalogues::Install(catalogues);
  roster->InitCurrentPlayer(1, {});
  std::vector<std::string> worn;
  for (int i = 0; i < 5; ++i) {
    // The null parts make the runner take a default avatar from the catalogues.
    Runner bot = roster->CreateCharacter(false, AvatarManager::GetAvatarById("runner_boy"), 1, {}, nullptr, nullptr);
    worn.emplace_back(bot->avatarParts ? bot->avatarParts->find("n")->asString() : "none");
    EXPECT_EQ(bot->isMale, i % 2 == 0);
  }
  // The catalogues are installed globally, so they are taken out again before the result is
  // checked.
  vintor::api::AvatarCatalogues::Install(nullptr);
  // The fifth bot is male and would be m3 if each list ran to its own end. The female list is used
  // up after f2, so both start again and m1 comes back.
  EXPECT_EQ(worn, (std::vector<std::string>{"m1", "f1", "m2", "f2", "m1"}));
}

TEST_F(RunnerTest, ADelayedAccelerationStartsAtTheSecondFrameUnroundedAndAnImmediateOneIsRounded) {
  struct Case {
    const char* avatar;
    float firstFrameGain, secondFrameGain;
  };
  // Both avatars start at speed 100 with an acceleration of 2.5. The delayed one waits out its one
  // second in the first step and then gains the exact 2.5, giving 100 and 102.5. The direct one
  // gains 2.5 rounded to 2 in each step, giving 102 and 104.
  for (Case c : {Case{"delayed", 0, 2.5f}, Case{"direct", 2, 2}}) {
    SCOPED_TRACE(c.avatar);
    Runner runner = roster->CreateCharacter(false, AvatarManager::GetAvatarById(c.avatar), 1, {}, nullptr, nullptr);
    ASSERT_FLOAT_EQ(runner->m_Speed.y, 100);
    // The runner is stepped by hand with a whole second, so one call equals one unit of
    // acceleration.
    runner->OnUpdate(1, {});
    EXPECT_FLOAT_EQ(runner->m_Speed.y, 100 + c.firstFrameGain);
    runner->OnUpdate(1, {});
    EXPECT_FLOAT_EQ(runner->m_Speed.y, 100 + c.firstFrameGain + c.secondFrameGain);
  }
}

// The skeletal adapter on a figure of its own, with a few animations of known lengths.
class AnimationTest : public testing::RunnerWorld {
 protected:
  // The figure has a single bone and half-second animations, enough to tell which one plays and
  // when it ends. It deliberately has no "lobby", and the data is set before the adapter is added
  // to the same object.
  AnimationTest() {
    auto data = engine::anim::SkeletonData::parse(R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {}},
        "animations": {"run": {"duration": 0.5, "bones": {}}, "bkr_answer_right1": {"duration": 0.5, "bones": {}},
                       "bkr_answer_right2": {"duration": 0.5, "bones": {}}, "bkr_squash1": {"duration": 0.5, "bones": {}},
                       "bkr_squash2": {"duration": 0.5, "bones": {}}, "bkr_cactus_squash": {"duration": 0.5, "bones": {}}}})",
                                                  "Fixture");
    EXPECT_TRUE(data) << data.error;
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Figure");
    figure = object->addComponent<engine::anim::SkeletonAnimation>();
    figure->setSkeletonData(data.data);
    anim = object->addComponent<SkeletalCharacterAnimation>();
    engine.runFrames(1, kFrame);
  }
  std::string playing() const { return figure->currentAnimationName(); }

  engine::Handle<engine::anim::SkeletonAnimation> figure;
  engine::Handle<SkeletalCharacterAnimation> anim;
};

TEST_F(AnimationTest, RunningUnforcedKeepsTheRunAndForcedRestartsIt) {
  // The arguments are the state, whether to force it, whether to loop, whether the runner is male
  // and the obstacle's name.
  anim->PlayAnimation(CharacterAnimState::Running, true, true, true, "");
  engine.runFrames(10, kFrame);
  const engine::anim::TrackEntry first = figure->current();
  anim->PlayAnimation(CharacterAnimState::Running, false, true, true, "");
  // Track entries compare by identity: an equal entry means the run was left alone, a different
  // one that it was started anew, even under the same name.
  EXPECT_TRUE(figure->current() == first);
  anim->PlayAnimation(CharacterAnimState::Running, true, true, true, "");
  EXPECT_FALSE(figure->current() == first);
  EXPECT_EQ(playing(), "run");
  EXPECT_FLOAT_EQ(figure->current().mixDuration(), 0.2f);
}

TEST_F(AnimationTest, StatesThatPlayNothingOrLackAnAnimationLeaveTheLastOneButAreTheState) {
  anim->PlayAnimation(CharacterAnimState::Running, true, true, true, "");
  anim->PlayAnimation(CharacterAnimState::Win, true, true, true, "");
  // The state is recorded even when nothing is played for it, so the state and the visible
  // animation can differ.
  EXPECT_EQ(anim->CurrAnimState, CharacterAnimState::Win);
  EXPECT_EQ(playing(), "run");
  anim->PlayAnimation(CharacterAnimState::Lobby, true, true, true, "");  // the figure has no "lobby"
  EXPECT_EQ(anim->CurrAnimState, CharacterAnimState::Lobby);
  EXPECT_EQ(playing(), "run");
}

TEST_F(AnimationTest, ASquashEndsOnTheObstaclesOwnAnimation) {
  anim->PlayAnimation(CharacterAnimState::Squashed, true, false, true, "DesertCactus");
  EXPECT_EQ(playing(), "bkr_cactus_squash");
  // An obstacle without its own animation gets one of two general squashes, and either may come
  // up, so the check is repeated and accepts both.
  for (int i = 0; i < 8; ++i) {
    anim->PlayAnimation(CharacterAnimState::Squashed, true, false, true, "DesertRock");
    EXPECT_TRUE(playing() == "bkr_squash1" || playing() == "bkr_squash2") << playing();
  }
}

TEST_F(AnimationTest, TheFistBumpReturnsToRunningAndTheRelievedCheerDoesNot) {
  anim->PlayAnimation(CharacterAnimState::FistBump, true, false, true, "");
  EXPECT_EQ(playing(), "bkr_answer_right2");
  EXPECT_FLOAT_EQ(figure->timeScale, 0.75f);
  // At a time scale of 0.75 the half-second animation lasts about 0.67 seconds, so one second is
  // enough to see it end and the run take over.
  runSeconds(1);
  EXPECT_EQ(playing(), "run");
  EXPECT_EQ(anim->CurrAnimState, CharacterAnimState::Running);

  // This animation is set on the figure directly, past the adapter. When it ends nothing follows
  // it, so the return to running belongs to the fist bump's animation and not to any that
  // finishes.
  figure->setAnimation(0, "bkr_answer_right1", false);
  runSeconds(1);
  EXPECT_EQ(playing(), "bkr_answer_right1");
}

// The toolkit's sprite-frame adapter: each state's frames, loop and rate, the relieved cheer by
// the runner's sex; a state it has no frames for leaves the last one playing.
TEST(ToolkitAnimation, EachStatePlaysItsFramesLoopAndRateAndOthersChangeNothing) {
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Figure");
  engine::Handle<ToolkitCharacterAnimation> adapter = object->addComponent<ToolkitCharacterAnimation>();
  adapter->anim = object->addComponent<engine::ui::FrameAnimation>();
  struct Row {
    CharacterAnimState state;
    bool male;
    const char* prefix;
    bool loop;
    int fps;
  };
  using S = CharacterAnimState;
  // The order matters at the end: the victory dance is last, so its frames are the ones the fist
  // bump below must leave playing.
  for (const Row& row : {Row{S::Idle, true, "Stand", true, 4}, Row{S::Running, true, "Run", true, 8},
                         Row{S::Falling, true, "Fall", false, 8}, Row{S::Relieved, true, "Relieved", true, 8},
                         Row{S::Relieved, false, "girl_relieved", true, 8}, Row{S::Lobby, true, "Lobby", true, 8},
                         Row{S::Squashed, true, "Squash", false, 8}, Row{S::Sad, true, "Sad", true, 8},
                         Row{S::Win, true, "win", true, 8}, Row{S::VictoryDance, true, "victory", true, 8}}) {
    SCOPED_TRACE(row.prefix);
    // The loop flag, the rate and the loop argument are all set to wrong values first, so a pass
    // means the adapter chose its own and ignored the argument.
    adapter->anim->loop = !row.loop;
    adapter->anim->framesPerSecond = 30;
    adapter->PlayAnimation(row.state, false, !row.loop, row.male, "");
    EXPECT_EQ(adapter->anim->namePrefix(), row.prefix);
    EXPECT_EQ(adapter->anim->loop, row.loop);
    EXPECT_EQ(adapter->anim->framesPerSecond, row.fps);
  }
  adapter->PlayAnimation(S::FistBump, true, true, true, "");
  EXPECT_EQ(adapter->anim->namePrefix(), "victory");
  EXPECT_EQ(adapter->anim->framesPerSecond, 8);
}

TEST_F(RunnerTest, AFadeOfStepOneEndsInOneFrameAndOfAHundredthInAHundredOnTheRenderersOwnMaterial) {
  soloRound();
  Runner bot = bots().front();
  SkeletalMaterialModier& fade = *bot->pMaterialModifier;
  // The shared material is taken before the fade runs, to check that greying one bot does not grey
  // the others that use it.
  auto shared = bot->pMeshRenderer->sharedMaterial;
  engine.runFrames(2, kFrame);  // the start's fade to grey ends
  ASSERT_FALSE(fade.mIsGrayScale);
  EXPECT_FLOAT_EQ(*bot->pMeshRenderer->material->GetFloat("_GrayPhase"), 1);
  EXPECT_EQ(bot->pMeshRenderer->material->shader, SkeletalMaterialModier::kGrayShaderName);
  EXPECT_FALSE(shared->GetFloat("_GrayPhase")) << "the shared material stays as it was";

  // A fade back starts from phase 1 and takes its first step inside the call: before any frame the
  // phase is 0 for a step of 1 and 0.99 for a step of 0.01. The fading flag then falls after 1 and
  // 100 frames.
  for (auto [step, frames] : {std::pair{1.0f, 1}, std::pair{0.01f, 100}}) {
    SCOPED_TRACE(step);
    fade.SetToGrayScale(false, step);
    int ran = 0;
    // The bound of 200 ends the loop if the fade never finishes.
    while (fade.mIsGrayScale && ran < 200) {
      if (ran == 0) {
        EXPECT_NEAR(*bot->pMeshRenderer->material->GetFloat("_GrayPhase"), 1 - step, 1e-5);
      }
      engine.runFrames(1, kFrame);
      ++ran;
    }
    EXPECT_EQ(ran, frames);
    EXPECT_NEAR(*bot->pMeshRenderer->material->GetFloat("_GrayPhase"), 0, 1e-4);
  }
  EXPECT_FALSE(roster->pMyPlayer->pMeshRenderer->material) << "the player's own runner is never greyed";
}

TEST_F(RunnerTest, TheFitterScalesToTheScreensAspectWithinItsBounds) {
  engine::Handle<SkeletalFitter> fitter = engine::GameObject::create("Fitted")->addComponent<SkeletalFitter>();
  struct Case {
    int w, h;
    float x, y;
  };
  // The screen size is shared by the whole process, so it is kept here and put back at the end for
  // the tests that follow.
  const int width = engine::Application::screenWidth(), height = engine::Application::screenHeight();
  // The first size scales both axes alike, while the taller second one gets a different value for
  // each axis.
  for (Case c : {Case{1080, 1920, 89.08f, 89.08f}, Case{1080, 2400, 75, 85}}) {
    engine::Application::setScreenSize(c.w, c.h);
    // The flag asks for a new fit, which is done in the next frame and not in the assignment.
    fitter->_RefreshResolution = true;
    engine.runFrames(1, kFrame);
    EXPECT_NEAR(fitter->transform().localScale().x, c.x, 0.01);
    EXPECT_NEAR(fitter->transform().localScale().y, c.y, 0.01);
  }
  engine::Application::setScreenSize(width, height);
}

}  // namespace
}  // namespace jollivo::bekora
