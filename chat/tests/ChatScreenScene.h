#pragma once
// The chat screens' tests' run: the list tests' scene (ui/tests/lists_support.h) over fresh
// data and cache folders and an empty device store, so nothing a screen stores outlives it.
#include "engine/Application.h"
#include "engine/tests/foundation_support.h"
#include "framework/LocalStorage.h"
#include "ui/tests/lists_support.h"

namespace quenbrook::chat::testing {

class ChatScreenScene : public lists::testing::ListScene {
 protected:
  ChatScreenScene() {
    engine::ApplicationSettings settings;
    settings.dataPath = folder.path / "data";
    settings.cachePath = folder.path / "cache";
    engine::Application::configure(settings);
    vintor::LocalStorage::Configure({});
  }

  engine::testing::TempFolder folder;
};

}  // namespace quenbrook::chat::testing
