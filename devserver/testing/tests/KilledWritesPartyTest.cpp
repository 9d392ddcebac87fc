// The shipped jollivo killed in the middle of its writes, as a phone that loses power is: each
// run is stopped now and then until a write of its own is under way, and killed right there.
// After twenty such kills the next start removes what the killed writes left, comes up as the
// same device on the onboarding it drew, and its data folder holds only whole, owner-only files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "engine/Files.h"

namespace devserver::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;
constexpr auto kHuntLimit = std::chrono::seconds(30);
constexpr const char* kFirstCard = "onboarding: card phone";

// The temporary files of writes in the folder: those of the process, or of any with pid 0.
std::set<std::string> temporaries(const fs::path& folder, pid_t pid) {
  std::set<std::string> found;
  const std::string own = ".tmp" + std::to_string(pid) + "-";
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (engine::isWriteTemporary(it->path()) && (pid == 0 || it->path().filename().string().find(own) != std::string::npos))
      found.insert(it->path().string());
  return found;
}

// Runs the process on to its first card, stopping it again and again until it is caught
// writing for the `nth` time (counting each write once), and kills it there; a run that shows
// its first card or passes the hunt's limit without that is killed all the same. Whether it
// was caught writing.
bool killMidWrite(AppProcess& app, const std::vector<fs::path>& folders, int nth) {
  // The frames run only while a command runs them; it ends when the process does. Until then
  // only this thread asks the process how it ended.
  std::thread driver([&app] {
    try {
      app.command(R"({"cmd":"until","query":{"log":")" + std::string(kFirstCard) + R"("},"maxFrames":1200})");
    } catch (const AppProcessError&) {
    }
  });
  std::set<std::string> seen;
  bool caught = false;
  for (auto until = std::chrono::steady_clock::now() + kHuntLimit; std::chrono::steady_clock::now() < until;) {
    ::kill(app.pid(), SIGSTOP);
    siginfo_t stopped{};
    // Left waitable, so that the process's end is still the AppProcess's to collect.
    if (::waitid(P_PID, static_cast<id_t>(app.pid()), &stopped, WSTOPPED | WEXITED | WNOWAIT) != 0 ||
        stopped.si_code != CLD_STOPPED)
      break;
    std::set<std::string> underWay;
    for (const fs::path& folder : folders) underWay.merge(temporaries(folder, app.pid()));
    seen.insert(underWay.begin(), underWay.end());
    if (static_cast<int>(seen.size()) > nth && !underWay.empty()) {
      caught = true;
      break;
    }
    if (app.log().find(kFirstCard) != std::string::npos) break;
    ::kill(app.pid(), SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(app.pid(), SIGKILL);
  driver.join();
  return caught;
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(KilledWritesParty, TwentyKillsMidWriteLeaveOnlyWholeOwnerOnlyFilesAndTheSameDevice) {
  Party party(77, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  const fs::path data = party.folder() / "player-0", cache = party.folder() / "player-0-cache";
  party.player(0).command(R"({"cmd":"until","query":{"log":")" + std::string(kFirstCard) + R"("},"maxFrames":1200})");
  const std::string device = fileText(party.folder() / "player-0.device-id");
  ASSERT_FALSE(device.empty());
  ::kill(party.player(0).pid(), SIGKILL);
  while (!party.player(0).ended()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  int caught = 0;
  bool lastCaught = false;
  for (int kill = 0; kill < kKills; ++kill) {
    AppProcess& app = party.startAgain(0);
    // Each run is killed at another of its writes: the first, the second, ... the fourth.
    lastCaught = killMidWrite(app, {data, cache}, kill % 4);
    caught += lastCaught;
    ASSERT_EQ(app.ended().value_or("running"), "signal 9") << "run " << kill << ":\n" << app.log();
  }
  // Many kills land in a write; the rest before a run's first card, where it may be writing
  // none. How many is a matter of speed (a faster build writes in less time), so the bound only
  // makes sure the runs did kill writes under way.
  EXPECT_GE(caught, kKills / 4);
  const size_t left = temporaries(data, 0).size() + temporaries(cache, 0).size();
  if (lastCaught) {
    EXPECT_GT(left, 0u);
  }

  AppProcess& again = party.startAgain(0);
  again.command(R"({"cmd":"until","query":{"log":")" + std::string(kFirstCard) + R"("},"maxFrames":1200})");
  if (left > 0) {
    EXPECT_NE(again.log().find("temporary files left by an earlier run"), std::string::npos) << again.log();
  }
  EXPECT_EQ(fileText(party.folder() / "player-0.device-id"), device);
  EXPECT_EQ(notOwnerOnly(data), std::vector<std::string>{});
  EXPECT_EQ(notOwnerOnly(cache), std::vector<std::string>{});
}

}  // namespace
}  // namespace devserver::testing
