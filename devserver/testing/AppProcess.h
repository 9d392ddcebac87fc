#pragma once
// One player: a jollivo process started in control mode, spoken to through its standard input
// and output (ControlChannel.h), its log on standard error kept in a file.
//
// Guarantees: a reply is awaited at most kReplyMillis, then the call raises AppProcessError
// naming the command; a process that has ended is reported with its exit status (or the
// signal that ended it) and its log; the destructor ends the process by its pid: quit when it
// still answers, SIGKILL when it does not end soon after.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Json.h"

namespace devserver::testing {

class AppProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AppProcess {
 public:
  static constexpr int kReplyMillis = 90'000;

  // `args` follow --control; `logFile` receives standard error.
  AppProcess(const std::filesystem::path& binary, std::vector<std::string> args, std::filesystem::path logFile);
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  // Sends the command (a JSON object's text) and returns the reply's object. A reply that is
  // not {"ok": true} raises AppProcessError with the command and the error.
  vintor::JsonObjectPtr command(const std::string& json);
  // The reply as it came, ok or not.
  vintor::JsonObjectPtr send(const std::string& json);

  // The screen drawn as it shows now, and each label on it that reads under 3 : 1 against
  // what is under it ("path \"text\" ratio : 1"), as the contrast command names them.
  std::vector<std::string> unreadable();
  // The same at `minimum`, large text at `large`.
  std::vector<std::string> unreadable(float minimum, float large);

  std::string log() const;
  pid_t pid() const { return pid_; }
  // The exit status ("exit 0", "signal 11") once the process has ended, else nothing.
  std::optional<std::string> ended();
  // Whether a command went unanswered for kReplyMillis: the app is hung, or too late for
  // another command's reply to be told from that one's.
  bool silent() const { return silent_; }

 private:
  std::string readLine();

  pid_t pid_ = -1;
  int toApp_ = -1, fromApp_ = -1;
  std::string buffered_;
  std::filesystem::path logFile_;
  std::optional<std::string> status_;
  bool silent_ = false;
};

}  // namespace devserver::testing
