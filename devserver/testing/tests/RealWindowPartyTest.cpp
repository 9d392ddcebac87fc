// A person at a desktop, by real input: the shipped jollivo opens its window (--window) on a
// virtual display (Xvfb, on a display number it picks itself, ended after the run), and the X
// server's own mouse and keyboard, moved, pressed and typed by xdotool, reach it as a person's
// would, at the places the window shows the screen's items (the app's fit of its screen into
// the window, engine/render/WindowFit.h); no tap, type or drag of the control channel. A new
// player clicks through the first card's introduction, types the number, password and names
// into the onboarding cards, takes the home tutorial's first step through its cut-out, then
// wins the lane battle's first tutorial by dragging cards onto the lanes. Without Xvfb or
// xdotool the test is skipped, saying which is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/LaneBattleParty.h"
#include "engine/render/WindowFit.h"

extern char** environ;

namespace devserver::testing {
namespace {

using lanebattle::text;
using lanebattle::visible;

constexpr int kDisplayWidth = 1920, kDisplayHeight = 1080;
constexpr float kFinger = 44;  // the least a tap target spans in window pixels, either way
constexpr int kSlideFrames = 120;  // an onboarding card's start delay and slide-in, with room
constexpr auto kProgramTime = std::chrono::seconds(20);

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Waits for the child to end, at most until `deadline`, then kills it; whether it exited 0.
bool Reap(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program (found on PATH) run with these arguments, its standard output; none when it did
// not exit 0 within its time.
std::optional<std::string> Run(std::vector<std::string> args) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  ::close(out[1]);
  if (error != 0) {
    ::close(out[0]);
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + kProgramTime;
  std::string output;
  pollfd readable{out[0], POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline && ::poll(&readable, 1, 100) >= 0) {
    if (readable.revents == 0) continue;
    char buffer[512];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, size_t(n));
  }
  ::close(out[0]);
  if (!Reap(pid, deadline)) return std::nullopt;
  return output;
}

// An X server of one screen in memory, for this test's while: DISPLAY names it and SDL is told
// to use X, for the processes started meanwhile; both are put back, and the server ended by its
// pid, when it goes.
class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    // Xvfb takes the first free display number and writes it to the pipe once it listens.
    std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    ::close(ready[1]);
    std::string number;
    pollfd readable{ready[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + kProgramTime;
    while (pid_ > 0 && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline &&
           ::poll(&readable, 1, 100) >= 0) {
      if (readable.revents == 0) continue;
      char c = 0;
      if (::read(ready[0], &c, 1) != 1) break;
      number += c;
    }
    ::close(ready[0]);
    if (number.find('\n') == std::string::npos) return;
    name_ = ":" + number.substr(0, number.find('\n'));
    for (const auto& [variable, value] : {std::pair{"DISPLAY", name_}, std::pair{"SDL_VIDEODRIVER", std::string("x11")}}) {
      const char* before = std::getenv(variable);
      kept_.push_back({variable, before ? std::optional<std::string>(before) : std::nullopt});
      ::setenv(variable, value.c_str(), 1);
    }
  }
  ~VirtualDisplay() {
    for (const auto& [variable, value] : kept_) {
      if (value)
        ::setenv(variable.c_str(), value->c_str(), 1);
      else
        ::unsetenv(variable.c_str());
    }
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      Reap(pid_, std::chrono::steady_clock::now() + kProgramTime);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", empty when the server did not start.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// The X server's mouse and keyboard over the app's window. Each act ends with a round trip to
// the server (xdotool's own query of the pointer), so its events are in the app's connection
// before the frames after it run; the app reads them in its next frame.
class Desk {
 public:
  explicit Desk(AppProcess& app) : app_(app) {}

  // Whether the app's window is up and its screen's size known.
  bool Found() {
    for (int tries = 0; tries < 100 && (window_.empty() || screenWidth_ == 0); ++tries) {
      app_.command(R"({"cmd":"step","n":2})");
      // The screen as the window first showed it: "a window of W x H shows the CW x CH screen".
      const std::string log = app_.log();
      const std::string marker = " shows the ";
      if (const size_t at = log.find(marker); at != std::string::npos) {
        char cross = 0;
        std::istringstream(log.substr(at + marker.size())) >> screenWidth_ >> cross >> screenHeight_;
      }
      const std::optional<std::string> ids =
          Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(app_.pid())});
      if (ids && !ids->empty()) window_ = ids->substr(0, ids->find('\n'));
    }
    return !window_.empty() && screenWidth_ > 0 && screenHeight_ > 0 && Fit();
  }

  // How the screen shows in the window now (turned with the screen), from the window's size
  // on the X screen; false when X does not tell it.
  bool Fit() {
    const std::optional<std::string> shell = Run({"xdotool", "getwindowgeometry", "--shell", window_});
    if (!shell) return false;
    std::istringstream lines(*shell);
    int w = 0, h = 0;
    for (std::string line; std::getline(lines, line);) {
      const size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string key = line.substr(0, equals);
      const int value = std::atoi(line.c_str() + equals + 1);
      if (key == "X") x_ = value;
      if (key == "Y") y_ = value;
      if (key == "WIDTH") w = value;
      if (key == "HEIGHT") h = value;
    }
    const bool turned = (w > h) != (screenWidth_ > screenHeight_);
    fit_ = engine::render::WindowFit::of(turned ? screenHeight_ : screenWidth_, turned ? screenWidth_ : screenHeight_,
                                         w, h);
    return w > 0 && h > 0;
  }
  const engine::render::WindowFit& fit() const { return fit_; }
  // Window pixels per screen pixel.
  float Scale() const { return fit_.area.width / float(fit_.canvasWidth); }

  // Where a point of the screen (a dump's pixels, from the top left) lies on the X screen.
  std::pair<int, int> OnDisplay(float x, float y) const {
    return {x_ + int(fit_.area.x + x * Scale()), y_ + int(fit_.area.y + y * Scale())};
  }
  // The middle of the item drawn at `path`, on the X screen; none when it is not drawn.
  std::optional<std::pair<int, int>> Middle(const std::string& path) {
    const std::optional<DrawnItem> item = DrawnAt(DumpOf(app_), path);
    if (!item || !Fit()) return std::nullopt;
    return OnDisplay(item->x + item->w / 2, item->y + item->h / 2);
  }

  // The pointer moved onto the item's middle and the left button clicked there; false when
  // the item is not drawn or X refused.
  bool Click(const std::string& path) {
    const auto at = Middle(path);
    return at && Act({"mousemove", std::to_string(at->first), std::to_string(at->second), "click", "1"});
  }
  // Typed on the keyboard, key by key, into the window the keyboard's focus is on.
  bool Type(const std::string& keys) { return Act({"type", "--delay", "20", keys}); }
  bool Key(const std::string& name) { return Act({"key", name}); }
  // The left button pressed at `from`, the pointer moved in `moves` steps to `to`, a frame
  // run after each, and released there.
  bool Drag(std::pair<int, int> from, std::pair<int, int> to, int moves) {
    if (!Act({"mousemove", std::to_string(from.first), std::to_string(from.second), "mousedown", "1"})) return false;
    for (int i = 1; i <= moves; ++i) {
      const int x = from.first + (to.first - from.first) * i / moves, y = from.second + (to.second - from.second) * i / moves;
      if (!Act({"mousemove", std::to_string(x), std::to_string(y)}, 1)) return false;
    }
    return Act({"mouseup", "1"});
  }
  // The keyboard's focus on the app's window, as a desktop gives it to the window clicked.
  bool Focus() { return Act({"windowfocus", "--sync", window_}); }

 private:
  // xdotool's commands, then a query of the pointer (the round trip: the server answers it
  // after what the commands made, which a command of their own run would take as its text),
  // then `frames` frames.
  bool Act(std::vector<std::string> commands, int frames = 4) {
    commands.insert(commands.begin(), "xdotool");
    const bool done = Run(commands).has_value() && Run({"xdotool", "getmouselocation"}).has_value();
    app_.command(R"({"cmd":"step","n":)" + std::to_string(frames) + "}");
    return done;
  }

  AppProcess& app_;
  std::string window_;
  int screenWidth_ = 0, screenHeight_ = 0;
  int x_ = 0, y_ = 0;
  engine::render::WindowFit fit_;
};

// Frames in steps of `frames` until `holds`, at most `times` steps; whether it held.
template <class Holds>
bool StepUntil(AppProcess& app, Holds holds, int times = 60, int frames = 6) {
  for (int i = 0; i < times; ++i) {
    if (holds()) return true;
    app.command(R"({"cmd":"step","n":)" + std::to_string(frames) + "}");
  }
  return holds();
}

// The smaller side of the item drawn at `path`, in window pixels; 0 when it is not drawn.
float ShortSide(AppProcess& app, Desk& desk, const std::string& path) {
  const std::optional<DrawnItem> item = DrawnAt(DumpOf(app), path);
  return item && desk.Fit() ? std::min(item->w, item->h) * desk.Scale() : 0;
}

const std::string kCards = "QBMain/Onboarding/";
const std::string kPages = "QBMain/Tutorial/InGameOnboarding/";
const std::string kCutout = "QBMain/Tutorial/Cutout/CutoutButton";
const std::string kTip = "QBMain/Tutorial/Cutout/ToolTip/Text";

// The onboarding's cards by real input: the introduction's pages clicked through, each click
// taken, then each field clicked into and typed, and each card's button clicked, to home.
void SignUpByHand(Party& party, Desk& desk, const PhoneSignUp& player) {
  AppProcess& app = party.player(0);
  app.command(untilLog("onboarding: card phone"));
  app.command(untilVisible(kPages + "Next", kSlideFrames));
  app.command(R"({"cmd":"step","n":)" + std::to_string(kSlideFrames) + "}");
  EXPECT_GE(ShortSide(app, desk, kPages + "Next"), kFinger) << "the introduction's button takes a finger";
  for (int page = 0; page < 3; ++page) {
    const std::string heading = kPages + "Pages/Item_" + std::to_string(page) + "/Heading";
    ASSERT_TRUE(visible(app, heading)) << "page " << page + 1;
    ASSERT_TRUE(desk.Click(kPages + "Next")) << "page " << page + 1;
    EXPECT_TRUE(StepUntil(app, [&] { return !visible(app, heading); })) << "the click on page " << page + 1 << " was taken";
    app.command(R"({"cmd":"step","n":)" + std::to_string(kSlideFrames) + "}");  // the next page slides in
  }
  EXPECT_TRUE(StepUntil(app, [&] { return !visible(app, kPages + "Next"); })) << "the introduction is done";

  // The phone card: the number typed shows in its field.
  ASSERT_TRUE(desk.Click(kCards + "Phone/Number"));
  ASSERT_TRUE(desk.Focus());
  ASSERT_TRUE(desk.Type(player.digits));
  EXPECT_EQ(TextOf(app, kCards + "Phone/Number/Text"), player.digits);
  ASSERT_TRUE(desk.Click(kCards + "Phone/Continue"));
  app.command(untilLog("onboarding: card otp"));
  app.command(R"({"cmd":"step","n":)" + std::to_string(kSlideFrames) + "}");

  const std::string password = party.api().player->IssuedOtp("+91 " + player.digits).value_or("");
  ASSERT_FALSE(password.empty());
  ASSERT_TRUE(desk.Click(kCards + "Password/Code"));
  ASSERT_TRUE(desk.Type(password));
  EXPECT_EQ(TextOf(app, kCards + "Password/Code/Text"), password);
  ASSERT_TRUE(desk.Click(kCards + "Password/Continue"));
  app.command(untilLog("onboarding: card profile"));
  app.command(R"({"cmd":"step","n":)" + std::to_string(kSlideFrames) + "}");

  ASSERT_TRUE(desk.Click(kCards + "Profile/UserName"));
  ASSERT_TRUE(desk.Type(player.userName));
  ASSERT_TRUE(desk.Key("Return"));
  ASSERT_TRUE(desk.Click(kCards + "Profile/DisplayName"));
  ASSERT_TRUE(desk.Type(player.displayName));
  EXPECT_EQ(TextOf(app, kCards + "Profile/DisplayName/Text"), player.displayName);
  app.command(R"({"cmd":"step","n":30})");
  ASSERT_TRUE(desk.Click(kCards + "Profile/Continue"));
  app.command(untilLog("onboarding: done, to home"));
}

// The lane battle's first tutorial by the mouse: each card the bar pays for dragged from its
// slot in the hand onto the lane, released over the lane's quarter at blue's end, as its
// control-channel runs do (LaneBattlePartyTest.cpp). Each frame is drawn into the window,
// which the sanitized build takes long over: the play between the drags runs at 20 frames a
// second.
std::string WinTheLaneTutorialByHand(AppProcess& app, Desk& desk, uint64_t seed) {
  return lanebattle::PlayTutorial(
      app, seed, [&](const std::string& slotPath, int lane) {
    const std::vector<std::string> dump = DumpOf(app);
    const std::optional<DrawnItem> card = DrawnAt(dump, slotPath);
    const std::optional<DrawnItem> track = DrawnAt(dump, "HC_InGame/Lanes/Lane-" + std::to_string(lane) + "/Track");
    if (!card || !track || !desk.Fit()) return;
    // Blue's end is the track's bottom on the screen.
    desk.Drag(desk.OnDisplay(card->x + card->w / 2, card->y + card->h / 2),
              desk.OnDisplay(track->x + track->w / 2, track->y + track->h * 3 / 4), 8);
      }, 0, 2);
}

TEST(RealWindowParty, ANewPlayerSignsUpTakesTheTutorialsFirstStepAndWinsTheLaneTutorialByMouseAndKeys) {
  for (const char* program : {"Xvfb", "xdotool"})
    if (!OnPath(program)) GTEST_SKIP() << program << " is not installed (scripts/setup installs it): no virtual display to click on";
  VirtualDisplay display(kDisplayWidth, kDisplayHeight);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

  Party party(81, {.players = 1,
                   .args = [](int) { return std::vector<std::string>{"--window"}; },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  AppProcess& app = party.player(0);
  Desk desk(app);
  ASSERT_TRUE(desk.Found()) << "the app's window on " << display.name();
  // The default window on a 1920 x 1080 display draws the screen's 1920 pixels of height in 972.
  EXPECT_EQ(desk.fit().windowHeight, 972);

  SignUpByHand(party, desk, {.digits = "9876543291", .userName = "wyn_desk", .displayName = "Wyn Desk"});
  if (HasFatalFailure()) return;

  // Home's tutorial: its first step's cut-out over the first game tile takes a click, and the
  // next step follows.
  app.command(untilText(kTip, "Tap a game to start playing", 600));
  app.command(R"({"cmd":"step","n":2})");  // the tap area follows the cut-out's size a frame on
  EXPECT_GE(ShortSide(app, desk, kCutout), kFinger) << "the cut-out takes a finger";
  ASSERT_TRUE(desk.Click(kCutout));
  app.command(untilVisible("QBMain/Home/GameDescPopUp/PlayBtn", 120));
  app.command(untilText(kTip, "Friends who are online show here", 600));
  ASSERT_TRUE(desk.Click(kCutout));
  EXPECT_TRUE(StepUntil(app, [&] { return !visible(app, kTip); })) << "the tutorial's last step was taken";

  // The lane battle, from a link to its item: the splash clicked, then the first tutorial.
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-003"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(untilVisible("HC_Main/Bg"));
  ASSERT_TRUE(desk.Click("HC_Main/Bg"));
  app.command(untilVisible("HC_InGame/HC_InGameManager/Tutorial-1", 1800));
  app.command(R"({"cmd":"step","n":420})");
  EXPECT_EQ(WinTheLaneTutorialByHand(app, desk, 81), "WINNER!") << "won at the third crown";
}

}  // namespace
}  // namespace devserver::testing
