// The first-time tutorial in the shipped jollivo, through the control channel: a new player's
// first step is the introduction pages over the onboarding screen, page by page; stepped
// through, the step is logged as done and stored, so the next start shows the phone card alone.
#include <gtest/gtest.h>

#include <string>

#include "devserver/testing/Party.h"
#include "devserver/testing/Onboarding.h"

namespace devserver::testing {
namespace {

constexpr const char* kPages = "QBMain/Tutorial/InGameOnboarding/";

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

TEST(TutorialParty, ANewPlayersFirstStepIsTheIntroductionOverOnboardingAndOnlyOnce) {
  Party party(62, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"onboarding: card phone"},"maxFrames":1200})");
  app.command(R"({"cmd":"until","query":{"visible":")" + std::string(kPages) + R"(Next"},"maxFrames":120})");
  app.command(R"({"cmd":"until","query":{"text":")" + std::string(kPages) +
              R"(Pages/Item_0/Heading","equals":"Party games with friends"},"maxFrames":60})");
  // Over the phone card, which no tap reaches meanwhile.
  EXPECT_THROW(app.command(R"({"cmd":"tap","path":"QBMain/Onboarding/Phone/Continue"})"), AppProcessError);

  // Page by page: the third and last is in view after two taps of next.
  for (int tap = 0; tap < 2; ++tap) {
    app.command(R"({"cmd":"tap","path":")" + std::string(kPages) + R"(Next"})");
    app.command(R"({"cmd":"step","n":60})");
  }
  EXPECT_TRUE(visible(app, std::string(kPages) + "Pages/Item_2/Heading"));
  EXPECT_FALSE(visible(app, std::string(kPages) + "Pages/Item_0/Heading")) << "scrolled out of view";
  passIntroduction(app);
  EXPECT_FALSE(visible(app, std::string(kPages) + "Next"));
  app.command(R"({"cmd":"tap","path":"QBMain/Onboarding/Phone/Continue"})");

  AppProcess& again = party.restart(0);
  again.command(R"({"cmd":"until","query":{"log":"onboarding: card phone"},"maxFrames":1200})");
  again.command(R"({"cmd":"step","n":120})");
  EXPECT_FALSE(visible(again, std::string(kPages) + "Next")) << "the introduction is shown once";
  again.command(R"({"cmd":"tap","path":"QBMain/Onboarding/Phone/Continue"})");
}

}  // namespace
}  // namespace devserver::testing
