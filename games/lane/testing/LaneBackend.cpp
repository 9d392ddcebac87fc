// The stand-in behind the lane tests' fixture, made, set up, torn down and destroyed.
#include "games/lane/testing/LaneBackend.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace jollivo::lane::testing {

void LaneTest::Backend::Start() { SetUp(); }
void LaneTest::Backend::Stop() { TearDown(); }

void LaneTest::Backend::StartReporting() {
  // The reporter is made over the client, so the client has to exist first.
  matchClient = std::make_unique<quenbrook::QBMatchManager>(channel, env);
  matchReporter.emplace(*matchClient, env);
}

// Undoes StartReporting in reverse, so the reporter never outlives the client it was made over.
void LaneTest::Backend::StopReporting() {
  matchReporter.reset();
  matchClient.reset();
}

// The other members are taken from the backend, so backend_ must be declared ahead of them in the
// class: members initialise in declaration order, whatever this list says.
LaneTest::LaneTest()
    : backend_(std::make_unique<Backend>()),
      engine(backend_->engine),
      clock(backend_->clock),
      api(backend_->api),
      me(backend_->me),
      online(backend_->online) {}
LaneTest::~LaneTest() = default;

bool LaneTest::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return backend_->Pump(done, limit);
}

size_t LaneTest::CallsTo(const std::string& method) const { return backend_->CallsTo(method); }

}  // namespace jollivo::lane::testing
