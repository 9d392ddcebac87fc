/*
 * Starts servers on loopback and calls their gRPC health service over TLS, to test their
 * certificates, start-up errors and shutdown. Each call goes through one helper that trusts just
 * the authority it is handed, so a test chooses what the client trusts by what it passes. A start
 * returns an empty string on success and the reason otherwise, so tests compare it with "" before
 * they use the port or the authority.
 */
#include "devserver/BackendServer.h"

#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "devserver/Certificates.h"
#include "devserver/Files.h"
#include "devserver/proto/health.grpc.pb.h"

namespace devserver {
namespace {

using grpc::health::v1::Health;
using grpc::health::v1::HealthCheckRequest;
using grpc::health::v1::HealthCheckResponse;

// After a failed call serving is still UNKNOWN, the value of an unfilled response, so status tells
// whether serving means anything.
struct HealthReply {
  grpc::Status status;
  HealthCheckResponse::ServingStatus serving = HealthCheckResponse::UNKNOWN;
};

// A health check over a channel that trusts `caPem` and nothing else.
HealthReply checkHealth(const std::string& target, const std::string& caPem) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = caPem;
  auto channel = grpc::CreateChannel(target, grpc::SslCredentials(trust));
  grpc::ClientContext context;
  // A server that never answers ends the call with DEADLINE_EXCEEDED after ten seconds instead of
  // hanging the test.
  context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
  HealthCheckResponse response;
  HealthReply reply;
  reply.status = Health::NewStub(channel)->Check(&context, HealthCheckRequest(), &response);
  reply.serving = response.status();
  return reply;
}

std::string loopback(const BackendServer& server) { return "127.0.0.1:" + std::to_string(server.port()); }

class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp writes the chosen name over the X's in place, hence the mutable string; on failure
    // path_ stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "devserver-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    // ASSERT cannot be used in a constructor, so a failure is recorded here and the test runs on.
    EXPECT_FALSE(path_.empty()) << "could not make a temporary folder";
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(BackendServer, AClientTrustingItsAuthorityPassesAHealthCheckByAddressAndByName) {
  BackendServer server;
  ASSERT_EQ(server.start(), "");
  ASSERT_GT(server.port(), 0);

  // TLS checks the host in the target against the names in the certificate, so the certificate
  // must cover both the address and the name.
  for (std::string host : {"127.0.0.1", "localhost"}) {
    HealthReply reply = checkHealth(host + ":" + std::to_string(server.port()), server.caCertPem());
    EXPECT_TRUE(reply.status.ok()) << host << ": " << reply.status.error_message();
    EXPECT_EQ(reply.serving, HealthCheckResponse::SERVING) << host;
  }
}

TEST(BackendServer, AClientTrustingAnotherAuthorityIsRefused) {
  BackendServer server;
  ASSERT_EQ(server.start(), "");
  CertificateResult stranger = makeCertificateAuthority("another CA");
  ASSERT_TRUE(stranger.ok()) << stranger.error;

  HealthReply reply = checkHealth(loopback(server), stranger.value.certPem);
  // The handshake fails before a call is sent, which gRPC reports as UNAVAILABLE.
  EXPECT_EQ(reply.status.error_code(), grpc::StatusCode::UNAVAILABLE) << reply.status.error_message();
}

TEST(BackendServer, CertificatesInItsFolderAreWrittenOnceAndReusedByTheNextServer) {
  TemporaryFolder folder;
  std::filesystem::path certDir = folder.path() / "certs";
  std::string firstCa;
  {
    // This server is gone before the second starts, so the second can only have got the same
    // authority from the folder.
    BackendServer first({.certDir = certDir});
    ASSERT_EQ(first.start(), "");
    firstCa = first.caCertPem();
    EXPECT_EQ(first.caFile(), certDir / "ca.pem");
    EXPECT_EQ(readFile(first.caFile()), firstCa);
    auto keyPermissions = std::filesystem::status(certDir / "server.key").permissions();
    EXPECT_EQ(keyPermissions & std::filesystem::perms::others_read, std::filesystem::perms::none);
  }

  BackendServer second({.certDir = certDir});
  ASSERT_EQ(second.start(), "");
  EXPECT_EQ(second.caCertPem(), firstCa);
  auto ca = readFile(second.caFile());
  ASSERT_TRUE(ca);
  EXPECT_TRUE(checkHealth(loopback(second), *ca).status.ok());
}

TEST(BackendServer, StartExplainsWhyItCannotServe) {
  BackendServer holder;
  ASSERT_EQ(holder.start(), "");
  // The holder keeps its port to the end of the test, so serving on the same one must fail.
  BackendServer samePort({.port = holder.port()});
  EXPECT_NE(samePort.start().find("could not serve on 127.0.0.1:" + std::to_string(holder.port())),
            std::string::npos);
  EXPECT_NE(holder.start(), "") << "a second start of a running server";

  // A server certificate from another authority than the ca.pem beside it.
  TemporaryFolder folder;
  CertificateResult ca = makeCertificateAuthority("CA");
  CertificateResult otherCa = makeCertificateAuthority("other CA");
  ASSERT_TRUE(ca.ok() && otherCa.ok());
  // Signed by otherCa while ca.pem holds ca: each file is valid alone, and only comparing the pair
  // shows the mismatch.
  CertificateResult cert = makeServerCertificate(otherCa.value);
  ASSERT_TRUE(cert.ok()) << cert.error;
  ASSERT_EQ(writeFileAtomically(folder.path() / "ca.pem", ca.value.certPem), "");
  ASSERT_EQ(writeFileAtomically(folder.path() / "server.pem", cert.value.certPem), "");
  ASSERT_EQ(writeFileAtomically(folder.path() / "server.key", cert.value.keyPem), "");
  BackendServer mismatched({.certDir = folder.path()});
  EXPECT_NE(mismatched.start().find("did not sign"), std::string::npos);
}

TEST(BackendServer, StopIsGracefulAndIdempotentAndRefusesLaterCalls) {
  BackendServer server;
  ASSERT_EQ(server.start(), "");
  // Taken before the stop, so the last check calls the very address that answered.
  std::string target = loopback(server);
  ASSERT_TRUE(checkHealth(target, server.caCertPem()).status.ok());

  server.stop();
  server.stop();
  EXPECT_EQ(checkHealth(target, server.caCertPem()).status.error_code(), grpc::StatusCode::UNAVAILABLE);
}

}  // namespace
}  // namespace devserver
