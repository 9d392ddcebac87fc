// The push and link clients over the wire, against the stand-in's hub and link service, and
// the checks of the outside input they carry.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/PushHub.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Log.h"
#include "sdk/links/LinkClient.h"
#include "sdk/push/PushClient.h"
#include "sdk/push/PushPayload.h"
#include "sdk/push/proto/push.grpc.pb.h"
#include "sdk/tests/ManualTime.h"

namespace {

using namespace std::chrono_literals;
using devserver::testing::kCallLimit;

// Gives a test its own running server, a channel to it and a scratch folder. Clients made by
// device() report into messages_ and opened_, which have no lock: the tests read them on their own
// thread, between turns of update.
class PushAndLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    api_ = devserver::addBackendApi(server_);
    // start answers an error text, empty on success. A failure leaves SetUp here, before a channel
    // is made to a server that does not run.
    ASSERT_EQ(server_.start(), "");
    channel_ = devserver::testing::trustingChannel(server_);
    dir_ = std::filesystem::temp_directory_path() /
           ("jollivo-push-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended without TearDown may have left its folder. Tokens kept there would turn a
    // device the test takes for new into a known one.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Starts the device with this id. Its data lies in dir_ / id, so a second call with the same id
  // stands for the same device started again and finds what the first one stored. The callbacks
  // capture the fixture, so the client must not outlive it.
  std::unique_ptr<sdk::push::PushClient> device(const std::string& id) {
    auto client = std::make_unique<sdk::push::PushClient>(
        sdk::push::PushClientOptions{.channel = channel_, .deviceId = id, .dataDir = dir_ / id});
    // Set before init, so the handler is in place by the time the client listens. A message handed
    // over as anything but foreground fails the test.
    client->onMessage([this](const sdk::push::PushMessage& m, bool foreground) {
      EXPECT_TRUE(foreground);
      messages_.push_back(m);
    });
    // The second argument receives the data of a notification opened from the tray; init answers
    // an empty text on success.
    EXPECT_EQ(client->init("app-1", [this](const std::string& data) { opened_.push_back(data); }), "");
    return client;
  }

  // Signs in a player on the given device. An empty pushToken gives a player the backend has no
  // way to push to, which is enough for a sender.
  devserver::testing::DevicePlayer player(const std::string& device, const std::string& pushToken) {
    devserver::testing::DevicePlayer signedIn = devserver::testing::registerDevicePlayer(channel_, device, pushToken);
    // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions that
    // return void.
    EXPECT_FALSE(signedIn.id.empty());
    return signedIn;
  }

  // A push between friends, as the backend allows.
  int sendPush(const devserver::testing::DevicePlayer& from, const std::string& to, const std::string& json) {
    // Repeated before each send, also for a pair who are friends already, so that a test can send
    // as often as it likes without a setup step of its own.
    api_.social->MakeFriends(from.id, to);
    return devserver::testing::sendPushAs(channel_, from, to, json);
  }

  // Runs the client's turns until `done`, or fails after the call limit.
  template <class Done>
  void turnUntil(sdk::push::PushClient& client, Done done) {
    // Real time, not the engine's clock, so the limit still runs out when nothing moves the
    // engine's clock.
    auto until = std::chrono::steady_clock::now() + kCallLimit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      // The 0 is the time local notifications are compared with, so one scheduled for later does
      // not fire during the wait.
      client.update(0);
      std::this_thread::sleep_for(5ms);
    }
    // Asked once more after the loop, so a condition met on the very last turn still counts.
    ASSERT_TRUE(done());
  }

  // Declared first and so destroyed last: the channel is released while the server object still
  // exists.
  devserver::BackendServer server_;
  devserver::BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  std::filesystem::path dir_;
  std::vector<sdk::push::PushMessage> messages_;
  std::vector<std::string> opened_;
};

// Carries five fields, one for each check of the first test. In its data "room" stands before
// "kind", which is not alphabetical, so comparing dataJson with the same text also shows that the
// order of the keys survives the trip.
constexpr const char* kInvite =
    R"({"title":"Ana","body":"invites you","data":{"room":"r-7","kind":"invite"},"tag":"invite","sound":"chime.ogg"})";

TEST_F(PushAndLinks, APushSentThroughTheBackendReachesTheForegroundAppWithEveryField) {
  // The receiver's client comes first, since its token must exist before the player signs in with
  // it; that sign-in ties the player to the device.
  auto receiver = device("device-b");
  auto to = player("device-b", receiver->token());
  auto from = player("device-a", "");
  ASSERT_EQ(sendPush(from, to.id, kInvite), 0);
  turnUntil(*receiver, [&] { return messages_.size() == 1; });
  EXPECT_EQ(messages_[0].title, "Ana");
  EXPECT_EQ(messages_[0].body, "invites you");
  EXPECT_EQ(messages_[0].dataJson, R"({"room":"r-7","kind":"invite"})");
  EXPECT_EQ(messages_[0].tag, "invite");
  EXPECT_EQ(messages_[0].sound, "chime.ogg");
  // In the foreground the message goes to the handler and leaves nothing in the tray.
  EXPECT_TRUE(receiver->tray().empty());
}

TEST_F(PushAndLinks, APushWhilePausedLandsInTheTrayAndOpeningItResumesWithItsDataOnce) {
  auto receiver = device("device-b");
  auto to = player("device-b", receiver->token());
  // Paused before the push is sent; a push arriving earlier would go to the handler and end up in
  // messages_.
  receiver->setPaused(true);
  ASSERT_EQ(sendPush(player("device-a", ""), to.id, kInvite), 0);
  turnUntil(*receiver, [&] { return receiver->tray().size() == 1; });
  EXPECT_TRUE(messages_.empty());
  // A copy, so the same id can be tried twice: the second open must answer false and add nothing
  // to opened_.
  std::string id = receiver->tray()[0].id;
  EXPECT_TRUE(receiver->openFromTray(id));
  EXPECT_FALSE(receiver->openFromTray(id));
  EXPECT_EQ(opened_, std::vector<std::string>{R"({"room":"r-7","kind":"invite"})"});
}

// A failed delivery does not reach the sender, whose call answers 0 in both cases; it shows in the
// hub's own record. An empty token and a token nobody holds are told apart there, in the order the
// pushes were sent.
TEST_F(PushAndLinks, AReceiverWithoutATokenIsRecordedUndeliveredWhileTheSenderSucceeds) {
  auto to = player("device-b", "");
  auto stranger = player("device-c", "push-999");  // a token no device holds
  auto from = player("device-a", "");
  EXPECT_EQ(sendPush(from, to.id, kInvite), 0);
  EXPECT_EQ(sendPush(from, stranger.id, kInvite), 0);
  std::vector<devserver::SentPush> sent = api_.push->Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].undelivered, "the receiver has no push token");
  EXPECT_EQ(sent[1].undelivered, "no device holds the token");
  EXPECT_TRUE(api_.push->Delivered().empty());
}

TEST_F(PushAndLinks, TheHubDropsDuplicatesAndDelaysAsTold) {
  auto receiver = device("device-b");
  auto to = player("device-b", receiver->token());
  auto from = player("device-a", "");
  // One push is swallowed and the next is delivered twice, so two sends still give two messages.
  // Had the first come through, messages_[0] would be "dropped".
  api_.push->DropNext(1);
  ASSERT_EQ(sendPush(from, to.id, R"({"title":"dropped"})"), 0);
  api_.push->DuplicateNext();
  ASSERT_EQ(sendPush(from, to.id, R"({"title":"twice"})"), 0);
  turnUntil(*receiver, [&] { return messages_.size() == 2; });
  EXPECT_EQ(messages_[0].title, "twice");
  EXPECT_EQ(messages_[1].title, "twice");
  EXPECT_EQ(api_.push->Sent()[0].undelivered, "dropped");

  api_.push->SetDelay(300ms);
  // Taken before the send, so the measured span covers the whole delay. Just the lower bound is
  // checked, as a slow machine may take longer.
  auto sentAt = std::chrono::steady_clock::now();
  ASSERT_EQ(sendPush(from, to.id, R"({"title":"late"})"), 0);
  turnUntil(*receiver, [&] { return messages_.size() == 3; });
  EXPECT_GE(std::chrono::steady_clock::now() - sentAt, 300ms);
  // Two copies of "twice" and one "late" make 3; the dropped push does not count as delivered.
  EXPECT_EQ(api_.push->Delivered().size(), 3u);
}

TEST_F(PushAndLinks, ADeviceKeepsItsTokenAcrossRunsOfTheHubAndNoOtherDeviceListensForIt) {
  // The client is a temporary and is gone at the end of the statement. What stays is its data
  // folder, from which the later call for device-b takes up its token again.
  const std::string a = device("device-a")->token();
  const std::string b = device("device-b")->token();
  EXPECT_NE(a, b);
  EXPECT_EQ(device("device-b")->token(), b);
  // Speaks to the hub without a client: device-a asks to listen with the token that belongs to
  // device-b.
  jollivo::push::ListenRequest stolen;
  stolen.set_token(b);
  stolen.set_deviceid("device-a");
  grpc::ClientContext context;
  // Without a deadline, a hub that accepted the stream would leave Read waiting for a push that
  // nobody sends.
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  auto reader = jollivo::push::PushHub::NewStub(channel_)->Listen(&context, stolen);
  jollivo::push::Push push;
  // False means that the stream ended without a message; Finish then tells the status it ended
  // with.
  EXPECT_FALSE(reader->Read(&push));
  EXPECT_EQ(reader->Finish().error_code(), grpc::StatusCode::NOT_FOUND);

  devserver::BackendServer restarted;  // a new hub, which issued nothing yet
  devserver::BackendApi api = devserver::addBackendApi(restarted);
  ASSERT_EQ(restarted.start(), "");
  // device() reads channel_, so from here on clients talk to the new hub, although server_ is
  // still running.
  channel_ = devserver::testing::trustingChannel(restarted);
  EXPECT_EQ(device("device-b")->token(), b);  // from its data folder
  // The new hub was told of b a moment ago but has never heard of a. That c differs from both
  // shows that a fresh hub does not hand out the earlier tokens over again.
  const std::string c = device("device-c")->token();
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  std::filesystem::remove_all(dir_ / "device-a");
  EXPECT_NE(device("device-a")->token(), a);  // its data gone, it is a new device
}

// The hub started again as a new process keeps no devices: the stream it refuses for a token
// it never gave registers the device again, for the same token, and listens at once, so a
// push sent through the new hub arrives.
TEST_F(PushAndLinks, AHubStartedAgainIsRegisteredWithAgainForTheSameTokenAndItsPushesArrive) {
  // The destructor takes the sink away also when an ASSERT leaves the test early.
  struct Restored {
    ~Restored() { engine::setLogSink(nullptr); }
  } restored;
  std::mutex mutex;
  std::vector<std::string> lines;
  // The lock allows for lines logged on a thread other than the test's.
  engine::setLogSink([&](engine::LogLevel, std::string_view line) {
    std::lock_guard lock(mutex);
    lines.emplace_back(line);
  });
  // The certificate folder is shared with the second server, so that the channel made for the
  // first one trusts the second as well.
  auto first = std::make_unique<devserver::BackendServer>(devserver::BackendServerOptions{.certDir = dir_ / "certs"});
  devserver::BackendApi firstApi = devserver::addBackendApi(*first);
  ASSERT_EQ(first->start(), "");
  const int port = first->port();
  channel_ = devserver::testing::trustingChannel(*first);
  auto client = device("device-again");
  const std::string token = client->token();
  first->stop();
  // The same port and certificates let the client and its channel, both left as they are, reach
  // the new server. The first has to stop before this one can take the port.
  devserver::BackendServer second({.port = port, .certDir = dir_ / "certs"});
  devserver::BackendApi api = devserver::addBackendApi(second);
  ASSERT_EQ(second.start(), "");

  // Sent until the stream is back: one sent before the device registered again reaches nobody.
  auto until = std::chrono::steady_clock::now() + kCallLimit;
  while (messages_.empty() && std::chrono::steady_clock::now() < until) {
    // No player is signed in here, so the push goes straight to the hub by token and not through
    // sendPush, which needs two players.
    api.push->Send("p-1", token, R"({"title":"from the new hub"})");
    // Up to 20 turns of 10 ms give a push about 200 ms to arrive before another is sent.
    for (int turn = 0; turn < 20 && messages_.empty(); ++turn) {
      client->update(0);
      std::this_thread::sleep_for(10ms);
    }
  }
  ASSERT_FALSE(messages_.empty()) << "the client listens with a token the new hub knows";
  EXPECT_EQ(messages_.front().title, "from the new hub");
  EXPECT_EQ(client->token(), token);
  // The lock is taken again because the client is still alive and may log while the lines are
  // counted.
  std::lock_guard lock(mutex);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "push: the hub did not know the token; registered again"), 1);
}

TEST_F(PushAndLinks, AClientWhoseStreamAnotherTookOverListensNoMoreAndThePushesGoToTheNewOne) {
  auto first = device("device-b");
  auto to = player("device-b", first->token());
  auto from = player("device-a", "");
  // The same id means the same data folder and so the same token; the two clients now compete for
  // one stream.
  auto second = device("device-b");  // the same device started again beside it
  ASSERT_EQ(second->token(), first->token());
  std::vector<sdk::push::PushMessage> bySecond;
  // Replaces the handler set by device(), so messages_ holds what the first client heard and
  // bySecond what the second did.
  second->onMessage([&](const sdk::push::PushMessage& m, bool) { bySecond.push_back(m); });
  // Turns both clients until together they have heard the given number of pushes. The sum is
  // compared because it is not known beforehand which of them holds the stream.
  auto turnBoth = [&](size_t heard) {
    auto until = std::chrono::steady_clock::now() + kCallLimit;
    while (messages_.size() + bySecond.size() < heard && std::chrono::steady_clock::now() < until) {
      first->update(0);
      second->update(0);
      std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(messages_.size() + bySecond.size(), heard);
  };
  // Pushes go to whichever client holds the stream, until the second has taken it over.
  size_t heard = 0;
  // Each push is waited for before the next is sent, so none is still on its way when the loop
  // ends. The bound of 50 ends the test if the second client never gets the stream.
  while (bySecond.empty() && heard < 50) {
    ASSERT_EQ(sendPush(from, to.id, R"({"title":"either"})"), 0);
    turnBoth(++heard);
  }
  ASSERT_FALSE(bySecond.empty());
  // Told of the takeover, the first does not take the stream back, however long it is given.
  const size_t toFirst = messages_.size();
  // 600 ms is longer than the first back-off of 0.5 s, so a client that took the takeover for a
  // broken stream would have listened again by now.
  for (auto until = std::chrono::steady_clock::now() + 600ms; std::chrono::steady_clock::now() < until;) {
    first->update(0);
    std::this_thread::sleep_for(10ms);
  }
  // turnBoth makes sure that all three arrive; with messages_ still at its earlier size, they must
  // have gone to the second client.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(sendPush(from, to.id, R"({"title":"the second's"})"), 0);
    turnBoth(++heard);
  }
  EXPECT_EQ(messages_.size(), toFirst) << "the first client took the stream back";
}

TEST_F(PushAndLinks, ABrokenStreamIsListenedForAgainOnTheEnginesBackOffInTheProcessClocksTime) {
  // Installed before the client is made, so the waits of its stream run on this clock and these
  // timers.
  sdk::testing::ManualTime time;
  engine::ManualClock& clock = time.clock;
  engine::ManualTimerService& timers = time.timers;
  struct Restored {
    ~Restored() { engine::setLogSink(nullptr); }
  } restored;
  std::mutex mutex;
  std::condition_variable logged;
  std::vector<std::string> ends;
  engine::setLogSink([&](engine::LogLevel, std::string_view line) {
    if (!line.starts_with("push: the stream ended")) return;
    std::lock_guard lock(mutex);
    ends.emplace_back(line);
    logged.notify_all();
  });
  // The waits the stream's ends name, counted as the client listens again after each.
  auto endsReach = [&](size_t count) {
    std::unique_lock lock(mutex);
    return logged.wait_for(lock, kCallLimit, [&] { return ends.size() >= count; });
  };
  {
    // Lives in an inner block so that it is gone before the log sink, the lines and the manual
    // clock it makes use of.
    auto client = device("device-backoff");
    server_.stop();  // the hub goes: each time the client listens again, the stream ends at once
    ASSERT_TRUE(endsReach(1));
    // The wait doubles from 0.5 s to 16 s; the next doubling would give 32, which is held at 30.
    // The second 30 shows that it stays there.
    const double waits[] = {0.5, 1, 2, 4, 8, 16, 30, 30};
    for (size_t i = 0; i < std::size(waits); ++i) {
      {
        std::lock_guard lock(mutex);
        // Exactly one end for each time the client listened: a surplus one would mean that it
        // tried again without waiting.
        ASSERT_EQ(ends.size(), i + 1);
        char after[32];
        std::snprintf(after, sizeof after, "listening again in %.1f s", waits[i]);
        EXPECT_TRUE(ends.back().ends_with(after)) << ends.back();
      }
      // For 0.5 s this is 500: after 499 ms no timer may be due, and one more millisecond must
      // fire exactly one.
      const auto waitMs = static_cast<int64_t>(waits[i] * 1000);
      clock.advanceMillis(waitMs - 1);
      EXPECT_EQ(timers.fireDue(), 0u) << "listened again before " << waits[i] << " s";
      clock.advanceMillis(1);
      EXPECT_EQ(timers.fireDue(), 1u);
      // The next end has to be in before the next round, which reads the new wait from
      // ends.back().
      ASSERT_TRUE(endsReach(i + 2));
    }
  }
}

TEST_F(PushAndLinks, LocalNotificationsFireIntoTheTrayWhilePausedAndCancelAllClearsThem) {
  auto client = device("device-b");
  client->schedule({.id = "daily", .title = "Come back", .fireAtMs = 10'000});
  client->schedule({.id = "streak", .title = "Streak", .fireAtMs = 20'000});
  client->setPaused(true);
  // One millisecond before "daily" is due; the next call, at exactly 10'000, fires it, so the due
  // time itself counts as reached.
  client->update(9'999);
  EXPECT_TRUE(client->tray().empty());
  client->update(10'000);
  ASSERT_EQ(client->tray().size(), 1u);
  EXPECT_EQ(client->tray()[0].title, "Come back");
  client->setPaused(false);
  client->cancelAll();  // the start-up order on resume
  // Well past 20'000, when "streak" was due, so nothing but cancelAll has kept it from firing.
  client->update(30'000);
  EXPECT_TRUE(messages_.empty());
  client->clearDisplayed();
  EXPECT_TRUE(client->tray().empty());
}

TEST_F(PushAndLinks, TheHubAndTheLinkServiceKeepTheirMemoryBounded) {
  std::vector<std::string> tokens;
  // Fills the hub to its limit in the order d-0, d-1 and so on, which leaves d-0 as the device
  // seen longest ago.
  for (size_t i = 0; i < devserver::PushHub::kMaxDevices; ++i) {
    tokens.push_back(api_.push->Register("d-" + std::to_string(i), ""));
    ASSERT_NE(tokens.back(), "");
  }
  EXPECT_EQ(api_.push->Register("d-7", tokens[7]), tokens[7]);  // a known device with its token keeps it
  EXPECT_NE(api_.push->Register("one-more", ""), "");  // the device seen longest ago gives way
  EXPECT_EQ(api_.push->Devices(), devserver::PushHub::kMaxDevices);
  // Room is made for it again, and the token it brings along is accepted although the hub had let
  // the device go.
  EXPECT_EQ(api_.push->Register("d-0", tokens[0]), tokens[0]);  // let go, it comes back with its token

  std::string oldest = api_.links->Create({{"n", "0"}});
  // With the first link this makes kMaxLinks + 1, one more than the store holds, so the first is
  // let go.
  for (size_t i = 0; i < devserver::LinkStore::kMaxLinks; ++i) api_.links->Create({{"n", "1"}});
  EXPECT_EQ(api_.links->Resolve(oldest), std::nullopt);
}

TEST(PushPayload, BadFieldsGetAClearError) {
  struct Case {
    const char* json;
    const char* error;
  };
  // 257 is one byte over the limit for a title. The strings are named locals because the cases
  // below keep bare pointers into them.
  const std::string longTitle = R"({"title":")" + std::string(257, 'x') + R"("})";
  const std::string huge = R"({"body":")" + std::string(5000, 'x') + R"("})";
  const Case cases[] = {
      {"not json", "payload: not JSON"},
      {"[1]", "payload: not a JSON object"},
      {R"({"title":3})", "title: not a string"},
      {longTitle.c_str(), "title: longer than 256 bytes"},
      {huge.c_str(), "payload: larger than 4096 bytes"},
      {R"({"data":"x"})", "data: not a JSON object"},
      {R"({"sound":"../../etc/passwd"})", "sound: not a plain sound name"},
      {R"({"sound":".hidden"})", "sound: not a plain sound name"},
      {R"({"tag":"a b"})", "tag: not a plain name"},
  };
  for (const Case& c : cases) {
    // A new payload for each case, so nothing parsed earlier can influence the next.
    sdk::push::PushPayload payload;
    EXPECT_EQ(sdk::push::parsePushPayload(c.json, payload), c.error) << c.json;
  }
  sdk::push::PushPayload payload;
  // An unknown field is ignored, markup is passed on unchanged, and data that is absent reads as
  // an empty object.
  EXPECT_EQ(sdk::push::parsePushPayload(R"({"title":"<b>x</b>","other":1})", payload), "");
  EXPECT_EQ(payload.title, "<b>x</b>");  // data, escaped by whoever shows it
  EXPECT_EQ(payload.dataJson, "{}");
}

// Adds link clients to the push fixture, with lists of what they resolved and what they passed on
// to attribution.
class Links : public PushAndLinks {
 protected:
  // Each call stands for a new start of the app on that device. The callbacks capture the fixture
  // and not the client, so they stay valid when the client is returned by value.
  sdk::links::LinkClient client(const std::string& deviceId) {
    sdk::links::LinkClient links({.channel = channel_,
                                  .linkHost = "links.jollivo.test",
                                  .deviceId = deviceId,
                                  .dataDir = dir_ / deviceId,
                                  .toAttribution = [this](sdk::attribution::ResolvedLink l) { attributed_.push_back(l); }});
    links.onDeepLink([this](const sdk::links::LinkParameters& p, bool deferred) { resolved_.push_back({p, deferred}); });
    return links;
  }
  // The parameters of each link, with true beside those that came as a deferred link.
  std::vector<std::pair<sdk::links::LinkParameters, bool>> resolved_;
  std::vector<sdk::attribution::ResolvedLink> attributed_;
};

TEST_F(Links, ALinkOneDeviceMakesResolvesToItsParametersOnAnother) {
  const sdk::links::LinkParameters parameters = {{"room", "r-7"}, {"passthrough", "refer_9a2c"}};
  std::string url;
  ASSERT_EQ(client("device-a").create(parameters, url), "");
  EXPECT_EQ(url.rfind("https://links.jollivo.test/", 0), 0u);
  // The query is no part of the link's code, so the link still resolves; attribution receives the
  // address as it was opened, query included.
  ASSERT_EQ(client("device-b").open(url + "?utm=x"), "");
  ASSERT_EQ(resolved_.size(), 1u);
  EXPECT_EQ(resolved_[0].first, parameters);
  EXPECT_FALSE(resolved_[0].second);
  ASSERT_EQ(attributed_.size(), 1u);
  EXPECT_EQ(attributed_[0].passthrough, "refer_9a2c");
  EXPECT_EQ(attributed_[0].deepLink, url + "?utm=x");

  EXPECT_EQ(client("device-b").open("https://links.jollivo.test/unknown1"), "links: no such link");
  // A code that exists, but under another host: it is refused for the host.
  EXPECT_EQ(client("device-b").open("https://elsewhere.test/" + url.substr(url.rfind('/') + 1)),
            "links: not a link of links.jollivo.test");
  // Neither of the failed opens has called the handler.
  EXPECT_EQ(resolved_.size(), 1u);
}

TEST_F(Links, ADeferredLinkArrivesAtTheFirstStartOnly) {
  std::string url;
  ASSERT_EQ(client("device-a").create({{"referrer", "p-1"}}, url), "");
  // The service knows a link by its code, the part after the last slash.
  api_.links->ArmDeferred("device-b", url.substr(url.rfind('/') + 1));
  ASSERT_EQ(client("device-b").firstStart(), "");
  // A second client object for the same device: that the first start is over must be remembered
  // outside the object. Having no link to deliver is still a success.
  ASSERT_EQ(client("device-b").firstStart(), "");
  ASSERT_EQ(resolved_.size(), 1u);
  EXPECT_EQ(resolved_[0].first, (sdk::links::LinkParameters{{"referrer", "p-1"}}));
  EXPECT_TRUE(resolved_[0].second);
  EXPECT_TRUE(attributed_.empty());  // no passthrough in it
}

TEST(LinkParameters, BadFieldsGetAClearErrorAndOnlyWebTargetsOpen) {
  struct Case {
    std::string json, error;
  };
  std::string many = "{";
  // Builds k0 to k32, which is 33 keys and one over the limit, with a comma before each but the
  // first.
  for (int i = 0; i < 33; ++i) many += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":\"v\"";
  many += "}";
  const Case cases[] = {
      {"{", "parameters: not JSON"},
      {R"(["a"])", "parameters: not a JSON object"},
      {R"({"room":7})", "room: not a string"},
      {R"({"a/b":"x"})", "key \"a/b\": not a plain key"},
      {R"({"":"x"})", "key \"\": not a plain key"},
      {R"({"room":")" + std::string(1025, 'x') + R"("})", "room: longer than 1024 bytes"},
      {many, "parameters: more than 32"},
  };
  for (const Case& c : cases) {
    sdk::links::LinkParameters parameters;
    EXPECT_EQ(sdk::links::parseLinkParameters(c.json, parameters), c.error) << c.json;
  }
  EXPECT_TRUE(sdk::links::isOpenableTarget("https://jollivo.test/shop"));
  // The scheme is matched without regard to case.
  EXPECT_TRUE(sdk::links::isOpenableTarget("HTTP://jollivo.test"));
  // A scheme other than http or https is refused, and so are an https address without a host and
  // an empty text.
  for (const char* target : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "https://", ""})
    EXPECT_FALSE(sdk::links::isOpenableTarget(target)) << target;
  // The fragment is cut off the code. The two checks below show that the host must match as a
  // whole, not just at its beginning, and that the code is a single path segment.
  EXPECT_EQ(sdk::links::codeOfLink("https://l.test/abc#x", "l.test"), "abc");
  EXPECT_EQ(sdk::links::codeOfLink("https://l.test.evil/abc", "l.test"), std::nullopt);
  EXPECT_EQ(sdk::links::codeOfLink("https://l.test/a/b", "l.test"), std::nullopt);
}

}  // namespace
