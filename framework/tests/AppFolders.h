#pragma once
// A fresh data, cache and resources folder for one test, configured as the app's, with the
// device stores dropped before and after.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/Application.h"
#include "framework/LocalStorage.h"

namespace vintor::testing {

struct AppFolders {
  std::filesystem::path root, data, cache, resources;

  AppFolders() {
    std::random_device entropy;
    root = std::filesystem::temp_directory_path() / ("framework-test-" + std::to_string(entropy()) + std::to_string(entropy()));
    data = root / "data";
    cache = root / "cache";
    resources = root / "resources";
    engine::ApplicationSettings settings;
    settings.dataPath = data;
    settings.cachePath = cache;
    settings.resourcesPath = resources;
    engine::Application::configure(settings);
    LocalStorage::Configure({});
  }
  ~AppFolders() {
    LocalStorage::Configure({});
    engine::Application::reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  static void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // A document in the data folder, under its relative name as it stands.
  void writeData(const std::string& name, const std::string& text) const { write(data / name, text); }
  // A packaged resource, found by its name without the extension.
  void writeResource(const std::string& name, const std::string& text) const { write(resources / (name + ".json"), text); }
};

}  // namespace vintor::testing
