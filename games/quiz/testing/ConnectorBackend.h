#pragma once
// The backend stand-in behind the quiz's connector fixture, for the fixture's own sources: a
// test file reaches it only through ConnectorWorld's members.
#include "backend/clients/tests/StandIn.h"
#include "games/quiz/tests/connector_support.h"

namespace jollivo::bekora::testing {

struct ConnectorWorld::Backend final : quenbrook::testing::StandIn {
  void TestBody() override {}
  // The stand-in's own set-up and tear-down, run inside the fixture's.
  void Start() { SetUp(); }
  void Stop() { TearDown(); }
  using StandIn::Advance;
  using StandIn::api;
  using StandIn::CallsTo;
  using StandIn::channel;
  using StandIn::clock;
  using StandIn::engine;
  using StandIn::env;
  using StandIn::Pump;
  using StandIn::RegisterGuest;
  using StandIn::server;
};

}  // namespace jollivo::bekora::testing
