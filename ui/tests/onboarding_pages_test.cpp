// The first-time experience's pages: the onboarding pages screen, the tutorial's callout and
// the in-game onboarding carousel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/SpringPanel.h"
#include "framework/LocalStorage.h"
#include "framework/tests/AppFolders.h"
#include "lists_support.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "shell/tests/ShellTest.h"
#include "platform/social/PushnotificationManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/lists/CarouselItem.h"
#include "ui/onboarding/InGameOnboarding.h"
#include "ui/onboarding/OnboardingPopup.h"
#include "ui/onboarding/OnboardingScreen.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {

using engine::GameObject;
using engine::Handle;
using lists::DetailPageScript;
using lists::Movement;

// What the screens asked of the app: analytics, screens shown and push tags sent.
struct Recorder : GameAnalyticsEventTracker, ScreenManager, PushnotificationManager {
  void LogFTUE(const std::string& product, int step, const std::string& name, float, const Params&) override {
    log.push_back(product + " ftue " + std::to_string(step) + " " + name);
  }
  void LogEventWithBasicParameters(const std::string& product, const std::string& event, const Params&) override {
    log.push_back(product + " " + event);
  }
  void ShowScreen(ScreenType screen, bool, const DeeplinkData&, bool, bool) override {
    log.push_back("show " + ScreenTypeName(screen));
  }
  void SendPushTags() override { ++pushTags; }
  std::vector<std::string> log;
  int pushTags = 0;
};

class FirstTime : public lists::testing::ListScene {
 protected:
  FirstTime() {
    engine::Application::setScreenSize(1080, 1920);
    testing::ForgetCatalogues();
    GameAnalyticsEventTracker::SetInstance(&recorder);
    ScreenManager::SetInstance(&recorder);
    PushnotificationManager::SetInstance(&recorder);
  }
  ~FirstTime() override {
    setPlayerProfileEnvironment(nullptr);
    GameAnalyticsEventTracker::SetInstance(nullptr);
    ScreenManager::SetInstance(nullptr);
    PushnotificationManager::SetInstance(nullptr);
    testing::ForgetCatalogues();
  }
  // The catalogue's pages: `ftue` of that type and one of the in-game type.
  void shipPages(int ftue, const std::string& extra = "") {
    std::string pages = R"({"header":"Game","type":"ingame","sort":0})";
    for (int i = 1; i <= ftue; ++i)
      pages += R"(,{"header":"Page )" + std::to_string(i) + R"(","desc":"line\\nbreak","type":"ftue","c":"FF0000","sort":)" +
               std::to_string(i) + extra + "}";
    folders.writeResource("Quenbrook/jsons/onboarding", R"({"onboarding":[)" + pages + "]}");
    PageInfoConfig::Instance()->Refresh();
  }
  void signIn() {
    environment.CurrentPlayer = [] { return std::make_shared<core::models::QBPlayerProfile>(); };
    setPlayerProfileEnvironment(&environment);
  }
  void addPopupManager() { GameObject::create("Popups", *rootObject)->addComponent<ui::PopupManager>(); }
  void settle() {
    ui.runUntil([&] {
      auto spring = panel->getComponent<engine::ui::SpringPanel>();
      return !(spring && spring->enabled()) && !scrollView->isMoving();
    });
  }

  engine::testing::LogCapture logged;  // the forgotten catalogues complain
  vintor::testing::AppFolders folders;
  Recorder recorder;
  PlayerProfileEnvironment environment;
};

// --- the pages screen ---

class PagesScreen : public FirstTime {
 protected:
  PagesScreen() {
    makeView(600, Movement::Horizontal);
    Handle<GameObject> gridObject = GameObject::create("Grid", panel->gameObject());
    grid = gridObject->addComponent<engine::ui::Grid>();
    center = gridObject->addComponent<engine::ui::CenterOnChild>();
    template_ = page("PageTemplate", *rootObject);
    template_->gameObject().setActive(false);

    Handle<GameObject> object = GameObject::create("Onboarding", *rootObject);
    object->setActive(false);
    screen = object->addComponent<OnboardingScreen>();
    screen->scrollView = scrollView;
    screen->grid = grid;
    screen->pagePrefab = handleOf(template_->gameObject());
    screen->PageControlHUD = GameObject::create("Dots", *object);
    for (int i = 0; i < 2; ++i) screen->pages.push_back(page("Page" + std::to_string(i), *gridObject));

    arrows = GameObject::create("Arrows", *object)->addComponent<lists::ScrollButtonControl>();
    arrows->PageScrollView = scrollView;
    arrows->Center = center;
    arrows->canScrollToPrev = true;
    arrows->PrevButton = handleOf(tappable("Prev", 80, 80, -250, -550, &arrows->gameObject())->gameObject());
    arrows->NextButton = handleOf(tappable("Next", 80, 80, 250, -550, &arrows->gameObject())->gameObject());
    screen->ScrollButtons = arrows;
  }
  // A page widget 600 x 800 that drags the list, with its parts.
  Handle<DetailPageScript> page(const std::string& name, GameObject& under) {
    Handle<engine::ui::Sprite> bg = tappable(name, 600, 800, 0, 0, &under);
    bg->gameObject().addComponent<engine::ui::DragScrollView>();
    Handle<DetailPageScript> widget = bg->gameObject().addComponent<DetailPageScript>();
    widget->BG = bg;
    widget->HeadingLabel = GameObject::create("Heading", bg->gameObject())->addComponent<engine::ui::Label>();
    widget->DescLabel = GameObject::create("Desc", bg->gameObject())->addComponent<engine::ui::Label>();
    widget->Image = GameObject::create("Image", bg->gameObject())->addComponent<engine::ui::TextureWidget>();
    widget->PageButton = handleOf(tappable("Continue", 200, 80, 0, -300, &bg->gameObject())->gameObject());
    return widget;
  }
  void enable() { screen->gameObject().setActive(true); }
  void disable() { screen->gameObject().setActive(false); }
  std::vector<std::string> headings() const {
    std::vector<std::string> shown;
    for (const auto& p : screen->pages)
      shown.push_back(p->gameObject().activeSelf() ? p->HeadingLabel->text() : "hidden");
    return shown;
  }
  void tap(const Handle<GameObject>& button) {
    ui.click(button);
    settle();
  }

  Handle<engine::ui::Grid> grid;
  Handle<engine::ui::CenterOnChild> center;
  Handle<DetailPageScript> template_;
  Handle<OnboardingScreen> screen;
  Handle<lists::ScrollButtonControl> arrows;
};

TEST_F(PagesScreen, WhoSeesThePagesAndWhereEveryoneElseGoes) {
  struct Case {
    const char* who;
    bool registered, seen, popups;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"a registered player", true, false, false, {"show Home"}},
      {"a returning player", false, true, true, {"Quenbrook ftue 5 jollivo_ui_lets_play_tapped", "show RegisterPhone"}},
      {"a returning player without popups", false, true, false,
       {"Quenbrook ftue 5 jollivo_ui_lets_play_tapped", "show Profile"}},
      {"a first-time player", false, false, false, {}},
  };
  shipPages(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    if (c.registered) signIn();
    if (c.popups) addPopupManager();
    PlayerProfile::SetHasSeenOnboarding(c.seen);
    recorder.log.clear();
    recorder.pushTags = 0;
    enable();
    ui.runFor(OnboardingScreen::kShowDelay + 0.1);
    EXPECT_EQ(recorder.log, c.log);
    EXPECT_EQ(recorder.pushTags, 1);
    EXPECT_EQ(headings(), (c.log.empty() ? std::vector<std::string>{"Page 1", "Page 2"} : std::vector<std::string>{"", ""}));
    disable();
    setPlayerProfileEnvironment(nullptr);
    if (auto popups = ui::PopupManager::Instance()) engine::destroyImmediate(popups->gameObject());
  }
}

TEST_F(PagesScreen, EachScreenshotStepIsLoggedOnceAndContinueRemembersThePages) {
  shipPages(3);
  addPopupManager();
  enable();
  ui.runFor(OnboardingScreen::kShowDelay + 0.1);
  settle();
  EXPECT_TRUE(screen->pages[2]->PageButton->activeSelf()) << "the last page has the continue button";
  EXPECT_FALSE(screen->pages[0]->PageButton->activeSelf());
  EXPECT_EQ(screen->pages[0]->DescLabel->text(), "line\nbreak");
  EXPECT_EQ(screen->pages[2]->BG->color(), (engine::Color{1, 0, 0, 1})) << "a made page keeps its colour";

  tap(arrows->NextButton);
  tap(arrows->NextButton);
  tap(arrows->PrevButton);
  tap(arrows->NextButton);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"Quenbrook ftue 3 jollivo_ui_screenshot_2_shown",
                                                    "Quenbrook ftue 4 jollivo_ui_screenshot_3_shown"}));
  recorder.log.clear();
  tap(screen->pages[2]->PageButton);
  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"Quenbrook ftue 5 jollivo_ui_lets_play_tapped", "show RegisterPhone"}));
  EXPECT_TRUE(PlayerProfile::HasSeenOnboarding());
}

TEST_F(PagesScreen, MissingPagesAreMadeOnceAndExtraOnesHidden) {
  shipPages(3);
  for (int shown = 0; shown < 2; ++shown) {
    enable();
    ui.runFor(OnboardingScreen::kShowDelay + 0.1);
    EXPECT_EQ(headings(), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
    EXPECT_EQ(grid->transform().children().size(), 3u) << "enabling " << shown << " made no copies";
    disable();
  }
  shipPages(1);
  enable();
  ui.runFor(OnboardingScreen::kShowDelay + 0.1);
  EXPECT_EQ(headings(), (std::vector<std::string>{"Page 1", "hidden", "hidden"}));
  EXPECT_TRUE(screen->pages[0]->PageButton->activeSelf()) << "the only page is the last";
}

// --- the callout ---

class Callout : public FirstTime {
 protected:
  Callout() {
    Handle<GameObject> object = GameObject::create("Callout", *rootObject);
    object->setActive(false);
    popup = object->addComponent<OnboardingPopup>();
    popup->m_PopupBase = sprite("Base", 300, 80, 0, 0, object.get());
    popup->m_TouchArea = popup->m_PopupBase;
    popup->m_PrimaryText = GameObject::create("Primary", *object)->addComponent<engine::ui::Label>();
    Handle<engine::ui::Sprite> close = tappable("Close", 40, 40, 100, 100, object.get());
    popup->m_CloseBtn = close->gameObject().addComponent<engine::ui::EventListener>();
    Handle<engine::ui::Sprite> action = tappable("Action", 100, 40, 0, -20, &popup->m_PopupBase->gameObject());
    action->gameObject().addComponent<engine::ui::Button>();
    popup->m_ActionBtn = action->gameObject().addComponent<CustomButton>();
    popup->m_ActionBtn->Button = action->gameObject().getComponent<engine::ui::Button>();
    target = sprite("Target", 200, 100, 50, 200);
    elsewhere = tappable("Elsewhere", 100, 100, -250, -500);
  }
  void show(const std::string& button, bool showClose) {
    popup->ShowPopup(&target->transform(), screens::DisplayDirection::Top, {}, "Tap here", "", button, showClose,
                     [&] { log.push_back("close"); }, [&] { log.push_back("action"); }, [&] { log.push_back("closed"); });
    ui.runFrames(1);
  }

  Handle<OnboardingPopup> popup;
  Handle<engine::ui::Sprite> target, elsewhere;
  std::vector<std::string> log;
};

TEST_F(Callout, SitsAboveTheTargetForEveryDirectionButBottom) {
  struct Case {
    screens::DisplayDirection direction;
    engine::ui::Pivot pivot;
    float y;
  };
  // Target at y 200, 100 high; the panel 80 high: d = p x 100 + 40.
  const Case cases[] = {
      {screens::DisplayDirection::Top, engine::ui::Pivot::Center, 290},
      {screens::DisplayDirection::Left, engine::ui::Pivot::Center, 290},
      {screens::DisplayDirection::Right, engine::ui::Pivot::Bottom, 240},
      {screens::DisplayDirection::Center, engine::ui::Pivot::Top, 340},
      {screens::DisplayDirection::Bottom, engine::ui::Pivot::Center, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.direction));
    target->setPivot(c.pivot);
    popup->SetDisplayDirection(&target->transform(), c.direction, {-30, 5, 99});
    EXPECT_TRUE(engine::ui::testing::near(popup->m_PopupBase->transform().localPosition(), {-30, c.y + 5, 0}));
  }
}

TEST_F(Callout, WithoutCloseOnlyTheActionButtonClosesItAndNoTextMeansNoButton) {
  show("", false);
  EXPECT_TRUE(popup->isShowing());
  EXPECT_FALSE(popup->m_ActionBtn->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_CloseBtn->gameObject().activeSelf());
  ui.click(handleOf(elsewhere->gameObject()));
  core::QBEventManager::Instance().OnGameLoaded.raise(nullptr);
  EXPECT_TRUE(popup->isShowing()) << "outside taps and game loads are ignored";
  EXPECT_TRUE(log.empty());

  show("Got it", false);
  ui.click(handleOf(popup->m_ActionBtn->gameObject()));
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(log, (std::vector<std::string>{"action", "closed"}));
}

TEST_F(Callout, WithCloseEveryClosePathRunsTheCloseCallback) {
  for (int path = 0; path < 3; ++path) {
    SCOPED_TRACE(path);
    log.clear();
    show("", true);
    if (path == 0) ui.click(handleOf(popup->m_CloseBtn->gameObject()));
    if (path == 1) ui.click(handleOf(elsewhere->gameObject()));
    if (path == 2) core::QBEventManager::Instance().OnGameLoaded.raise(nullptr);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(log, (std::vector<std::string>{"close", "closed"}));
  }
}

// --- the in-game carousel ---

class InGame : public FirstTime {
 protected:
  InGame() {
    Handle<GameObject> object = GameObject::create("InGameOnboarding", *rootObject);
    object->setActive(false);
    makeView(720, Movement::Horizontal, object.get());
    Handle<lists::CarouselItem> page = makeTemplate<lists::CarouselItem>("Page", 720, Movement::Horizontal, object.get());
    page->m_pageBtn = handleOf(page->gameObject());
    page->m_image = GameObject::create("Picture", page->gameObject())->addComponent<engine::ui::TextureWidget>();
    Handle<GameObject> gridObject = GameObject::create("Grid", *object);
    grid = gridObject->addComponent<lists::QBPoolableGrid>();
    grid->ScrollView = scrollView;
    grid->GridItemsParent = handleOf(panel->gameObject());
    grid->GridItemTemplate = handleOf(page->gameObject());
    grid->movement = Movement::Horizontal;
    grid->minRowWidth = 720;

    carousel = object->addComponent<lists::GenericCarousel>();
    carousel->m_carousel = grid;
    carousel->Center = panel->gameObject().addComponent<engine::ui::CenterOnChild>();
    next = tappable("Next", 80, 80, 250, -550, object.get())->gameObject().addComponent<CustomButton>();
    carousel->m_nextButton = next;
    overlay = object->addComponent<InGameOnboarding>();
    overlay->m_genericCarousel = carousel;
    doneId = core::GameActionManager::GameScreenStateActions::OnTutorialStepDone.add(
        [&](const std::string& step) { recorder.log.push_back("step done " + step); });
  }
  ~InGame() override { core::GameActionManager::GameScreenStateActions::OnTutorialStepDone.remove(doneId); }
  void populate() {
    overlay->Populate(PageInfoConfig::GetPages(PageInfoConfig::FTUEType), [&] { recorder.log.push_back("complete"); },
                      "party_onboarding_screen", 0, "_next");
    ui.runFrames(1);
    settle();
    recorder.log.clear();
  }
  void tapNext() {
    ui.click(handleOf(next->gameObject()));
    settle();
  }
  lists::CarouselItem& centred() const {
    return *carousel->Center->centeredObject()->getComponent<lists::CarouselItem>();
  }

  Handle<lists::QBPoolableGrid> grid;
  Handle<lists::GenericCarousel> carousel;
  Handle<CustomButton> next;
  Handle<InGameOnboarding> overlay;
  engine::Event<std::string>::Id doneId = 0;
};

TEST_F(InGame, ThreeNextTapsStepPastTheLastPageStoreTheFlagAndClose) {
  shipPages(3, R"(,"btn":{"def_col":"00FF00","press_col":"008800","dis_col":"777777"})");
  populate();
  EXPECT_EQ(overlay->_pageWidth, 720);
  EXPECT_EQ(overlay->_pageHeight, 1280);
  tapNext();
  EXPECT_EQ(next->DefaultStyle.BgColor, (engine::Color{0, 1, 0, 1})) << "the page's button look";
  tapNext();
  EXPECT_FALSE(vintor::LocalStorage::GetLocalStorage("Quenbrook")->GetBool(InGameOnboarding::kDoneKey));
  tapNext();
  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"Quenbrook party_onboarding_screen1_next", "Quenbrook party_onboarding_screen2_next",
                                      "step done InGameOnboarding", "complete", "Quenbrook party_onboarding_screen3_next"}));
  EXPECT_TRUE(vintor::LocalStorage::GetLocalStorage("Quenbrook")->GetBool(InGameOnboarding::kDoneKey));
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(InGame, APageTapLogsTwiceAndAPageWithoutALookLeavesTheColours) {
  shipPages(3);
  populate();
  const engine::Color before = next->DefaultStyle.BgColor;
  ui.click(handleOf(centred().gameObject()));
  settle();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"Quenbrook party_onboarding_screen1_next",
                                                    "Quenbrook party_onboarding_screen1_next"}));
  EXPECT_EQ(centred().DataIndex, 1);
  EXPECT_EQ(next->DefaultStyle.BgColor, before);
}

}  // namespace
}  // namespace quenbrook
