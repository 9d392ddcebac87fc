#include "devserver/programs/BuiltPrograms.h"
#include "devserver/testing/Party.h"
#include "engine/SourceTree.h"

#include "devserver/api/ShippedDocuments.h"
#include "devserver/zoneroom/GameZones.h"

#include <grpcpp/grpcpp.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <exception>
#include <optional>
#include <random>
#include <thread>

#include "devserver/Files.h"
#include "devserver/ServerClock.h"
#include "devserver/zoneroom/GameZones.h"
#include "devserver/api/RandomText.h"
#include "devserver/proto/health.grpc.pb.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"

namespace devserver::testing {
namespace {

// The SplitMix64 step: it spreads a change in any input bit over the whole result, so neighbouring
// seeds give unrelated values. The arithmetic wraps at 64 bits, which is well defined for unsigned
// integers.
uint64_t splitmix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The name comes from the system's entropy, not from the party's seed, so two runs with one seed
// can go side by side. This is also why mask has to take the path out of logs that are compared.
std::filesystem::path freshFolder() {
  std::random_device entropy;
  auto path = std::filesystem::temp_directory_path() /
              ("jollivo-party-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
  std::filesystem::create_directories(path);
  return path;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty text is found at every position, so without this return the loop would not end.
  if (from.empty()) return;
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

uint64_t seedFor(uint64_t seed, std::string_view name) {
  uint64_t hash = 14695981039346656037ULL;  // FNV-1a of the name, mixed with the seed
  // Reading the characters as unsigned keeps bytes above 127 from being sign-extended into the
  // upper bits of the hash, which would make the seeds depend on the platform's char.
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ULL;
  return splitmix(seed ^ splitmix(hash));
}

// Writes through the app's own storage code, with this process's application settings pointed at
// the device's folder for the time being. Save has to come before the settings are reset, while
// the data path still names that folder. An empty product selects the default store.
void storeOnDevice(const std::filesystem::path& dataDir,
                   const std::vector<std::pair<std::string, std::string>>& texts, const std::string& product) {
  engine::ApplicationSettings settings;
  settings.dataPath = dataDir;
  engine::Application::configure(settings);
  vintor::LocalStorage::Configure({});
  std::shared_ptr<vintor::LocalStorage> store =
      product.empty() ? vintor::LocalStorage::Instance() : vintor::LocalStorage::GetLocalStorage(product);
  for (const auto& [key, text] : texts) store->SetString(key, text);
  store->Save();
  vintor::LocalStorage::Configure({});
  engine::Application::reset();
}

// Answers an empty string once things are settled, or the last description of what was still
// pending when the time ran out. It does not throw, unlike Party::settle, so the caller has to
// look at the result.
std::string waitSettled(const std::function<std::string()>& unsettledNow) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Party::kSettleMillis);
  std::string stuck;
  while (!(stuck = unsettledNow()).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  return stuck;
}

namespace {

// "" when the stream is not one of the stand-in's (named `prefix` and the peer) or is settled
// against the stand-in's report of that peer, else what is not.
template <class Report>
std::string streamUnsettled(const engine::NetworkActivity::Stream& stream, std::string_view prefix,
                            const std::vector<Report>& reports) {
  if (!stream.name.starts_with(prefix)) return "";
  const std::string peer = stream.name.substr(prefix.size());
  auto report = std::find_if(reports.begin(), reports.end(), [&](const Report& r) { return r.peer == peer; });
  // A peer without a report counts as having processed nothing. A stream that has sent nothing is
  // then settled, while one that has sent 3 messages is reported as sent 3, processed 0.
  const int64_t processed = report == reports.end() ? 0 : report->processed;
  if (processed < stream.sent)
    return "stream " + stream.name + ": sent " + std::to_string(stream.sent) + ", processed " +
           std::to_string(processed);
  if (report != reports.end() && stream.received < report->sent)
    return "stream " + stream.name + ": the stand-in sent " + std::to_string(report->sent) + ", received " +
           std::to_string(stream.received);
  return "";
}

}  // namespace

std::string unsettled(const std::vector<engine::NetworkActivity::Snapshot>& processes, const StandInReports& standIns) {
  int64_t inFlight = 0;
  for (size_t i = 0; i < processes.size(); ++i) {
    const engine::NetworkActivity::Snapshot& process = processes[i];
    const std::string player = "player " + std::to_string(i) + ": ";
    inFlight += process.unaryInFlight;
    if (process.receivedNotPosted != 0)
      return player + "messages received and not posted: " + std::to_string(process.receivedNotPosted);
    for (const engine::NetworkActivity::Stream& stream : process.streams) {
      if (std::string stuck = streamUnsettled(stream, "zone-room ", standIns.zoneRoom); !stuck.empty())
        return player + stuck;
      if (std::string stuck = streamUnsettled(stream, "voice ", standIns.voice); !stuck.empty()) return player + stuck;
      if (std::string stuck = streamUnsettled(stream, "realtime ", standIns.realtime); !stuck.empty())
        return player + stuck;
      if (std::string stuck = streamUnsettled(stream, "chat ", standIns.chat); !stuck.empty()) return player + stuck;
    }
  }
  if (inFlight == standIns.heldReplies) return "";
  if (standIns.heldReplies == 0)
    for (size_t i = 0; i < processes.size(); ++i)
      if (processes[i].unaryInFlight != 0)
        return "player " + std::to_string(i) + ": unary calls in flight: " + std::to_string(processes[i].unaryInFlight);
  return "unary calls in flight: " + std::to_string(inFlight) + ", held by the stand-ins: " +
         std::to_string(standIns.heldReplies);
}

namespace {

// Empty when the server answers the health check as serving, otherwise what came back: a
// process that runs is not yet one that answers.
std::string answersHealthCheck(const BackendServer& server) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = server.caCertPem();
  auto channel = grpc::CreateChannel("localhost:" + std::to_string(server.port()), grpc::SslCredentials(trust));
  grpc::ClientContext context;
  // A gRPC deadline is a point in time, not a duration; without one the call could wait forever on
  // a server that accepts and does not answer.
  context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
  grpc::health::v1::HealthCheckResponse reply;
  grpc::Status status = grpc::health::v1::Health::NewStub(channel)->Check(&context, {}, &reply);
  if (!status.ok()) return status.error_message();
  return reply.status() == grpc::health::v1::HealthCheckResponse::SERVING ? "" : "not serving";
}

}  // namespace

Party::Party(uint64_t seed, Options options)
    : folder_(freshFolder()), server_({.certDir = folder_ / "certs"}) {
  ServerClock::setManual(0, kUtcStartMillis);
  seedRandomText(seedFor(seed, "backend"));
  api_ = addBackendApi(server_);
  api_.realtime->Seed(seedFor(seed, "realtime"));
  // The quick-play list names the decks the quiz's zone plays.
  if (std::string error = loadQuizDecks(engine::sourceRoot() / "devserver/documents", api_); !error.empty()) throw AppProcessError(error);
  // The hook runs after the api and the decks are in place and before the server starts;
  // beforePlayers, further down, runs when the servers are up and no player has started.
  if (options.beforeStart) options.beforeStart(server_);
  if (std::string error = server_.start(); !error.empty()) throw AppProcessError("the backend stand-in: " + error);
  if (std::string error = answersHealthCheck(server_); !error.empty())
    throw AppProcessError("the backend stand-in runs but does not answer: " + error);
  // The games' zones play the shipped decks and settings, as jollivo-devserver serves them.
  ZoneRoomServerOptions zoneRoomOptions;
  zoneRoomOptions.seed = seedFor(seed, "zone-room");
  const std::filesystem::path documents = options.gameDocuments.empty() ? (engine::sourceRoot() / "devserver/documents") : options.gameDocuments;
  zoneRoom_ = makeGameServer(folder_ / "certs", api_.player, zoneRoomOptions, documents, nullptr, api_.purchases,
                             api_.tournaments);
  if (!zoneRoom_) throw AppProcessError("the zone-and-room stand-in finds no certificate");
  if (std::string error = zoneRoom_->start(); !error.empty()) throw AppProcessError("the zone-and-room stand-in: " + error);
  if (options.content) {
    std::optional<std::string> cert = readFile(folder_ / "certs" / "server.pem");
    std::optional<std::string> key = readFile(folder_ / "certs" / "server.key");
    content_ = std::make_unique<ContentHost>(ContentHostOptions{
        .root = shippedContentFolder(), .certificate = {cert.value_or(""), key.value_or("")}});
    if (std::string error = content_->start(); !error.empty()) throw AppProcessError("the content host: " + error);
  }
  if (options.beforePlayers) options.beforePlayers(api_);
  const std::string port = std::to_string(server_.port());
  for (int i = 0; i < options.players; ++i) {
    const std::string name = "player-" + std::to_string(i);
    std::vector<std::string> flags = {"--backend-host", "localhost", "--backend-port", port,
                                      "--ca-file", server_.caFile().string(), "--ping-host", "127.0.0.1:" + port,
                                      "--zoneroom-host", "127.0.0.1:" + std::to_string(zoneRoom_->port()),
                                      "--data-dir", (folder_ / name).string(),
                                      "--advertising-id", "device-" + std::to_string(seedFor(seed, "device" + name)),
                                      "--seed", std::to_string(seedFor(seed, std::to_string(i))),
                                      "--utc-start", std::to_string(kUtcStartMillis)};
    if (content_) flags.insert(flags.end(), {"--content-host", content_->url()});
    if (options.args) {
      // The test's own flags come after the common ones, and are kept in flags_ with them, so a
      // restarted player gets them too.
      std::vector<std::string> more = options.args(i);
      flags.insert(flags.end(), more.begin(), more.end());
    }
    // Has to run before the process is made, so that the app finds the prepared files at its first
    // start.
    if (options.prepare) options.prepare(i, folder_ / name);
    players_.push_back(std::make_unique<AppProcess>(devserver::testing::appBinary(), flags, folder_ / (name + ".log")));
    // The flags are moved away here, after the process has been started from them.
    flags_.push_back(std::move(flags));
    runs_.push_back(1);
    lastDumps_.emplace_back();
  }
}

// Ends the app by its own quit command, so it can close down in its own way, whereas startAgain
// alone drops the process without asking. The new run gets the same flags, and with them the same
// data folder and seed.
AppProcess& Party::restart(int index) {
  const auto i = static_cast<size_t>(index);
  players_.at(i)->command(R"({"cmd":"quit"})");
  players_[i].reset();  // waits for the process to end
  return startAgain(index);
}

AppProcess& Party::startAgain(int index) {
  const auto i = static_cast<size_t>(index);
  // The old process has to be gone before the new one starts, as both use the same data folder.
  players_.at(i).reset();
  // The count starts at 1 for the run made in the constructor, which logs to player-0.log; the
  // next run of that player logs to player-0-run-2.log, and the earlier log is kept.
  const std::string log = "player-" + std::to_string(index) + "-run-" + std::to_string(++runs_[i]) + ".log";
  players_[i] = std::make_unique<AppProcess>(devserver::testing::appBinary(), flags_[i], folder_ / log);
  return *players_[i];
}

Party::~Party() {
  // An AppProcessError on its way out of the test is a failure gtest has not recorded yet.
  if (::testing::Test::HasFailure() || std::uncaught_exceptions() > 0) {
    for (int i = 0; i < size(); ++i) {
      // What a player still running and answering shows now: the screen the test failed on.
      if (!player(i).ended() && !player(i).silent()) {
        // The dump is a command and can throw. An exception leaving a destructor would end the
        // test program, so it is swallowed and the last dump taken earlier, if there is one, is
        // printed instead.
        try {
          dump(i);
        } catch (const std::exception&) {
        }
      }
      std::cerr << "---- player " << i << " (pid " << player(i).pid() << ", "
                << player(i).ended().value_or("running") << ") log:\n"
                << player(i).log() << "---- player " << i << " last dump:\n";
      for (const std::string& line : lastDumps_[static_cast<size_t>(i)]) std::cerr << line << "\n";
    }
  }
  // The players go first, while the servers they talk to are still up. The clock returns to system
  // time once the servers have stopped, and the folder goes last because logs and certificates lie
  // in it.
  players_.clear();  // each ended by its pid
  zoneRoom_->stop();
  if (content_) content_->stop();
  server_.stop();
  ServerClock::useSystem();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void Party::stepAll(int frames) { stepAll(frames, kFrameSeconds); }

// Steps every player by one frame of the given length, in index order, and then the server clock.
// Since act settles after each step, what player 0 sends in a frame has been delivered before
// player 1 steps, which keeps the order of messages the same from run to run.
void Party::stepAll(int frames, double seconds) {
  const std::string step = R"({"cmd":"step","dt":)" + vintor::WriteJson(seconds) + "}";
  for (int frame = 0; frame < frames; ++frame) {
    for (int i = 0; i < size(); ++i) act(i, step);
    // Only what the stand-ins hold can come of moving their clock.
    const bool held = server_.heldReplies() > 0 || zoneRoom_->holdsMessages() || api_.voice->HoldsEvents() ||
                      api_.realtime->HoldsEvents() ||
                      api_.chat->holdsMessages();
    // Whole frames are turned into milliseconds from the running count, so rounding does not add
    // up. A longer frame books the difference: at 60 frames a second, say, a first frame of 0.5 s
    // adds 500 - 16 = 484, and the clock moves by 16 + 484 = 500 ms.
    const int64_t frameMillis = frame_ * 1000 / kFramesPerSecond;
    ++frame_;
    // A longer frame moves the clock by its own length, to the millisecond.
    if (seconds != kFrameSeconds)
      longFramesMillis_ += std::llround(seconds * 1000) - (frame_ * 1000 / kFramesPerSecond - frameMillis);
    ServerClock::setManual(frame_, kUtcStartMillis + frame_ * 1000 / kFramesPerSecond + longFramesMillis_);
    // What was held is read before the clock moves, because the move may release it. With nothing
    // held the poll of all processes is saved, as the players' steps have already settled.
    if (held) settle();
  }
}

vintor::JsonObjectPtr Party::command(int index, const std::string& json) {
  try {
    return player(index).command(json);
  } catch (const AppProcessError& error) {
    throw AppProcessError("player " + std::to_string(index) + ": " + error.what());
  }
}

// Sends the command with its settle field set to false, replacing one that the caller gave, and
// then waits for the whole party instead. A text that is not a JSON object throws before anything
// is sent.
vintor::JsonObjectPtr Party::act(int index, const std::string& json) {
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json);
  if (!parsed || !parsed->isObject()) throw AppProcessError("not a command: " + json);
  parsed->object()->set("settle", false);
  vintor::JsonObjectPtr reply = command(index, vintor::WriteJson(*parsed));
  settle();
  return reply;
}

// Looks at least once, before any waiting. The pause doubles from 20 microseconds up to 1
// millisecond, so a quick exchange costs little and a slow one does not flood the processes with
// net commands. The error names what was still pending.
void Party::settle() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMillis);
  auto pause = std::chrono::microseconds(20);
  for (std::string stuck = unsettledNow(); !stuck.empty(); stuck = unsettledNow()) {
    if (std::chrono::steady_clock::now() >= deadline)
      throw AppProcessError("the network did not settle within " + std::to_string(kSettleMillis) + " ms: " + stuck);
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(1000));
  }
}

std::string Party::unsettledNow() {
  std::vector<engine::NetworkActivity::Snapshot> processes;
  for (int i = 0; i < size(); ++i) {
    // This goes through command and not act, since act would call settle and so come back here
    // without end.
    vintor::JsonObjectPtr net = command(i, R"({"cmd":"net"})");
    engine::NetworkActivity::Snapshot& process = processes.emplace_back();
    process.unaryInFlight = net->at("unary").asInteger();
    process.receivedNotPosted = net->at("received").asInteger();
    for (const vintor::JsonValue& stream : *net->at("streams").array()) {
      const vintor::JsonObject& fields = *stream.object();
      process.streams.push_back(
          {std::string(fields.at("name").asString()), fields.at("sent").asInteger(), fields.at("received").asInteger()});
    }
  }
  // The stand-ins are read after the processes: what they hold was held before the processes
  // counted it, so a reply let go in between shows as in flight, never as settled too soon.
  return unsettled(processes, {server_.heldReplies(), zoneRoom_->clientReports(), api_.voice->ClientReports(),
                               api_.realtime->ClientReports(),
                               api_.chat->clientReports()});
}

// Each round steps first and asks afterwards, so a condition that already holds still costs one
// frame. With maxFrames at 0 the condition is not asked at all and the answer is false.
bool Party::runUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    stepAll(1);
    if (done()) return true;
  }
  return false;
}

std::vector<std::string> Party::dump(int index) {
  vintor::JsonObjectPtr reply = player(index).command(R"({"cmd":"dump"})");
  std::vector<std::string> lines;
  for (const vintor::JsonValue& line : *reply->at("lines").array()) lines.emplace_back(line.asString());
  // Kept so that the destructor can print it for a player that no longer answers when the test
  // fails.
  lastDumps_.at(static_cast<size_t>(index)) = lines;
  return lines;
}

std::string Party::mask(std::string text) const {
  // The folder goes first: its name holds random digits, and if a port number occurred among them,
  // masking the port would leave a path that no longer matches.
  replaceAll(text, folder_.string(), "<dir>");
  replaceAll(text, std::to_string(server_.port()), "<port>");
  replaceAll(text, std::to_string(zoneRoom_->port()), "<port>");
  return text;
}

// The marker is looked for in the masked text, so it has to be written with <dir> or <port> where
// these occur. The result begins at the start of the line that holds the marker; a marker that is
// not found leaves the whole log.
std::string Party::maskedFrom(std::string text, std::string_view marker) const {
  text = mask(std::move(text));
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return framesSinceFirstLine(text);
  const std::size_t line = text.rfind('\n', at);
  return framesSinceFirstLine(line == std::string::npos ? std::string_view(text) : std::string_view(text).substr(line + 1));
}

namespace {

// A line's time in milliseconds ("12.317 " is 12317), or none.
std::optional<int64_t> lineMillis(std::string_view line) {
  const std::size_t dot = line.find('.');
  // The time needs at least one digit before the dot, exactly three after it and then a space. In
  // "12.317 shown" the dot is at 2 and the space at 6; "1.5 s" and "v1.234 x" are not times.
  if (dot == 0 || dot == std::string_view::npos || line.size() < dot + 5 || line[dot + 4] != ' ') return std::nullopt;
  int64_t millis = 0;
  for (std::size_t i = 0; i < dot + 4; ++i) {
    if (i == dot) continue;
    if (line[i] < '0' || line[i] > '9') return std::nullopt;
    millis = millis * 10 + (line[i] - '0');
  }
  return millis;
}

}  // namespace

std::string framesSinceFirstLine(std::string_view log) {
  std::string out;
  out.reserve(log.size());
  std::optional<int64_t> origin;
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    std::string_view line = log.substr(0, end);
    log = end == std::string_view::npos ? std::string_view() : log.substr(end + 1);
    if (std::optional<int64_t> millis = lineMillis(line)) {
      if (!origin) origin = millis;
      // Each time is rounded to the millisecond, so a difference is within a millisecond of a
      // whole number of frames.
      const int64_t frames = std::llround(static_cast<double>(*millis - *origin) * Party::kFramesPerSecond / 1000.0);
      out += "+" + std::to_string(frames) + "f";
      // Drops the digits up to the space and keeps the space, which then stands between the frame
      // count and the text.
      line.remove_prefix(line.find(' '));
    }
    out += line;
    if (end != std::string_view::npos) out += '\n';
  }
  return out;
}

// Lists whatever below the folder, the folder itself left out, has a mode other than 0700 for
// folders or 0600 for the rest. A subfolder with mode 0755 gives "logs 0755". One entry can appear
// twice, once for its mode and once as a leftover temporary file.
std::vector<std::string> notOwnerOnly(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    struct stat status {};
    // lstat looks at a symbolic link itself and not at its target. An entry that can no longer be
    // read, for instance because it was just removed, is skipped.
    if (::lstat(entry.path().c_str(), &status) != 0) continue;
    const unsigned mode = status.st_mode & 07777;
    const bool isFolder = S_ISDIR(status.st_mode);
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", mode);
    if (mode != (isFolder ? 0700u : 0600u)) found.push_back(name + " " + octal);
    if (engine::isWriteTemporary(entry.path())) found.push_back(name + " left by a write");
  }
  // A directory is walked in no specified order, so the list is sorted to read the same each time.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace devserver::testing
