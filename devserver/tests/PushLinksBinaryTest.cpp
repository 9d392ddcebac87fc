// The binary serves the push hub and the link service on its backend port, and with a seed
// its link codes repeat from run to run.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "devserver/Files.h"
#include "devserver/api/PushHub.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/links/proto/links.grpc.pb.h"
#include "sdk/push/proto/push.grpc.pb.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

// Holds plain copies of a run's answers, so two runs can be compared after both processes have
// ended. It stays empty when the ports never came.
struct RunSeen {
  std::string token, code;
  std::map<std::string, std::string> resolved;
};

// The process lives as long as this function: its destructor sends SIGTERM and waits, so the first
// run is over before the second starts. Both runs make the same calls in the same order, which
// keeps their seeded draws comparable.
RunSeen runOnce(const fs::path& folder, const std::string& name) {
  // Named per run because waitForPorts stops at the first three numbers it reads: a file left by
  // the first run would give the second one dead ports.
  const fs::path portFile = folder / (name + ".port");
  testing::DevserverProcess devserver(
      {"--cert-dir", (folder / "certs").string(), "--port-file", portFile.string(), "--seed", "7"});
  std::vector<int> ports = testing::waitForPorts(portFile);
  EXPECT_EQ(ports.size(), 3u);
  // EXPECT_EQ lets the function go on, and ports[0] below needs a filled list.
  if (ports.size() < 3) return {};
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = readFile(folder / "certs/ca.pem").value_or("");
  auto channel = grpc::CreateChannel("localhost:" + std::to_string(ports[0]), grpc::SslCredentials(trust));
  // A ClientContext serves a single call and its deadline is a point in time, so each call gets a
  // new context and sets its limit just before it leaves.
  auto deadline = [](grpc::ClientContext& c) { c.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit); };

  RunSeen run;
  jollivo::push::RegisterRequest registration;
  registration.set_deviceid("device-1");
  jollivo::push::RegisterReply token;
  grpc::ClientContext registering;
  deadline(registering);
  EXPECT_TRUE(jollivo::push::PushHub::NewStub(channel)->Register(&registering, registration, &token).ok());
  run.token = token.token();

  auto links = jollivo::links::Links::NewStub(channel);
  jollivo::links::CreateRequest create;
  (*create.mutable_parameters())["room"] = "r-1";
  jollivo::links::CreateReply created;
  grpc::ClientContext creating;
  deadline(creating);
  EXPECT_TRUE(links->Create(&creating, create, &created).ok());
  run.code = created.code();
  jollivo::links::ResolveRequest resolve;
  resolve.set_code(run.code);
  jollivo::links::ResolveReply resolved;
  grpc::ClientContext resolving;
  deadline(resolving);
  EXPECT_TRUE(links->Resolve(&resolving, resolve, &resolved).ok());
  run.resolved = {resolved.parameters().begin(), resolved.parameters().end()};
  return run;
}

TEST(PushLinksBinary, ServesTheHubAndTheLinkServiceWithSeededCodes) {
  // mkdtemp writes the folder's real name over the X's in place, so the path is taken from the
  // pattern afterwards.
  std::string pattern = (fs::temp_directory_path() / "jollivo-pushlinks-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  RunSeen first = runOnce(folder, "first");
  RunSeen second = runOnce(folder, "second");
  fs::remove_all(folder);
  EXPECT_EQ(first.token.size(), std::string("push-").size() + PushHub::kTokenLength);
  EXPECT_EQ(second.token, first.token);  // drawn from the seeded source
  EXPECT_EQ(first.resolved, (std::map<std::string, std::string>{{"room", "r-1"}}));
  EXPECT_EQ(first.code.size(), 10u);
  EXPECT_EQ(second.code, first.code);
}

}  // namespace
}  // namespace devserver
