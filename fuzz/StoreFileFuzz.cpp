// A device-store file as found on disk (plain and scrambled forms): opened, validated and
// read back without a crash; a damaged file reads as an empty store.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/JSONLocalStorage.h"
#include "framework/ROTSecuredLocalStorage.h"
#include "fuzz/TypedRead.h"

namespace fs = std::filesystem;

namespace {

// The static initialiser runs on the first call only, so the application is configured and logging
// switched off once per process, before the first file is written or store opened. The process id
// in the folder name keeps fuzzers running side by side out of each other's files.
const fs::path& dataFolder() {
  static const fs::path folder = [] {
    fs::path root = fs::temp_directory_path() / ("jollivo-store-fuzz-" + std::to_string(::getpid()));
    engine::ApplicationSettings settings;
    settings.dataPath = root / "data";
    settings.cachePath = root / "cache";
    engine::Application::configure(settings);
    engine::setLogEnabled(false);
    return settings.dataPath;
  }();
  return folder;
}

void place(const std::string& product, const char* data, size_t size) {
  fs::path folder = dataFolder() / product;
  fs::create_directories(folder);
  // Truncating matters because inputs share one path: after a 100-byte input, a 10-byte one must
  // not keep the old 90-byte tail.
  std::ofstream(folder / vintor::JSONLocalStorage::FILENAME, std::ios::binary | std::ios::trunc).write(data,
                                                                                                   std::streamsize(size));
}

// The validation result is ignored, so the reads run whatever it says. Keys come from the store's
// own entries, and each is read as all three types, whatever its value holds.
void readAll(vintor::JSONLocalStorage& store) {
  (void)store.ValidateStorage();
  if (auto entries = store.GetSerializedData())
    for (const auto& member : *entries) {
      const std::string& key = member.first;
      TypedRead([&] { return store.GetString(key); });
      TypedRead([&] { return store.GetLong(key); });
      TypedRead([&] { return store.GetFloat(key); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  place("plain", text, size);
  if (auto store = vintor::JSONLocalStorage::Open("plain")) readAll(*store);
  // The same raw bytes go in unscrambled, as the input stands for the file's on-disk form.
  place("scrambled", text, size);
  if (auto store = vintor::ROTSecuredLocalStorage::Open("scrambled")) readAll(*store);
  return 0;
}
