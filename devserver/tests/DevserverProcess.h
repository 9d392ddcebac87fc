#pragma once
// The binary as scripts/run starts it, for tests that run it as a process.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace devserver::testing {

// The binary as scripts/run starts it; killed with SIGTERM when the test ends.
class DevserverProcess {
 public:
  // `output`, when given, receives its standard output and error.
  explicit DevserverProcess(std::vector<std::string> args, const std::filesystem::path& output = {}) {
    args.insert(args.begin(), JOLLIVO_DEVSERVER_BINARY);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (!output.empty()) {
        int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0) _exit(126);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
      }
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~DevserverProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status once it has ended within `limit`, else none.
  std::optional<int> ExitWithin(std::chrono::seconds limit) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// The ports the binary wrote to its port file (the backend's, then the content host's), once
// it has written both; fewer when it did not within the limit.
inline std::vector<int> waitForPorts(const std::filesystem::path& portFile) {
  std::vector<int> ports;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       ports.size() < 2 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ports.clear();
    std::ifstream lines(portFile);
    for (int port = 0; lines >> port;) ports.push_back(port);
  }
  return ports;
}

}  // namespace devserver::testing
