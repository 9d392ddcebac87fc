// The first-time tutorial's home steps in the shipped jollivo, through the control channel: a
// new player signed up by phone is shown the first game tile, then the online friends, each
// with its message over a cut-out that takes the tap over all it shows; after the last one no
// step shows again.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

constexpr const char* kTip = "QBMain/Tutorial/Cutout/ToolTip/Text";
constexpr const char* kCutout = "QBMain/Tutorial/Cutout/CutoutButton";

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

void untilTip(AppProcess& app, const std::string& message) {
  app.command(R"({"cmd":"until","query":{"text":")" + std::string(kTip) + R"(","equals":")" + message +
              R"("},"maxFrames":600})");
}

TEST(TutorialStepsParty, ANewPlayerGoesThroughEveryHomeStepToTheTutorialsEnd) {
  Party party(62, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876543210", .userName = "tia_home", .displayName = "Tia Home"});

  untilTip(app, "Tap a game to start playing");
  // The tap through the cut-out takes all of what it shows, a finger's width at least: 44
  // pixels of the default window on a 1920 x 1080 display, which draws the 1920 pixels of the
  // screen's height in 972.
  const auto cutoutArea = [&app] {
    app.command(R"({"cmd":"step","n":2})");  // the tap area follows the cut-out's size a frame on
    const std::optional<DrawnItem> area = DrawnAt(DumpOf(app), kCutout);
    constexpr float kFinger = 44.0f * 1920 / 972;
    EXPECT_TRUE(area && std::min(area->w, area->h) >= kFinger)
        << (area ? std::to_string(area->w) + " x " + std::to_string(area->h) : "no cut-out drawn");
    return area.value_or(DrawnItem{});
  };
  {
    // The tip stands beside what it points at, covering neither the tile (its name on its
    // picture) nor its section's header line; the bubble is placed a moment after it shows.
    const DrawnItem tile = cutoutArea();  // over the first tile
    app.command(R"({"cmd":"step","n":60})");
    const std::vector<std::string> shown = DumpOf(app);
    const std::optional<DrawnItem> bubble = DrawnAt(shown, "QBMain/Tutorial/Cutout/ToolTip");
    ASSERT_TRUE(bubble) << "the tip's bubble drawn";
    EXPECT_FALSE(bubble->overlaps(tile)) << "the bubble at " << bubble->y << " (" << bubble->h << " tall) over the tile at "
                                         << tile.y << " (" << tile.h << " tall)";
    for (const char* line : {"Title", "Description"})
      if (const std::optional<DrawnItem> header = DrawnAt(shown, std::string("QBMain/Home/List/GameHeader(Clone)/") + line)) {
        EXPECT_FALSE(bubble->overlaps(*header)) << "the bubble over the header's " << line;
      }
  }
  app.command(R"({"cmd":"tap","path":")" + std::string(kCutout) + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/Home/GameDescPopUp/PlayBtn"},"maxFrames":120})");

  untilTip(app, "Friends who are online show here");
  {
    // A new player has no friend online: the strip is closed up to its slim band, which the
    // cut-out covers all of.
    const DrawnItem area = cutoutArea();
    const std::optional<DrawnItem> strip = DrawnAt(DumpOf(app), "QBMain/Home/List/OnlineFriendRow(Clone)");
    ASSERT_TRUE(strip) << "the strip drawn";
    EXPECT_TRUE(area.x <= strip->x && area.y <= strip->y && strip->x + strip->w <= area.x + area.w &&
                strip->y + strip->h <= area.y + area.h)
        << "the cut-out at " << area.y << " (" << area.h << " tall) over the strip at " << strip->y << " (" << strip->h
        << " tall)";
  }
  app.command(R"({"cmd":"tap","path":")" + std::string(kCutout) + R"("})");
  app.command(R"({"cmd":"step","n":120})");
  EXPECT_FALSE(visible(app, kTip));
  EXPECT_FALSE(visible(app, "QBMain/Tutorial/Fade"));

  // Done for good: the next start's home shows no step.
  AppProcess& again = party.restart(0);
  again.command(R"({"cmd":"until","query":{"log":"screens: Home shown"},"maxFrames":1200})");
  again.command(R"({"cmd":"step","n":300})");
  EXPECT_FALSE(visible(again, kTip));
  EXPECT_FALSE(visible(again, "QBMain/Tutorial/Fade"));
}

}  // namespace
}  // namespace devserver::testing
