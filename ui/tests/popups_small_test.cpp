// The countdown, the animated ellipsis, the notification badge and the web view popup in a
// headless UI scene on virtual time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/tests/ui_support.h"
#include "engine/ui/testing/Driver.h"
#include "framework/Etcetera.h"
#include "platform/ui/QBColorUtility.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "social/QBBadgeNotificationManager.h"
#include "ui/popups/Countdown.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBLabelWithAnimatedEllipsis.h"
#include "ui/popups/QBNotificationBadge.h"
#include "ui/popups/WebViewPopup.h"

namespace quenbrook::ui {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using engine::ui::Label;

constexpr double kFrame = 1.0 / 60;

class SmallPopups : public engine::ui::testing::UiTest {};

// --- the countdown ---

class CountdownTest : public SmallPopups {
 protected:
  CountdownTest() {
    Handle<GameObject> object = GameObject::create("Countdown", *rootObject);
    Handle<GameObject> digit = GameObject::create("Digit", *object);
    label = digit->addComponent<Label>();
    tween = digit->addComponent<engine::ui::PositionTween>();
    // The leg length sets the timeline the test expects: 0.5 s to drop in, then 0.2 s of hold,
    // then another 0.5 s to fall away.
    tween->duration = 0.5f;
    tween->setEnabled(false);
    countdown = object->addComponent<Countdown>();
    countdown->countdown = label;
    countdown->tween = tween;
  }
  struct Step {
    std::string text;
    Vector3 from, to;
    double at;
  };
  // Every change of the number or of the tween's leg, with its time from the start, until
  // the countdown hides (or the time is up).
  std::vector<Step> run(double seconds) {
    std::vector<Step> steps;
    const double start = engine::Time::time();
    // A frame that changes nothing adds no entry, so the list holds the changes and not one entry
    // per frame.
    auto record = [&] {
      if (steps.empty() || steps.back().text != label->text() || !(steps.back().from == tween->from) ||
          !(steps.back().to == tween->to))
        steps.push_back({label->text(), tween->from, tween->to, engine::Time::time() - start});
    };
    record();
    for (double t = 0; t < seconds && countdown->gameObject().activeSelf(); t += kFrame) {
      engine.step(kFrame);
      // Checked again after the step, since the step may have hidden the countdown, and its final
      // state is not a change to record.
      if (countdown->gameObject().activeSelf()) record();
    }
    return steps;
  }
  Handle<Label> label;
  Handle<engine::ui::PositionTween> tween;
  Handle<Countdown> countdown;
  int done = 0;
};

TEST_F(CountdownTest, EachNumberDropsInHoldsAndFallsAwayThenItEndsOnceAndHides) {
  countdown->OnAnimDone = [this] { ++done; };
  countdown->StartCountdown(3);
  const Vector3 start{0, 800, 0}, centre{0, 0, 0}, end{0, -800, 0};
  std::vector<Step> steps = run(10);
  // Each number takes 1.2 s: its second leg starts 0.7 s in and the next number 0.5 s after that.
  // So 2 starts at 1.2 and falls from 1.9, and 1 starts at 2.4 and falls from 3.1.
  const std::vector<Step> expected{{"3", start, centre, 0},   {"3", centre, end, 0.7}, {"2", start, centre, 1.2},
                                   {"2", centre, end, 1.9},   {"1", start, centre, 2.4}, {"1", centre, end, 3.1}};
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t k = 0; k < steps.size(); ++k) {
    EXPECT_EQ(steps[k].text, expected[k].text) << k;
    EXPECT_EQ(steps[k].from, expected[k].from) << k;
    EXPECT_EQ(steps[k].to, expected[k].to) << k;
    // Changes are seen on whole frames, so one may come a little late; 2.5 frames allow about
    // 0.042 s.
    EXPECT_NEAR(steps[k].at, expected[k].at, 2.5 * kFrame) << k;
  }
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(countdown->gameObject().activeSelf());

  // Without a new callback a second count calls nothing; a count of 0 hides at once.
  countdown->StartCountdown(1);
  EXPECT_TRUE(countdown->gameObject().activeSelf());
  run(2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  countdown->OnAnimDone = [this] { ++done; };
  // A count of 0 still calls the callback, here within the call itself, which brings done to 2.
  countdown->StartCountdown(0);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  EXPECT_EQ(done, 2);
}

TEST_F(CountdownTest, TheNumberRestsInTheMiddleWhileItHoldsAndARestartOrStopCutsTheRun) {
  countdown->OnAnimDone = [this] { ++done; };
  countdown->StartCountdown(2);
  // At 0.6 s the first leg has ended, at 0.5 s, and the second has not begun, at 0.7 s, so the
  // label is at rest.
  engine.runFor(0.6, kFrame);
  EXPECT_EQ(label->transform().localPosition(), (Vector3{0, 0, 0}));
  countdown->StartCountdown(1);  // starts over from 1
  EXPECT_EQ(label->text(), "1");
  // A count of 1 needs 1.2 s, while the run from 2 would have needed 2.4 s, so done reaching 1
  // here belongs to the restarted run. The callback was kept across the restart.
  engine.runFor(1.3, kFrame);
  EXPECT_EQ(done, 1);
  countdown->OnAnimDone = [this] { ++done; };
  countdown->StartCountdown(2);
  countdown->StopCountDown();
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  engine.runFor(3, kFrame);
  EXPECT_EQ(done, 1) << "a stop calls nothing";
}

// --- the animated ellipsis ---

TEST_F(SmallPopups, TheDotsStepFromThreeToTwoThenCycleEveryHalfSecondAndTheBareTextNeverChanges) {
  Handle<GameObject> object = GameObject::create("Waiting", *rootObject);
  Handle<QBLabelWithAnimatedEllipsis> waiting = object->addComponent<QBLabelWithAnimatedEllipsis>();
  waiting->m_Label = object->addComponent<Label>();
  engine.runFrames(1, kFrame);
  waiting->ShowLabel("Calling", true);
  EXPECT_EQ(waiting->m_Label->text(), "Calling...");
  engine.step(kFrame);
  EXPECT_EQ(waiting->m_Label->text(), "Calling..");
  std::vector<std::string> seen;
  // 160 frames are about 2.67 s, enough for five changes 0.5 s apart but not for a sixth, due at 3
  // s. Repeated texts are collapsed, so the list shows the cycle of three, none, one and two dots.
  for (int frame = 0; frame < 160; ++frame) {
    engine.step(kFrame);
    if (seen.empty() || seen.back() != waiting->m_Label->text()) seen.push_back(waiting->m_Label->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Calling..", "Calling...", "Calling", "Calling.", "Calling..",
                                            "Calling..."}));

  waiting->ShowLabel("Ringing", false);
  engine.runFor(2, kFrame);
  EXPECT_EQ(waiting->m_Label->text(), "Ringing");
}

// --- the notification badge ---

class Badge : public SmallPopups {
 protected:
  // The entries live in a shared instance, so they are cleared before and after a test. The badge
  // is set up while off, and its category is in place by the time a test turns it on.
  Badge() {
    QBBadgeNotificationManager::Instance().Clear();
    object = GameObject::create("Badge", *rootObject);
    object->setActive(false);
    badge = object->addComponent<QBNotificationBadge>();
    badge->m_badge = sprite("Dot", 20, 20, 0, 0, object.get());
    badge->SetNotificationCategory(QBBadgeNotificationManager::kConversations);
  }
  ~Badge() override { QBBadgeNotificationManager::Instance().Clear(); }
  bool lit() const { return badge->m_badge->gameObject().activeSelf(); }
  Handle<GameObject> object;
  Handle<QBNotificationBadge> badge;
};

TEST_F(Badge, ItLightsInTheFirstEntrysColourOnlyForItsOwnCategoryAndNotForExpiredEntries) {
  auto& badges = QBBadgeNotificationManager::Instance();
  badges.AddNotification({.Category = "conv", .ExpiryTime = 1});  // long past
  object->setActive(true);
  engine.runFrames(1, kFrame);
  EXPECT_FALSE(lit());

  // The entry added second has the higher priority and its colour is the one expected, so the
  // first entry is the first by priority and not by arrival.
  badges.AddNotification({.Category = "conv", .Priority = 1, .BadgeColor = "0000FF"});
  badges.AddNotification({.Category = "conv", .Priority = 5, .BadgeColor = "FF0000"});
  EXPECT_TRUE(lit());
  EXPECT_EQ(badge->m_badge->color(), QBColorUtility::GetColor("FF0000"));

  // The unexpired conversation entries are still stored, so a badge that looked again on the other
  // category's event would light up.
  badge->ShowBadge(false);
  badges.AddNotification({.Category = "frnd", .Priority = 9, .BadgeColor = "00FF00"});
  EXPECT_FALSE(lit()) << "another category's event changes nothing";

  // A badge with no category stays dark when enabled.
  badge->SetNotificationCategory("");
  object->setActive(false);
  object->setActive(true);
  EXPECT_FALSE(lit());
}

// --- the web view popup ---

TEST_F(SmallPopups, TheWebViewSitsOverItsContainerInScreenPixelsAndClosingClosesItFirst) {
  Handle<GameObject> layer = GameObject::create("Popups", *rootObject);
  layer->addComponent<PopupManager>();
  auto device = std::make_shared<sdk::android::ScriptedAndroid>();
  vintor::Etcetera::UsePlatform(device);

  Handle<GameObject> object = GameObject::create("WebView", *layer);
  object->setActive(false);
  Handle<WebViewPopup> popup = object->addComponent<WebViewPopup>();
  popup->m_WebViewContainer = sprite("Container", 900, 1200, 0, 0, object.get());
  Handle<engine::ui::Sprite> close = tappable("Close", 60, 60, 400, 700, object.get());
  popup->m_CloseBtn = handleOf(close->gameObject())->addComponent<engine::ui::EventListener>();
  // On and off once after the references are set, so that the popup wakes with its container and
  // close button in place and is hidden again before ShowWebView.
  object->setActive(true);
  object->setActive(false);

  root->setManualHeight(1920);  // an adjustment of 1
  popup->ShowWebView("https://www.quenbrook.com/help");
  EXPECT_TRUE(popup->isShowing());
  ASSERT_FALSE(device->dialogs.empty());
  // On a 1080 by 1920 screen the centred 900 by 1200 container leaves (1080 - 900) / 2 = 90 at the
  // side and (1920 - 1200) / 2 = 360 above; width and height follow.
  EXPECT_EQ(device->dialogs.back(), "showInlineWebView(https://www.quenbrook.com/help|90|360|900|1200)");

  engine::ui::testing::Driver ui{engine};
  ui.click(handleOf(close->gameObject()));
  EXPECT_EQ(device->dialogs.back(), "closeInlineWebView()");
  EXPECT_FALSE(popup->isShowing());
  // The platform is shared state, so a desktop one replaces the scripted device before the next
  // test.
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  engine::destroyImmediate(*layer);
}

}  // namespace
}  // namespace quenbrook::ui
