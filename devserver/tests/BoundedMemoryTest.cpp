// The stand-in's memory stays bounded whatever callers send: its logs of seen calls keep
// no more than their cap, and the shipped binary, which keeps none, does not grow under a
// flood of refused calls with large headers.

#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/Files.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

grpc::Status refusedCall(api::Player::Stub& stub, const std::string& token) {
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  context.AddMetadata("authorization", "Bearer " + token);
  api::GetPlayerRequest request;
  api::GetPlayerReply reply;
  return stub.GetPlayer(&context, request, &reply);
}

TEST(SeenCallLogs, KeepOnlyTheLatestUpToTheirCapAndNothingAtZero) {
  BackendServer server;
  BackendApi api = addBackendApi(server, {.callLogCap = 3});
  ASSERT_EQ(server.start(), "");
  auto stub = api::Player::NewStub(testing::trustingChannel(server));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(refusedCall(*stub, "t" + std::to_string(i)).error_code(), grpc::UNAUTHENTICATED);
  std::vector<SeenCall> seen = api.player->SeenCalls();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.front().authorization, "Bearer t2");
  EXPECT_EQ(seen.back().authorization, "Bearer t4");

  api.player->LogCalls(0);
  EXPECT_TRUE(api.player->SeenCalls().empty());
  (void)refusedCall(*stub, "t5");
  EXPECT_TRUE(api.player->SeenCalls().empty());
}

// The shipped binary as a child process, stopped when the test ends.
class DevserverProcess {
 public:
  explicit DevserverProcess(const std::filesystem::path& dir) : dir_(dir) {
    const std::string certs = (dir / "certs").string(), portFile = (dir / "port").string();
    pid_ = fork();
    if (pid_ == 0) {
      // A sanitized build holds freed memory back in a quarantine; keep it small so the
      // process's size shows what the server itself keeps.
      std::string asan = "quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
      if (const char* given = getenv("ASAN_OPTIONS")) asan = std::string(given) + ":" + asan;
      setenv("ASAN_OPTIONS", asan.c_str(), 1);
      execl(JOLLIVO_DEVSERVER_BINARY, JOLLIVO_DEVSERVER_BINARY, "--cert-dir", certs.c_str(), "--port-file",
            portFile.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~DevserverProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }

  // The bound port once the binary serves, none when it does not within the limit.
  std::optional<int> port() const {
    const auto until = std::chrono::steady_clock::now() + testing::kCallLimit;
    while (std::chrono::steady_clock::now() < until) {
      if (std::optional<std::string> text = readFile(dir_ / "port"); text && !text->empty()) return std::stoi(*text);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }
  std::string caPem() const { return readFile(dir_ / "certs" / "ca.pem").value_or(""); }

  // Resident size in kB, from the kernel's account of the process.
  long residentKb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return -1;
  }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
};

TEST(ShippedDevserver, TwentyThousandRefusedCallsWithLargeHeadersLeaveItsSizeWithinTwentyMegabytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "devserver-memory-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::filesystem::path dir = pattern;
  {
    DevserverProcess process(dir);
    std::optional<int> port = process.port();
    ASSERT_TRUE(port) << "the binary did not start";
    grpc::SslCredentialsOptions trust;
    trust.pem_root_certs = process.caPem();
    auto channel = grpc::CreateChannel("localhost:" + std::to_string(*port), grpc::SslCredentials(trust));
    auto players = api::Player::NewStub(channel);
    auto audio = api::Audio::NewStub(channel);
    const std::string big(7 * 1024, 'x');
    auto flood = [&](int calls) {
      for (int i = 0; i < calls; ++i) {
        if (i % 2 == 0) {
          ASSERT_EQ(refusedCall(*players, big + std::to_string(i)).error_code(), grpc::UNAUTHENTICATED);
        } else {
          grpc::ClientContext context;
          context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
          context.AddMetadata("authorization", "Bearer " + big);
          context.AddMetadata("clienttime", "1");
          api::StartCallRequest request;
          api::StartCallReply reply;
          ASSERT_EQ(audio->StartCall(&context, request, &reply).error_code(), grpc::UNAUTHENTICATED);
        }
      }
    };
    flood(500);  // the connection, its buffers and the allocator's pools settle first
    const long before = process.residentKb();
    ASSERT_GT(before, 0);
    flood(20000);
    const long after = process.residentKb();
    EXPECT_LT(after - before, 20 * 1024) << "from " << before << " kB to " << after << " kB";
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace devserver
