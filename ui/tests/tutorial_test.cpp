// The first-time tutorial: step selection and storage, the overlay it puts over registered
// items, the template popup, the registered items and the main scene's first screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "base/profile/QBClientManagedDataManager.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "engine/Templates.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Button.h"
#include "engine/ui/testing/Driver.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/LocalStorage.h"
#include "framework/ScenePool.h"
#include "framework/tests/AppFolders.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "platform/ui/PopupScript.h"
#include "shell/tests/ShellTest.h"
#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/OnboardingPopup.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/ScreenManager.h"
#include "ui/tutorial/ActionItemHandler.h"
#include "ui/tutorial/TutorialHandler.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tests/game_overlays_support.h"

namespace quenbrook::ui {
namespace {

using engine::GameObject;
using engine::Handle;
using Screens = core::GameActionManager::GameScreenStateActions;

// Collects analytics and screen changes in one ordered log. The prefix tells which call was made;
// times and parameters are dropped, so whole logs can be compared exactly.
struct Recorder : GameAnalyticsEventTracker, quenbrook::ScreenManager {
  void LogFTUE(const std::string&, int step, const std::string& name, float, const Params&) override {
    log.push_back("ftue " + std::to_string(step) + " " + name);
  }
  void LogFTUESkip(const std::string&, int step, const std::string& name, float, const Params&) override {
    log.push_back("skip " + std::to_string(step) + " " + name);
  }
  void LogEventWithBasicParameters(const std::string&, const std::string& event, const Params&) override {
    log.push_back("event " + event);
  }
  bool IsUp() const override { return true; }
  void ShowScreen(ScreenType screen, bool edit, const DeeplinkData&, bool, bool) override {
    log.push_back("show " + ScreenTypeName(screen) + (edit ? " edit" : ""));
  }
  std::vector<std::string> log;
};

// One step of the flow: number n on Home with an overlay, and the extra keys given.
std::string step(int n, const std::string& extra = "") {
  // For example, step(2, R"("item":"more")") gives
  // {"id":"s2","sort":2,"scr":"Home","overlay":true,"item":"more"}. An extra that repeats one of
  // these keys would duplicate it.
  return R"({"id":"s)" + std::to_string(n) + R"(","sort":)" + std::to_string(n) + R"(,"scr":"Home","overlay":true)" +
         (extra.empty() ? "" : "," + extra) + "}";
}

// Holds once LocalStorage has the bool "ready" set to true. Until a test sets it, this serves as
// an unmet condition.
constexpr const char* kMet = R"({"key":"ready","op":"==","val":true,"type":"bool"})";

// Runs the tutorial against a step list written by the test. The usual order is ship(), start(),
// button() and onScreen(), followed by a tap through the driver and checks of the log, the stored
// number and the current step.
class Tutorial : public engine::ui::testing::UiTest {
 protected:
  Tutorial() {
    // 1080 x 1920 has the same 9:16 shape as the 720 x 1280 dimming sprite made in start().
    engine::Application::setScreenSize(1080, 1920);
    testing::ForgetCatalogues();
    GameAnalyticsEventTracker::SetInstance(&recorder);
    quenbrook::ScreenManager::SetInstance(&recorder);
    // Created before any manager, because the manager's steps load once the popup manager is up.
    GameObject::create("Popups", *rootObject)->addComponent<PopupManager>();
    GameObject::create("Handler", *rootObject)->addComponent<TutorialHandler>();
  }
  ~Tutorial() override {
    // The recorder is a member of this fixture, so both instances let go of it before it is
    // destroyed.
    GameAnalyticsEventTracker::SetInstance(nullptr);
    quenbrook::ScreenManager::SetInstance(nullptr);
    // Empties the pool and the catalogues, so popups and steps from one test do not reach the
    // next.
    vintor::ScenePool::ResetPool();
    testing::ForgetCatalogues();
  }
  // Writes the list as the step resource, and an empty vector gives an empty "ftue" array. The
  // reset drops steps already read, so this has to run before start().
  void ship(const std::vector<std::string>& steps) {
    std::string list;
    for (const auto& s : steps) list += (list.empty() ? "" : ",") + s;
    folders.writeResource("Quenbrook/jsons/ftue_1", R"({"ftue":[)" + list + "]}");
    TutorialConfigManager::Reset();
  }
  // The tutorial layer as a scene has it; the steps load once the popup manager is up.
  Handle<TutorialManager> start() {
    Handle<GameObject> object = GameObject::create("Tutorial", *rootObject);
    // Kept inactive until its fields are filled in, so the component does not wake up with empty
    // handles.
    object->setActive(false);
    Handle<TutorialManager> m = object->addComponent<TutorialManager>();
    m->FadeoutTexture = tappable("Fade", 720, 1280, 0, 0, object.get());
    m->CutoutTexture = GameObject::create("Cutout", *object)->addComponent<widgets::RoundUITexture>();
    // A child of the cut-out, so it moves, shows and hides together with it.
    Handle<engine::ui::Sprite> cutoutButton = tappable("CutoutButton", 40, 40, 0, 0, &m->CutoutTexture->gameObject());
    cutoutButton->setDepth(10);
    m->CutoutButton = handleOf(cutoutButton->gameObject());
    m->MsgLabel = GameObject::create("Msg", *object)->addComponent<engine::ui::Label>();
    m->CallOut = GameObject::create("ToolTip", *object)->addComponent<QBToolTip>();
    m->CallOut->ParentWidget = m->CallOut->gameObject().addComponent<engine::ui::Sprite>();
    m->m_TutorialPanel = object->addComponent<engine::ui::Panel>();
    m->m_TutorialPanel->depth = 100;  // the layer above the screens
    object->setActive(true);
    ui.runFrames(1);
    // Later helpers read this handle. A test that starts a second manager destroys the first one
    // beforehand.
    manager = m;
    return m;
  }
  // A registered button under `key` at (x, y), 100 x 60, whose taps are logged.
  Handle<ActionItemHandler> button(const std::string& key, float x = 0, float y = 300) {
    Handle<engine::ui::Sprite> bg = tappable(key, 100, 60, x, y);
    // `key` is captured by value because the callback outlives this call.
    engine::ui::EventListener::get(bg->gameObject()).onClick.add([this, key](GameObject&) {
      recorder.log.push_back("tapped " + key);
    });
    Handle<GameObject> object = handleOf(bg->gameObject());
    // Switched off while the handler gets its key and widgets, since the wait before registering
    // begins when it is enabled.
    object->setActive(false);
    Handle<ActionItemHandler> handler = object->addComponent<ActionItemHandler>();
    handler->key = key;
    handler->ButtonBG = bg;
    handler->actionButton = object;
    object->setActive(true);
    return handler;
  }
  // The screen comes up once its buttons have registered: active, then ready.
  void onScreen(const std::string& screen) {
    // Without this wait the step would look for an item that has not registered yet. The 0.05 s is
    // a margin over the handler's own delay.
    ui.runFor(ActionItemHandler::kWaitSeconds + 0.05);
    Screens::OnScreenActive.raise(screen);
    Screens::OnScreenReady.raise(screen);
    ui.runFrames(2);
  }
  // -1 stands for no current step; the step numbers used here start at 1.
  int current() const { return manager->CurrentStep ? manager->CurrentStep->StepNumber() : -1; }
  // The number of the last completed step, which reads 0 before one has been completed.
  static int stored() { return vintor::LocalStorage::Instance()->GetIntOrDefault(TutorialManager::kStepKey); }
  bool dimmed() const { return manager->FadeoutTexture->gameObject().activeSelf(); }
  bool cutOut() const { return manager->CutoutTexture->gameObject().activeSelf(); }

  engine::testing::LogCapture logged;
  vintor::testing::AppFolders folders;
  Recorder recorder;
  Handle<TutorialManager> manager;
  engine::ui::testing::Driver ui{engine};
};

TEST_F(Tutorial, AFreshInstallStartsAtStepOneAndACompletedStepIsStoredInBothPlaces) {
  // Step 2 points at "more", which is never registered here, and no screen comes up again after
  // the tap, so the overlay is expected to stay away.
  ship({step(1, R"("item":"play","allow_click":true,"logstep":10,"logstepnm":"tut_play","msg":"Tap","msgdir":"top")"),
        step(2, R"("item":"more")")});
  start();
  EXPECT_EQ(current(), 1);
  EXPECT_FALSE(manager->HasCompletedTutorial());
  button("play");
  onScreen("Home");
  ASSERT_TRUE(dimmed());
  ASSERT_TRUE(cutOut());
  // The cut-out takes the button's 100 x 60 box and adds 5 to the height, giving 65.
  EXPECT_EQ(manager->CutoutTexture->width(), 100);
  EXPECT_EQ(manager->CutoutTexture->height(), 65) << "the height padding";
  // The dimming leaves the cut-out undrawn, so the item shows there as it is.
  const std::optional<engine::Rect> hole = manager->FadeoutTexture->hole();
  ASSERT_TRUE(hole);
  EXPECT_NEAR(hole->width, 100, 0.01f);
  EXPECT_NEAR(hole->height, 65, 0.01f);
  ui.click(manager->CutoutButton);
  EXPECT_FALSE(manager->FadeoutTexture->hole()) << "the next dimming covers the whole screen";
  // The step is logged before the tap is passed on to the item, and the tap arrives exactly once.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"ftue 10 tut_play", "tapped play"}));
  EXPECT_EQ(stored(), 1);
  EXPECT_EQ(QBClientManagedDataManager::Instance().GetClientManagedDataForKey(TutorialManager::kStepKey)->asInteger(), 1);
  EXPECT_EQ(current(), 2);
  EXPECT_FALSE(dimmed());
}

TEST_F(Tutorial, ADismissedStepAdvancesWithUnmetConditionsAndATappedOneDoesNot) {
  const std::string unmet = R"("item":"play","allow_click":true,"dismiss":true,"cond":[)" + std::string(kMet) + "]";
  // The step can end in two ways: by a tap passed to the item, which also needs the condition, or
  // by a tap on the dimming, which does not.
  ship({step(1, unmet), step(2)});
  start();
  button("play");
  onScreen("Home");
  ui.click(manager->CutoutButton);
  EXPECT_EQ(stored(), 0) << "conditions unmet: the same step again";
  EXPECT_EQ(current(), 1);
  // The screen is raised again to put the unfinished step back up.
  onScreen("Home");
  ASSERT_TRUE(dimmed());
  ui.click(handleOf(manager->FadeoutTexture->gameObject()));
  EXPECT_EQ(stored(), 1);
  EXPECT_EQ(current(), 2);
}

TEST_F(Tutorial, AConditionNamingAStepHoldsForThisRunOnly) {
  std::vector<std::string> steps{
      step(1, R"("item":"play","allow_click":true,"cond":[{"key":"ready","op":"==","val":true,"type":"bool","nxtstep":"s5"}])")};
  // Steps 2 to 5 must exist: s5 is the target of the jump, and s2 is where the restart lands.
  for (int n = 2; n <= 5; ++n) steps.push_back(step(n));
  ship(steps);
  start();
  button("play");
  onScreen("Home");
  vintor::LocalStorage::Instance()->SetBool("ready", true);  // met once shown
  ui.click(manager->CutoutButton);
  // The jump to step 5 lives in the running manager. Storage holds 1, the step that was completed,
  // so a new manager goes on with step 2.
  EXPECT_EQ(current(), 5);
  // Destroyed at once so that two managers never exist together; LocalStorage keeps its values
  // across the restart.
  engine::destroyImmediate(manager->gameObject());
  start();
  EXPECT_EQ(current(), 2) << "after a restart the step at the stored number";
}

TEST_F(Tutorial, OnHomeWhatIsShownDependsOnTheStepsItem) {
  struct Case {
    const char* what;
    std::string step;
    bool dimmed, cutOut;
    int completed;  // the stored number after showing Home
  };
  const Case cases[] = {
      {"a pending avatar step completes unseen", R"("scr":"Avatar","item":"play")", false, false, 1},
      {"unmet show conditions skip the step", std::string(R"("item":"play","shw_cond":[)") + kMet + "]", false, false, 1},
      {"audio dims without a cut-out", R"("item":"audio")", true, false, 0},
      {"a registered item is cut out", R"("item":"play")", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Storage outlives each pass, and a number left by the previous case would start this one at
    // the wrong step.
    vintor::LocalStorage::Instance()->SetInt(TutorialManager::kStepKey, 0);
    std::string first = step(1, c.step);
    // step() already writes "scr":"Home", so the Avatar case builds its JSON itself to avoid
    // naming the screen twice.
    if (c.step.find("Avatar") != std::string::npos) first = R"({"id":"s1","sort":1,"overlay":true,)" + c.step + "}";
    ship({first, step(2)});
    start();
    Handle<ActionItemHandler> play = button("play");
    // The audio item is registered as well, so the missing cut-out in that case is not due to a
    // missing item.
    Handle<ActionItemHandler> audio = button("audio", 0, -300);
    onScreen("Home");
    EXPECT_EQ(dimmed(), c.dimmed);
    EXPECT_EQ(cutOut(), c.cutOut);
    EXPECT_EQ(stored(), c.completed);
    engine::destroyImmediate(manager->gameObject());
    // Items go too, because the first one registered under a key wins and an old button would hide
    // the next case's.
    engine::destroyImmediate(play->gameObject());
    engine::destroyImmediate(audio->gameObject());
  }
}

TEST_F(Tutorial, TheCutOutFollowsItsItemAndThePanelSortsOnlyAboveZero) {
  for (int sort : {0, 3}) {
    SCOPED_TRACE(sort);
    vintor::LocalStorage::Instance()->SetInt(TutorialManager::kStepKey, 0);
    ship({step(1, R"("item":"online_friends","panel_sort":)" + std::to_string(sort)), step(2)});
    start();
    Handle<ActionItemHandler> friends = button("online_friends", 200, 100);
    onScreen("Home");
    ASSERT_TRUE(cutOut());
    EXPECT_EQ(manager->CutoutTexture->transform().localPosition().x, 0);
    EXPECT_EQ(manager->m_TutorialPanel->sortingOrder, sort);
    engine::destroyImmediate(manager->gameObject());
    engine::destroyImmediate(friends->gameObject());
  }
}

TEST_F(Tutorial, AfterTheLastStepNothingShowsAndTheFirstScreenIsOnboarding) {
  ship({step(1, R"("item":"play")"), step(2, R"("item":"play")")});
  // 2 is the number of the last step, so the tutorial counts as complete from the start.
  vintor::LocalStorage::Instance()->SetInt(TutorialManager::kStepKey, 2);
  start();
  EXPECT_TRUE(manager->HasCompletedTutorial());
  button("play");
  for (const char* screen : {"Home", "Profile"}) onScreen(screen);
  EXPECT_FALSE(dimmed());
  EXPECT_FALSE(cutOut());
  PlayerProfileEnvironment signedIn;
  // An empty profile is enough to count as registered; a null one is never returned here.
  signedIn.CurrentPlayer = [] { return std::make_shared<core::models::QBPlayerProfile>(); };
  setPlayerProfileEnvironment(&signedIn);
  ASSERT_TRUE(PlayerProfile::IsRegistered());
  screens::ScreenManager::Initialize();
  // The environment is a local, so the pointer to it is taken back before the test ends.
  setPlayerProfileEnvironment(nullptr);
  EXPECT_EQ(recorder.log.back(), "show Onboarding edit") << "a registered player, but no game was loaded";
}

TEST_F(Tutorial, WithNoStepsTheTutorialIsNotCompleteAndShowsNothing) {
  ship({});
  start();
  // The stored number 0 equals the step count 0 here, so comparing those two alone would wrongly
  // report completion.
  EXPECT_FALSE(manager->HasCompletedTutorial());
  button("play");
  onScreen("Home");
  EXPECT_FALSE(dimmed());
}

TEST_F(Tutorial, ATemplatePopupsButtonLogsCompletesAndTellsTheNextStepsScreen) {
  // Builds the popup that the step's "prefab" names: a base sprite with a 100 x 40 action button
  // that has a collider for the driver's click to hit.
  engine::registerTemplate("Tutorial/Popup", [](GameObject& root) {
    Handle<OnboardingPopup> popup = root.addComponent<OnboardingPopup>();
    Handle<GameObject> base = GameObject::create("Base", root);
    popup->m_PopupBase = base->addComponent<engine::ui::Sprite>();
    popup->m_PopupBase->setSize(300, 100);
    Handle<GameObject> action = GameObject::create("Action", *base);
    action->addComponent<engine::ui::Sprite>()->setSize(100, 40);
    action->addComponent<engine::BoxCollider>();
    action->getComponent<engine::ui::Sprite>()->autoResizeBoxCollider = true;
    // The collider was added after the first setSize, so the size is given again now that the
    // sprite resizes its collider.
    action->getComponent<engine::ui::Sprite>()->setSize(100, 40);
    popup->m_ActionBtn = action->addComponent<CustomButton>();
    popup->m_ActionBtn->Button = action->addComponent<engine::ui::Button>();
  });
  ship({step(1, R"("item":"play","prefab":"Tutorial/Popup","logstepnm":"tut_popup",)"
                R"("popup_info":{"header":"Hi","desc":"Tap it","btn":"OK","disp_dir":3})"),
        R"({"id":"s2","sort":2,"scr":"Profile","overlay":true})"});
  start();
  std::vector<std::string> done;
  // The handler captures the local `done`, so it is removed by id before the test leaves scope.
  const auto id = Screens::OnTutorialStepDone.add([&](const std::string& screen) { done.push_back(screen); });
  button("play");
  onScreen("Home");
  ASSERT_TRUE(manager->_popupObj);
  Handle<OnboardingPopup> popup = manager->_popupObj->getComponent<OnboardingPopup>();
  ui.click(handleOf(popup->m_ActionBtn->gameObject()));
  Screens::OnTutorialStepDone.remove(id);
  // This step has a "logstepnm" but no "logstep", and it appears as a plain event instead of an
  // "ftue" entry. The missing "tapped play" shows that the item underneath was not pressed.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"event tut_popup"}));
  EXPECT_EQ(stored(), 1);
  // The event carries the screen of the step that comes next, not the Home screen just finished.
  EXPECT_EQ(done, (std::vector<std::string>{"Profile"}));
  EXPECT_FALSE(manager->_popupObj) << "forgotten once it closed";
  EXPECT_EQ(vintor::ScenePool::CountPooled(engine::loadTemplate("Tutorial/Popup")), 1) << "and back in its pool";
}

// An alert's OK registered with the tutorial as the alert shows, before the button's own
// wait is over; while the step points at it, a tap there is the tutorial's.
TEST_F(Tutorial, AStepPointingAtAnAlertsButtonHoldsItsTapUntilTheStepEnds) {
  struct Case {
    const char* what;
    const char* step;
    bool cutOutTapAnswers;  // the cut-out's tap runs the button's own
  };
  const Case cases[] = {
      {"clicks reach the item: the tap on the cut-out is the button's, once", R"("allow_click":true)", true},
      {"clicks held: only the end of the step frees the button", R"("allow_click":false,"dismiss":true)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vintor::LocalStorage::Instance()->SetInt(TutorialManager::kStepKey, 0);
    ship({step(1, std::string(R"("item":"alert_ok",)") + c.step), step(2, R"("item":"more")")});
    start();
    Handle<GameObject> object = GameObject::create("Alert", *rootObject);
    object->setActive(false);
    Handle<PopupScript> alert = object->addComponent<PopupScript>();
    Handle<engine::ui::Sprite> ok = tappable("Ok", 100, 60, 0, 300, object.get());
    // The alert's own button is also the item's action object, so a tap passed on by the tutorial
    // gives the alert's answer.
    alert->m_PositiveButton = handleOf(ok->gameObject());
    Handle<ActionItemHandler> item = ok->gameObject().addComponent<ActionItemHandler>();
    item->key = "alert_ok";
    item->ButtonBG = ok;
    item->actionButton = alert->m_PositiveButton;
    alert->actionItemHandler = item;
    std::vector<bool> answers;
    // Kept as a lambda because the first case has to open the alert a second time, after its
    // answer closed it.
    auto show = [&] {
      alert->Show("Ready?", "", "Tap OK", "", "OK", "", [&](bool yes) { answers.push_back(yes); }, false, false,
                  nullptr, true, false);
    };
    show();
    EXPECT_TRUE(TutorialManager::GetItem("alert_ok")) << "at once, as the alert shows";
    // Raised directly instead of through onScreen(), whose wait would hide whether the item
    // registered at once.
    Screens::OnScreenActive.raise("Home");
    Screens::OnScreenReady.raise("Home");
    ui.runFrames(2);
    ASSERT_TRUE(cutOut());

    // The finger on OK lands on the cut-out over it.
    EXPECT_THROW(ui.click(alert->m_PositiveButton), engine::ui::testing::DriverError);
    if (c.cutOutTapAnswers) {
      EXPECT_EQ(answers, std::vector<bool>{true});
      EXPECT_FALSE(alert->IsActive());
      EXPECT_EQ(current(), 2);
      // The tutorial's tap closed the alert, so it is shown again to check that OK now works by
      // itself.
      show();
    } else {
      EXPECT_EQ(answers, std::vector<bool>{}) << "held";
      EXPECT_TRUE(alert->IsActive());
      EXPECT_EQ(current(), 1);
      ui.click(handleOf(manager->FadeoutTexture->gameObject()));  // the step dismissed
      EXPECT_EQ(current(), 2);
    }
    EXPECT_FALSE(dimmed());
    // The step over, OK takes its own taps.
    ui.click(alert->m_PositiveButton);
    // The first case has one answer through the cut-out and one directly; in the second, the held
    // tap gave none, so the direct one is alone.
    EXPECT_EQ(answers.size(), c.cutOutTapAnswers ? 2u : 1u);
    EXPECT_FALSE(TutorialManager::GetItem("alert_ok")) << "taken back as the alert closed";
    engine::destroyImmediate(manager->gameObject());
    engine::destroyImmediate(*object);
  }
}

// --- the registered items ---

TEST_F(Tutorial, AButtonRegistersAfterItsWaitAndTheFirstOfAKeyWins) {
  ship({step(1)});
  start();
  Handle<ActionItemHandler> quick = button("play");
  // 0.1 s is shorter than the registration wait. The 0.3 s after disabling would be long enough,
  // so a wait that was not cancelled would show up.
  ui.runFor(0.1);
  quick->gameObject().setActive(false);
  ui.runFor(0.3);
  EXPECT_FALSE(TutorialManager::GetItem("play")) << "disabled before its wait";
  Handle<ActionItemHandler> first = button("share", -200);
  Handle<ActionItemHandler> second = button("share", 200);
  ui.runFor(0.3);
  ASSERT_TRUE(TutorialManager::GetItem("share"));
  EXPECT_EQ(TutorialManager::GetItem("share")->ActionObject, handleOf(first->gameObject()));
  first->gameObject().setActive(false);
  // The second button was not lost when it came too late; it takes over the key as soon as the
  // first is disabled.
  EXPECT_EQ(TutorialManager::GetItem("share")->ActionObject, handleOf(second->gameObject()));
}

TEST_F(Tutorial, GameTilesAndPanelsAsTheTutorialFindsThem) {
  const std::string conditions = std::string(R"("cond":[)") + kMet + "]";
  ship({step(1, R"("item":"game","strtdel":0.5,)" + conditions), step(2, R"("item":"friends")")});
  start();
  Handle<ActionItemHandler> plain = button("QB-1", -200);
  Handle<ActionItemHandler> tile = button("QB-2", 200);
  ui.runFor(0.3);
  // The last argument marks a game tile. "QB-1" has a key that looks like a game's but is set
  // without the mark, so the search passes over it.
  tile->SetItem("QB-2", {}, {}, true);
  plain->SetItem("", {}, {}, false);
  EXPECT_EQ(TutorialManager::GetFirstGameItem()->key, "QB-2");

  // A game played before, its step's conditions met while the step waited to show: done
  // without an overlay.
  AnalyticsParameterTracking::Instance().IncrementGamePlayCount("QB-2", 1);
  onScreen("Home");
  // onScreen() runs two frames after the ready event, so this lands inside the step's 0.5 s start
  // delay; the 0.6 s below carries it past the end.
  vintor::LocalStorage::Instance()->SetBool("ready", true);
  ui.runFor(0.6);
  EXPECT_FALSE(dimmed());
  EXPECT_EQ(current(), 2);

  // A panel as the highlight area: its clip size, truncated.
  Handle<engine::ui::Panel> strip = panel("Strip");
  strip->clipping = engine::ui::Panel::Clipping::SoftClip;
  // The fractions show the rounding: 300.7 becomes 300, and 120.2 becomes 120 before the padding
  // of 5 makes it 125.
  strip->baseClipRegion = {0, 0, 300.7f, 120.2f};
  Handle<ActionItemHandler> friends = button("friends");
  friends->m_highlightArea = strip;
  onScreen("Home");
  ASSERT_TRUE(cutOut());
  EXPECT_EQ(manager->CutoutTexture->width(), 300);
  EXPECT_EQ(manager->CutoutTexture->height(), 125) << "120 and the height padding";
}

// The match overlays ask for their own screen's step once their buttons are up, and hand over
// their item with the action it stands for.
TEST_F(Tutorial, TheMatchOverlaysPointTheirStepsAtTheBotAndAtHome) {
  // Written out in full because step() places its steps on Home, while these belong to the two
  // match overlays.
  ship({R"({"id":"s1","sort":1,"scr":"GameStart","overlay":true,"item":"bot","allow_click":true})",
        R"({"id":"s2","sort":2,"scr":"GameEnd","overlay":true,"item":"home","allow_click":true})"});
  start();
  home::testing::LoadGame("jv_probe", "p");
  Handle<home::GameStartDisplay> opening = home::testing::BuildStartOverlay("Start", *rootObject);
  opening->Show(false, false, {}, nullptr);
  ui.runFor(1);
  EXPECT_FALSE(cutOut()) << "no bot, no step";

  // The same overlay is shown again with a bot on offer, which registers the item the step was
  // waiting for.
  opening->Show(true, false, {}, nullptr);
  ui.runFor(1);
  ASSERT_TRUE(cutOut());
  EXPECT_EQ(manager->CutoutTexture->width(), 200) << "the bot button's art";
  ui.click(manager->CutoutButton);
  // The tap on the cut-out ran the bot button's action: the opponent is now the AI and the view
  // has moved on.
  EXPECT_EQ(opening->Opponent(), home::PlayerType::AI);
  EXPECT_EQ(opening->View(), home::OpponentStartState::OpponentEditView);
  EXPECT_EQ(stored(), 1);

  Handle<home::GameEndDisplay> ending = home::testing::BuildEndOverlay("End", *rootObject);
  // Gives the home button a 180-wide sprite, the width the cut-out is checked against below.
  ending->mHomeBtnWinLose->addComponent<engine::ui::Sprite>()->setSize(180, 90);
  bool home = false;
  // The local bool `home` does not get in the way of home::GameResult, because a name before :: is
  // looked up among namespaces and types, not variables.
  ending->Show(home::GameResult::Win, {}, [&] { home = true; }, nullptr);
  // The end overlay brings its buttons in over time: nothing is cut out at 0.5 s, and the step is
  // up by 2 s.
  ui.runFor(0.5);
  EXPECT_FALSE(cutOut()) << "not before the buttons are in";
  ui.runFor(1.5);
  ASSERT_TRUE(cutOut());
  EXPECT_EQ(manager->CutoutTexture->width(), 180);
  ui.click(manager->CutoutButton);
  EXPECT_TRUE(home);
  EXPECT_EQ(stored(), 2);
  // Drops the game loaded above; the check that onboarding is the first screen relies on no game
  // being loaded.
  GameLoader::Reset();
}

}  // namespace
}  // namespace quenbrook::ui
