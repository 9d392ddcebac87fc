/*
 * Runs an HTTPS content host over a temporary folder and checks what a loopback client gets from
 * it: whole files, ranges, tags, refusals and replies spoiled on purpose. The fixture owns the
 * folder, the certificate authority and the host, and its request helper trusts that authority and
 * opens a new connection per call. Controls and request counts live in the host object, so they
 * add up within one test and start afresh in the next. The last two tests run the devserver binary
 * instead, as a separate process, and reach its content port over TLS.
 */
#include "devserver/ContentHost.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Certificates.h"
#include "devserver/tests/DevserverProcess.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  // Makes missing parents first, so "sub/b.png" can be written into a new root. An existing file
  // is truncated, and the temporary stream closes at the end of the statement, so the text is on
  // disk before the next request.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A served folder "root" beside a file it must never give away, and a host over it.
class ContentHostTest : public ::testing::Test {
 protected:
  ContentHostTest() {
    // mkdtemp puts the real name over the X's in place, so it needs a writable buffer, and the
    // folder is read from the pattern only afterwards.
    std::string pattern = (fs::temp_directory_path() / "content-host-XXXXXX").string();
    // EXPECT rather than ASSERT: the ASSERT macros return from the function, which a constructor
    // does not allow.
    EXPECT_TRUE(mkdtemp(pattern.data()));
    folder = pattern;
    root = folder / "root";
    write(root / "a.bundle", bundle);
    write(root / "sub/b.png", "png bytes");
    write(folder / "secret", "the secret");
    // Two links with opposite answers: "out" leads to the secret beside the root and must not
    // resolve, "in" leads to a file within the root and must.
    fs::create_symlink(folder / "secret", root / "out");
    fs::create_symlink(root / "a.bundle", root / "in");
    write(folder / "ca.pem", ca.value.certPem);
    host = std::make_unique<ContentHost>(ContentHostOptions{.root = root, .certificate = makeServerCertificate(ca.value).value});
    EXPECT_EQ(host->start(), "");
  }
  ~ContentHostTest() override {
    // The host goes before its folder, so nothing is still serving files while they are deleted.
    host.reset();
    fs::remove_all(folder);
  }

  // The given file is the client's whole trust, so a caller picks by path whether the host's
  // certificate is accepted.
  std::unique_ptr<httplib::SSLClient> Client(const fs::path& caFile) const {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", host->port());
    client->set_ca_cert_path(caFile.string());
    client->enable_server_certificate_verification(true);
    client->set_url_encode(false);  // the paths go out exactly as written
    // A loaded machine may take seconds over a few blocks; the host's own bounds are not these.
    client->set_read_timeout(60);
    client->set_write_timeout(60);
    return client;
  }
  httplib::Result Get(const std::string& path, httplib::Headers headers = {}) {
    return Client(folder / "ca.pem")->Get(path.c_str(), headers);
  }

  // 37 bytes long; the range cases below are worked out against that length. It and the authority
  // are initialized before the constructor's body uses them.
  const std::string bundle = R"({"assets":{"DQ/Rules":"Roll a six."}})";
  CertificateResult ca = makeCertificateAuthority("content test CA");
  fs::path folder, root;
  std::unique_ptr<ContentHost> host;
};

TEST_F(ContentHostTest, AFileComesWithItsLengthAndDigestTagAndThatTagGetsA304) {
  auto reply = Get("/a.bundle");
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, bundle);
  EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(bundle.size()));
  const std::string tag = reply->get_header_value("ETag");
  // 32 characters and the two quotes around them. The quotes are part of the header's value, so
  // the tag goes into the If-None-Match list below as it came.
  ASSERT_EQ(tag.size(), 34u);

  auto same = Get("/a.bundle", {{"If-None-Match", "\"other\", " + tag}});
  ASSERT_TRUE(same);
  EXPECT_EQ(same->status, 304);
  EXPECT_EQ(same->body, "");
  auto changed = Get("/a.bundle", {{"If-None-Match", "\"other\""}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);

  auto head = Client(folder / "ca.pem")->Head("/a.bundle");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(bundle.size()));
  EXPECT_EQ(head->get_header_value("ETag"), tag);
  EXPECT_EQ(head->body, "");

  // Both ends of a range count, so 2-7 is six bytes: the word "assets" in the bundle.
  auto part = Get("/a.bundle", {{"Range", "bytes=2-7"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_EQ(part->body, bundle.substr(2, 6));
  auto beyond = Get("/a.bundle", {{"Range", "bytes=5000-6000"}});
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->status, 416);

  // The three GETs for the tag, the HEAD and the two range requests: HEAD, 304 and 416 replies
  // count like any other.
  EXPECT_EQ(host->requestCount("/a.bundle"), 6u);
  EXPECT_EQ(host->requestCount("/sub/b.png"), 0u);
}

TEST_F(ContentHostTest, AHandfulOfSeparateRangesIsServedAndManyOrOverlappingOnesAre416) {
  struct Case {
    std::string range;
    int status;
  };
  std::string many = "bytes=0-0";
  // Adds 2-2, 4-4 and so on to 16-16, each a byte apart from the next and inside the 37 bytes, so
  // the number of ranges is the sole ground for refusing them.
  for (int i = 1; i <= 8; ++i) many += "," + std::to_string(2 * i) + "-" + std::to_string(2 * i);
  const Case cases[] = {
      {"bytes=0-1,4-5,-3", 206},
      {"bytes=0-1,1-2", 416},   // overlapping
      {"bytes=0-,0-", 416},     // the whole file twice
      {"bytes=-5,0-", 416},     // the tail inside the whole
      {many, 416},              // nine
      {"bytes=5000-", 416},     // beyond the end
  };
  for (const Case& c : cases) {
    auto reply = Get("/a.bundle", {{"Range", c.range}});
    ASSERT_TRUE(reply) << c.range;
    EXPECT_EQ(reply->status, c.status) << c.range;
    if (c.status == 416) {
      EXPECT_EQ(reply->get_header_value("Content-Range"), "bytes */" + std::to_string(bundle.size())) << c.range;
    }
  }
  // A suffix range counts from the end: -3 is bytes 34 to 36 of 37.
  auto suffix = Get("/a.bundle", {{"Range", "bytes=-3"}});
  ASSERT_TRUE(suffix);
  EXPECT_EQ(suffix->body, bundle.substr(bundle.size() - 3));
}

TEST_F(ContentHostTest, ABodyOnAGetIsRefusedAndAnyOtherBodyIsCappedWhileFilesStillServe) {
  auto client = Client(folder / "ca.pem");
  // The request is built by hand to put a body on a GET; the declared length is that of "unasked".
  httplib::Request get;
  get.method = "GET";
  get.path = "/a.bundle";
  get.body = "unasked";
  get.set_header("Content-Length", "7");
  auto withBody = client->send(get);
  ASSERT_TRUE(withBody);
  EXPECT_EQ(withBody->status, 400);
  EXPECT_EQ(withBody->body, "a GET or HEAD request carries no body");

  auto large = Client(folder / "ca.pem")->Post("/a.bundle", std::string(ContentHost::kMaxRequestBodyBytes + 1, 'x'),
                                                "application/octet-stream");
  // An empty result is accepted here, since a host that closes early can break the client's write
  // before any status is read.
  if (large) {
    EXPECT_EQ(large->status, 413);  // or the host closed the connection before the body was sent
  }
  auto small = Client(folder / "ca.pem")->Post("/a.bundle", "x", "text/plain");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 404);  // read, and nothing serves it
  EXPECT_EQ(Get("/a.bundle")->body, bundle);
}

TEST_F(ContentHostTest, AFileLargerThanABlockStreamsWholeAndItsTagFollowsAChange) {
  // Three full blocks and a short one of 17 bytes, so both the repeated and the last, partial read
  // are covered.
  const std::string big(3 * ContentHost::kStreamBlockBytes + 17, 'b');
  write(root / "big.bundle", big);
  auto first = Get("/big.bundle");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->body, big);
  // The last 20 bytes start three bytes before the third block boundary, so the range does not
  // begin on a block's edge.
  auto part = Get("/big.bundle", {{"Range", "bytes=" + std::to_string(big.size() - 20) + "-"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->body, big.substr(big.size() - 20));

  // The same name is written again while the first reply is kept, so the two tags can be compared;
  // a tag remembered by name alone would fail here.
  write(root / "big.bundle", big + "more");
  auto changed = Get("/big.bundle");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->body, big + "more");
  EXPECT_NE(changed->get_header_value("ETag"), first->get_header_value("ETag"));
}

TEST_F(ContentHostTest, ANameResolvesOnlyToARegularFileInsideTheFolder) {
  // Results are compared in canonical form, because the temporary directory may itself be reached
  // through a link. The function is still given the root as the fixture wrote it.
  const fs::path inside = fs::canonical(root);
  struct Case {
    const char* path;
    std::optional<fs::path> file;
  } cases[] = {
      {"/a.bundle", inside / "a.bundle"},
      {"/sub/b.png", inside / "sub/b.png"},
      {"/in", inside / "a.bundle"},  // a link that stays inside
      {"/out", std::nullopt},        // a link that leads out
      {"/../secret", std::nullopt},
      {"/sub/../a.bundle", std::nullopt},
      {"/./a.bundle", std::nullopt},
      {"//etc/passwd", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"a.bundle", std::nullopt},
      {"/sub", std::nullopt},
      {"/sub/", std::nullopt},
      {"/", std::nullopt},
      {"/sub\\b.png", std::nullopt},
      {"/missing", std::nullopt},
  };
  // An empty optional equals only another empty one, so a refused name must give no path at all.
  // "/sub/../a.bundle" is refused although it would land on a served file.
  for (const Case& c : cases) EXPECT_EQ(resolveContentPath(root, c.path), c.file) << c.path;
}

TEST_F(ContentHostTest, ClimbingOutPlainOrEncodedAnswers404AndGivesNothingAway) {
  for (const char* path : {"/../secret", "/%2e%2e/secret", "/%2E%2E%2Fsecret", "/..%2fsecret", "/sub/%2e%2e/%2e%2e/secret",
                           "/%2Fetc%2Fpasswd", "/out", "/missing"}) {
    auto reply = Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 404) << path;
    // Both the file's name and its text contain "secret", so this catches a leaked body as well as
    // an error page that repeats the path.
    EXPECT_EQ(reply->body.find("secret"), std::string::npos) << path;
  }
}

TEST_F(ContentHostTest, AClientThatTrustsAnotherAuthorityIsRefused) {
  write(folder / "other.pem", makeCertificateAuthority("another CA").value.certPem);
  auto reply = Client(folder / "other.pem")->Get("/a.bundle");
  // The client gives up in the TLS handshake, so there is an empty result and no status to look
  // at.
  EXPECT_FALSE(reply);
}

TEST_F(ContentHostTest, TheControlsFailCutShortChangeAndHoldAPathOnly) {
  host->failPath("/a.bundle", 503);
  EXPECT_EQ(Get("/a.bundle")->status, 503);
  // Another path is asked while the control is set, to show that it touches its own path alone.
  EXPECT_EQ(Get("/sub/b.png")->status, 200);

  host->clearControls();
  host->cutShort("/a.bundle", 10);
  EXPECT_FALSE(Get("/a.bundle")) << "a body cut short is not a reply";

  host->clearControls();
  host->serveWrongBytes("/a.bundle", "other bytes");
  auto wrong = Get("/a.bundle");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->body, "other bytes");

  host->clearControls();
  host->holdReply("/a.bundle", std::chrono::milliseconds(300));
  auto started = std::chrono::steady_clock::now();
  auto held = Get("/a.bundle");
  // Only a lower bound is checked: a busy machine can make the reply later, but not earlier than
  // the hold.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
  ASSERT_TRUE(held);
  EXPECT_EQ(held->body, bundle);
  // One request per control. Clearing the controls leaves the counts alone, and failed, cut and
  // held requests are counted too.
  EXPECT_EQ(host->requestCount("/a.bundle"), 4u);
}

TEST_F(ContentHostTest, StoppingReleasesAHeldReplyAtOnce) {
  // The hold far outlasts the test, so the reply can end in time only if stopping releases it.
  // Were it not released, the client's own 60 second read timeout would end the wait, past the 30
  // seconds allowed below.
  host->holdReply("/a.bundle", std::chrono::minutes(10));
  // Asked on a thread of its own because the call blocks. The loop below waits for the request to
  // be counted, so that stop() meets a reply already under way.
  std::thread asker([this] { (void)Get("/a.bundle"); });
  while (host->requestCount("/a.bundle") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto started = std::chrono::steady_clock::now();
  host->stop();
  asker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST_F(ContentHostTest, TheBinaryWritesTheContentPortSecondAndServesTheGivenFolderWithItsCertificates) {
  const fs::path portFile = folder / "port";
  testing::DevserverProcess devserver({"--cert-dir", (folder / "certs").string(), "--port-file", portFile.string(),
                              "--content-dir", root.string()});
  std::vector<int> ports = testing::waitForPorts(portFile);
  // Stops the test here if the ports did not come, since the next line indexes the second.
  ASSERT_EQ(ports.size(), 3u) << "the port file holds the backend's port, then the content host's, then the game server's";
  httplib::SSLClient client("127.0.0.1", ports[1]);
  client.set_ca_cert_path((folder / "certs/ca.pem").string());
  client.enable_server_certificate_verification(true);
  auto reply = client.Get("/a.bundle");
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->body, bundle);

  testing::DevserverProcess missing({"--cert-dir", (folder / "certs").string(), "--content-dir", (folder / "absent").string()});
  EXPECT_EQ(missing.ExitWithin(std::chrono::seconds(20)), 1) << "a content folder that is not there stops it";
}

TEST_F(ContentHostTest, TheBinaryRefusesAThousandsOfRangesRequestAndAHugeBodyWithItsSizeFlat) {
  write(root / "hundred.bundle", std::string(100 * 1024, 'h'));
  testing::RunningDevserver devserver({"--content-dir", root.string()});
  ASSERT_TRUE(devserver.serving());
  httplib::SSLClient client("127.0.0.1", devserver.contentPort());
  client.set_ca_cert_path(devserver.caFile().string());
  client.enable_server_certificate_verification(true);
  // Grows to exactly 8000 characters: 8 to begin with and 2664 times 3, so 2665 ranges. Answered
  // in full from a 100 KiB file they would come to about 260 MiB.
  std::string ranges = "bytes=0-";
  while (ranges.size() < 8000) ranges += ",0-";
  // An ASSERT in here leaves the lambda alone; the loops that call it go on.
  auto refuseBoth = [&] {
    auto overlapping = client.Get("/hundred.bundle", {{"Range", ranges}});
    ASSERT_TRUE(overlapping) << httplib::to_string(overlapping.error());
    EXPECT_EQ(overlapping->status, 416);
    EXPECT_EQ(overlapping->body, "");
    auto huge = client.Post("/hundred.bundle", std::string(8 << 20, 'x'), "application/octet-stream");
    if (huge) {
      EXPECT_EQ(huge->status, 413);  // or the host closed the connection mid-body
    }
  };
  // Each of the host's threads keeps what parsing a long header cost it; they settle first.
  for (size_t i = 0; i < 2 * ContentHost::kThreads; ++i) refuseBoth();
  // Measured after the warm-up, so that memory the threads keep for good is not taken for growth.
  const long before = devserver.process().residentKb();
  for (int i = 0; i < 20; ++i) refuseBoth();
  auto still = client.Get("/hundred.bundle");
  ASSERT_TRUE(still);
  EXPECT_EQ(still->body.size(), 100u * 1024);
  // The twenty rounds offer 160 MiB of bodies, and the process may grow by less than 8 MiB, the
  // size of one of them.
  EXPECT_LT(devserver.process().residentKb() - before, 8 * 1024) << "kB grown";
}

}  // namespace
}  // namespace devserver
