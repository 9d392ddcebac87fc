// The shipped jollivo run with --capture: along a new player's way to home, each scene loaded,
// each onboarding card, each screen and each popup is written once, as a numbered PNG named
// after it, and the control channel's capture writes the screen as it stands under the name it
// is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/testing/Party.h"
#include "devserver/testing/Onboarding.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

// The captures' names in their order ("0003-Home.png" is "Home"), each checked to be a PNG.
std::vector<std::string> captured(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> names;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string signature(8, '\0');
    in.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << file;
    names.push_back(file.stem().string().substr(5));
  }
  return names;
}

TEST(CaptureParty, ARunToHomeWritesEachSceneCardAndScreenOnceAndACaptureOnCommand) {
  engine::testing::TempFolder shots;
  Party party(62, {.players = 1, .args = [&](int) {
                     return std::vector<std::string>{"--capture", shots.path.string()};
                   },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  signUpByPhone(party, 0, {.digits = "9876543211", .userName = "cal_shots", .displayName = "Cal Shots"});
  AppProcess& app = party.player(0);
  const int screen = app.command(R"({"cmd":"capture","name":"home by hand"})")->at("screen").asInteger();
  // A popup over home: the game's description, opened from its tile, which a new player taps
  // through the tutorial's cut-out over it.
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/Tutorial/Cutout/CutoutButton"},"maxFrames":600})");
  app.command(R"({"cmd":"tap","path":"QBMain/Tutorial/Cutout/CutoutButton"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/Home/GameDescPopUp/PlayBtn"},"maxFrames":120})");
  app.command(R"({"cmd":"step","n":90})");  // past the settle's second

  const std::vector<std::string> names = captured(shots.path);
  const std::vector<std::string> expected = {"scene_QBSplash", "scene_QBMain", "Onboarding_phone",
                                             "Onboarding_otp", "Onboarding_profile", "Home", "home_by_hand",
                                             "popup_GameDescPopUp"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(screen, static_cast<int>(names.size()) - 1) << "numbered as they settled";
}

}  // namespace
}  // namespace devserver::testing
