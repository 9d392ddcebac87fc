// The shipped jollivo binary on its own start-up road, against the backend stand-in over real
// TLS: a returning player, a stand-in that forgot the player, a stand-in down or with the
// wrong authority, and a device without internet. The popups go to the log, and the scripted
// answer "no" ends a run that stops at one (Quit).
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/ConfigService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/programs/BuiltPrograms.h"
#include "engine/SourceTree.h"
#include "shell/tests/ContentHostFixture.h"
#include "engine/Application.h"
#include "engine/tests/foundation_support.h"
#include "framework/LocalStorage.h"
#include "base/texts/MessageTexts.h"
#include "shell/status/ExitCodes.h"
#include "app/AppSettings.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// Every call that reaches the stand-in, on any of its services, by method path.
struct SeenCalls {
  std::vector<std::string> Paths() const {
    std::lock_guard lock(mutex);
    return paths;
  }
  mutable std::mutex mutex;
  std::vector<std::string> paths;
};

class CallCounter final : public grpc::experimental::ServerInterceptorFactoryInterface {
 public:
  explicit CallCounter(std::shared_ptr<SeenCalls> seen) : seen_(std::move(seen)) {}
  grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override {
    std::lock_guard lock(seen_->mutex);
    seen_->paths.emplace_back(info->method());
    return nullptr;
  }

 private:
  std::shared_ptr<SeenCalls> seen_;
};

// The stand-in, in this process so that the test can see what it was asked.
struct StandIn {
  StandIn() {
    api = devserver::addBackendApi(server);
    server.addInterceptor(std::make_unique<CallCounter>(seen));
    EXPECT_EQ(server.start(), "");
  }
  ~StandIn() { server.stop(); }
  devserver::BackendServer server;
  devserver::BackendApi api;
  std::shared_ptr<SeenCalls> seen = std::make_shared<SeenCalls>();
};

// Every line the run wrote reads "<seconds> <level>: <message>", but for the text render a
// screen change carries on the lines under it, up to the empty line that ends it.
void ExpectOneLogFormat(const std::string& output, const std::string& run) {
  static const std::regex kLine(R"(\d+\.\d{3} (info|warning|error): .*)");
  static const std::regex kScreen(R"(\d+\.\d{3} info: screen \d+ .*)");
  std::istringstream lines(output);
  bool inRender = false;
  for (std::string line; std::getline(lines, line);) {
    if (inRender) {
      inRender = !line.empty();
      continue;
    }
    EXPECT_TRUE(std::regex_match(line, kLine)) << run << ": " << line;
    inRender = std::regex_match(line, kScreen);
  }
}

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One run of the binary, its standard output and error in one file.
class AppRun {
 public:
  // withErrors false: standard error is dropped, so the output is standard output alone.
  AppRun(std::vector<std::string> args, const std::filesystem::path& output, bool withErrors = true) : output_(output) {
    args.insert(args.begin(), devserver::testing::appBinary().string());
    std::vector<char*> argv = devserver::testing::execList(args);
    std::vector<std::string> environment = devserver::testing::programEnvironment();
    std::vector<char*> envp = devserver::testing::execList(environment);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (withErrors)
      posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    else
      posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
  }
  ~AppRun() { Stop(); }

  // Waits until the output holds `text`; false when the run ended or time ran out first.
  bool WaitFor(const std::string& text, std::chrono::seconds limit = 90s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Output().find(text) != std::string::npos) return true;
      if (Exited()) return Output().find(text) != std::string::npos;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
  // Waits for the run to end by itself; its exit code, or -1 when it had to be stopped.
  int WaitForExit(std::chrono::seconds limit = 90s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Exited()) return status_;
      std::this_thread::sleep_for(20ms);
    }
    Stop();
    return -1;
  }
  // SIGTERM, as a user's Ctrl-C; a run that has not ended 10 s later is killed.
  void Stop() {
    if (Exited()) return;
    ::kill(pid_, SIGTERM);
    auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
      if (Exited()) return;
      std::this_thread::sleep_for(20ms);
    }
    ADD_FAILURE() << "the app did not end on SIGTERM";
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    done_ = true;
    status_ = -1;
  }
  std::string Output() const { return readAll(output_); }
  // What the running process has mapped: its libraries among them.
  std::string Maps() const { return readAll("/proc/" + std::to_string(pid_) + "/maps"); }
  size_t Count(const std::string& text) const {
    std::string all = Output();
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }

 private:
  bool Exited() {
    if (done_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    done_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }
  std::filesystem::path output_;
  pid_t pid_ = 0;
  bool done_ = false;
  int status_ = -1;
};

class AppBinary : public ::testing::Test {
 protected:
  // The flags scripts/run gives, against this stand-in, for one data folder.
  std::vector<std::string> Flags(const StandIn& standIn, const std::string& data, std::vector<std::string> more = {}) {
    const std::string port = std::to_string(standIn.server.port());
    std::filesystem::path ca = folder.path / ("ca-" + port + ".pem");
    if (!std::filesystem::exists(ca)) std::ofstream(ca) << standIn.server.caCertPem();
    std::vector<std::string> flags = {"--backend-host", "localhost", "--backend-port", port, "--ca-file", ca.string(),
                                      "--ping-host", "127.0.0.1:" + port, "--data-dir", (folder.path / data).string(),
                                      "--seconds", "60"};
    flags.insert(flags.end(), more.begin(), more.end());
    return flags;
  }
  std::filesystem::path Log(const std::string& name) { return folder.path / (name + ".log"); }

  // A guest registered and named through the stand-in, as the onboarding screens would.
  void RegisterGuest(const StandIn& standIn, const std::string& data) {
    AppRun first(Flags(standIn, data, {"--register-guest", "Ana"}), Log("register"));
    ASSERT_TRUE(first.WaitFor("jollivo: registered as Ana")) << first.Output();
  }

  // A player with a phone on each of these devices, as phone sign-ups on both would leave it.
  static std::string RegisterPhone(const StandIn& standIn, const std::vector<std::string>& devices) {
    const std::string phone = "+15550123";
    std::string playerId;
    for (const std::string& device : devices) {
      api::OtpRequest otp;
      otp.set_type(api::PHONE);
      otp.set_otpreceiverid(phone);
      api::OtpReply otpReply;
      standIn.api.player->GetOtp(otp, otpReply);
      api::ProfileRegistrationRequest request;
      request.set_type(api::PHONE);
      request.set_profileid(phone);
      request.set_proof(standIn.api.player->IssuedOtp(phone).value_or(""));
      request.set_deviceid(device);
      request.set_username("zed");
      request.set_displayname("Zed");
      api::ProfileRegistrationReply reply;
      EXPECT_EQ(standIn.api.player->RegisterProfile(std::nullopt, request, reply), api::SUCCESS);
      playerId = reply.profile().playerid();
    }
    return playerId;
  }

  // The data folder as an earlier sign-in of the player left it.
  void StoreSignedIn(const std::string& data, const std::string& playerId) {
    engine::ApplicationSettings settings;
    settings.dataPath = folder.path / data;
    engine::Application::configure(settings);
    vintor::LocalStorage::Configure({});
    auto store = vintor::LocalStorage::Instance();
    store->SetString("PlayerObjectKey", R"({"playerId":")" + playerId + R"(","username":"zed","displayname":"Zed"})");
    store->Save();
    vintor::LocalStorage::Configure({});
    engine::Application::reset();
  }

  engine::testing::TempFolder folder;
};

TEST_F(AppBinary, AReturningPlayerSignsInAndAStandInThatForgotThePlayerSaysSo) {
  StandIn standIn;
  // The documents scripts/run serves: the start-up sync checks real ones.
  ASSERT_GT(standIn.api.config->LoadFolder(engine::sourceRoot() / "devserver/documents"), 0u);
  RegisterGuest(standIn, "data");

  AppRun second(Flags(standIn, "data"), Log("second"));
  ASSERT_TRUE(second.WaitFor("jollivo: signed in as Ana")) << second.Output();
  EXPECT_NE(second.Output().find("start-up: config sync done"), std::string::npos) << second.Output();
  EXPECT_NE(second.Output().find("start-up: done with code 0"), std::string::npos);
  // The splash's road to the main scene, as the run's log shows it.
  for (const char* line : {"splash: step 12 launch count", "splash: server status ok", "splash: progress 1.000",
                           "splash: loading QBMain", "main: screen manager ready"})
    EXPECT_NE(second.Output().find(line), std::string::npos) << line;
  // The device id the stand-in knows is the one kept beside the data folder.
  std::string advertisingId = readAll(folder.path / "data.advertising-id");
  EXPECT_EQ(advertisingId.size(), 33u);  // 32 hex digits and the line's end

  StandIn forgetful;
  AppRun third(Flags(forgetful, "data", {"--popup-answer", "no"}), Log("third"));
  ASSERT_TRUE(third.WaitFor("start-up failed with code 4")) << third.Output();
  EXPECT_TRUE(third.WaitFor(
      "[Alert] Alert / This player could not be found in our database. Do you want to create a new account? "
      "{Reset, Contact Support}"))
      << third.Output();
}

TEST_F(AppBinary, AFreshDataFolderLogsTheFirstLaunchAndTheNextRunClosesTheSessionBeforeItsOwn) {
  StandIn standIn;
  // Where each event appears in the recording SDK's log; npos when it does not.
  auto at = [](const std::string& output, const std::string& event) {
    return output.find("[analytics:Amplitude] event(\"" + event + "\"");
  };
  {
    AppRun first(Flags(standIn, "fresh"), Log("fresh"));
    ASSERT_TRUE(first.WaitFor("[analytics:Amplitude] event(\"jollivo_ftue\"")) << first.Output();
    first.Stop();
    const std::string output = first.Output();
    std::size_t previous = 0;
    for (const char* event : {"first_launch", "player_retained", "jollivo_session_start", "jollivo_ftue"}) {
      const std::size_t where = at(output, event);
      ASSERT_NE(where, std::string::npos) << event << "\n" << output;
      EXPECT_GT(where, previous) << event << " out of order\n" << output;
      previous = where;
    }
    EXPECT_NE(output.find(R"(ftue_step_name: "jollivo_ui_splash_shown", ftue_step_no: 1, ftue_version: 4)"),
              std::string::npos)
        << output;
  }
  AppRun second(Flags(standIn, "fresh"), Log("second"));
  ASSERT_TRUE(second.WaitFor("[analytics:Amplitude] event(\"jollivo_session_start\"")) << second.Output();
  second.Stop();
  const std::string output = second.Output();
  EXPECT_LT(at(output, "jollivo_session_end"), at(output, "jollivo_session_start")) << output;
  EXPECT_EQ(at(output, "first_launch"), std::string::npos) << output;
  EXPECT_EQ(at(output, "jollivo_ftue"), std::string::npos) << output;
}

TEST_F(AppBinary, AStandInDownOrAWrongAuthorityStopsAtTheServerStatusAlert) {
  StandIn standIn;
  RegisterGuest(standIn, "registered");
  // An authority the stand-in's certificate was not signed by: another stand-in's.
  StandIn other;
  std::filesystem::path wrongCa = folder.path / "wrong-ca.pem";
  std::ofstream(wrongCa) << other.server.caCertPem();
  const int closed = engine::testing::closedLoopbackPort();

  struct Case {
    std::string name, data;
    bool down;
    std::string reason;
  };
  const Case cases[] = {
      {"down-new", "fresh", true, "Connection refused"},
      {"down-registered", "registered", true, "Connection refused"},
      {"ca-new", "fresh", false, "certificate verify failed"},
      {"ca-registered", "registered", false, "certificate verify failed"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> flags = Flags(standIn, c.data, {"--popup-answer", "no"});
    if (c.down) {
      flags[3] = std::to_string(closed);
    } else {
      flags[5] = wrongCa.string();
    }
    AppRun run(flags, Log(c.name));
    // Quit on the alert ends the app, saying start-up failed.
    EXPECT_EQ(run.WaitForExit(), quenbrook::ExitCodes::StartUpFailed) << c.name;
    std::string output = run.Output();
    // The player reads the app's words; the transport's go to the log.
    EXPECT_NE(output.find("[Alert] Alert / " + quenbrook::ErrorMessages::GENERIC_ERROR_MESSAGE() + " {Try Again, Quit}"),
              std::string::npos)
        << c.name << output;
    EXPECT_NE(output.find("error: server status: backend unreachable: "), std::string::npos) << c.name << output;
    EXPECT_NE(output.find(c.reason), std::string::npos) << c.name << output;
    EXPECT_EQ(output.find("[Alert] Alert / backend unreachable"), std::string::npos) << c.name << output;
    EXPECT_NE(output.find("[Alert] tapped Quit"), std::string::npos) << c.name << output;
    ExpectOneLogFormat(output, c.name);
    EXPECT_EQ(output.find("server status ok"), std::string::npos) << c.name;
    EXPECT_EQ(output.find("main: onboarding"), std::string::npos) << c.name;
    EXPECT_EQ(output.find("config sync"), std::string::npos) << c.name;
  }
}

TEST_F(AppBinary, WithoutInternetStartUpSaysNoInternetAndSendsNothingToAnyService) {
  StandIn standIn;
  quenbrook::testing::StandInContent content;
  RegisterGuest(standIn, "data");
  std::filesystem::remove(folder.path / "data" / "links-started");
  std::filesystem::remove(folder.path / "data" / "push-token");
  const size_t callsBefore = standIn.seen->Paths().size();
  std::filesystem::path contentCa = folder.path / "content-ca.pem";
  { std::ofstream(contentCa) << standIn.server.caCertPem() << content.CaPem(); }

  // Quit on the alert ends the run: once it has ended, nothing more can be answered or sent.
  std::vector<std::string> flags =
      Flags(standIn, "data", {"--content-host", content.host.url(), "--popup-answer", "no"});
  flags[5] = contentCa.string();
  flags[7] = "127.0.0.1:" + std::to_string(engine::testing::closedLoopbackPort());  // the ping host refuses
  AppRun run(flags, Log("offline"));
  ASSERT_EQ(run.WaitForExit(), quenbrook::ExitCodes::StartUpFailed) << run.Output();
  const std::string output = run.Output();
  EXPECT_NE(output.find("[Alert] Alert / Please check your internet connection and try again later. {Try Again, Quit}"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("[Alert] tapped Quit"), std::string::npos) << output;
  EXPECT_NE(output.find("splash: server status failed"), std::string::npos) << output;
  EXPECT_EQ(output.find("server status ok"), std::string::npos) << output;
  EXPECT_EQ(output.find("splash: starting the facade"), std::string::npos) << output;
  std::vector<std::string> paths = standIn.seen->Paths();
  EXPECT_EQ(std::vector<std::string>(paths.begin() + long(callsBefore), paths.end()), std::vector<std::string>{});
  EXPECT_EQ(content.host.totalRequests(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.path / "data" / "links-started"));
  EXPECT_FALSE(std::filesystem::exists(folder.path / "data" / "push-token"));
}

TEST_F(AppBinary, AGuestNameWithASpaceIsTakenAndATakenOneIsSaidWhileTheDeviceKeepsOneGuest) {
  StandIn standIn;
  auto device = [](const char* id) { return std::vector<std::string>{"--advertising-id", id}; };
  auto with = [](std::vector<std::string> flags, std::initializer_list<std::string> more) {
    flags.insert(flags.end(), more);
    return flags;
  };
  AppRun spaced(Flags(standIn, "ana", with(device("device-ana"), {"--register-guest", "Ana Guest"})), Log("ana"));
  ASSERT_TRUE(spaced.WaitFor("jollivo: registered as Ana Guest")) << spaced.Output();
  spaced.Stop();

  // Another device asks for the same name: it is told, and its guest stays unnamed.
  const std::vector<std::string> bea = with(device("device-bea"), {"--register-guest", "Ana Guest"});
  AppRun taken(Flags(standIn, "bea", bea), Log("bea-taken"));
  ASSERT_TRUE(taken.WaitFor("[Alert] Alert / Username is already taken. Please choose another one.")) << taken.Output();
  EXPECT_NE(taken.Output().find("naming the guest failed with code 10901: the user name is taken"), std::string::npos)
      << taken.Output();
  const std::string output = taken.Output();
  const size_t made = output.find("jollivo: guest p-");
  ASSERT_NE(made, std::string::npos) << output;
  const std::string guestId = output.substr(made + 15, output.find(' ', made + 15) - made - 15);
  EXPECT_NE(output.find("jollivo: guest " + guestId + " made"), std::string::npos) << output;
  taken.Stop();

  // Its next start signs in as the same guest, which the stand-in named as it names every
  // guest left without a name: the device made no second account.
  AppRun again(Flags(standIn, "bea", with(device("device-bea"), {"--register-guest", "Bea"})), Log("bea-again"));
  ASSERT_TRUE(again.WaitFor("jollivo: signed in as Guest (" + guestId + ")")) << again.Output();
  EXPECT_EQ(again.Output().find("jollivo: guest p-"), std::string::npos) << again.Output();
}

TEST_F(AppBinary, ASecondDeviceTakesTheAccountOverWithYesAndTheFirstLosesItsSession) {
  StandIn standIn;
  const std::string playerId = RegisterPhone(standIn, {"device-a", "device-b"});
  StoreSignedIn("a", playerId);
  StoreSignedIn("b", playerId);

  // Each sign-up left a session behind: the first device takes the account over too.
  AppRun first(Flags(standIn, "a", {"--advertising-id", "device-a", "--popup-answer", "yes"}), Log("device-a"));
  ASSERT_TRUE(first.WaitFor("jollivo: signed in as Zed")) << first.Output();
  std::optional<std::string> firstToken;
  // The session the first device's calls carry.
  for (const devserver::SeenCall& call : standIn.api.player->SeenCalls())
    if (call.authorization && call.authorization->starts_with("Bearer "))
      firstToken = call.authorization->substr(std::string("Bearer ").size());

  AppRun second(Flags(standIn, "b", {"--advertising-id", "device-b", "--popup-answer", "yes"}), Log("device-b"));
  ASSERT_TRUE(second.WaitFor(std::string("[Alert] Alert / ") + quenbrook::ErrorMessages::SESSION_CONFLICT + " {Yes, No}"))
      << second.Output();
  ASSERT_TRUE(second.WaitFor("jollivo: signed in as Zed")) << second.Output();
  EXPECT_NE(second.Output().find("[Alert] tapped Yes"), std::string::npos);

  // The first device's session is over: its next validation hears 10703.
  ASSERT_TRUE(firstToken);
  api::ValidateSessionRequest validate;
  validate.set_playerid(playerId);
  EXPECT_EQ(standIn.api.player->ValidateSession(*firstToken, validate), api::PLAYER_VALIDATESESSION_SESSION_MISMATCH);
}

TEST_F(AppBinary, HelpListsEveryFlagWithItsVariableAndDefaultAndTheExitStatusesAndVersionSaysWhichOnStandardOutput) {
  AppRun run({"--help"}, Log("help"), false);
  EXPECT_EQ(run.WaitForExit(), 0);
  std::string output = run.Output();
  for (const char* line : {"--data-dir DIR", "JOLLIVO_DATA_DIR", "--ping-host HOST:PORT", "JOLLIVO_PING_HOST", "8.8.8.8:53",
                           "--advertising-id ID", "JOLLIVO_ADVERTISING_ID", "--popup-answer", "JOLLIVO_POPUP_ANSWER",
                           "--register-guest NAME", "--seconds N", "JOLLIVO_SECONDS", "--version", "Exit status:",
                           "  2  a flag", "  3  start-up failed"})
    EXPECT_NE(output.find(line), std::string::npos) << line;

  AppRun version({"--version"}, Log("version"), false);
  EXPECT_EQ(version.WaitForExit(), 0);
  EXPECT_EQ(version.Output(), std::string("jollivo ") + kAppVersion + "\n");
}

TEST_F(AppBinary, AHeadlessRunLogsInOneFormatOpensNoSoundDeviceAndLoadsNoDrawingLibrary) {
  StandIn standIn;
  // Stopped once it has been read, not after a time of its own: a loaded machine may take
  // seconds to reach onboarding.
  AppRun run(Flags(standIn, "fresh"), Log("headless"));
  ASSERT_TRUE(run.WaitFor("main: onboarding"));
  const std::string maps = run.Maps();
  EXPECT_NE(maps.find("libc.so"), std::string::npos) << "the maps were read";
  EXPECT_EQ(maps.find("libSDL2"), std::string::npos) << "SDL is loaded only to draw, open a window or play";
  run.Stop();
  EXPECT_EQ(run.WaitForExit(), 0) << "a stop signal ends the run as its own quit does";
  const std::string output = run.Output();
  EXPECT_NE(output.find("main: onboarding"), std::string::npos) << output;
  ExpectOneLogFormat(output, "headless");
  EXPECT_EQ(output.find("ALSA"), std::string::npos) << output;
}

}  // namespace
}  // namespace app
