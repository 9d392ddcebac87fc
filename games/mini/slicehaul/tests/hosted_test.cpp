// Slicehaul as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, played inside the match shell with
// fingers through the UI camera, reported to the stand-in's Match service and left through
// the end overlay's home.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/testing/Driver.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/mini/slicehaul/SHGameManager.h"
#include "games/mini/slicehaul/SHGamePlayController.h"
#include "games/mini/slicehaul/SHParticipantPizzaPlate.h"
#include "games/mini/slicehaul/SHSpawnItem.h"
#include "games/mini/slicehaul/SlicehaulScene.h"

namespace jollivo::slicehaul {
namespace {

using common::JVParticipantType;
using common::testing::kFrame;
using common::testing::Trace;
using engine::GameObject;
using engine::Handle;

class Hosted : public common::testing::HostedGame<SHGamePlayController> {
 protected:
  Hosted()
      : HostedGame({"jv_slicehaul", "Slicehaul",
                    R"("correctSound": "click", "wrongClip": "click", "scurrierBiteClip": "click")", &RegisterSlicehaulScene}) {}
  std::pair<int, int> Scores() const override {
    const SHGameManager& rules = SHGameManager::Instance();
    return {rules.mPlayerScore, rules.mOpponentScore};
  }
  // The round is in play.
  bool Playing() const override { return game->CanDragPizza(); }

  static engine::Vector2 ScreenOf(const GameObject& object) { return engine::ui::testing::Driver::screenPoint(object); }
  // A finger's drag of the item onto the plate: down, six moves, a frame there, up.
  void Drag(int finger, SHSpawnItem& item, const GameObject& plate) {
    engine::Input::injectPointerDown(finger, ScreenOf(*item.mItemImage));
    Run(kFrame);
    const engine::Vector2 from = ScreenOf(*item.mItemImage), to = ScreenOf(plate);
    for (int i = 1; i <= 6; ++i) {
      engine::Input::injectPointerMove(finger, from + (to - from) * (float(i) / 6));
      Run(kFrame);
    }
    Run(kFrame);
    engine::Input::injectPointerUp(finger, to);
    Run(2 * kFrame);
  }
  // One turn of a scripted player: a worm on the other side's first plate without one, else the
  // first offered piece that one of his own plates takes.
  bool Turn(int finger, JVParticipantType side) {
    SHGameManager& rules = SHGameManager::Instance();
    const bool player = side == JVParticipantType::ePlayer;
    const auto& own = game->mPlayerPlateHolders;
    const auto& other = game->mOpponentPlateHolders;
    auto plateAt = [](const Handle<GameObject>& holder) {
      return holder->transform().childCount() ? holder->transform().child(0)->gameObject().getComponent<SHParticipantPizzaPlate>()
                                              : Handle<SHParticipantPizzaPlate>();
    };
    const auto records = rules.mGeneratedItemsList;
    for (const SHGeneratedSpawnItemDetail& record : records) {
      Handle<SHSpawnItem> item = record.mSpawnItemGO ? record.mSpawnItemGO->getComponent<SHSpawnItem>() : Handle<SHSpawnItem>();
      if (!item || item->IsItemBeignDragged()) continue;
      int32_t id = 0;
      const bool piece = SHGameManager::ReadPieceId(record.mItemId, id);
      for (const Handle<GameObject>& holder : piece == player ? own : other) {
        Handle<SHParticipantPizzaPlate> plate = plateAt(holder);
        if (!plate || plate->IsPizzaPlateInAnimationMode()) continue;
        if (piece ? plate->CheckCanPlacePizza(id) : plate->CheckCanPlaceWorm()) {
          Drag(finger, *item, plate->gameObject());
          return true;
        }
      }
    }
    return false;
  }

  // Scripted players until the match ends: the near one takes a turn every 0.4 s (every 2 s
  // against the bot, which then fills its plates too), a second person at the far end every 1.3 s.
  Trace Play(bool bot) {
    double t = 0, nearAt = 0, farAt = 0;
    return UntilTheEnd(100, [&] {
      if (game->CanDragPizza() && t >= nearAt) {
        Turn(1, JVParticipantType::ePlayer);
        nearAt = t + (bot ? 2 : 0.4);
      }
      if (!bot && game->CanDragPizza() && t >= farAt) {
        Turn(2, JVParticipantType::eOpponent);
        farAt = t + 1.3;
      }
      t += kFrame;
    });
  }

  Trace PlayTheBot(uint64_t seed) {
    return WholeMatch(seed, /*bot=*/true, [&] { return Play(/*bot=*/true); });
  }
};

TEST_F(Hosted, TwoPlayersDraggingThroughTheUICameraPlayToTheTargetAndTheMatchIsReportedOnceAsALocal) {
  Enter();
  Choose(/*bot=*/false);
  const Trace trace = Play(/*bot=*/false);
  EXPECT_TRUE(trace.won) << trace.counts;
  EXPECT_EQ(trace.p1, 3);
  EXPECT_LT(trace.p2, 3);
  EXPECT_NE(trace.counts.find("self_pizza_completed=3"), std::string::npos) << trace.counts;
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(end.gameid(), "jv_slicehaul");
  EXPECT_EQ(IntStat(end.roundstats(0), "win"), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Local));
  LeaveHome();
}

TEST_F(Hosted, AScriptedPlayerAgainstTheSeededBotPlaysToTheEndAndOneSeedGivesOneTrace) {
  const Trace first = PlayTheBot(6666);
  EXPECT_TRUE(first.p1 == 3 || first.p2 == 3 || first.frame >= 60 * 60) << "the target or the 60-s end";
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Solo));

  const Trace second = PlayTheBot(6666);
  EXPECT_EQ(second, first) << "result, scores, counts and the frame of the end";
}

}  // namespace
}  // namespace jollivo::slicehaul
