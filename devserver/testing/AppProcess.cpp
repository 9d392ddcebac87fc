/*
 * Spawns a program with pipes on its standard input and output, then trades one JSON line out for
 * one JSON line back. command builds on send, and send on readLine, which keeps bytes past a
 * newline for the next call. Replies carry no mark of the command they answer, so pairing rests on
 * order: one command at a time, its reply read before the next goes out. ended is the shared probe
 * for the child's death, used by the error texts and the destructor alike.
 */
#include "devserver/testing/AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "devserver/programs/BuiltPrograms.h"
#include "framework/JsonText.h"

namespace devserver::testing {

AppProcess::AppProcess(const std::filesystem::path& binary, std::vector<std::string> args,
                       std::filesystem::path logFile)
    : logFile_(std::move(logFile)) {
  int in[2], out[2];
  // Close-on-exec keeps these descriptors out of every spawned program; the child gets just the
  // copies dup2 makes, which lose the flag. A stray copy of a write end elsewhere would hold back
  // the end of file that readLine takes as the app's end.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw AppProcessError("no pipes");
  // posix_spawn searches no PATH, so argv[0] has to be the binary's path itself.
  args.insert(args.begin(), {binary.string(), "--control"});
  std::vector<char*> argv = execList(args);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> environment = programEnvironment();
  std::vector<char*> envp = execList(environment);
  int error = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  ::close(in[0]);
  ::close(out[1]);
  toApp_ = in[1];
  fromApp_ = out[0];
  if (error != 0) {
    pid_ = -1;
    throw AppProcessError("could not start " + binary.string() + ": " + std::strerror(error));
  }
  ::signal(SIGPIPE, SIG_IGN);  // a write to a process that died answers EPIPE instead
}

AppProcess::~AppProcess() {
  // ended() also reaps, so a child already gone is neither written to nor signalled. Closing
  // toApp_ after the quit gives the child an end of file on its input as well.
  if (pid_ > 0 && !ended()) {
    const char quit[] = "{\"cmd\":\"quit\"}\n";
    (void)!::write(toApp_, quit, sizeof quit - 1);
    ::close(toApp_);
    toApp_ = -1;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ended() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!ended()) {
      ::kill(pid_, SIGKILL);
      // This wait blocks, unlike the one in ended(): after SIGKILL the child must still be reaped,
      // or it stays a zombie.
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  if (toApp_ >= 0) ::close(toApp_);
  if (fromApp_ >= 0) ::close(fromApp_);
}

// A child can be reaped once, so the first answer is kept in status_ and repeated from then on. An
// exit code of 3 reads "exit 3", a death by SIGKILL "signal 9".
std::optional<std::string> AppProcess::ended() {
  if (status_ || pid_ <= 0) return status_;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  status_ = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                              : "signal " + std::to_string(WTERMSIG(status));
  return status_;
}

std::vector<std::string> AppProcess::unreadable() { return unreadable(3, 3); }

std::vector<std::string> AppProcess::unreadable(float minimum, float large) {
  const vintor::JsonObjectPtr reply = command(R"({"cmd":"contrast","minimum":)" + std::to_string(minimum) +
                                              R"(,"large":)" + std::to_string(large) + "}");
  std::vector<std::string> low;
  for (const vintor::JsonValue& label : *reply->at("low").array())
    low.emplace_back(label.asString());
  return low;
}

// Reads the file afresh at each call: the child writes to it directly, so the text grows between
// calls while it runs.
std::string AppProcess::log() const {
  std::ifstream in(logFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string AppProcess::readLine() {
  // One deadline for the whole line: a reply that trickles in by chunks does not extend it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyMillis);
  while (true) {
    if (size_t newline = buffered_.find('\n'); newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      // Stays set for good, since a late reply would be read as the next command's.
      silent_ = true;
      throw AppProcessError("no reply within " + std::to_string(kReplyMillis) + " ms");
    }
    pollfd wait{fromApp_, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, and the deadline check above decides
    // whether to give up.
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    ssize_t got = ::read(fromApp_, chunk, sizeof chunk);
    if (got <= 0) {
      // The pipe can close shortly before the process can be reaped; up to 500 waits of 10 ms,
      // about 5 s, let the error name the exit status.
      for (int i = 0; i < 500 && !ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      throw AppProcessError("the app ended (" + ended().value_or("still running") + ")");
    }
    buffered_.append(chunk, static_cast<size_t>(got));
  }
}

// A failed write or read is raised again with the command's first 200 bytes in front; a reply that
// is not a JSON object is raised outside the try, with the reply's text alone.
vintor::JsonObjectPtr AppProcess::send(const std::string& json) {
  std::string replyText;
  try {
    std::string line = json + "\n";
    if (::write(toApp_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      throw AppProcessError("the app takes no commands (" + ended().value_or("still running") + ")");
    replyText = readLine();
  } catch (const AppProcessError& error) {
    // Named with the command it was given: a wait that runs out says what it waited for.
    throw AppProcessError(json.substr(0, 200) + ": " + error.what());
  }
  std::optional<vintor::JsonValue> reply = vintor::TryParseJson(replyText);
  if (!reply || !reply->isObject()) throw AppProcessError("not a reply: " + replyText);
  return reply->object();
}

vintor::JsonObjectPtr AppProcess::command(const std::string& json) {
  vintor::JsonObjectPtr reply = send(json);
  const vintor::JsonValue* ok = reply->find("ok");
  // A missing "ok", or one that is not a boolean, counts as a failure too.
  if (!ok || !ok->isBool() || !ok->asBool()) {
    const vintor::JsonValue* error = reply->find("error");
    throw AppProcessError(json + " failed: " + (error && error->isString() ? std::string(error->asString()) : "?"));
  }
  return reply;
}

}  // namespace devserver::testing
