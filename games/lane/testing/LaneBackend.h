#pragma once
// The backend stand-in behind the lane tests' fixture, for the fixture's own sources: a test
// file reaches it only through LaneTest's members.
#include <memory>
#include <optional>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/tests/GameStandIn.h"
#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {

// The stand-in as the game tests meet it, with the match manager over its channel.
struct LaneTest::Backend final : quenbrook::testing::GameStandIn {
  void TestBody() override {}
  // The stand-in's own set-up and tear-down, compiled in LaneBackend.cpp alone, with the
  // fixture's constructor and destructor: they are what compiles the stand-in's code.
  void Start();
  void Stop();
  // The run's own match manager over the stand-in's channel and environment, and its end.
  void StartReporting();
  void StopReporting();
  using GameStandIn::CallsTo;
  using GameStandIn::Pump;
  using GameStandIn::api;
  using GameStandIn::channel;
  using GameStandIn::clock;
  using GameStandIn::engine;
  using GameStandIn::env;
  using GameStandIn::me;
  using GameStandIn::online;
  using GameStandIn::server;

  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::QBGameMatchManager::Made> matchReporter;  // the run's own, over matchClient
};

}  // namespace jollivo::lane::testing
