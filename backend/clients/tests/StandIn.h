#pragma once
// A backend stand-in on loopback TLS with a Player wrapper over it, under a test-mode
// engine, so time moves only when a test moves it and a 60-s time-out is one advance away.
// Pump() runs frames of no time (the main-thread queue drained, due timers fired, one
// dispatcher action taken) until a condition holds; Advance() runs frames over a span of
// time, for waits and delays.
#include <gtest/gtest.h>
#include <grpcpp/support/server_interceptor.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBPlayerClient.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PlayerStore.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Threads.h"

namespace quenbrook::testing {

// The method paths of the calls the server took, in arrival order; it takes no part in them.
class CallPaths final : public grpc::experimental::ServerInterceptorFactoryInterface {
 public:
  grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override {
    std::lock_guard lock(mutex_);
    paths_.push_back(info->method());
    return nullptr;
  }
  std::vector<std::string> Paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> paths_;
};

class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    api = devserver::addBackendApi(server);
    auto recorder = std::make_unique<CallPaths>();
    calls = recorder.get();
    server.addInterceptor(std::move(recorder));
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
  }

  // Frames of no time until `done` holds or `limit` passes in real time.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    do {
      engine.step(0);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }

  // How many calls reached a method, by its short name ("EndMatch").
  size_t CallsTo(const std::string& method) const {
    auto paths = calls->Paths();
    return std::count_if(paths.begin(), paths.end(),
                         [&](const std::string& path) { return path.ends_with("/" + method); });
  }

  // Starts an operation with a completion and waits for its one answer.
  template <class Result, class Start>
  // A wait that runs out fails this test alone (the exception ends its body), and an answer
  // that comes after it lands in storage of its own.
  Result Await(Start start) {
    auto result = std::make_shared<std::optional<Result>>();
    start([result](Result r) { result->emplace(std::move(r)); });
    if (!Pump([&] { return result->has_value(); })) throw std::runtime_error("no answer");
    return std::move(**result);
  }

  // A guest on this device, with the session its registration made.
  QBRegisterResponse RegisterGuest(const std::string& device) {
    deviceId = device;
    return Await<QBRegisterResponse>([&](auto done) { players->RegisterDevice(device, std::move(done)); });
  }

  // Frames over `seconds` of time, 1/60 s each.
  void Advance(double seconds) { engine.runFor(seconds); }

  engine::Engine engine{engine::Engine::Mode::Test};
  engine::ManualClock& clock = *engine.manualClock();
  devserver::BackendServer server;
  devserver::BackendApi api;
  CallPaths* calls = nullptr;  // owned by the server
  std::shared_ptr<grpc::Channel> channel;
  std::string deviceId = "device-a";
  ClientEnvironment env;
  int sessionFailures = 0;
  std::vector<QBRegisterResponse> registered;
  std::vector<int64_t> serverTimes;
  std::unique_ptr<QBPlayerClient> players;
};

}  // namespace quenbrook::testing
