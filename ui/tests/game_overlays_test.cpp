// The match start and end overlays in a headless UI scene: the opponent choice and its
// countdown, the result layouts as their animation chains leave them, and what each button
// hands back to the caller.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/JsonText.h"
#include "framework/tests/AppFolders.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/game/QBGameManager.h"
#include "social/AvatarDisplay.h"
#include "social/AvatarSelector.h"
#include "ui/popups/PopupManager.h"
#include "ui/tests/game_overlays_support.h"

namespace quenbrook::home {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using engine::ui::testing::near;
using namespace quenbrook::home::testing;

// Fixture for both overlays: it fixes the ids of the player, the bot and the friend, supplies one
// object to be hidden and restored, and records the answers given and the screens logged.
// GoogleTest builds a new one for each test, so the lists start empty.
class GameOverlays : public engine::ui::testing::UiTest {
 protected:
  GameOverlays() {
    PlayerProfile::SetId("me-1");
    PlayerProfile::SetBotId("bot-1");
    PlayerProfile::SetOpponentId("friend-1");
    hud = GameObject::create("Hud", *rootObject);
    // The returned token is kept because the handler captures this fixture and has to be removed
    // before the fixture is gone.
    screens = analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          // Only events whose name ends in ui_open and that carry a ui_name are recorded, so other
          // analytics don't disturb the exact list comparisons.
          if (name.ends_with("ui_open") && params && params->find("ui_name"))
            opened.push_back(vintor::ValueText(*params->find("ui_name")));
        });
  }
  // The event and the loader are static and outlive the fixture, so the handler and the loaded
  // game would otherwise carry over into the next test.
  ~GameOverlays() override {
    analytics::GameAnalyticEvents::OnLogEvent.remove(screens);
    GameLoader::Reset();
  }

  // Shows the start overlay with the bot offered as given, answering into `chosen`.
  Handle<GameStartDisplay> Start(bool hasBot) {
    // A game must already be loaded with LoadGame. Editing is off here; tests that need it build
    // the overlay and call Show themselves.
    Handle<GameStartDisplay> start = BuildStartOverlay("Start", *rootObject);
    start->Show(hasBot, false, {hud}, [this](PlayerType choice) {
      chosen.push_back(choice);
      // Sampled inside the callback, because a check made afterwards couldn't tell whether the
      // objects came back before or after the answer.
      hudShownAtAnswer = hud->activeSelf();
    });
    engine.step(1.0 / 60);
    return start;
  }
  // Clicks the component directly, with no pointer or hit test. The object must have a Button, as
  // the result of the lookup is dereferenced unchecked.
  static void Tap(const Handle<GameObject>& object) { object->getComponent<engine::ui::Button>()->click(); }
  // Takes the parents into account, so a child of a closed overlay counts as not shown even if its
  // own switch is on.
  static bool Shown(const GameObject& object) { return object.activeInHierarchy(); }
  static std::string Count(const Handle<widgets::TweenLabelCounter>& counter) { return counter->label()->text(); }

  vintor::testing::AppFolders folders;
  Handle<GameObject> hud;
  // Holds every answer in order, so a callback that fires twice fails the comparisons as surely as
  // one that never fires.
  std::vector<PlayerType> chosen;
  std::vector<std::string> opened;
  // Starts false, so a callback that never runs can't pass for one that saw the objects restored.
  bool hudShownAtAnswer = false;
  uint64_t screens = 0;
};

TEST_F(GameOverlays, ChoosingTheBotRunsThePlayersCounterAloneAndAnswersAIWithTheGamesObjectsBack) {
  LoadGame("jv_probe", "p");
  Handle<GameStartDisplay> start = Start(true);
  EXPECT_FALSE(hud->activeSelf()) << "the game's overlay objects are hidden while it is up";
  EXPECT_TRUE(start->BotButton->getComponent<engine::ui::Button>()->isEnabled());
  EXPECT_FALSE(Shown(*start->BotDisabledBtn));

  Tap(start->BotButton);
  EXPECT_EQ(start->View(), OpponentStartState::OpponentEditView);
  EXPECT_TRUE(Shown(start->PlayerCounter->gameObject()));
  EXPECT_FALSE(Shown(start->OpponentCounter->gameObject())) << "the bot counts nothing down";
  EXPECT_EQ(start->OpponentDisplay->PlayerId(), "bot-1");
  EXPECT_FALSE(Shown(*start->EditPlayerIcon)) << "no editing when the caller allows none";

  // Just past the four seconds of the countdown, so the answer has arrived and the overlay has
  // closed.
  engine.runFor(4.1);
  ASSERT_EQ(chosen, std::vector<PlayerType>{PlayerType::AI});
  EXPECT_TRUE(hudShownAtAnswer) << "the objects come back just before the callback";
  EXPECT_EQ(QBGameManager::Instance()->OpponentType(), PlayerType::AI);
  EXPECT_FALSE(start->gameObject().activeSelf()) << "closed";
  EXPECT_EQ(opened, std::vector<std::string>{"play_mode_selection_screen"}) << "the bot's edit view logs nothing";
}

TEST_F(GameOverlays, ASecondPlayerFacesTheOtherWayOnAPortraitGameOnlyAndBothCountersRunFourToOne) {
  for (const char* orientation : {"p", "l"}) {
    SCOPED_TRACE(orientation);
    // Both passes share one fixture, so the first pass's answers and screens must go before the
    // second is compared.
    chosen.clear();
    opened.clear();
    LoadGame("jv_probe", orientation);
    Handle<GameStartDisplay> start = Start(true);
    Tap(start->FriendButton);
    // Samples are timed from the tap itself, so rounding to whole frames doesn't add up from one
    // wait to the next.
    const double tapped = engine::Time::unscaledTime();
    const bool portrait = std::string(orientation) == "p";
    const engine::Quaternion turned = start->OpponentDisplay->transform().localRotation();
    // One comparison covers both passes: portrait expects a turned display, landscape the identity
    // rotation.
    EXPECT_EQ(turned == engine::Quaternion::identity(), !portrait);
    EXPECT_EQ(start->OpponentDisplay->PlayerId(), "friend-1");
    ASSERT_TRUE(Shown(start->OpponentCounter->gameObject()));

    std::vector<std::string> counts;
    // The waits come to about 0, 1, 1 and 1.2 seconds. The last sample falls at 3.2, well inside
    // the final second, where the count reads 1.
    for (double at : {0.0, 1.0, 2.0, 3.2}) {
      if (at > 0) engine.runFor(tapped + at - engine::Time::unscaledTime());
      counts.push_back(Count(start->PlayerCounter));
      EXPECT_EQ(Count(start->OpponentCounter), counts.back());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_TRUE(chosen.empty()) << "not before four seconds";
    // Brings the time to about 4.2 seconds after the tap, past the end of the count.
    engine.runFor(1);
    EXPECT_EQ(chosen, std::vector<PlayerType>{PlayerType::Player});
    EXPECT_EQ(opened, (std::vector<std::string>{"play_mode_selection_screen", "preaction_vs_player"}));
    // Removed at once so that the next pass builds its overlay with no earlier one still counting.
    destroyImmediate(start->gameObject());
  }
}

TEST_F(GameOverlays, WithoutABotTheBotButtonIsDisabledUnderItsMarkAndASecondShowGoesBackToTheButtons) {
  LoadGame("jv_probe", "p");
  Handle<GameStartDisplay> start = Start(false);
  EXPECT_FALSE(start->BotButton->getComponent<engine::ui::Button>()->isEnabled());
  EXPECT_TRUE(Shown(*start->BotDisabledBtn));
  Tap(start->BotButton);
  EXPECT_EQ(start->View(), OpponentStartState::OpponentSelection) << "a disabled button takes no tap";

  Tap(start->FriendButton);
  ASSERT_TRUE(Shown(start->OpponentDisplay->gameObject()));
  // Called while the friend's countdown is still running, to show that a repeated Show hides the
  // displays and counters and doesn't need the overlay closed first.
  start->Show(true, false, {hud}, nullptr);
  EXPECT_EQ(start->View(), OpponentStartState::OpponentSelection);
  EXPECT_EQ(start->Opponent(), PlayerType::Player);
  EXPECT_FALSE(Shown(start->OpponentDisplay->gameObject()));
  EXPECT_FALSE(Shown(start->PlayerCounter->gameObject()));
  EXPECT_TRUE(Shown(*start->ButtonParent));
}

// --- avatar editing and the bot's picture ---

// A popup layer with both in-game customisers and the avatar capture, the figures shipped.
class EditingOverlays : public GameOverlays {
 protected:
  // The figures are copied to the same relative path under the test's own resources folder before
  // the popup layer and its avatar displays are made.
  EditingOverlays() {
    for (const char* character : {"IGC-001", "IGC-002"}) {
      const std::filesystem::path file = std::filesystem::path("Quenbrook/Avatar") / (std::string(character) + ".json");
      folders.write(folders.resources / file,
                    vintor::testing::AppFolders::read(engine::shippedResources() / file));
    }
    layer = GameObject::create("Popups", *rootObject);
    popups = layer->addComponent<ui::PopupManager>();
    popups->AvatarCustomizer_Player = Customiser("Player");
    popups->AvatarCustomizer_Opponent = Customiser("Opponent");
    Handle<GameObject> capture = Child("Capture", *layer);
    capture->setActive(false);
    popups->AvatarCapture = capture->addComponent<AvatarDisplay>();
  }
  // Runs before the base destructor, so the popup layer is gone before the loader is reset and the
  // folders are released.
  ~EditingOverlays() override { engine::destroyImmediate(*layer); }

  // The figure is wired in before the object is switched off, so the customiser starts closed but
  // complete.
  Handle<AvatarSelector> Customiser(const std::string& name) {
    Handle<GameObject> object = Child(name, *layer);
    Handle<AvatarSelector> customiser = object->addComponent<AvatarSelector>();
    customiser->Avatar = Child("Figure", *object)->addComponent<AvatarDisplay>();
    object->setActive(false);
    return customiser;
  }
  // May be null while no picture is set, which is why tests assert it before reading a width.
  static std::shared_ptr<engine::Texture> Picture(const Handle<ProfileDisplay>& display) {
    return display->DisplayPic->texture();
  }

  Handle<GameObject> layer;
  Handle<ui::PopupManager> popups;
};

TEST_F(EditingOverlays, TheCountdownWaitsWhileAnAvatarIsCustomisedAndCountsFromFourOnceItCloses) {
  LoadGame("jv_probe", "p");
  Handle<GameStartDisplay> start = BuildStartOverlay("Start", *rootObject);
  start->Show(true, true, {hud}, [this](PlayerType choice) { chosen.push_back(choice); });
  engine.step(1.0 / 60);
  EXPECT_TRUE(Shown(*start->EditPlayerIcon));
  Tap(start->FriendButton);
  EXPECT_TRUE(Shown(*start->EditOpponentIcon));
  // Uses up about half of the count, so that resuming it later would look different from starting
  // again.
  engine.runFor(2);

  AvatarSelector& opponent = *popups->AvatarCustomizer_Opponent;
  Tap(start->EditOpponentAvatarBtn);
  ASSERT_TRUE(opponent.IsOpen());
  EXPECT_EQ(opponent.PlayerId(), "friend-1");
  EXPECT_FALSE(Shown(start->PlayerCounter->gameObject()));
  EXPECT_FALSE(Shown(start->OpponentCounter->gameObject()));
  // Longer than a whole showing, worked out from the overlay's own settings so that the wait
  // follows them if they change.
  engine.runFor(start->CountDownStart + 1 + start->StartDelaySecs + 1);
  EXPECT_TRUE(chosen.empty()) << "nothing ends the showing while the customiser is up";

  opponent.Close();
  engine.runFor(0.1);
  ASSERT_TRUE(Picture(start->OpponentDisplay));
  EXPECT_EQ(Picture(start->OpponentDisplay)->width(), AvatarDisplay::kRenderSize);
  EXPECT_TRUE(Shown(start->PlayerCounter->gameObject()));
  EXPECT_TRUE(Shown(start->OpponentCounter->gameObject()));

  AvatarSelector& player = *popups->AvatarCustomizer_Player;
  engine.runFor(2);
  Tap(start->EditPlayerAvatarBtn);
  ASSERT_TRUE(player.IsOpen());
  EXPECT_EQ(player.PlayerId(), "me-1");
  player.Close();
  engine.runFor(0.1);
  EXPECT_TRUE(Picture(start->PlayerDisplay));
  // With the 0.1 above this is 3.7 seconds after closing. A count resumed from the 2 seconds
  // already spent would have ended by then; a fresh one ends only within the next 0.5.
  engine.runFor(3.6);
  EXPECT_TRUE(chosen.empty()) << "the count starts from the top again";
  engine.runFor(0.5);
  EXPECT_EQ(chosen, std::vector<PlayerType>{PlayerType::Player});
}

// Each case taps an avatar that must open no customiser, then checks that the count still ends on
// time with a single answer.
TEST_F(EditingOverlays, AnEditTapThatMayOpenNothingLeavesTheCountdownRunning) {
  struct Case {
    const char* what;
    bool allowEdit;
    const char* opponentButton;
    const char* tapped;  // the avatar tapped in the edit view
    // When false, only the opponent's customiser is cleared, yet the player's must not open
    // either. It is never put back, so such a case has to come last.
    bool customisers;
  };
  const Case cases[] = {
      {"editing not allowed", false, "Friend", "both", true},
      {"the bot's avatar", true, "Bot", "opponent", true},
      {"no customiser on the popup layer", true, "Friend", "player", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chosen.clear();
    if (!c.customisers) popups->AvatarCustomizer_Opponent = nullptr;
    LoadGame("jv_probe", "p");
    Handle<GameStartDisplay> start = BuildStartOverlay("Start", *rootObject);
    start->Show(true, c.allowEdit, {hud}, [this](PlayerType choice) { chosen.push_back(choice); });
    engine.step(1.0 / 60);
    Tap(std::string(c.opponentButton) == "Bot" ? start->BotButton : start->FriendButton);
    // Only the third case expects the icon: the first forbids editing and the second plays the
    // bot.
    EXPECT_EQ(Shown(*start->EditOpponentIcon), c.allowEdit && std::string(c.opponentButton) == "Friend");
    const std::string tapped = c.tapped;
    // "both" passes both conditions, while "player" and "opponent" each skip the other's tap.
    if (tapped != "opponent") Tap(start->EditPlayerAvatarBtn);
    if (tapped != "player") Tap(start->EditOpponentAvatarBtn);
    EXPECT_FALSE(popups->AvatarCustomizer_Player->IsOpen());
    engine.runFor(4.1);
    // A count stopped by the taps would leave this at 0, and a second callback would make it 2.
    EXPECT_EQ(chosen.size(), 1u) << "told once the count is done";
    destroyImmediate(start->gameObject());
  }
}

// The same overlay is shown first without and then with the bot, so the cached picture can only
// come from the second Show.
TEST_F(EditingOverlays, OfferingTheBotRendersItsLookIntoThePictureItsDisplayShows) {
  LoadGame("jv_probe", "p");
  Handle<GameStartDisplay> start = Start(false);
  // The same wait as after the second Show, so finding no picture here isn't just a matter of
  // looking too early.
  engine.runFor(0.1);
  EXPECT_FALSE(AvatarDisplay::CachedProfilePicture("bot-1")) << "no bot, no capture";
  start->Show(true, false, {hud}, nullptr);
  engine.runFor(0.1);
  std::shared_ptr<engine::Texture> kept = AvatarDisplay::CachedProfilePicture("bot-1");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width(), AvatarDisplay::kRenderSize);
  Tap(start->BotButton);
  ASSERT_TRUE(Picture(start->OpponentDisplay));
  EXPECT_EQ(Picture(start->OpponentDisplay)->width(), AvatarDisplay::kRenderSize);
}

// --- the end overlay ---

struct EndCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  GameResult result;
  const char* orientation;
};

class GameEndLayouts : public GameOverlays, public ::testing::WithParamInterface<EndCase> {};

// Runs once per EndCase. Checks common to all results come first, then those of the result's own
// layout.
TEST_P(GameEndLayouts, EachResultEndsInItsLayout) {
  const EndCase& c = GetParam();
  LoadGame("jv_probe", c.orientation);
  Handle<GameEndDisplay> end = BuildEndOverlay("End", *rootObject, 300);
  end->Show(c.result, {hud}, nullptr, nullptr);
  // Long enough for the animation chain to finish; the buttons' full scale below confirms that it
  // did.
  engine.runFor(1.2);
  const bool landscape = std::string(c.orientation) == "l";
  ASSERT_TRUE(Shown(*end->mHomeBtnWinLose));
  EXPECT_TRUE(near(end->mHomeBtnWinLose->transform().localScale(), Vector3::one())) << "the chain reached the buttons";
  EXPECT_FALSE(Shown(c.result == GameResult::Tie ? *end->WinLoseScreen : *end->TieScreen));
  // Works only because the builder puts a sprite on the button holder; the lookup is dereferenced
  // unchecked.
  engine::ui::Widget& holder = *end->ButtonParent->getComponent<engine::ui::Widget>();

  switch (c.result) {
    case GameResult::Win:  // portrait
      EXPECT_EQ(end->WinLoseScreen->transform().rotation(), engine::Quaternion::identity());
      EXPECT_EQ(end->mPlayerAvatarWinLose->shownPlayerId, "me-1");
      EXPECT_TRUE(near(end->mPlayerAvatarWinLose->transform().localScale(), {100, 100, 100}));
      EXPECT_TRUE(near(end->mOppoAvatarWinLose->transform().localScale(), {55, -55, 55}));
      // Equal to the banner height passed to the builder, 300.
      EXPECT_FLOAT_EQ(end->ButtonParent->transform().localPosition().y, 300);
      break;
    case GameResult::Lose:
      EXPECT_EQ(end->mPlayerAvatarWinLose->shownPlayerId, "friend-1") << "the first slot holds the winner";
      EXPECT_TRUE(end->mPlayerAvatarWinLose->shownWin);
      EXPECT_EQ(end->mOppoAvatarWinLose->shownPlayerId, "me-1");
      if (landscape) {
        EXPECT_FLOAT_EQ(end->WinLoseScreen->transform().localScale().x, -1) << "mirrored, not turned";
        // The negative x cancels the mirrored screen, -1 times -100 giving 100, so the banner
        // itself isn't seen mirrored.
        EXPECT_TRUE(near(end->mWinBanner->transform().localScale(), {-100, 100, 100}));
        EXPECT_FLOAT_EQ(holder.leftAnchor.relative, 0.7f);
        EXPECT_FLOAT_EQ(holder.rightAnchor.relative, 0.7f);
      } else {
        EXPECT_NEAR(end->WinLoseScreen->transform().rotation().eulerAngles().z, 180, 1e-3);
        // Turning the screen by 180 degrees takes the banner height of 300 to -300, and the
        // buttons follow.
        EXPECT_FLOAT_EQ(end->ButtonParent->transform().localPosition().y, -300);
      }
      break;
    case GameResult::Tie:  // landscape
      // The two halves part evenly to either side of the centre, with the buttons anchored midway
      // at 0.5.
      EXPECT_TRUE(near(end->mDownTieBg->transform().localPosition(), {140, 0, 0}));
      EXPECT_TRUE(near(end->mUpTieBg->transform().localPosition(), {-140, 0, 0}));
      EXPECT_FLOAT_EQ(holder.leftAnchor.relative, 0.5f);
      // Nobody loses a tie, so all four avatars take the winning look.
      for (const auto& avatar :
           {end->mPlayerAvatarUp, end->mOppoAvatarUp, end->mPlayerAvatarDown, end->mOppoAvatarDown})
        EXPECT_TRUE(avatar->shownWin) << avatar->gameObject().name();
      EXPECT_EQ(end->mOppoAvatarDown->shownPlayerId, "friend-1");
      break;
  }
}

// Tests are named like Results/GameEndLayouts.EachResultEndsInItsLayout/WinPortrait. The Win
// checks hold for portrait and the Tie checks for landscape, so adding the other orientation needs
// its own branch there.
INSTANTIATE_TEST_SUITE_P(Results, GameEndLayouts,
                         ::testing::Values(EndCase{"WinPortrait", GameResult::Win, "p"},
                                           EndCase{"LosePortrait", GameResult::Lose, "p"},
                                           EndCase{"LoseLandscape", GameResult::Lose, "l"},
                                           EndCase{"TieLandscape", GameResult::Tie, "l"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOverlays, ReplayShowsTheGamesObjectsBeforeTheCallersActionAndHomeDoesNot) {
  LoadGame("jv_probe", "p");
  Handle<GameEndDisplay> end = BuildEndOverlay("End", *rootObject);
  std::vector<std::string> heard;
  // Shows the same overlay again for each button. Both callbacks note whether the game's object is
  // active at the moment they run.
  auto show = [&] {
    end->Show(GameResult::Win, {hud}, [&] { heard.push_back(hud->activeSelf() ? "home, shown" : "home, hidden"); },
              [&] { heard.push_back(hud->activeSelf() ? "replay, shown" : "replay, hidden"); });
    engine.runFor(1.2);
  };
  show();
  Tap(end->mReplayBtnWinLose);
  // No frame is stepped after the tap, so closing can't depend on an animation or a later update.
  EXPECT_FALSE(end->gameObject().activeSelf()) << "replay closes at once";
  show();
  Tap(end->mHomeBtnWinLose);
  // A single list checks the order, the state at each callback and that neither action ran twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"replay, shown", "home, hidden"}));
}

}  // namespace
}  // namespace quenbrook::home
