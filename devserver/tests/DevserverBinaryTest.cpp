// The binary as a person runs it: --help and --version answer and serve nothing, a
// one-time password it issues reaches that person as one line on standard error, and its
// game server signs in the players its Player service made; run out of descriptors by
// strangers, each of its servers answers again once they are free, as often as it happens.
// Told an onboarding variation, its test settings offer that one alone.
#include <arpa/inet.h>
#include <errno.h>
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/config.grpc.pb.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/proto/health.grpc.pb.h"
#include "engine/SourceTree.h"
#include "sdk/push/proto/push.grpc.pb.h"
#include "devserver/Files.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "framework/JsonText.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

class DevserverBinary : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test's body from running, so no test works in an unmade
  // folder.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "jollivo-devserver-binary-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  // Runs after the test body's locals are destroyed, so the process objects in it are gone before
  // their files are.
  void TearDown() override { fs::remove_all(folder_); }
  // Waits until the file holds `text`; false when it has not within the limit.
  static bool waitForText(const fs::path& file, const std::string& text) {
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20); std::chrono::steady_clock::now() < until;) {
      // A file that cannot be read yet counts as empty, so waiting may begin before the process
      // has created it.
      if (readFile(file).value_or("").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  fs::path folder_;
};

TEST_F(DevserverBinary, HelpAndVersionAnswerOnStandardOutputAndExitZero) {
  struct Case {
    const char* flag;
    std::vector<std::string> shows;
  };
  const Case cases[] = {
      {"--help", {"--host H", "--port N", "--cert-dir DIR", "--port-file FILE", "--config-dir DIR", "--content-dir DIR",
                  "--seed N", "--help", "--version", "sms to +<number>: <text>"}},
      {"--version", {"jollivo-devserver 1."}},
  };
  for (const Case& c : cases) {
    const fs::path output = folder_ / "output";
    testing::DevserverProcess devserver({c.flag}, output);
    // The exit is awaited before the output is read, so the text is complete.
    EXPECT_EQ(devserver.ExitWithin(std::chrono::seconds(20)), 0) << c.flag;
    const std::string text = readFile(output).value_or("");
    for (const std::string& shown : c.shows) EXPECT_NE(text.find(shown), std::string::npos) << c.flag << ": " << shown;
  }
  testing::DevserverProcess wrong({"--no-such-flag"}, folder_ / "wrong");
  // A flag it does not know gives 2, apart from the 1 of a start refused for what a known flag was
  // told.
  EXPECT_EQ(wrong.ExitWithin(std::chrono::seconds(20)), 2);
}

TEST_F(DevserverBinary, APasswordItIssuesIsPrintedAsATextToTheNumber) {
  const fs::path portFile = folder_ / "port", output = folder_ / "output";
  testing::DevserverProcess devserver({"--cert-dir", (folder_ / "certs").string(), "--port-file", portFile.string()}, output);
  // The port file is the sign that the ports are known; the first is the backend's, used for the
  // channel below.
  std::vector<int> ports = testing::waitForPorts(portFile);
  ASSERT_EQ(ports.size(), 3u);
  grpc::SslCredentialsOptions trust;
  // The authority's certificate comes from the folder the binary was given, so it can be read only
  // once the binary has written it. An unreadable file gives an empty string here, and the later
  // call is what fails.
  trust.pem_root_certs = readFile(folder_ / "certs/ca.pem").value_or("");
  auto channel = grpc::CreateChannel("localhost:" + std::to_string(ports[0]), grpc::SslCredentials(trust));
  api::OtpRequest request;
  request.set_type(api::PHONE);
  request.set_otpreceiverid("+15550177");
  api::OtpReply reply;
  grpc::ClientContext context;
  // Without a deadline a call that gets no answer would block the test for good.
  context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  ASSERT_TRUE(api::Player::NewStub(channel)->GetOtp(&context, request, &reply).ok());
  ASSERT_TRUE(reply.required());
  ASSERT_TRUE(waitForText(output, "sms to +15550177: Your Jollivo code is ")) << readFile(output).value_or("");
  const std::string text = readFile(output).value_or("");
  // Found for certain, since the wait above ended on this same text.
  const size_t at = text.find("sms to +15550177: Your Jollivo code is ");
  const std::string rest = text.substr(at + std::string("sms to +15550177: Your Jollivo code is ").size());
  // Four digits and the line's end, such as "4821" and a newline. The check also keeps the reads
  // of the first four characters and of rest[4] within the string.
  ASSERT_GE(rest.size(), 5u);
  EXPECT_EQ(rest.substr(0, 4).find_first_not_of("0123456789"), std::string::npos) << rest;
  EXPECT_EQ(rest[4], '\n') << "one plain line";
}

TEST_F(DevserverBinary, ItsGameServerSignsInOverTlsThePlayerOfASessionItsPlayerServiceMade) {
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving());
  const testing::DevicePlayer player = testing::registerDevicePlayer(devserver.channel(), "device-zone", "");
  ASSERT_FALSE(player.session.empty());
  sdk::zoneroom::ConnectionSettings settings;
  settings.port = devserver.zoneRoomPort();
  settings.zone = "BekoraProgression";
  settings.useEncryption = true;
  settings.caPem = readFile(devserver.caFile()).value_or("");
  // Both attempts go through the same handshake and differ in the token alone, so a refusal can
  // come from nothing else.
  struct Attempt {
    std::string token;
    bool signsIn;
  } attempts[] = {{player.session, true}, {player.session + "-forged", false}};
  for (const Attempt& attempt : attempts) {
    sdk::zoneroom::TcpZoneRoomClient client;
    std::vector<sdk::zoneroom::ZoneRoomEvent> seen;
    // ConnectionLost is listened for too, so a dropped connection ends a wait at once instead of
    // using up its time limit.
    for (auto type : {sdk::zoneroom::EventType::CryptoInit, sdk::zoneroom::EventType::Login, sdk::zoneroom::EventType::LoginError,
                      sdk::zoneroom::EventType::ConnectionLost})
      client.addEventListener(type, [&](const sdk::zoneroom::ZoneRoomEvent& e) { seen.push_back(e); });
    // Pumps the client until the wanted event has been seen. It scans from the first event each
    // time, so one that came earlier still counts; with CryptoInit and then ConnectionLost seen,
    // waiting for Login returns false straight away. Running out of time is false as well.
    auto until = [&](sdk::zoneroom::EventType type) {
      for (auto end = std::chrono::steady_clock::now() + testing::kCallLimit; std::chrono::steady_clock::now() < end;) {
        client.processEvents();
        for (const auto& e : seen)
          if (e.type == type || e.type == sdk::zoneroom::EventType::ConnectionLost) return e.type == type;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      return false;
    };
    client.connect(settings);
    ASSERT_TRUE(until(sdk::zoneroom::EventType::CryptoInit));
    // Nothing but the handshake has been asked for yet, so its result is the first event.
    ASSERT_TRUE(seen[0].flag("success")) << seen[0].text("errorMessage");
    // The text arguments stay empty: the session token in the payload is all the server has to
    // tell who signs in.
    client.login("", "", "", sdk::zoneroom::Payload().putUtfString("utoken", attempt.token));
    if (attempt.signsIn) {
      ASSERT_TRUE(until(sdk::zoneroom::EventType::Login));
      // The name was not sent by the client, so the server must have found the player from the
      // token.
      EXPECT_EQ(client.mySelf()->name, player.id);
    } else {
      ASSERT_TRUE(until(sdk::zoneroom::EventType::LoginError));
      EXPECT_EQ(seen.back().number("errorCode"), int32_t(sdk::zoneroom::ErrorCode::LoginRefused));
    }
  }
}

// Open descriptors of a process, from the kernel's account of it.
long openDescriptors(pid_t pid) {
  // The error_code overloads do not throw: a process that has gone gives 0, and an error midway
  // ends the loop with the count so far.
  std::error_code error;
  long count = 0;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end; !error && it != end; it.increment(error))
    ++count;
  return count;
}

// Strangers open connections to the port and say nothing, more than the process has
// descriptors for, until it has (nearly) none left; then they go. False when it never ran out.
bool runOutOfDescriptors(testing::RunningDevserver& devserver, int port, rlim_t limit) {
  std::vector<int> strangers;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // For a limit of 256 this tries up to 356 connections, more than the process can hold along with
  // its own files and sockets.
  for (rlim_t i = 0; i < limit + 100; ++i) {
    // Not waiting for the handshake: a full queue of a slow acceptor would hold each connect.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // This process has a descriptor limit too; on reaching it, it goes on with the strangers it
    // has.
    if (fd < 0) break;
    // Kept before connecting, so a socket whose connect fails is closed with the others.
    strangers.push_back(fd);
    // EINPROGRESS is the usual answer of a non-blocking connect and means the handshake is under
    // way. Any other error ends the flood.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) break;
  }
  // Short of the limit by what an accept that failed held for a moment.
  const long enough = static_cast<long>(limit) - 2;
  // The highest count seen is kept, because the number can fall again between two samples. The
  // strangers stay connected while it is sampled.
  long most = 0;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       most < enough && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(5)))
    most = std::max(most, openDescriptors(devserver.process().pid()));
  // No path returns before this, so the descriptors are given back whether or not the process ran
  // out.
  for (int fd : strangers) ::close(fd);
  return most >= enough;
}

// The backend answers a new client on a connection of its own: the health check, a sign-in
// and a push stream (a callback method), which refuses a made-up token.
void backendAnswers(const testing::RunningDevserver& devserver, const std::string& after) {
  auto channel = devserver.newChannel();
  grpc::ClientContext context;
  // The call waits for a connection instead of failing on the first refused attempt, as the server
  // may still be recovering. The deadline below bounds that wait.
  context.set_wait_for_ready(true);
  context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(30));
  grpc::health::v1::HealthCheckResponse health;
  grpc::Status status = grpc::health::v1::Health::NewStub(channel)->Check(&context, {}, &health);
  // A failed ASSERT leaves this helper only; the test goes on to the other servers and reports on
  // them too.
  ASSERT_TRUE(status.ok()) << after << ": " << status.error_message();
  EXPECT_EQ(health.status(), grpc::health::v1::HealthCheckResponse::SERVING) << after;
  EXPECT_FALSE(testing::registerDevicePlayer(channel, "device-after-strangers", "").session.empty()) << after;
  // A ClientContext serves one call, so the stream needs its own.
  grpc::ClientContext listening;
  listening.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  jollivo::push::ListenRequest request;
  request.set_token("push-made-up");
  request.set_deviceid("device-after-strangers");
  auto stream = jollivo::push::PushHub::NewStub(channel)->Listen(&listening, request);
  jollivo::push::Push push;
  // Read returns false when the stream ends without a message, and Finish then gives the reason.
  // NOT_FOUND has to come from the method itself, whereas a server that did not answer would show
  // as a timeout or a lost connection.
  EXPECT_FALSE(stream->Read(&push)) << after;
  EXPECT_EQ(stream->Finish().error_code(), grpc::StatusCode::NOT_FOUND) << after;
}

void contentHostAnswers(const testing::RunningDevserver& devserver, const std::string& after) {
  httplib::SSLClient client("127.0.0.1", devserver.contentPort());
  client.set_ca_cert_path(devserver.caFile().string());
  client.enable_server_certificate_verification(true);
  // The caller names no content folder, so this file comes from what the devserver serves by
  // default.
  auto reply = client.Get("/jollivo/bundles/bekora.bundle");
  ASSERT_TRUE(reply) << after << ": " << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200) << after;
}

// Goes as far as the encrypted handshake and does not sign in: that alone needs an accepted
// connection and a server that replies on it.
void gameServerAnswers(const testing::RunningDevserver& devserver, const std::string& after) {
  sdk::zoneroom::ConnectionSettings settings;
  settings.port = devserver.zoneRoomPort();
  settings.zone = "BekoraProgression";
  settings.useEncryption = true;
  settings.caPem = readFile(devserver.caFile()).value_or("");
  sdk::zoneroom::TcpZoneRoomClient client;
  std::optional<sdk::zoneroom::ZoneRoomEvent> handshake;
  client.addEventListener(sdk::zoneroom::EventType::CryptoInit, [&](const sdk::zoneroom::ZoneRoomEvent& e) { handshake = e; });
  client.connect(settings);
  for (auto end = std::chrono::steady_clock::now() + testing::kCallLimit; !handshake && std::chrono::steady_clock::now() < end;) {
    client.processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Still empty if the time ran out; the check also guards the dereference below.
  ASSERT_TRUE(handshake) << after;
  EXPECT_TRUE(handshake->flag("success")) << after << ": " << handshake->text("errorMessage");
}

TEST_F(DevserverBinary, ToldAnOnboardingVariationItsTestSettingsOfferThatSettingAloneAndAnUnknownOneStopsItsStart) {
  testing::RunningDevserver devserver({"--config-dir", engine::sourceRoot() / "devserver/documents", "--onboarding-variation", "var_game_first"});
  ASSERT_TRUE(devserver.serving());
  api::FetchConfigRequest request;
  request.set_name("testsetting");
  request.set_label("1.1");
  api::FetchConfigReply reply;
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  ASSERT_TRUE(api::Config::NewStub(devserver.channel())->FetchConfig(&context, request, &reply).ok());
  // Whatever setting a new device drew from the document it ships, it is not listed, so the
  // app falls back to the control: the chosen one.
  const vintor::JsonValue document = vintor::ParseJson(reply.config());
  const vintor::JsonObjectPtr test = document.object()->at("testsetting").array()->at(0).object();
  const vintor::JsonArrayPtr settings = test->at("items").array();
  // Exactly one setting may be left, and the reads of index 0 below depend on it.
  ASSERT_EQ(settings->size(), 1u) << reply.config();
  EXPECT_EQ(settings->at(0).object()->at("onboard_var").asString(), "var_game_first");
  EXPECT_EQ(settings->at(0).object()->at("id").asString(), "b");
  EXPECT_TRUE(settings->at(0).object()->at("iscontrol").asBool());

  struct Case {
    std::vector<std::string> args;
    const char* variable;  // JOLLIVO_ONBOARDING_VARIATION, which the flag overrides
    std::string says;
  };
  const std::string documents = engine::sourceRoot() / "devserver/documents";
  // In order: an unknown name in the flag, with the whole list of known ones; an unknown name from
  // the variable alone, reported under the flag's name; an unknown flag over a valid variable,
  // which does not rescue it; and a valid name with no configuration folder to look it up in.
  const Case refused[] = {
      {{"--config-dir", documents, "--onboarding-variation", "var_nothing"}, nullptr,
       "devserver: --onboarding-variation var_nothing: no such onboarding variation in testsetting 1.1 (it has "
       "var_default, var_game_first, var_board)\n"},
      {{"--config-dir", documents}, "var_nothing", "--onboarding-variation var_nothing: no such onboarding variation"},
      {{"--config-dir", documents, "--onboarding-variation", "var_none"}, "var_game_first",
       "--onboarding-variation var_none: no such onboarding variation"},
      {{"--onboarding-variation", "var_game_first"}, nullptr,
       "devserver: --onboarding-variation var_game_first: no testsetting document to draw it from"},
  };
  for (const Case& c : refused) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--cert-dir", (folder_ / "certs").string(), "--port-file", (folder_ / "port").string()});
    // The child takes its environment from this process, so the variable is set just before it
    // starts and removed right after, which keeps it out of the next case.
    if (c.variable) setenv("JOLLIVO_ONBOARDING_VARIATION", c.variable, 1);
    testing::DevserverProcess process(args, folder_ / "refused");
    unsetenv("JOLLIVO_ONBOARDING_VARIATION");
    EXPECT_EQ(process.ExitWithin(std::chrono::seconds(20)), 1) << c.says;
    EXPECT_NE(readFile(folder_ / "refused").value_or("").find(c.says), std::string::npos)
        << readFile(folder_ / "refused").value_or("");
    // The cases share this path, so a port file left by any of them would show here.
    EXPECT_FALSE(fs::exists(folder_ / "port")) << "it served nothing";
  }
}

TEST_F(DevserverBinary, RunOutOfDescriptorsByStrangersItAnswersOnEachOfItsPortsOnceTheyAreFree) {
  constexpr rlim_t kLimit = 256;
  testing::RunningDevserver devserver({}, kLimit);
  ASSERT_TRUE(devserver.serving());
  // The second round catches a server that recovers once but has lost descriptors or stopped
  // accepting by the next time.
  for (int round = 1; round <= 2; ++round) {
    const std::string after = "after strangers took every descriptor, " + std::to_string(round) + " times";
    // Only the backend's port is flooded, but descriptors belong to the whole process, so all
    // three servers run short. If the limit was not reached the answers below would prove nothing,
    // hence the ASSERT.
    ASSERT_TRUE(runOutOfDescriptors(devserver, devserver.backendPort(), kLimit)) << after;
    backendAnswers(devserver, after);
    contentHostAnswers(devserver, after);
    gameServerAnswers(devserver, after);
  }
}

}  // namespace
}  // namespace devserver
