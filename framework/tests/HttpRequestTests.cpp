/*
 * Sends HttpRequest transfers to servers on the loopback interface and checks how they end: after
 * a stall, past a size limit, or at a redirect. A request is started by get(), which runs its
 * send() in a Job and leaves the result in a shared Outcome; the test then runs the engine in real
 * time until the finish count there moves. The HTTP settings are shared state that the tests
 * change through ConfigureHttp before they start a request, and the fixture's destructor puts the
 * default ones back.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "NetworkTest.h"
#include "devserver/Certificates.h"
#include "engine/Threads.h"
#include "framework/HttpRequest.h"
#include "framework/Job.h"

namespace vintor {
namespace {

// A server on loopback that takes connections (the kernel completes them) and never says a
// word.
class SilentServer {
 public:
  SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Value-initialising leaves sin_port at 0, so bind picks a free port and parallel runs do not
    // collide.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 64);
    // In and out: getsockname reads the room given here and writes the length used. Its answer
    // holds the port that bind chose.
    socklen_t size = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(socket_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// One request's outcome, and how often it finished.
struct Outcome {
  // Lives as long as the Outcome, which the waiting routine shares, so the request cannot go away
  // under its own send().
  std::unique_ptr<HttpRequest> request;
  int finishes = 0;
  std::string error, body;
};

class HttpTransfers : public testing::NetworkTest {
 protected:
  // Without this the short time limits or the test authority of one test would still apply in the
  // next.
  ~HttpTransfers() override { ConfigureHttp({}); }

  // Starts a GET whose end is counted by a routine that waits for it.
  std::shared_ptr<Outcome> get(const std::string& url, std::size_t maxBody = 0) {
    auto outcome = std::make_shared<Outcome>();
    outcome->request = std::make_unique<HttpRequest>("GET", url);
    outcome->request->setMaxBodyBytes(maxBody);
    // The outcome is a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object, a temporary that is gone when this
    // statement ends.
    Job::Create([](std::shared_ptr<Outcome> o) -> engine::Routine {
      co_await o->request->send();
      ++o->finishes;
      o->error = o->request->error();
      o->body = o->request->data();
    }(outcome));
    return outcome;
  }
};

TEST_F(HttpTransfers, TransfersThatHangOrTrickleEndWithAnErrorOnceAndLeaveThePoolFree) {
  HttpSettings quick;
  // The silent transfers move no bytes at all, while the trickle moves about 1000 bytes a second
  // for as long as it is allowed to, so the two meet different limits.
  quick.lowSpeedSeconds = 3;
  quick.maxTransferSeconds = 6;
  ConfigureHttp(quick);
  SilentServer silent;
  // A reply that keeps coming, 100 bytes every 0.1 s: only the kill guard ends it.
  server.on("/trickle", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // The result of the write is passed on, so a closed connection ends the provider and lets
      // the server's thread go.
      return sink.write(std::string(100, 'x').data(), 100);
    });
  });
  std::vector<std::shared_ptr<Outcome>> hung;
  for (int i = 0; i < 8; ++i) hung.push_back(get(silent.url()));
  std::shared_ptr<Outcome> trickle = get(server.url("/trickle"));

  // While all of them hang, the engine's pool still runs work at once, and another request
  // is sent and answered.
  std::atomic<bool> ran{false};
  engine::threadPool().queue([&] { ran = true; });
  ASSERT_TRUE(runUntilReal([&] { return ran.load(); }, 2));
  // Still 0 here, which shows that the pool ran its work while the transfers were outstanding and
  // not after them.
  EXPECT_EQ(hung[0]->finishes, 0);
  server.serve("/quick", 200, "here");
  std::shared_ptr<Outcome> answered = get(server.url("/quick"));
  ASSERT_TRUE(runUntilReal([&] { return answered->finishes > 0; }, 2));
  EXPECT_EQ(answered->body, "here");

  ASSERT_TRUE(runUntilReal([&] {
    for (auto& o : hung)
      if (o->finishes == 0) return false;
    return trickle->finishes > 0;
  }));
  runRealFor(0.3);  // nothing comes after the end
  for (auto& o : hung) {
    EXPECT_EQ(o->finishes, 1);
    EXPECT_FALSE(o->error.empty());
    EXPECT_FALSE(o->request->succeeded());
  }
  EXPECT_EQ(trickle->finishes, 1);
  EXPECT_FALSE(trickle->request->succeeded());
  EXPECT_NE(trickle->error.find("timed out"), std::string::npos) << trickle->error;
}

TEST_F(HttpTransfers, ABodyPastWhatTheCallerExpectsIsRefusedWithAClearError) {
  const std::string big(5000, 'b');
  server.serve("/sized", 200, big);
  server.on("/unsized", [big](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [big](std::size_t offset, httplib::DataSink& sink) {
      if (offset >= big.size()) {
        sink.done();
        // True means that the provider did not fail; done() is what ends the chunked body. With
        // 1000 bytes a call the offsets run 0, 1000 and so on to 4000, and the call at 5000 lands
        // here.
        return true;
      }
      return sink.write(big.data() + offset, 1000);
    });
  });
  struct Case {
    const char* path;
    // A cap equal to the body's 5000 bytes lets it through, 4999 refuses it, and 0 sets no limit.
    // The sized reply announces its length in advance; the chunked one does not, so its excess
    // shows only as the data arrives.
    std::size_t cap;
    bool whole;
  } cases[] = {{"/sized", 4999, false}, {"/unsized", 4999, false}, {"/sized", 5000, true}, {"/unsized", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.cap));
    std::shared_ptr<Outcome> outcome = get(server.url(c.path), c.cap);
    ASSERT_TRUE(runUntilReal([&] { return outcome->finishes > 0; }));
    EXPECT_EQ(outcome->request->succeeded(), c.whole);
    // A refused reply leaves no partial body behind.
    EXPECT_EQ(outcome->body, c.whole ? big : "");
    if (!c.whole) {
      EXPECT_EQ(outcome->error, "the reply's body is larger than the 4999 bytes expected");
    }
  }
}

// An HTTPS server on loopback whose certificate the settings' authority signed.
class TlsServer {
 public:
  explicit TlsServer(const std::filesystem::path& folder) {
    devserver::CertificateResult ca = devserver::makeCertificateAuthority("test CA");
    devserver::CertificateResult leaf = devserver::makeServerCertificate(ca.value);
    // Goes into HttpSettings::caCertPem, so that the client accepts the leaf certificate signed by
    // this authority.
    caPem = ca.value.certPem;
    testing::AppFolders::write(folder / "server.pem", leaf.value.certPem);
    testing::AppFolders::write(folder / "server.key", leaf.value.keyPem);
    server_ = std::make_unique<httplib::SSLServer>((folder / "server.pem").c_str(), (folder / "server.key").c_str());
    // Binding comes before the thread starts, so the port is known without a race. The constructor
    // then waits until the server runs, because a stop() that came before that would leave the
    // thread listening and the join waiting.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  ~TlsServer() {
    // Makes listen_after_bind return; the join has to follow, since destroying a joinable
    // std::thread ends the process.
    server_->stop();
    thread_.join();
  }
  void redirect(const std::string& path, const std::string& to) {
    server_->Get(path, [to](const httplib::Request&, httplib::Response& response) { response.set_redirect(to); });
  }
  void serve(const std::string& path, const std::string& body) {
    server_->Get(path, [body](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, "text/plain");
    });
  }
  // The host is localhost and not the bound address, so that is the name a client compares with
  // the certificate.
  std::string url(const std::string& path) const { return "https://localhost:" + std::to_string(port_) + path; }
  std::string caPem;

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpTransfers, AnHttpsRequestNeverFollowsARedirectToPlainHttp) {
  TlsServer tls(folders.root);
  HttpSettings trusting;
  trusting.caCertPem = tls.caPem;
  ConfigureHttp(trusting);
  server.serve("/clear", 200, "in the clear");
  tls.serve("/safe", "over tls");
  tls.redirect("/down", server.url("/clear"));
  // The control case: this redirect stays on https and is followed, so the refusal of the other
  // one comes from its change of scheme.
  tls.redirect("/across", tls.url("/safe"));

  std::shared_ptr<Outcome> down = get(tls.url("/down")), across = get(tls.url("/across"));
  ASSERT_TRUE(runUntilReal([&] { return down->finishes > 0 && across->finishes > 0; }));
  EXPECT_EQ(down->error, "a redirect from https to another scheme was refused");
  EXPECT_EQ(down->body, "");
  // The refusal comes before the plain server has seen a request, not after its reply was fetched
  // and dropped.
  EXPECT_EQ(server.count(), 0u);
  EXPECT_TRUE(across->request->succeeded()) << across->error;
  EXPECT_EQ(across->body, "over tls");
}

}  // namespace
}  // namespace vintor
