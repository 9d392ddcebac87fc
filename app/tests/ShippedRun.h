#pragma once
// A run of the app as the binary makes one over the shipped resources, in a folder of its
// own, at 1080 x 1920 and with no backend: its reachability probe aims at a closed port and
// no popup is answered. `settings` is what the wiring takes.
//
//   app::testing::ShippedRun run(folder);
//   app::Wiring wiring(run.settings);
#include <memory>

#include "app/AppSettings.h"
#include "engine/Application.h"
#include "engine/SourceTree.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Atlases.h"
#include "framework/Etcetera.h"
#include "framework/LocalStorage.h"
#include "sdk/android/ScriptedAndroid.h"

namespace app::testing {

struct ShippedRun {
  explicit ShippedRun(const engine::testing::TempFolder& folder) {
    engine::ApplicationSettings folders;
    folders.dataPath = folder.path / "data";
    folders.cachePath = folder.path / "cache";
    folders.resourcesPath = engine::shippedResources();
    folders.version = kAppVersion;
    engine::Application::configure(folders);
    engine::Application::setScreenSize(1080, 1920);
    vintor::LocalStorage::Configure({});
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::ScriptedAndroid>());
    engine::ui::Atlases::reset();
    settings.pingHost = "127.0.0.1";
    settings.pingPort = engine::testing::closedLoopbackPort();
    settings.popupAnswer = AppSettings::PopupAnswer::None;
  }
  AppSettings settings;
};

}  // namespace app::testing
