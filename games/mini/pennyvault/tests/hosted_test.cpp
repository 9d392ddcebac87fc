// Pennyvault as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, two people on one phone chosen at
// the start overlay, coins dragged by fingers at screen points until the target or the
// timer, the match reported to the stand-in's Match service and left through the end
// overlay's home.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/mini/pennyvault/CPCoin.h"
#include "games/mini/pennyvault/CPGamePlayController.h"
#include "games/mini/pennyvault/CPScoreAndMiniObjectiveHandler.h"
#include "games/mini/pennyvault/CPUIManager.h"
#include "games/mini/pennyvault/PennyvaultScene.h"

namespace jollivo::pennyvault {
namespace {

using common::testing::Trace;
using P = CPParticipantType;

class Hosted : public common::testing::HostedGame<CPGamePlayController> {
 protected:
  Hosted()
      : HostedGame({"jv_pennyvault", "Pennyvault", R"("correctSound": "click", "miniObjectiveWinClip": "click")",
                    &RegisterPennyvaultScene, /*offersBot=*/false}) {}
  std::pair<int, int> Scores() const override {
    CPScoreAndMiniObjectiveHandler& rules = CPScoreAndMiniObjectiveHandler::Instance();
    return {rules.GetCurrentScoreFor(P::ePlayer), rules.GetCurrentScoreFor(P::eOpponent)};
  }

  bool Playing() const override { return CPGameManager::Instance().GetGameState() == CPGameState::eGamePlaying; }

  // One player's finger: every `every` seconds it takes the largest coin of the pile that still
  // fits the price and lies uncovered, or clears a covered one that would fit, and drags it.
  struct Finger {
    int id;
    P side;
    double every;
    int buys;  // objectives this finger still plays for (-1: all)
    double wait = 0;
    int step = 0, moves = 0;
    engine::Vector2 from = {}, to = {};
    CPCoin* held = nullptr;
  };

  CPUIManager& Screen() { return *game->gameObject().getComponent<CPUIManager>(); }
  bool Dealt() { return Screen().mPlayerObjectiveCost->gameObject().activeSelf(); }
  static engine::Vector2 At(const CPCoin& coin) {
    const engine::Vector3 p = coin.transform().position();
    return {p.x, p.y};
  }
  int Total(P side) {
    CPScoreAndMiniObjectiveHandler& rules = CPScoreAndMiniObjectiveHandler::Instance();
    return side == P::ePlayer ? rules.GetCurrentPlayerCoinTrayValue() : rules.GetCurrentOpponentCoinTrayValue();
  }
  engine::Vector2 ScreenPoint(float x, float y) {
    const float pixels = float(engine::Application::screenHeight()) / kBoardHeight;
    return {float(engine::Application::screenWidth()) / 2 + x * pixels, y * pixels};
  }

  bool PickMove(Finger& f, const Finger& other) {
    const int need = CPGameManager::Instance().GetCostForCurrentMiniObjective() - Total(f.side);
    if (need <= 0) return false;
    CPCoin *uncovered = nullptr, *covered = nullptr;
    engine::Transform& holder = game->mCoinHolder->transform();
    for (int i = 0; i < holder.childCount(); ++i) {
      CPCoin* coin = holder.child(i)->gameObject().getComponent<CPCoin>().get();
      if (!coin || coin == other.held || coin->mCoinValue > need) continue;
      const engine::Vector2 at = At(*coin);
      if (CPCoin::Holds(coin->mPlayerSinkBoundary, at) || CPCoin::Holds(coin->mOpponentSinkBoundary, at)) continue;
      engine::ui::CanvasElement* top = engine::ui::CanvasInput::get().raycast(at);
      CPCoin*& pick = top == coin->getComponent<CPBoardImage>().get() ? uncovered : covered;
      if (!pick || coin->mCoinValue > pick->mCoinValue) pick = coin;
    }
    if (uncovered) {
      f.held = uncovered;
      f.from = At(*uncovered);
      const float tray = f.side == P::ePlayer ? kPlayerTrayY : kOpponentTrayY;
      f.to = ScreenPoint(float((f.moves % 3) - 1) * 60, tray + float((f.moves / 3) % 2) * 40 - 20);
      return true;
    }
    if (!covered) return false;
    // Whatever lies on it goes aside, to the edge of the play box.
    engine::ui::CanvasElement* top = engine::ui::CanvasInput::get().raycast(At(*covered));
    f.held = top ? top->gameObject().getComponent<CPCoin>().get() : nullptr;
    if (!f.held || f.held == other.held) return false;
    f.from = At(*covered);
    f.to = ScreenPoint(f.side == P::ePlayer ? -280 : 280, 420 + float(f.moves % 8) * 50);
    return true;
  }

  void Move(Finger& f, const Finger& other) {
    switch (f.step) {
      case 0:
        if ((f.wait -= common::testing::kFrame) > 0 || !Dealt() || f.buys == 0) return;
        if (CPGameManager::Instance().GetGameState() != CPGameState::eGamePlaying || !PickMove(f, other)) return;
        engine::Input::injectPointerDown(f.id, f.from);
        break;
      case 1: engine::Input::injectPointerMove(f.id, {f.from.x + 30, f.from.y}); break;
      case 2: engine::Input::injectPointerMove(f.id, f.to); break;
      default:
        engine::Input::injectPointerUp(f.id, f.to);
        f.held = nullptr;
        f.wait = f.every;
        ++f.moves;
        f.step = 0;
        return;
    }
    ++f.step;
  }

  // Both fingers until the match ends.
  Trace Play(Finger player, Finger opponent) {
    int seen = 0;
    return UntilTheEnd(100, [&] {
      const int index = CPScoreAndMiniObjectiveHandler::Instance().GetMiniObjectiveIdIndex();
      if (index != seen) {
        // An objective was won: each finger lets go and plays the next one if it still buys.
        for (Finger* f : {&player, &opponent}) {
          if (f->step > 0) engine::Input::injectPointerUp(f->id, f->to);
          f->step = 0;
          f->held = nullptr;
          if (f->buys > 0) --f->buys;
        }
        seen = index;
      }
      Move(player, opponent);
      Move(opponent, player);
    });
  }

  Trace PlayToTheTarget(uint64_t seed) {
    return WholeMatch(seed, /*bot=*/false, [&] {
      return Play({.id = 51, .side = P::ePlayer, .every = 0.25, .buys = -1},
                  {.id = 52, .side = P::eOpponent, .every = 0.4, .buys = -1});
    });
  }
};

TEST_F(Hosted, TwoPlayersDragCoinsToTheTargetTheMatchIsReportedAsALocalAndOneSeedGivesOneTrace) {
  const Trace first = PlayToTheTarget(6363);
  EXPECT_TRUE(first.p1 == 3 || first.p2 == 3) << first.p1 << ":" << first.p2;
  EXPECT_EQ(first.won, first.p1 == 3);
  EXPECT_EQ(first.counts, "self_total_items_bought=" + std::to_string(first.p1) +
                              " opp_total_items_bought=" + std::to_string(first.p2) + " ");
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(end.gameid(), "jv_pennyvault");
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Local));
  EXPECT_EQ(IntStat(end.roundstats(0), "win"), first.won ? 1 : 0);

  const Trace second = PlayToTheTarget(6363);
  EXPECT_EQ(second, first) << "result, stars and the frame of the end";
}

TEST_F(Hosted, APlayerWhoBuysOneItemWinsWhenTheSessionTimerRunsOut) {
  Enter();
  Choose(/*bot=*/false);
  const Trace trace = Play({.id = 51, .side = P::ePlayer, .every = 0.3, .buys = 1},
                           {.id = 52, .side = P::eOpponent, .every = 0.3, .buys = 0});
  EXPECT_TRUE(trace.won);
  EXPECT_FALSE(trace.tie);
  EXPECT_EQ(trace.p1, 1);
  EXPECT_EQ(trace.p2, 0);
  EXPECT_NEAR(double(trace.frame) * common::testing::kFrame, CPGameManager::Instance().GetSessionTimer(), 1.5);
  ASSERT_TRUE(AwaitEnds(1));
  ASSERT_EQ(Ledger().size(), 1u);
  LeaveHome();
}

// Every star a side can win, all shown at once, lies clear of the shell's session timer's text
// and pause button and of both trays.
TEST_F(Hosted, EveryStarSlotLiesClearOfTheSessionTimerThePauseButtonAndTheTrays) {
  Enter();
  Choose(/*bot=*/false);
  for (const auto* slots : {&Screen().mPlayerScoreHolder, &Screen().mOppoScoreHolder})
    for (const engine::Handle<engine::GameObject>& star : *slots) star->setActive(true);
  std::vector<std::pair<std::string, engine::Rect>> stars, others;
  for (const engine::ui::DrawItem& item : engine::ui::buildDrawList().items) {
    if (!item.object) continue;
    const std::string name = item.object->name();
    if (name.starts_with("Star"))
      stars.emplace_back(item.object->transform().parent()->gameObject().name() + "/" + name, item.rect);
    if (name == "Pause" || name.ends_with("Tray")) others.emplace_back(name, item.rect);
    if (const engine::ui::Label* timer = engine::ui::labelOf(item); timer && name == "SessionTimer") {
      const engine::Vector2 printed{float(timer->printedWidth()) * item.scale, float(timer->printedHeight()) * item.scale};
      const engine::Vector2 middle = item.rect.center();
      others.emplace_back(name, engine::Rect{middle.x - printed.x / 2, middle.y - printed.y / 2, printed.x, printed.y});
    }
  }
  ASSERT_EQ(stars.size(), 6u);
  ASSERT_EQ(others.size(), 4u) << "the timer, the pause button and the two trays";
  for (const auto& [star, at] : stars)
    for (const auto& [other, rect] : others) EXPECT_FALSE(at.overlaps(rect)) << star << " over " << other;
}

}  // namespace
}  // namespace jollivo::pennyvault
