// The feedback prompt of the shipped jollivo is offered on home only. The shipped settings
// offer it by itself from the third launch on ("ffreq" 3, "fshow"), once the tutorial is done:
// its one button stands under the middle of its card, a game a link opens comes up without it,
// home offers it again after the match, and once closed it stays away. The call button is not
// drawn while it is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Files.h"
#include "devserver/api/LinkService.h"
#include "devserver/testing/CallPanelSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "engine/Texture.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

constexpr const char* kAlert = "PopupManager/FeedbackAlert";

// Home as the process shows it once started again, its list laid out and its checks run.
void homeAgain(Party& party) {
  party.restart(0);
  party.player(0).command(untilVisible(kCallButton, 1200));
  party.player(0).command(R"({"cmd":"step","n":60})");
}

TEST(FeedbackPromptParty, OfferedOnHomeFromTheThirdLaunchNeverOverAGameALinkOpensAndGoneOnceClosed) {
  engine::testing::TempFolder shots;
  Party party(73, {.players = 1,
                   .args = [&](int) { return std::vector<std::string>{"--capture", shots.path.string()}; },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  signUpByPhone(party, 0, {.digits = "9876500073", .userName = "fay_feedback", .displayName = "Fay Feedback"});
  passHomeTutorial(party.player(0));
  party.player(0).command(R"({"cmd":"step","n":60})");
  EXPECT_FALSE(Visible(party.player(0), kAlert)) << "offered at the first launch";
  homeAgain(party);
  EXPECT_FALSE(Visible(party.player(0), kAlert)) << "offered at the second launch";

  homeAgain(party);
  AppProcess& app = party.player(0);
  ASSERT_TRUE(Visible(app, kAlert)) << "not offered at the third launch";
  EXPECT_EQ(TextOf(app, std::string(kAlert) + "/Positive/Caption"), "MESSAGE US");
  {
    const std::vector<std::string> dump = DumpOf(app);
    const std::optional<DrawnItem> card = DrawnAt(dump, kAlert);
    const std::optional<DrawnItem> button = DrawnAt(dump, std::string(kAlert) + "/Positive");
    ASSERT_TRUE(card && button);
    EXPECT_LE(std::abs((button->x + button->w / 2) - (card->x + card->w / 2)), 1.f)
        << "the button at " << button->x << " (" << button->w << " wide) on the card at " << card->x << " (" << card->w
        << " wide)";
    EXPECT_FALSE(DrawnAt(dump, std::string(kAlert) + "/Negative")) << "a second button drawn";
    EXPECT_FALSE(DrawnAt(dump, kCallButton)) << "the call button drawn over the alert";

    // As every alert of the app: home dimmed under it, and its header larger than its body.
    const std::optional<DrawnItem> backdrop = DrawnAt(dump, std::string(kAlert) + "/FadedBg");
    ASSERT_TRUE(backdrop) << "no backdrop drawn";
    EXPECT_TRUE(backdrop->x <= 0 && backdrop->y <= 0 && backdrop->w >= 1080 && backdrop->h >= 1920)
        << "the backdrop at " << backdrop->x << "," << backdrop->y << " " << backdrop->w << "x" << backdrop->h;
    app.command(R"({"cmd":"capture","name":"feedback alert"})");
    const std::optional<std::string> png = readFile(CaptureNamed(shots.path, "feedback_alert"));
    const std::shared_ptr<engine::Texture> screen = engine::Texture::fromImageBytes(png.value_or(""));
    ASSERT_TRUE(screen) << "the alert's capture";
    // The texture's rows run from the bottom; the dump's from the top.
    const auto at = [&](int x, int y) { return screen->pixel(x, screen->height() - 1 - y); };
    int brightest = 0;  // the tab bar's pictures and names, as bright as they come undimmed
    for (int y = 1920 - 150; y < 1920; y += 2)
      for (int x = 0; x < 1080; x += 2) brightest = std::max({brightest, int(at(x, y).r), int(at(x, y).g), int(at(x, y).b)});
    EXPECT_LT(brightest, 128) << "the tab bar under the alert is not dimmed";
    const std::optional<DrawnItem> header = DrawnAt(dump, std::string(kAlert) + "/Header");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text, "Feedback");
    // The header's white letters, from the tops of "F", "d" and "b" to the baseline, read in
    // the middle of its box (the close button lies over the box's corner).
    int inkRows = 0;
    for (int y = int(header->y); y < int(header->y + header->h); ++y) {
      bool ink = false;
      for (int x = int(header->x + header->w / 4); x < int(header->x + header->w * 3 / 4) && !ink; ++x)
        ink = at(x, y).r > 200 && at(x, y).g > 200 && at(x, y).b > 200;
      inkRows += ink;
    }
    EXPECT_GT(inkRows, 24) << "the header's letters are " << inkRows << " pixels tall";
  }

  // A link opens a game while it is up: the game comes up without it.
  const std::string opponent = "PopupManager/GameStart/Buttons/Bot";
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-011"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(untilVisible(opponent, 2400));
  EXPECT_FALSE(Visible(app, kAlert)) << "over the game's start";
  app.command(tap(opponent));
  const std::string home = "PopupManager/GameEnd/Buttons/Home";
  app.command(untilVisible(home, 7200));
  EXPECT_FALSE(Visible(app, kAlert)) << "over the match's end";

  // Held back, never answered: the next home offers it again.
  app.command(tap(home));
  app.command(untilVisible(kAlert, 600));
  app.command(tap(std::string(kAlert) + "/Close"));
  app.command(R"({"cmd":"step","n":30})");
  EXPECT_FALSE(Visible(app, kAlert));
  EXPECT_TRUE(DrawnAt(DumpOf(app), kCallButton)) << "the call button gone once the alert closed";

  // Closed, it is shown: the next launch's home goes without it.
  homeAgain(party);
  EXPECT_FALSE(Visible(party.player(0), kAlert)) << "offered again once closed";
}

}  // namespace
}  // namespace devserver::testing
