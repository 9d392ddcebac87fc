// The control channel over any line: an answer, never a crash. One engine for the run, as
// in the app; each input is one command line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/ControlChannel.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once and never destroyed: at exit the engine would outlive the main-thread queue it
  // drains, which is destroyed with the other statics first.
  static engine::Engine& engine = *new engine::Engine(engine::Engine::Mode::Test);
  static app::ControlChannel& channel = *new app::ControlChannel(engine, {});
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find("quit") != std::string_view::npos) return 0;  // the run's one engine would end
  (void)channel.handle(line);
  return 0;
}
