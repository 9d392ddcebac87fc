// The stand-ins gone under a running online quiz round, as a killed jollivo-devserver leaves
// its players: each is told at once, over the round, that its link is being taken back
// ("Reconnecting"), and once the game server's time for the session is over with no server
// to take it back, that the game is lost ("Disconnected", the alert's own words) on the
// quiz's home screen, the overlay gone.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/testing/Commands.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/QuizPartySteps.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

constexpr const char* kOverlay = "BKR_Main/Screens/ConnectionRetry";
constexpr const char* kAlert = "BKR_Main/Screens/Notification";

// Frames of the player's own, its network left unsettled (nothing serves it), until `done`
// holds after some, for at most `bound` of real time: the client library's retries run on
// the process's clock. Whether it did.
bool FramesUntil(AppProcess& app, const std::function<bool()>& done, std::chrono::seconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    app.command(R"({"cmd":"step","n":6,"settle":false})");
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(QuizServerLostParty, TheStandInsGoneUnderARoundSayReconnectingAtOnceThenDisconnected) {
  engine::testing::TempFolder shots;
  Party party(73, {.players = 2,
                   .args = [&shots](int index) {
                     return std::vector<std::string>{"--register-guest", index == 0 ? "Cal" : "Dee", "--capture", shots.path.string()};
                   },
                   .content = true});
  OpenQuizAsGuests(party, "PlayOnline", {"Cal", "Dee"});
  auto logged = [&](int index, const std::string& line) { return party.player(index).log().find(line) != std::string::npos; };
  ASSERT_TRUE(party.runUntil([&] { return logged(0, "Quiz question 1 shown") && logged(1, "Quiz question 1 shown"); }, 4000));

  party.zoneRoom().stop();
  party.backend().stop();
  party.content().stop();
  for (int i = 0; i < party.size(); ++i) {
    SCOPED_TRACE(i);
    AppProcess& app = party.player(i);
    const std::string message = std::string(kOverlay) + "/Message";
    ASSERT_TRUE(FramesUntil(app, [&] { return Visible(app, message); }, std::chrono::seconds(5))) << "the loss is said as it happens";
    EXPECT_EQ(TextOf(app, message), "Reconnecting");
    EXPECT_FALSE(logged(i, "GAMEALERT")) << "no alert while the session may still be taken back";
    if (i == 0) app.command(R"({"cmd":"capture","name":"quiz reconnecting","settle":false})");
    for (const std::string& low : app.unreadable()) ADD_FAILURE() << "over the reconnecting round: " << low;
  }
  for (int i = 0; i < party.size(); ++i) {
    SCOPED_TRACE(i);
    AppProcess& app = party.player(i);
    const std::string header = std::string(kAlert) + "/Header";
    ASSERT_TRUE(FramesUntil(app, [&] { return Visible(app, header) && TextOf(app, header) == "Disconnected"; }, std::chrono::seconds(60)));
    EXPECT_EQ(TextOf(app, std::string(kAlert) + "/Message"), "You were disconnected from the game.");
    EXPECT_FALSE(Visible(app, kOverlay)) << "the overlay goes with the alert";
    EXPECT_TRUE(logged(i, "Quiz screen Home"));
    if (i == 0) app.command(R"({"cmd":"capture","name":"quiz disconnected","settle":false})");
  }
}

}  // namespace
}  // namespace devserver::testing
