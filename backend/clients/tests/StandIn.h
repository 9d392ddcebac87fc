#pragma once
// A backend stand-in on loopback TLS with a Player wrapper over it, under a manual clock
// and manual timers, so a 60-s time-out is one advance away. Pump() plays the frame loop:
// it drains the main-thread queue and fires due timers until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBPlayerClient.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PlayerStore.h"
#include "engine/Clock.h"
#include "engine/Threads.h"

namespace quenbrook::testing {

class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setClock(&clock);
    engine::setTimers(&timers);
    api = devserver::addBackendApi(server);
    ASSERT_EQ(server.start(), "");
    channel = CreateBackendChannel({.host = "localhost", .port = server.port(), .caCertPem = server.caCertPem()});
    env.AdvertisingId = [this] { return std::optional<std::string>(deviceId); };
    env.OnSessionAuthenticateFailed = [this] { ++sessionFailures; };
    env.OnRegisteredPlayer = [this](const QBRegisterResponse& r) { registered.push_back(r); };
    env.UpdateServerTime = [this](int64_t t) { serverTimes.push_back(t); };
    players = std::make_unique<QBPlayerClient>(channel, env);
    QBPlayerClient::SetToken("");
  }

  void TearDown() override {
    players.reset();
    Pump([] { return false; }, std::chrono::milliseconds(0));
    server.stop();
    QBPlayerClient::SetToken("");
    engine::setTimers(nullptr);
    engine::setClock(nullptr);
  }

  // Drains and fires until `done` holds or `limit` passes in real time.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    do {
      engine::mainThreadQueue().drain();
      timers.fireDue();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }

  // Starts an operation with a completion and waits for its one answer.
  template <class Result, class Start>
  Result Await(Start start) {
    std::optional<Result> result;
    start([&](Result r) { result.emplace(std::move(r)); });
    EXPECT_TRUE(Pump([&] { return result.has_value(); })) << "no answer";
    return std::move(*result);
  }

  // A guest on this device, with the session its registration made.
  QBRegisterResponse RegisterGuest(const std::string& device) {
    deviceId = device;
    return Await<QBRegisterResponse>([&](auto done) { players->RegisterDevice(device, std::move(done)); });
  }

  engine::ManualClock clock;
  engine::ManualTimerService timers;
  devserver::BackendServer server;
  devserver::BackendApi api;
  std::shared_ptr<grpc::Channel> channel;
  std::string deviceId = "device-a";
  ClientEnvironment env;
  int sessionFailures = 0;
  std::vector<QBRegisterResponse> registered;
  std::vector<int64_t> serverTimes;
  std::unique_ptr<QBPlayerClient> players;
};

}  // namespace quenbrook::testing
