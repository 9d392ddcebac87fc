#pragma once
// The chat screens' tests' run: the list tests' scene (ui/tests/lists_support.h) over fresh
// data and cache folders and an empty device store, so nothing a screen stores outlives it;
// and a popup layer that records the alerts it is asked for.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/SourceTree.h"
#include "engine/tests/foundation_support.h"
#include "framework/LocalStorage.h"
#include "ui/popups/PopupManager.h"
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

  // The app's resources in a folder of the test's own with two group icon pictures, Icons/a
  // and Icons/b, and room for the icon catalogue's document (IconCatalogue).
  void UseIconResources() {
    namespace fs = std::filesystem;
    engine::ApplicationSettings settings;
    settings.dataPath = folder.path / "data";
    settings.cachePath = folder.path / "cache";
    settings.resourcesPath = folder.path / "resources";
    engine::Application::configure(settings);
    fs::create_directories(folder.path / "resources/Quenbrook/jsons");
    fs::create_directories(folder.path / "resources/Icons");
    for (const char* name : {"a", "b"})
      fs::copy_file(engine::shippedResources() / "Atlases/GroupIcons/group_icon_1.png",
                    folder.path / "resources/Icons" / (std::string(name) + ".png"));
  }
  void IconCatalogue(const std::string& text) {
    std::ofstream(folder.path / "resources/Quenbrook/jsons/groupChatIconDetail.json") << text;
  }

  engine::testing::TempFolder folder;
};

// What the popup layer was asked ("title / message {buttons}"), with the answers the test gives.
struct RecordingPopups : ui::PopupManager {
  void ShowCustomPopup(const std::string&, const std::string& title, const std::string& message, const std::string&,
                       const std::string& positive, const std::string& negative, Callback callback, bool, bool, Dismiss,
                       bool) override {
    shown.push_back(title + " / " + message + " {" + positive + (negative.empty() ? "" : ", " + negative) + "}");
    answers.push_back(std::move(callback));
  }
  std::vector<std::string> shown;
  std::vector<Callback> answers;
};

}  // namespace quenbrook::chat::testing
