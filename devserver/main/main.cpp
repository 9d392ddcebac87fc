// jollivo-devserver: the backend stand-in as a process, for scripts and manual runs.
//
//   jollivo-devserver [--host H] [--port N] [--cert-dir DIR] [--port-file FILE] [--config-dir DIR]
//                     [--content-dir DIR] [--seed N]
//
// --seed makes the ids and secrets it draws repeat from run to run (a harness passes its
// test's seed); without it they are seeded at random. The binary keeps no log of calls.
// --config-dir names a folder of remote-config documents, "<name>/<label>.json", that the
// Config service lists and serves, beside the tournaments, calendar and store documents the
// other services serve (ShippedDocuments.h; devserver/documents is the shipped folder).
// The push hub and the link service share the backend's port. The content host (HTTPS with
// the same certificates, on a port of its own) serves the repository's content folder, or
// the folder given by --content-dir.
// Once serving it writes the bound ports to FILE, the backend's on the first line and the
// content host's on the second (atomically, so a script can wait for it),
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
#include "devserver/api/RandomText.h"
#include "devserver/api/ShippedDocuments.h"

namespace {

struct Flags {
  devserver::BackendServer::Options server;
  std::filesystem::path portFile;
  std::filesystem::path configDir;
  std::filesystem::path contentDir = devserver::shippedContentFolder();
  std::optional<uint64_t> seed;
};

constexpr std::string_view kUsage =
    "usage: jollivo-devserver [--host H] [--port N] [--cert-dir DIR] [--port-file FILE] [--config-dir DIR]\n"
    "                         [--content-dir DIR] [--seed N]\n"
    "  --cert-dir defaults to a fresh temporary folder, removed again at exit\n";

std::optional<Flags> parseFlags(int argc, char** argv) {
  Flags flags;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (flag == "--host") {
      flags.server.host = value;
    } else if (flag == "--port") {
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), flags.server.port);
      if (error != std::errc() || end != value.data() + value.size() || flags.server.port < 0 ||
          flags.server.port > 65535) {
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
    std::string error;
    if (!flags->configDir.empty()) {
      api.config->LoadFolder(flags->configDir);
      error = devserver::loadShippedDocuments(flags->configDir, api);
    }
    if (error.empty()) error = server.start();
    std::unique_ptr<devserver::ContentHost> content;
    if (error.empty()) {
      std::optional<std::string> cert = devserver::readFile(flags->server.certDir / "server.pem");
      std::optional<std::string> key = devserver::readFile(flags->server.certDir / "server.key");
      content = std::make_unique<devserver::ContentHost>(devserver::ContentHostOptions{
          .host = flags->server.host, .root = flags->contentDir, .certificate = {cert.value_or(""), key.value_or("")}});
      error = content->start();
    }
    if (error.empty() && !flags->portFile.empty()) {
      error = devserver::writeFileAtomically(
          flags->portFile, std::to_string(server.port()) + "\n" + std::to_string(content->port()) + "\n");
    }
    if (!error.empty()) {
      std::cerr << "devserver: " << error << "\n";
      status = 1;
    } else {
      std::cout << "devserver: serving on " << flags->server.host << ":" << server.port() << ", CA at "
                << server.caFile().string() << "; content from " << flags->contentDir.string() << " on "
                << content->url() << std::endl;
      int received = 0;
      sigwait(&stopSignals, &received);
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
