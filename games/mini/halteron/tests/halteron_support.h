#pragma once
// The headless match: the game's scene built by code with its shipped figures and clips, a
// configuration of the test's own, the shell's clips as short silent files, virtual time and
// one seeded random source. The test plays the shell's part through the hub.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "games/mini/common/tests/MiniGameSupport.h"
#include "games/mini/halteron/HTBotBehaviour.h"
#include "games/mini/halteron/HTConfigManager.h"
#include "games/mini/halteron/HTGameManager.h"
#include "games/mini/halteron/HTWizardSound.h"
#include "games/mini/halteron/HalteronScene.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::halteron::testing {

using common::GamesCommonEventHandler;
using common::testing::kFrame;
using common::testing::kVsBot;
using common::testing::kVsPlayer;

// Steps of 25, knock-backs of 100, a count of three, a minute's match; bots that never react
// late unless a test says so.
inline std::string Config(const std::string& levels =
                              R"({"esy_bt": {"error_count": 1, "tap_delay": 0.25, "react_min": 0, "react_max": 0},)"
                              R"( "med_bt": {"error_count": 1, "tap_delay": 0.25, "react_min": 0, "react_max": 0},)"
                              R"( "hrd_bt": {"error_count": 1, "tap_delay": 0.25, "react_min": 0, "react_max": 0}})") {
  return R"({"timer": 60, "dist": 25, "penalty_dist": 100, "countdown": 3, "bot_data": )" + levels + "}";
}

// The wizard's draws: r for the group, then the pick of clip g or g + 1 (0 or 1), as given.
struct Draws {
  int r = 60;  // group 0
  int next = 0;
};

class HalteronTest : public common::testing::MiniGameTest<HTGameManager> {
 protected:
  HalteronTest()
      : MiniGameTest({.sounds = R"({"background_Clip": "music"})",
                      .resources = "Halteron",
                      .config = "Halteron/Config/halteron_config",
                      .width = 1280,
                      .height = 720,
                      .seed = 6565}) {
    writeConfig(Config());
    heard_ = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string&, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          const vintor::JsonValue* name = params ? params->find("ftue_step_name") : nullptr;
          if (!name) return;
          const vintor::JsonValue* step = params->find("ftue_step_no");
          steps.push_back((step ? std::to_string(step->asInteger()) + " " : std::string()) + std::string(name->asString()));
        });
    intro_.Add(GamesCommonEventHandler::Instance().IntermediateGOEvent, [this] { ++introsEnded; });
  }
  ~HalteronTest() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard_);
    HTConfigManager::DestroyInstance();
    engine::Time::setTimeScale(1);
  }

  // The scene on its first frame, the wizard's draws fixed by `draws` unless a test clears them.
  void build() {
    BuildHalteronScene(/*withShell=*/false);
    firstFrame();
    if (HasFatalFailure()) return;
    wizard().draw = [this](int from, int to) {
      if (to == 101) return draws.r;
      if (to == 2) return draws.next;
      return from;
    };
  }
  // The intro for the mode as the shell asks for it, then the round's start once it has ended.
  void start(common::JVGamePlayMode mode) { round(mode, [&] { GamesCommonEventHandler::Instance().TriggerIntermediateScreen(mode); }); }
  // The end overlay's replay: the game runs its intro again in the mode it had.
  void replay(common::JVGamePlayMode mode) { round(mode, [] { GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent(); }); }
  void round(common::JVGamePlayMode mode, const std::function<void()>& intro) {
    const int before = introsEnded;
    intro();
    runUntil([&] { return introsEnded > before; }, 10);
    ASSERT_GT(introsEnded, before) << "the intro ends by asking for the GO screen";
    GamesCommonEventHandler::Instance().TriggerStartTheGameEvent(mode);
  }
  // Frames until `done`, for at most `seconds`; the seconds it took.
  double runUntil(const std::function<bool()>& done, double seconds = 20) {
    double t = 0;
    for (; t < seconds && !done(); t += kFrame) engine.runFrames(1, kFrame);
    return t;
  }
  // To the first frame of the coming countdown's count (its sound drawn), or of the next look.
  void toCount() {
    const bool fresh = game->GameState == HTGameState::eCountDownStart && !game->CountDownText->activeSelf();
    if (!fresh) runUntil([&] { return game->GameState != HTGameState::eCountDownStart; });
    runUntil([&] { return game->GameState == HTGameState::eCountDownStart && game->CountDownText->activeSelf(); });
    ASSERT_EQ(game->GameState, HTGameState::eCountDownStart);
  }
  void toLook() {
    runUntil([&] { return game->GameState == HTGameState::eHalteron; });
    ASSERT_EQ(game->GameState, HTGameState::eHalteron);
  }

  HTWizardSound& wizard() { return *game->WizardSoundRef; }
  HTBotBehaviour& bot() { return *game->P2_Object->getComponent<HTBotBehaviour>(); }
  engine::GameObject& figure(bool p1) { return *(p1 ? game->P1_Object : game->P2_Object); }
  float x(bool p1) { return figure(p1).transform().localPosition().x; }
  void place(bool p1, float at) {
    engine::Vector3 p = figure(p1).transform().localPosition();
    figure(p1).transform().setLocalPosition({at, p.y, p.z});
  }
  std::string animation(engine::GameObject& object) {
    return object.getComponent<engine::anim::SkeletonAnimation>()->currentAnimationName();
  }
  bool inputOn(bool p1) {
    return (p1 ? game->P1_Button : game->P2_Button)->getComponent<engine::BoxCollider>()->enabled();
  }
  std::string countText() { return game->CountDownText->getComponent<engine::ui::Label>()->text(); }
  // A real tap on the player's button, through the UI camera (two frames).
  void tap(bool p1) { ui.click(p1 ? game->P1_Button : game->P2_Button); }
  // A count clip of the test's own length in place of clip `index`.
  void countClip(int index, double seconds) {
    wizard().CountDownSoundClips[size_t(index)] = std::make_shared<engine::AudioClip>("count", seconds);
  }
  // The value of one analytics key at the last end.
  int32_t endValue(const std::string& key) {
    for (const auto& [k, v] : ends.back().counts)
      if (k == key) return v;
    ADD_FAILURE() << "no " << key;
    return -1;
  }

  Draws draws;
  std::vector<std::string> steps;  // "3 _first_game_start_vs_bot", "_xx_first_time_move"
  int introsEnded = 0;

 private:
  uint64_t heard_ = 0;
  common::HubSubscription<> intro_;
};

}  // namespace jollivo::halteron::testing
