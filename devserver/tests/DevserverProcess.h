#pragma once
// The binary as scripts/run starts it, for tests that run it as a process.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <grpcpp/grpcpp.h>

#include "devserver/programs/BuiltPrograms.h"
#include "devserver/proto/health.grpc.pb.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace devserver::testing {

// The binary as scripts/run starts it; killed with SIGTERM when the test ends.
class DevserverProcess {
 public:
  // `output`, when given, receives its standard output and error; `descriptors`, when given,
  // is the child's hard and soft limit of open files; `binary`, another program run in its place.
  explicit DevserverProcess(std::vector<std::string> args, const std::filesystem::path& output = {},
                            rlim_t descriptors = 0, std::string binary = devserver::testing::devserverBinary()) {
    args.insert(args.begin(), std::move(binary));
    std::vector<char*> argv = execList(args);
    std::vector<std::string> environment = programEnvironment();
    std::vector<char*> envp = execList(environment);
    pid_ = fork();
    if (pid_ == 0) {
      if (descriptors > 0) {
        rlimit limit{descriptors, descriptors};
        setrlimit(RLIMIT_NOFILE, &limit);
      }
      if (!output.empty()) {
        int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0) _exit(126);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
      }
      execve(argv[0], argv.data(), envp.data());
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

  pid_t pid() const { return pid_; }
  // Resident size in kB, from the kernel's account of the process.
  long residentKb() const { return statusField("VmRSS:"); }
  // Its threads, from the same account.
  long threads() const { return statusField("Threads:"); }
  // The processor time it has used, user and system, in clock ticks.
  long cpuTicks() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields 14 and 15, counted after the command's closing parenthesis (field 2 may hold spaces).
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) user = std::stol(field);
      if (i == 15) system = std::stol(field);
    }
    return user + system;
  }

 private:
  long statusField(const std::string& name) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.starts_with(name)) return std::stol(line.substr(name.size()));
    return -1;
  }

  pid_t pid_ = -1;
  bool exited_ = false;
};

// The ports the binary wrote to its port file (the backend's, the content host's, then the
// game server's), once it has written them; fewer when it did not within the limit.
inline std::vector<int> waitForPorts(const std::filesystem::path& portFile) {
  std::vector<int> ports;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       ports.size() < 3 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ports.clear();
    std::ifstream lines(portFile);
    for (int port = 0; lines >> port;) ports.push_back(port);
  }
  return ports;
}

// The binary serving from a fresh temporary folder (its certificates and port file, and
// the content folder when given), with a channel that trusts its authority and no other.
class RunningDevserver {
 public:
  explicit RunningDevserver(std::vector<std::string> args = {}, rlim_t descriptors = 0) : folder_(makeFolder()) {
    args.insert(args.end(), {"--cert-dir", (folder_ / "certs").string(), "--port-file", (folder_ / "port").string()});
    process_.emplace(std::move(args), std::filesystem::path{}, descriptors);
    ports_ = waitForPorts(folder_ / "port");
    if (ports_.size() < 3) return;
    std::ifstream ca(folder_ / "certs" / "ca.pem");
    caPem_.assign(std::istreambuf_iterator<char>(ca), std::istreambuf_iterator<char>());
    grpc::SslCredentialsOptions trust;
    trust.pem_root_certs = caPem_;
    channel_ = grpc::CreateChannel("localhost:" + std::to_string(ports_[0]), grpc::SslCredentials(trust));
    // Running is not serving: it counts as up once it answers the health check.
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
    grpc::health::v1::HealthCheckResponse health;
    answers_ = grpc::health::v1::Health::NewStub(channel_)->Check(&context, {}, &health).ok() &&
               health.status() == grpc::health::v1::HealthCheckResponse::SERVING;
  }
  ~RunningDevserver() {
    process_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  RunningDevserver(const RunningDevserver&) = delete;
  RunningDevserver& operator=(const RunningDevserver&) = delete;

  // It wrote its ports and answers the health check.
  bool serving() const { return ports_.size() == 3 && answers_; }
  DevserverProcess& process() { return *process_; }
  // A new channel each time: a connection of its own, as another client has.
  std::shared_ptr<grpc::Channel> newChannel() const {
    grpc::SslCredentialsOptions trust;
    trust.pem_root_certs = caPem_;
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    return grpc::CreateCustomChannel("localhost:" + std::to_string(ports_[0]), grpc::SslCredentials(trust), arguments);
  }
  const std::shared_ptr<grpc::Channel>& channel() const { return channel_; }
  int backendPort() const { return ports_.at(0); }
  int contentPort() const { return ports_.at(1); }
  int zoneRoomPort() const { return ports_.at(2); }
  std::filesystem::path caFile() const { return folder_ / "certs" / "ca.pem"; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  static std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jollivo-devserver-test-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }

  std::filesystem::path folder_;
  std::optional<DevserverProcess> process_;
  std::vector<int> ports_;
  std::string caPem_;
  std::shared_ptr<grpc::Channel> channel_;
  bool answers_ = false;
};

}  // namespace devserver::testing
