#pragma once
// Test helpers of the foundation tests: capture the engine log, install a manual clock,
// make a fresh temporary folder. Each puts the process state back when it goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine::testing {

// A loopback port nothing listens on: bound once to learn a free port, then closed.
inline int closedLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

class LogCapture {
 public:
  LogCapture() {
    setLogSink([this](LogLevel level, std::string_view message) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(level, std::string(message));
    });
  }
  ~LogCapture() { setLogSink(nullptr); }

  std::vector<std::pair<LogLevel, std::string>> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool contains(std::string_view part) const {
    for (auto& [level, text] : lines())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

struct ManualClockScope {
  ManualClock manual;
  ManualClockScope() { setClock(&manual); }
  ~ManualClockScope() { setClock(nullptr); }
};

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::random_device entropy;
    path = std::filesystem::temp_directory_path() / ("jollivo-test-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// A mono 16-bit PCM WAV file of `seconds` of silence at 8000 samples a second.
inline std::string wav(double seconds) {
  const uint32_t rate = 8000, byteRate = rate * 2, data = uint32_t(seconds * byteRate);
  std::string out;
  auto put = [&](uint32_t v, int width) {
    for (int i = 0; i < width; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  out += "RIFF";
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(byteRate, 4), put(2, 2), put(16, 2);
  out += "data";
  put(data, 4);
  out.append(data, '\0');
  return out;
}

}  // namespace engine::testing
