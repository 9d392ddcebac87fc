// jollivo-devserver: the backend stand-in as a process, for scripts and manual runs.
//
//   jollivo-devserver [--host H] [--port N] [--cert-dir DIR] [--port-file FILE] [--config-dir DIR]
//                     [--content-dir DIR] [--zoneroom-port N] [--seed N] [--onboarding-variation NAME]
//                     | --help | --version
//
// --seed makes the ids and secrets it draws repeat from run to run (a harness passes its
// test's seed); without it they are seeded at random. The binary keeps no log of calls. It is
// the SMS gateway as well: each one-time password is "sent" as a text, one line on standard
// error ("sms to +<number>: <text>"), the only place a person sees it.
// --config-dir names a folder of remote-config documents, "<name>/<label>.json", that the
// Config service lists and serves, beside the tournaments, calendar and store documents the
// other services serve (ShippedDocuments.h; devserver/documents is the shipped folder).
// --onboarding-variation (or JOLLIVO_ONBOARDING_VARIATION; the flag wins) makes every new
// player draw that onboarding variation (OnboardingVariation.h); without either the weighted
// draw stays.
// The push hub, the link service and the voice hub share the backend's port. The content host (HTTPS with
// the same certificates, on a port of its own) serves the repository's content folder, or
// the folder given by --content-dir.
// The zone-and-room game server (TLS with the same certificates, signing players in with the
// backend's sessions) has a port of its own too.
// Once serving it writes the bound ports to FILE, the backend's on the first line, the
// content host's on the second and the game server's on the third (atomically, so a script
// can wait for it),
// prints one line with the address and the CA file, and runs until SIGINT or SIGTERM.

#include <signal.h>
#include <sys/resource.h>
#include <stdlib.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "devserver/BackendServer.h"
#include "devserver/ContentHost.h"
#include "devserver/Files.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/ConfigService.h"
#include "devserver/api/OnboardingVariation.h"
#include "devserver/api/RandomText.h"
#include "devserver/api/ShippedDocuments.h"
#include "devserver/api/SmsGateway.h"
#include "devserver/zoneroom/GameZones.h"
#include "devserver/realtime/RoomHub.h"

namespace {

struct Flags {
  devserver::BackendServer::Options server;
  std::filesystem::path portFile;
  std::filesystem::path configDir;
  std::filesystem::path contentDir = devserver::shippedContentFolder();
  int zoneRoomPort = 0;
  std::optional<uint64_t> seed;
  std::optional<std::string> onboardingVariation;
  std::string_view answer;  // --help or --version: printed, and nothing is served
};

// The app release whose backend this stands in for (app/AppSettings.h's kAppVersion).
constexpr std::string_view kVersion = "jollivo-devserver 1.34.0\n";

constexpr std::string_view kUsage =
    "usage: jollivo-devserver [--host H] [--port N] [--cert-dir DIR] [--port-file FILE] [--config-dir DIR]\n"
    "                         [--content-dir DIR] [--zoneroom-port N] [--seed N] [--onboarding-variation NAME]\n"
    "                         | --help | --version\n"
    "  --host H           the address to serve on (default 127.0.0.1)\n"
    "  --port N           the backend's port; 0 picks a free one (default 0)\n"
    "  --cert-dir DIR     where the CA and the server's certificate are made; defaults to a fresh\n"
    "                     temporary folder, removed again at exit\n"
    "  --port-file FILE   written once serving: the backend's port, then the content host's, then\n"
    "                     the game server's\n"
    "  --config-dir DIR   the remote-config documents to serve, <name>/<label>.json\n"
    "  --content-dir DIR  the content host's folder (default the repository's devserver/content)\n"
    "  --zoneroom-port N  the zone-and-room game server's port; 0 picks a free one (default 0)\n"
    "  --seed N           ids and secrets repeat from run to run\n"
    "  --onboarding-variation NAME\n"
    "                     every new player draws this onboarding variation of --config-dir's\n"
    "                     testsetting (var_default, var_game_first, var_board as shipped); unset,\n"
    "                     the weighted draw (JOLLIVO_ONBOARDING_VARIATION, which the flag overrides)\n"
    "  --help             this text\n"
    "  --version          the version\n"
    "The one-time passwords it issues are sent as texts on standard error: \"sms to +<number>: <text>\".\n";

std::optional<Flags> parseFlags(int argc, char** argv) {
  Flags flags;
  if (const char* variation = getenv("JOLLIVO_ONBOARDING_VARIATION"); variation && *variation)
    flags.onboardingVariation = variation;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (flag == "--help" || flag == "--version") {
      flags.answer = flag == "--help" ? kUsage : kVersion;
      return flags;
    }
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (flag == "--host") {
      flags.server.host = value;
    } else if (flag == "--port" || flag == "--zoneroom-port") {
      int& port = flag == "--port" ? flags.server.port : flags.zoneRoomPort;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (error != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
        return std::nullopt;
      }
    } else if (flag == "--cert-dir") {
      flags.server.certDir = value;
    } else if (flag == "--port-file") {
      flags.portFile = value;
    } else if (flag == "--config-dir") {
      flags.configDir = value;
    } else if (flag == "--content-dir") {
      flags.contentDir = value;
    } else if (flag == "--onboarding-variation") {
      flags.onboardingVariation = value;
    } else if (flag == "--seed") {
      uint64_t seed = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
      flags.seed = seed;
    } else {
      return std::nullopt;
    }
  }
  return flags;
}

std::optional<std::filesystem::path> makeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jollivo-devserver-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return pattern;
}

// Every connection takes a descriptor: the soft limit goes up to the hard one, so the
// stand-in runs out of them as late as the system lets it.
void raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  raiseDescriptorLimit();
  std::optional<Flags> flags = parseFlags(argc, argv);
  if (!flags) {
    std::cerr << kUsage;
    return 2;
  }
  if (!flags->answer.empty()) {
    std::cout << flags->answer;
    return 0;
  }

  std::optional<std::filesystem::path> temporaryCerts;
  if (flags->server.certDir.empty()) {
    temporaryCerts = makeTemporaryFolder();
    if (!temporaryCerts) {
      std::cerr << "devserver: could not make a temporary folder for the certificates\n";
      return 1;
    }
    flags->server.certDir = *temporaryCerts;
  }

  // Blocked before gRPC starts its threads, which inherit the mask, so the signals reach
  // only the sigwait below and the server is stopped from this thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  int status = 0;
  {
    devserver::BackendServer server(flags->server);
    if (flags->seed) devserver::seedRandomText(*flags->seed);
    devserver::BackendApi api = devserver::addBackendApi(server, {.callLogCap = 0});
    if (flags->seed) api.realtime->Seed(*flags->seed);
    // The stand-in is the SMS gateway too: the person running it reads the passwords here.
    api.sms->SetDelivery([](const devserver::Sms& sms) { std::cerr << devserver::smsLine(sms) << std::endl; });
    std::string error;
    if (!flags->configDir.empty()) {
      api.config->LoadFolder(flags->configDir);
      error = devserver::loadShippedDocuments(flags->configDir, api);
      if (error.empty()) error = devserver::loadQuizDecks(flags->configDir, api);
    }
    if (error.empty() && flags->onboardingVariation)
      error = devserver::serveOnlyOnboardingVariation(*api.config, *flags->onboardingVariation);
    if (error.empty()) error = server.start();
    std::unique_ptr<devserver::ContentHost> content;
    if (error.empty()) {
      std::optional<std::string> cert = devserver::readFile(flags->server.certDir / "server.pem");
      std::optional<std::string> key = devserver::readFile(flags->server.certDir / "server.key");
      content = std::make_unique<devserver::ContentHost>(devserver::ContentHostOptions{
          .host = flags->server.host, .root = flags->contentDir, .certificate = {cert.value_or(""), key.value_or("")}});
      error = content->start();
    }
    std::unique_ptr<devserver::ZoneRoomServer> zoneRoom;
    if (error.empty()) {
      zoneRoom = devserver::makeGameServer(
          flags->server.certDir, api.player,
          {.host = flags->server.host, .port = flags->zoneRoomPort, .logCap = 0, .seed = flags->seed},
          flags->configDir, &error, api.purchases, api.tournaments);
      if (error.empty())
        error = zoneRoom ? zoneRoom->start() : "the game server finds no certificate in " + flags->server.certDir.string();
    }
    if (error.empty() && !flags->portFile.empty()) {
      error = devserver::writeFileAtomically(flags->portFile, std::to_string(server.port()) + "\n" +
                                                                  std::to_string(content->port()) + "\n" +
                                                                  std::to_string(zoneRoom->port()) + "\n");
    }
    if (!error.empty()) {
      std::cerr << "devserver: " << error << "\n";
      status = 1;
    } else {
      std::cout << "devserver: serving on " << flags->server.host << ":" << server.port() << ", CA at "
                << server.caFile().string() << "; content from " << flags->contentDir.string() << " on "
                << content->url() << "; the game server on port " << zoneRoom->port() << std::endl;
      int received = 0;
      sigwait(&stopSignals, &received);
      zoneRoom->stop();
      content->stop();
      server.stop();
    }
  }

  if (temporaryCerts) {
    std::error_code ignored;
    std::filesystem::remove_all(*temporaryCerts, ignored);
  }
  return status;
}
