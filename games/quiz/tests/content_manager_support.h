#pragma once
// The content manager fixture: the backend stand-in (behind a pointer, compiled in the testing
// library alone) with a local HTTP server for the quiz's settings. The fixture's members of the
// same names reach the stand-in's engine, clock and services.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/BackendApi.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/tests/AppFolders.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/content/BKRContentComponent.h"

namespace quenbrook {
class QBRegisterResponse;
}

namespace jollivo::bekora::testing {

class ContentManager : public ::testing::Test {
 protected:
  struct Backend;
  ContentManager();
  ~ContentManager() override;

  void SetUp() override;
  void TearDown() override;

  // Frames of no time until `done` holds or `limit` passes in real time.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // A guest on this device, with the session its registration made.
  quenbrook::QBRegisterResponse RegisterGuest(const std::string& device);

  struct Decks {
    std::optional<bool> ok;
    std::vector<std::string> ids;
  };
  Decks AskDecks();

 private:
  std::unique_ptr<Backend> backend_;

 protected:
  engine::Engine& engine;
  engine::ManualClock& clock;
  devserver::BackendApi& api;
  vintor::testing::AppFolders folders;
  vintor::testing::LocalHttpServer http;
  engine::Handle<BKRContentComponent> content;
};

}  // namespace jollivo::bekora::testing
