// Voice chat in the shipped jollivo, switched by the "audio" setting: a registered
// player's start-up switches it on and registers the player's voice account with the voice
// hub; with the setting off, neither happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

// The party of one guest whose device keeps the game settings an earlier sync fetched, with
// only "audio" set (the device's copy wins over the shipped one).
Party::Options guestWithAudio(bool audio) {
  return {.players = 1,
          .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
          .prepare = [audio](int, const std::filesystem::path& dataDir) {
            std::filesystem::create_directories(dataDir / "Quenbrook" / "jsons");
            std::ofstream(dataDir / "Quenbrook" / "jsons" / "gamesettings")
                << R"({"gamesettings":[{"audio":)" << (audio ? "true" : "false") << "}]}";
          }};
}

bool logged(AppProcess& app, const std::string& text) { return app.log().find(text) != std::string::npos; }

TEST(VoiceSwitchParty, ARegisteredGuestsStartUpSwitchesVoiceOnAndRegistersItsAccountWithTheHub) {
  Party party(91, guestWithAudio(true));
  AppProcess& app = party.player(0);
  const std::string id = registeredGuestId(app, "Guest");
  ASSERT_FALSE(id.empty());
  app.command(R"({"cmd":"until","query":{"log":"voice: account registered"},"maxFrames":600})");
  EXPECT_TRUE(logged(app, "voice: chat enabled"));
  EXPECT_EQ(party.api().voice->UidOf(id), VoiceHub::kFirstUid) << "the hub holds the player's account";
  EXPECT_EQ(party.api().voice->AppIds().size(), 1u);
  for (const std::string& appId : party.api().voice->AppIds())
    EXPECT_FALSE(logged(app, appId)) << "the app id is never logged";
}

TEST(VoiceSwitchParty, WithTheAudioSettingOffVoiceStaysOffAndTheHubHearsNothing) {
  Party party(92, guestWithAudio(false));
  AppProcess& app = party.player(0);
  const std::string id = registeredGuestId(app, "Guest");
  ASSERT_FALSE(id.empty());
  // Long past the sign-in's switch and the settings' sync, each frame settled with the stand-ins.
  party.stepAll(300);
  EXPECT_FALSE(logged(app, "voice: chat enabled"));
  EXPECT_FALSE(logged(app, "voice: account registered"));
  EXPECT_FALSE(party.api().voice->UidOf(id));
  EXPECT_TRUE(party.api().voice->AppIds().empty());
}

}  // namespace
}  // namespace devserver::testing
