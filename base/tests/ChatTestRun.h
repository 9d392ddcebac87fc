#pragma once
// One app run for the chat models' tests: a test-mode engine (virtual time) over fresh data
// and cache folders, an empty device store and the local player "me".
#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/tests/foundation_support.h"
#include "framework/LocalStorage.h"

namespace quenbrook::testing {

struct ChatTestRun {
  ChatTestRun() : engine(engine::Engine::Mode::Test) {
    engine::ApplicationSettings settings;
    settings.dataPath = folder.path / "data";
    settings.cachePath = folder.path / "cache";
    engine::Application::configure(settings);
    vintor::LocalStorage::Configure({});
    PlayerProfile::ResetForTests();
    PlayerProfile::SetId("me");
  }
  ~ChatTestRun() { PlayerProfile::ResetForTests(); }

  engine::testing::TempFolder folder;
  engine::Engine engine;
};

}  // namespace quenbrook::testing
