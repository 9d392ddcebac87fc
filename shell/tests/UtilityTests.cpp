// The shared helpers: relative times and dates, link markup, modes, sizing and fading,
// batches, currency arithmetic, token claims, picture files, the support mail, the keyboard
// height and background calls.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Etcetera.h"
#include "framework/UtilHash.h"
#include "framework/tests/AppFolders.h"
#include "platform/util/QBUtility.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/util/CurrencyConvertor.h"
#include "shell/util/Extensions.h"
#include "shell/util/JWTTokenDecoder.h"
#include "shell/util/QBBackgroundSupport.h"
#include "shell/util/QBFormattingUtility.h"

namespace quenbrook {
namespace {

// The manual clock counts milliseconds, while the functions under test take seconds.
constexpr std::int64_t kNow = engine::ManualClock::kDefaultUtcMillis / 1000;  // 2024-01-01 00:00:00 UTC

TEST(RelativeTime, UnitsChangeAtTheirBoundaries) {
  engine::testing::ManualClockScope clock;
  // Rows stand on both sides of a change of unit. Weeks last until day 35, so 3'023'999, one
  // second short of it, is still 4 weeks. Months last until day 390: a second earlier is 12
  // months, and day 390 itself is 1 year.
  struct Row {
    std::int64_t age;
    const char* full;
    const char* shortened;
  } rows[] = {
      {-1, "In the future!", "In the future!"},
      {0, "Just now", "Just now"},
      {1, "1 second ago", "1s ago"},
      {59, "59 seconds ago", "59s ago"},
      {60, "1 minute ago", "1m ago"},
      {119, "1 minute ago", "1m ago"},
      {120, "2 minutes ago", "2m ago"},
      {3'599, "59 minutes ago", "59m ago"},
      {3'600, "1 hour ago", "1h ago"},
      {86'399, "23 hours ago", "23h ago"},
      {86'400, "1 day ago", "1d ago"},
      {604'799, "6 days ago", "6d ago"},
      {604'800, "1 week ago", "1w ago"},
      {3'023'999, "4 weeks ago", "4w ago"},
      {35 * 86'400, "1 month ago", "1mo ago"},
      {33'695'999, "12 months ago", "12mo ago"},
      {390 * 86'400, "1 year ago", "1y ago"},
      {3 * 31'536'000, "3 years ago", "3y ago"},
  };
  for (const Row& row : rows) {
    // The function takes a point in time, so the age is subtracted from the clock's present; age
    // -1 gives a time one second ahead.
    EXPECT_EQ(QBFormattingUtility::GetRelativeTimeString(kNow - row.age, false), row.full) << row.age;
    EXPECT_EQ(QBFormattingUtility::GetRelativeTimeString(kNow - row.age, true), row.shortened) << row.age;
  }
}

TEST(Dates, TodayAndYesterdayFollowTheLocalDate) {
  engine::testing::ManualClockScope clock;
  clock.manual.setUtcMillis(1'704'119'400'000);  // 2024-01-01 14:30 UTC, 20:00 at +05:30
  // The offset moves some rows to another date. The second row is 18:31 on December 31 in UTC but
  // 00:01 on January 1 locally, and must read "Today".
  clock.manual.setUtcOffsetSeconds(19'800);
  const std::int64_t now = 1'704'119'400;
  // Local time is 20:00, so going back 20 hours reaches midnight. One minute less is 12:01 AM
  // today and one minute more is yesterday; 44 hours and a minute reach the day before that. The
  // last row has the same day number as today and must not be taken for it.
  struct Row {
    std::int64_t when;
    const char* shortText;
    const char* longText;
  } rows[] = {
      {now, "8:00 PM", "Today"},
      {now - 20 * 3600 + 60, "12:01 AM", "Today"},
      {now - 20 * 3600 - 60, "Yesterday", "Yesterday"},
      {now - 44 * 3600 - 60, "12/30/2023", "Saturday, December 30, 2023"},
      {now - 31 * 86'400, "12/1/2023", "Friday, December 1, 2023"},  // the same day of the month before
  };
  for (const Row& row : rows) {
    EXPECT_EQ(QBUtility::GetDateDisplayString(row.when), row.shortText) << row.when;
    EXPECT_EQ(QBUtility::GetLongDateDisplayString(row.when), row.longText) << row.when;
  }
}

TEST(Linkify, TheTextsStartDecidesWhichAddressesAreLinked) {
  // Builds the expected markup around one link. Target and shown text are separate because they
  // often differ: a bare host gains a scheme, a mail address gains mailto, and an opening bracket
  // is percent-encoded in the target but escaped as [[] in the shown text.
  auto link = [](const char* target, const char* shown) {
    return std::string("[u][c][1B4EE3FF][url=") + target + "]" + shown + "[-][/url][/c][/u]";
  };
  // The third row links the mail address and leaves the bare host after it as plain text, while
  // the rows that begin with a web address or other words link bare hosts too. A comma or closing
  // parenthesis after a host stays outside the link. Once a path has begun it runs on over spaces
  // up to the line break. A number with a dot and an overlong ending are no hosts.
  struct Row {
    const char* text;
    std::string markup;
  } rows[] = {
      {"http://a.com and b.org", link("http://a.com", "http://a.com") + " and " + link("http://b.org", "b.org")},
      {"https://www.a.co.uk:8080/x", link("https://www.a.co.uk:8080/x", "https://www.a.co.uk:8080/x")},
      {"mail me@b.com or see a.com", "mail " + link("mailto:me@b.com", "me@b.com") + " or see a.com"},
      {"see www.a.com, or b.org", "see " + link("http://www.a.com", "www.a.com") + ", or " + link("http://b.org", "b.org")},
      {"go to https://a.com now", "go to " + link("https://a.com", "https://a.com") + " now"},
      {"(see a.com)", "(see " + link("http://a.com", "a.com") + ")"},
      {"see(a.com)", "see(" + link("http://a.com", "a.com") + ")"},
      {"a.com/path?q=1 and more\nnext", link("http://a.com/path?q=1 and more", "a.com/path?q=1 and more") + "\nnext"},
      {"a.com/[b]", link("http://a.com/%5Bb", "a.com/[[]b") + "]"},
      {"[b]bold[/b] x@y.z.com", "[[]b]bold[[]/b] " + link("mailto:x@y.z.com", "x@y.z.com")},
      {"version 1.5 and a.verylongtld", "version 1.5 and a.verylongtld"},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(QBUtility::Linkify(row.text), row.markup) << row.text;
}

TEST(Linkify, LongTextsFromOtherPlayersAreScannedQuickly) {
  // 40,000 characters that look like a host name without end, then long runs of brackets and at
  // signs. A scan that started over at each position would take time growing with the square of
  // the length.
  std::string flood;
  for (int i = 0; i < 20'000; ++i) flood += "a.";
  flood += std::string(50'000, '[') + std::string(30'000, '@');
  // The steady clock is not moved by changes to the system time, so it can measure a duration.
  auto started = std::chrono::steady_clock::now();
  std::string markup = QBUtility::Linkify(flood);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(markup.find("[url="), std::string::npos);
}

TEST(Formatting, NamesAreEscapedIntoTheirColours) {
  // The name itself contains a colour tag. Its opening bracket is escaped as [[] so that it shows
  // as text and does not recolour what follows.
  EXPECT_EQ(QBFormattingUtility::GetFormattedDisplayName("Ria [ff0000]"), "[010b19]Ria [[]ff0000][-]");
  EXPECT_EQ(QBFormattingUtility::GetRowLabel("Row"), "[010b19]Row[-]");
  EXPECT_EQ(QBFormattingUtility::GetFormattedTextWithPipe("Ria", "Online"), "[010b19]Ria [9FA3A8]| Online[-]");
}

TEST(Modes, ModeAndPlayModeTexts) {
  EXPECT_EQ(QBUtility::GetModeString(GameMode::Solo, 0), "Player vs Bot");
  EXPECT_EQ(QBUtility::GetModeString(GameMode::Local, 0), "Player vs Player");
  // The size 3 is ignored for single play, whereas team play uses it and falls back to 2 a side
  // when it is 0.
  EXPECT_EQ(QBUtility::GetModeString(GameMode::Multi_Single, 3), "1 vs 1");
  EXPECT_EQ(QBUtility::GetModeString(GameMode::Multi_Team, 0), "2 vs 2");
  EXPECT_EQ(QBUtility::GetModeString(GameMode::Multi_Team, 3), "3 vs 3");
  EXPECT_EQ(QBUtility::GetModeString(GameMode::Multi_Group, 3), "");
  // Mode 7 shares its description with mode 3 but has its own icon, so both results have to be
  // checked.
  struct Row {
    int mode;
    const char* desc;
    const char* icon;
  } rows[] = {{0, "Play with friends", "friends_icon"}, {1, "Online", "online_icon"},
              {2, "Single Player", "single_player_icon"}, {3, "Single Device", "local_mode_icon"},
              {7, "Single Device", "icon_Friends_off"}};
  for (const Row& row : rows) {
    std::string desc, icon;
    QBUtility::GetGamePlayeModeDesc(row.mode, desc, icon);
    // Joins the two out parameters so that a single failure shows both.
    EXPECT_EQ(desc + "|" + icon, std::string(row.desc) + "|" + row.icon);
  }
}

class Widgets : public ::testing::Test {
 protected:
  // Adds a further widget to the fixture's one object at each call. The texture needs no pixels,
  // since the tests look at its dimensions.
  engine::ui::TextureWidget& picture(int width, int height) {
    auto widget = object->addComponent<engine::ui::TextureWidget>();
    widget->setTexture(std::make_shared<engine::Texture>(width, height));
    return *widget;
  }
  static std::pair<int, int> size(const engine::ui::Widget& w) { return {w.width(), w.height()}; }

  engine::testing::LogCapture log;
  // Members are built in the order they are declared, so the engine exists before the object below
  // is created and is destroyed after it.
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Picture");
};

TEST_F(Widgets, PicturesFitTheirBoxesKeepingTheirAspect) {
  auto& wide = picture(200, 100);
  // The texture is 200 by 100. Width is the tighter side of the box: 200 is halved to 100, and the
  // height follows to 50.
  QBUtility::AspectResizeTexture(wide, 100, 100, false, false);
  EXPECT_EQ(size(wide), std::make_pair(100, 50));
  // With just the last flag set the picture fills the box's height and becomes wider than the box.
  // With both flags set, below, it stays inside again.
  QBUtility::AspectResizeTexture(wide, 100, 100, false, true);
  EXPECT_EQ(size(wide), std::make_pair(200, 100));
  QBUtility::AspectResizeTexture(wide, 100, 100, true, true);
  EXPECT_EQ(size(wide), std::make_pair(100, 50));
  // The two extra numbers replace the texture's size as the source of the aspect: 33 to 30 is 100
  // to 90 rounded, where the texture would give 2 to 1.
  QBUtility::AspectResizeTexture(wide, 30, 100, true, false, 90, 100);
  EXPECT_EQ(size(wide), std::make_pair(33, 30));

  // Negative sizes stand for the texture's own, so the height is 100 x 75 / 200 = 37.5. The
  // widget's present size plays no part.
  QBUtility::ResizeToWidth(wide, 75, -1, -1);
  EXPECT_EQ(size(wide), std::make_pair(75, 38));  // 37.5 to the even 38
  // The 0 also falls back to the texture, giving a height of 100, while the width is taken as 300:
  // 300 x 25 / 100 = 75.
  QBUtility::ResizeToHeight(wide, 25, 0, 300);
  EXPECT_EQ(size(wide), std::make_pair(75, 25));  // 300 x 100 at height 25
  QBUtility::ResizeTexture(wide, 50, 60, false, false);
  EXPECT_EQ(size(wide), std::make_pair(60, 30));
  QBUtility::ResizeTexture(wide, 400, 60, false, true);
  EXPECT_EQ(size(wide), std::make_pair(200, 100));  // no scaling up
  // With the third argument set, the picture may grow beyond its texture, which the call before
  // refused: 300 high makes 600 wide.
  QBUtility::ResizeTexture(wide, 300, 60, true, true);
  EXPECT_EQ(size(wide), std::make_pair(600, 300));
}

TEST_F(Widgets, TooltipsSitBesideTheirParent) {
  auto& parent = picture(200, 100);
  // Gives the parent its texture's 200 by 100 before anything is placed, because the positions
  // below are worked out from its size.
  parent.makePixelPerfect();
  auto child = engine::GameObject::create("Tip")->addComponent<engine::ui::TextureWidget>();
  child->setSize(40, 20);
  const engine::Vector2 offset{10, 5};
  // Half the parent less half the child is 100 - 20 = 80. The offset's 10 is added to -80 here and
  // to 80 for "right", giving -70 and 90. The vertical offset of 5 is not used on these two sides.
  EXPECT_EQ(QBUtility::GetPosRelativeTo(*child, parent, "left", offset), (engine::Vector3{-70, 0, 0}));
  EXPECT_EQ(QBUtility::GetPosRelativeTo(*child, parent, "right", offset), (engine::Vector3{90, 0, 0}));
  EXPECT_EQ(QBUtility::GetPosRelativeTo(*child, parent, "top", offset), (engine::Vector3{10, 55, 0}));
  EXPECT_EQ(QBUtility::GetPosRelativeTo(*child, parent, "right_top", offset), (engine::Vector3{70, 70, 0}));
  EXPECT_EQ(QBUtility::GetPosRelativeTo(*child, parent, "bottom_left", offset), (engine::Vector3{-70, -70, 0}));
  // For "middle" the result is zero and the offset is dropped.
  EXPECT_EQ(QBUtility::GetPosRelativeTo(*child, parent, "middle", offset), (engine::Vector3{0, 0, 0}));
}

TEST(KeepVisible, AChildWhoseCornerLeavesTheViewIsMovedBackByTheOvershoot) {
  engine::Engine engine;
  engine::Application::setScreenSize(200, 100);
  // A view 20 units wide and 10 tall, centred on the origin.
  auto camera = engine::GameObject::create("Camera")->addComponent<engine::Camera>();
  // The orthographic size is half the view's height, so the view reaches from -5 to 5 vertically;
  // the 2 to 1 screen makes that -10 to 10 across.
  camera->orthographicSize = 5;
  auto parent = engine::GameObject::create("Parent");
  // A parent away from the origin makes local and world positions differ, so mixing the two up
  // would fail the rows below.
  parent->transform().setLocalPosition({2, 1, 0});
  auto child = engine::GameObject::create("Child");
  child->transform().setParent(&parent->transform(), false);

  // The corner is the parent's position plus the child's plus half its size of 2. Starting at 8 it
  // lies at 2 + 8 + 1 = 11, one past the edge at 10, so x goes back to 7. Starting at -20 it lies
  // at -17, seven short of -10, so x becomes -13.
  struct Row {
    engine::Vector3 start, expected;
  } rows[] = {
      {{0, 0, 0}, {0, 0, 0}},    // corner (3, 2) inside: nothing moves
      {{7, 0, 0}, {7, 0, 0}},     // corner exactly on the right edge: still inside
      {{8, 0, 0}, {7, 0, 0}},     // corner 1 unit past the right edge: back by 1
      {{8, 4, 0}, {7, 3, 0}},     // past the right and the top edge
      {{-20, 0, 0}, {-13, 0, 0}}  // corner far left: moved right by its overshoot
  };
  for (const Row& row : rows) {
    child->transform().setLocalPosition(row.start);
    const engine::Vector3 moved = QBUtility::KeepVisible(*child, *camera, 2, 2);
    EXPECT_NEAR(moved.x, row.expected.x, 1e-4) << row.start.x;
    EXPECT_NEAR(moved.y, row.expected.y, 1e-4) << row.start.y;
    // The returned position is local, and the child has already been moved to it.
    EXPECT_EQ(child->transform().localPosition(), moved);
  }
}

TEST_F(Widgets, AFadeEndsAtItsAlphaAndCallsBackOnce) {
  auto& widget = picture(10, 10);
  int done = 0;
  QBUtility::FadeToolkitWidget(*object, 0.5f, 0.2f, 0.25f, [&] { ++done; });
  // The last number before the callback is a delay, so this runs through the delay and a quarter
  // of the half-second fade. Linear fading from 1 to 0.2 would have covered 0.2 of the 0.8 by now.
  engine.runFor(0.25 + 0.125);
  // A quarter of the way in time, ease-in-out has covered less than a quarter of the change.
  EXPECT_GT(widget.alpha(), 0.85f);  // linear would be at 0.8
  EXPECT_LT(widget.alpha(), 1);
  // Half the fade has passed, and the callback must still be waiting for the end.
  engine.runFor(0.125);
  EXPECT_EQ(done, 0);
  // Runs well past the end, so a second callback would show up in the count.
  engine.runFor(0.5);
  EXPECT_FLOAT_EQ(widget.alpha(), 0.2f);
  EXPECT_EQ(done, 1);
  // With no duration and no delay the target alpha and the callback come within the call itself;
  // the engine is not run again.
  QBUtility::FadeToolkitWidget(*object, 0, 1, 0, [&] { ++done; });
  EXPECT_FLOAT_EQ(widget.alpha(), 1);
  EXPECT_EQ(done, 2);
}

TEST(Batches, ASequenceIsCutLazilyIntoBatches) {
  using Batch = std::vector<int>;
  std::vector<Batch> batches;
  for (const Batch& batch : Extensions::Split(std::vector<int>{1, 2, 3, 4, 5, 6, 7}, 3)) batches.push_back(batch);
  EXPECT_EQ(batches, (std::vector<Batch>{{1, 2, 3}, {4, 5, 6}, {7}}));

  batches.clear();
  for (const Batch& batch : Extensions::Split(std::vector<int>{}, 3)) batches.push_back(batch);
  // An empty sequence yields one empty batch, not none, so a loop over the batches still runs
  // once.
  EXPECT_EQ(batches, (std::vector<Batch>{{}}));

  auto unchecked = Extensions::Split(std::vector<int>{1}, 0);  // nothing is checked yet
  // The checks run when iteration begins. A batch size of 0 and a null sequence, below, are told
  // apart by the exception type.
  EXPECT_THROW(unchecked.begin(), std::out_of_range);
  auto none = Extensions::Split(std::shared_ptr<std::vector<int>>(), 2);
  EXPECT_THROW(none.begin(), std::invalid_argument);
}

TEST(Currency, PremiumForBasicIsRoundedUp) {
  // 250 / 100 is 2.5 and one more whole unit is charged, giving 3, while the exact 200 / 100 stays
  // at 2. A rate of 0 is refused with an exception, since nothing can be divided by it.
  EXPECT_EQ(CurrencyConvertor::GetRequiredPremiumCurrencyForBasicCurrency(250, 100), 3);
  EXPECT_EQ(CurrencyConvertor::GetRequiredPremiumCurrencyForBasicCurrency(200, 100), 2);
  EXPECT_EQ(CurrencyConvertor::GetRequiredPremiumCurrencyForBasicCurrency(0, 100), 0);
  EXPECT_THROW(CurrencyConvertor::GetRequiredPremiumCurrencyForBasicCurrency(10, 0), std::invalid_argument);
}

// Wraps a payload as the middle of a three-part token. Tokens use the URL form of Base64, so the
// padding is cut off and '+' and '/' become '-' and '_'. The outer parts are constant because the
// decoder is expected to read claims without checking the signature.
std::string tokenWith(const std::string& payload) {
  std::string part = vintor::Util::Base64Encode(payload);
  while (!part.empty() && part.back() == '=') part.pop_back();
  for (char& c : part) c = c == '+' ? '-' : (c == '/' ? '_' : c);
  return "eyJhbGciOiJIUzI1NiJ9." + part + ".c2lnbmF0dXJl";
}

TEST(Tokens, ClaimsAreReadByNameWithoutTheSignature) {
  engine::testing::LogCapture log;
  std::optional<JWTDetails> details;
  std::optional<std::string> error;
  // Overwrites both results at each call, so after a failure the details are empty only if the
  // decoder passed them on as empty.
  auto keep = [&](const auto& d, const auto& e) { details = d, error = e; };
  // The claims mix letter case and value types on purpose of the checks below: names match with a
  // small or capital first letter, a number written as text is read as a number, and the numeric
  // IssuedAt is read as text.
  JWTTokenDecoder::DecodeToken(
      tokenWith(R"({"issuer":"quenbrook","validTillTimeStamp":1704067500,"StartTimeStamp":"1704067200","Subject":"p-9?>","IssuedAt":1704067200})"),
      keep);
  // Stops the test here on failure, since the lines below dereference the details.
  ASSERT_TRUE(details);
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(details->Issuer, "quenbrook");
  EXPECT_EQ(details->ValidTillTimeStamp, 1704067500);
  EXPECT_EQ(details->StartTimeStamp, 1704067200);
  EXPECT_EQ(details->Subject, "p-9?>");
  EXPECT_EQ(details->IssuedAt, "1704067200");

  // Three parts, but nothing in the middle one: this gets past the count of parts and fails on the
  // missing JSON.
  JWTTokenDecoder::DecodeToken("a..c", keep);
  EXPECT_EQ(details, std::nullopt);
  EXPECT_EQ(error, "Decoded json is null (Parameter 'json')");
  // One part, a middle part that is not Base64, and four parts. The decoder reports each through
  // the callback and throws nothing.
  for (const char* bad : {"not-a-token", "a.!!!.c", "a.b.c.d"}) {
    JWTTokenDecoder::DecodeToken(bad, keep);
    EXPECT_EQ(details, std::nullopt) << bad;
    EXPECT_TRUE(error) << bad;
  }
  EXPECT_TRUE(log.contains("Exception while parsing token: "));
  // The issuer came from the valid token; its claims must not turn up in the log.
  EXPECT_FALSE(log.contains("quenbrook"));
}

TEST(Pictures, FilesAreTestedByTheirFirstBytes) {
  engine::testing::TempFolder folder;
  // The explicit length 4 keeps the zero byte, at which a plain literal would end; the next row's
  // literal does end there and so writes three bytes. The two rows starting FF D8 FF differ in
  // their fourth byte, which decides the answer.
  struct Row {
    std::string bytes;
    bool picture;
  } rows[] = {{"\x89PNG\r\n\x1a\n....", true}, {"GIF89a", true}, {"BM6", true}, {std::string("MM\x00\x2A", 4), false},
              {"MM\x2A\x00", true}, {"\xFF\xD8\xFF\xE1xx", true}, {"\xFF\xD8\xFF\xDB", false}, {"hello", false}, {"", false}};
  int n = 0;
  for (const Row& row : rows) {
    auto path = folder.path / ("f" + std::to_string(n++));
    vintor::testing::AppFolders::write(path, row.bytes);
    // The counter has already moved on, so a failure reports a number one higher than that in the
    // file's name.
    EXPECT_EQ(QBUtility::IsValidImage(path.string()), row.picture) << n;
  }
  EXPECT_FALSE(QBUtility::IsValidImage((folder.path / "missing").string()));
}

// Installs a scripted Android platform for one test. The members are built before the
// constructor's body runs, so the platform object exists when it is installed.
class OnAndroid : public ::testing::Test {
 protected:
  OnAndroid() {
    vintor::Etcetera::UsePlatform(android);
    PlayerProfile::ResetForTests();
  }
  // Platform and profile are reached through static calls and outlast the fixture, so both are put
  // back for the tests that follow.
  ~OnAndroid() override {
    vintor::Etcetera::UsePlatform(nullptr);
    PlayerProfile::ResetForTests();
  }
  engine::testing::LogCapture log;
  vintor::testing::AppFolders folders;
  std::shared_ptr<sdk::android::ScriptedAndroid> android = std::make_shared<sdk::android::ScriptedAndroid>();
};

TEST_F(OnAndroid, TheSupportMailCarriesThePlayersDiagnostics) {
  // Holds the time at the default instant, so the exact UTC time in the mail can be checked.
  engine::testing::ManualClockScope clock;
  engine::ApplicationSettings settings;
  settings.dataPath = folders.data;
  settings.version = "1.34.2";
  engine::Application::configure(settings);
  PlayerProfile::SetUserName("ria_k");
  QBConstants::Settings constants;
  constants.SUPPORT_EMAIL = "help@quenbrook.test";
  QBConstants::Configure(constants);
  QBUtility::SendSupportRequest("Login");
  // Restored before the first ASSERT, which would leave the test early and keep the changed
  // constants for later tests.
  QBConstants::Configure({});
  ASSERT_EQ(android->dialogs.size(), 1u);
  const std::string& mail = android->dialogs[0];
  // Searching backwards from position 0 can match at the start alone, so this tests a prefix. The
  // dialog is recorded as one string with its arguments parted by bars.
  EXPECT_EQ(mail.rfind("showEmailComposer(help@quenbrook.test|[Android] Quenbrook Support - Login |", 0), 0u) << mail;
  EXPECT_NE(mail.find("User Name: ria_k\nUTC TIME : 1/1/2024 12:00:00 AM\nGame : Pellmarsh\n"), std::string::npos);
  EXPECT_NE(mail.find("App version : 1.34.2(1.34.2)\nPID : NA\n)"), std::string::npos);
}

TEST_F(OnAndroid, TheKeyboardIsWhatTheVisibleFrameLeavesOfTheScreen) {
  EXPECT_EQ(QBUtility::GetKeyboardHeight(), 0);  // no player class: a failed step
  engine::Application::setScreenSize(1080, 1920);
  // The scripted objects are built from the inside out, because each getter captures the object it
  // returns: activity, window, view. The frame's height of 1180 on a screen of 1920 leaves 740 for
  // the keyboard.
  auto frame = sdk::android::ScriptedAndroid::object();
  frame->methods["height"] = [](const auto&) -> sdk::android::JavaValue { return std::int32_t(1180); };
  auto view = sdk::android::ScriptedAndroid::object();
  // The real method fills in the rectangle it is given. This one does nothing, since the frame
  // already answers with its height.
  view->methods["getWindowVisibleDisplayFrame"] = [](const auto&) -> sdk::android::JavaValue { return {}; };
  auto window = sdk::android::ScriptedAndroid::object();
  window->methods["getDecorView"] = [view](const auto&) -> sdk::android::JavaValue { return view; };
  auto activity = sdk::android::ScriptedAndroid::object();
  activity->methods["getWindow"] = [window](const auto&) -> sdk::android::JavaValue { return window; };
  android->defineClass(sdk::android::AndroidPlatform::kPlayerClass)->fields["currentActivity"] = activity;
  // Constructing a Rect hands back the prepared frame, so the code under test asks that object for
  // its height.
  android->defineClass("android.graphics.Rect")->methods["<init>"] = [frame](const auto&) -> sdk::android::JavaValue {
    return frame;
  };
  EXPECT_EQ(QBUtility::GetKeyboardHeight(), 740);
  // Every Java reference taken along the way must have been released again.
  EXPECT_EQ(android->liveReferences(), 0);
}

TEST(BackgroundCalls, ACallRunsAfterItsDelayUnlessStoppedFirst) {
  // Atomic because the calls run on other threads, and declared outside the block so that it
  // outlives them. The calls add 1 and 10, so the sum tells which of them ran.
  std::atomic<int> ran{0};
  {
    QBBackgroundSupport calls;
    EXPECT_FALSE(calls.StopAllBackgroundCalls());
    EXPECT_FALSE(calls.StopBackgroundCalls(0));
    // Ids count up from 0 in the order of the calls, which is why 1 can be stopped below and 2 is
    // unknown.
    EXPECT_EQ(calls.StartBackgroundCall([&] { ran += 1; }, 0, "now"), 0);
    EXPECT_EQ(calls.StartBackgroundCall([&] { ran += 10; }, 3600, "later"), 1);
    EXPECT_TRUE(calls.StopBackgroundCalls(1));
    EXPECT_FALSE(calls.StopBackgroundCalls(2));
    // Waits for the first call in steps of 10 milliseconds, for at most about 5 seconds, so a call
    // that does not run fails the test instead of hanging it.
    for (int i = 0; i < 500 && ran.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // True although one call has run and the other is stopped; before any call was started the
    // same question gave false.
    EXPECT_TRUE(calls.StopAllBackgroundCalls());
  }  // waits for its threads: the stopped one does not sit out its hour
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace quenbrook
