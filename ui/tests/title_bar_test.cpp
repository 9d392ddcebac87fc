// The title bar in a headless UI scene on virtual time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/tests/ui_support.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "social/AvatarDisplay.h"
#include "shell/screens/ScreenManager.h"
#include "ui/screens/TitleHUD.h"

namespace quenbrook::screens {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::ui::Label;

// One frame of virtual time at 60 frames a second, the step used for the short waits, so an
// expected moment is hit to within about 0.017 s.
constexpr double kFrame = 1.0 / 60;

// Counts the asks for the player's picture and answers them with none until told otherwise.
struct CountingRenderer : AvatarRenderer {
  void DownloadMyAvatar(RenderDone callback) override {
    ++asks;
    // The answer arrives before DownloadMyAvatar returns, and it is null for as long as `picture`
    // is unset.
    std::move(callback).Run(picture);
  }
  int asks = 0;
  std::shared_ptr<engine::Texture> picture;
};

// Taking both roles in one object puts analytics events and screen changes into a single log, so
// their relative order can be compared.
struct ProfileTaps : GameAnalyticsEventTracker, ScreenManager {
  void LogEventWithBasicParameters(const std::string& product, const std::string& event,
                                   const vintor::JsonObjectPtr&) override {
    log.push_back(product + ":" + event);
  }
  void ShowScreen(ScreenType screen, bool isEditMode, const DeeplinkData&, bool immediateLoad,
                  bool forceRefresh) override {
    // Flags add a word when they are true: "show Profile edit now" means isEditMode and
    // immediateLoad were set and forceRefresh was not.
    log.push_back("show " + ScreenTypeName(screen) + (isEditMode ? " edit" : "") + (immediateLoad ? " now" : "") +
                  (forceRefresh ? " forced" : ""));
  }
  std::vector<std::string> log;
};

// Builds a TitleHUD by hand from bare objects, with the counting renderer in place of the real
// picture source. Tests call Show on the bar and read the resulting widgets, moving virtual time
// on themselves when a retry is due.
class TitleBar : public engine::ui::testing::UiTest {
 protected:
  TitleBar() {
    AvatarRenderer::SetInstance(&renderer);
    Handle<GameObject> object = GameObject::create("TitleHUD", *rootObject);
    bar = object->addComponent<TitleHUD>();
    bar->TitleLabel = GameObject::create("Title", *object)->addComponent<Label>();
    bar->SubTitleLabel = GameObject::create("SubTitle", *object)->addComponent<Label>();
    bar->BackButton = GameObject::create("Back", *object);
    bar->NextButton = GameObject::create("Next", *object);
    bar->NextButtonUI = bar->NextButton->addComponent<CustomButton>();
    bar->NextButtonUI->BtnIcon = GameObject::create("Icon", *bar->NextButton)->addComponent<engine::ui::Sprite>();
    bar->mProfilePic = GameObject::create("Picture", *object)->addComponent<engine::ui::TextureWidget>();
    bar->HUDButton = GameObject::create("HUDButton", *object);
    bar->Logo = GameObject::create("Logo", *object);
    logo = bar->Logo->addComponent<engine::ui::Sprite>();
    // The starting size matters: a shown logo is expected at width 60, half of this 120.
    logo->setSize(120, 40);
    bar->mProfileButton = GameObject::create("Profile", *object)->addComponent<engine::ui::EventListener>();
    engine.runFrames(1, kFrame);
  }
  // The instance points at a member of this fixture, so it is cleared before that member is
  // destroyed.
  ~TitleBar() override { AvatarRenderer::SetInstance(nullptr); }

  // Compares the pixel offsets of the title's four anchors and its font size. The right and top
  // offsets are negative because they reach inwards from those edges.
  void expectTitle(int left, int right, int bottom, int top, int size) {
    EXPECT_EQ(bar->TitleLabel->leftAnchor.absolute, left);
    EXPECT_EQ(bar->TitleLabel->rightAnchor.absolute, right);
    EXPECT_EQ(bar->TitleLabel->bottomAnchor.absolute, bottom);
    EXPECT_EQ(bar->TitleLabel->topAnchor.absolute, top);
    EXPECT_EQ(bar->TitleLabel->fontSize(), size);
  }

  CountingRenderer renderer;
  Handle<TitleHUD> bar;
  Handle<engine::ui::Sprite> logo;
};

TEST_F(TitleBar, ButtonsShowExactlyForTheirCallbacksAndTheTitleMakesRoomForBackAndLogo) {
  auto none = TitleHUD::Callback{};
  auto some = [] {};
  // After the title come the back and next callbacks, the next button's icon, the subtitle, the
  // logo flag, the HUD button's callback and the picture flag.
  bar->Show("Friends", none, none, "", "", false, none, false);
  EXPECT_FALSE(bar->BackButton->activeSelf());
  EXPECT_FALSE(bar->NextButton->activeSelf());
  EXPECT_FALSE(bar->HUDButton->activeSelf());
  EXPECT_FALSE(bar->Logo->activeSelf());
  expectTitle(26, -140, 12, -9, 30);
  bar->ShowNextButton(true);
  EXPECT_FALSE(bar->NextButton->activeSelf()) << "no next callback is stored";

  bar->Show("Friends", some, some, "", "", false, some, false);
  EXPECT_TRUE(bar->BackButton->activeSelf());
  EXPECT_TRUE(bar->NextButton->activeSelf());
  EXPECT_TRUE(bar->HUDButton->activeSelf());
  // With a back button the left offset grows from 26 to 63, and the right one goes from -140 to
  // -83.
  expectTitle(63, -83, 12, -9, 30);

  bar->Show("Friends", none, none, "", "", true, none, false);
  // The logo without a back button needs more room on the left than the back button did: 89
  // against 63.
  expectTitle(89, -83, 12, -9, 30);
  EXPECT_TRUE(bar->Logo->activeSelf());
  EXPECT_EQ(logo->width(), 60);
}

TEST_F(TitleBar, ASubtitleMovesTheTitleUpAndShowingAgainWithoutOnePutsItBack) {
  bar->Show("Quiz night", nullptr, nullptr, "", "3 players", false, nullptr, false);
  // The bottom offset rises from 12 to 33 and the top one goes from -9 to -11, so the title's box
  // loses 23 in height and its font drops from 30 to 25. The sides stay as they were.
  expectTitle(26, -140, 33, -11, 25);
  EXPECT_TRUE(bar->SubTitleLabel->gameObject().activeSelf());
  EXPECT_EQ(bar->SubTitleLabel->bottomAnchor.absolute, 2);
  EXPECT_EQ(bar->SubTitleLabel->topAnchor.absolute, -40);
  EXPECT_EQ(bar->SubTitleLabel->text(), "3 players");
  // The same bar is shown again, so the offsets changed for the subtitle must be actively
  // restored, not just left at their first values.
  bar->Show("Quiz night", nullptr, nullptr, "", "", false, nullptr, false);
  expectTitle(26, -140, 12, -9, 30);
  EXPECT_FALSE(bar->SubTitleLabel->gameObject().activeSelf());
}

TEST_F(TitleBar, ShowFallsBackToTheDoneIconWhileRefreshWithoutAnIconKeepsTheLastOne) {
  bar->Show("Edit", nullptr, [] {}, "", "", false, nullptr, false);
  EXPECT_EQ(bar->NextButtonUI->BtnIcon->spriteName(), "Done_Icon");
  bar->SetNextButton("Share_Icon", -1, 40);
  // The empty second argument means "no new icon" here, while the empty icon given to Show above
  // selected Done_Icon.
  bar->Refresh("Edit", "", "");
  EXPECT_EQ(bar->NextButtonUI->BtnIcon->spriteName(), "Share_Icon");
}

TEST_F(TitleBar, AnotherPlayersNameReachesAMarkupTitleEscaped) {
  // With encoding off, brackets would print as they are and the check below would pass without
  // escaping.
  bar->TitleLabel->setSupportEncoding(true);
  bar->TitleLabel->setOverflow(Label::Overflow::ResizeFreely);
  bar->Show("[ff0000]Mallory[-]", nullptr, nullptr, "", "", false, nullptr, false);
  EXPECT_EQ(bar->TitleLabel->printedText(), "[ff0000]Mallory[-]");
}

TEST_F(TitleBar, APictureNotReadyIsAskedForAgainOnAGrowingWaitNotEveryHalfSecond) {
  bar->Show("Home", nullptr, nullptr, "", "", false, nullptr, true);
  EXPECT_EQ(renderer.asks, 1);
  // The waits double from 0.5 s, so asks fall at about 0, 0.5, 1.5 and 3.5 s. The checks sit at
  // 0.45, 0.55, 1.45, 1.65 and 3.75 s, on either side of those moments.
  engine.runFor(0.45, kFrame);
  EXPECT_EQ(renderer.asks, 1);
  engine.runFor(0.1, kFrame);
  EXPECT_EQ(renderer.asks, 2) << "the first retry after 0.5 s";
  engine.runFor(0.9, kFrame);
  EXPECT_EQ(renderer.asks, 2) << "the next wait is 1 s";
  engine.runFor(0.2, kFrame);
  EXPECT_EQ(renderer.asks, 3);
  // Set while the 2 s wait is running, so the fourth ask is the first one answered with a picture.
  renderer.picture = std::make_shared<engine::Texture>(4, 4);
  engine.runFor(2.1, kFrame);
  EXPECT_EQ(renderer.asks, 4);
  EXPECT_EQ(bar->mProfilePic->texture(), renderer.picture);
  // Coarse 0.1 s steps cover a whole minute in about 600 frames.
  engine.runFor(60, 0.1);
  EXPECT_EQ(renderer.asks, 4) << "a picture that arrived is not asked for again";
}

TEST_F(TitleBar, ABarShownFromHiddenAsksAgainForAPictureNotReady) {
  bar->gameObject().setActive(false);  // as the HUD keeps it until a screen shows it
  bar->Show("Home", nullptr, nullptr, "", "", false, nullptr, true);
  EXPECT_EQ(renderer.asks, 1);
  // Passing 0.5 s proves that the retry timer runs although the bar was inactive when Show was
  // called.
  engine.runFor(0.55, kFrame);
  EXPECT_EQ(renderer.asks, 2);
}

TEST_F(TitleBar, AProfileTapLogsTheTapThenShowsTheProfileForEditingAtOnce) {
  ProfileTaps taps;
  GameAnalyticsEventTracker::SetInstance(&taps);
  ScreenManager::SetInstance(&taps);
  bar->mProfileButton->OnClick();
  // `taps` is a local, so both instances are cleared before it goes out of scope.
  GameAnalyticsEventTracker::SetInstance(nullptr);
  ScreenManager::SetInstance(nullptr);
  EXPECT_EQ(taps.log, (std::vector<std::string>{"Quenbrook:home_screen_profile_tap", "show Profile edit now"}));
}

}  // namespace
}  // namespace quenbrook::screens
