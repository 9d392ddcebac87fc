// The zone-and-room client's settings file, as found in the data folder: settings or a
// refusal that says why.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/zoneroom/ConfigFile.h"

namespace fs = std::filesystem;

// Overwrites one config.xml per process with the input, reads it back through readConfigFile, and
// aborts when an empty error string comes with an empty host or a port outside 1 to 65535.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once per process; the process id in the folder's name keeps parallel runs off each
  // other's file.
  static const fs::path file = [] {
    fs::path folder = fs::temp_directory_path() / ("jollivo-zoneroom-config-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "ca.pem") << "-----BEGIN CERTIFICATE-----\n-----END CERTIFICATE-----\n";
    return folder / "config.xml";
  }();
  // The unnamed stream closes when this statement ends, so the bytes are written out before the
  // read below.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  sdk::zoneroom::ConnectionSettings settings;
  std::string error = sdk::zoneroom::readConfigFile(file, settings);
  if (error.empty() && (settings.host.empty() || settings.port <= 0 || settings.port > 65535)) std::abort();
  return 0;
}
