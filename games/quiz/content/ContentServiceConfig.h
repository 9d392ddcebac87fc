#pragma once
// The quiz content service and the quiz settings document as the run's settings give them:
// the service's host and port, the authority its certificate must be signed by (empty: the
// backend's, QBConstants' CA_CERT_PEM) and the settings document's address. Empty until
// configured: the content manager then has no service to reach and loads the shipped
// settings.
//
//   ContentServiceConfig::Configure({.Host = settings.quizContentHost, .Port = settings.quizContentPort,
//                                    .SettingsUrl = settings.quizSettingsUrl});
// Main thread only.
#include <string>

#include "games/quiz/gameplay/RunSettings.h"

namespace jollivo::bekora {

struct ContentServiceSettings {
  std::string Host;
  int Port = 5001;
  std::string CaPem = {};
  // Its path ends in "/config/bkrsettings.json".
  std::string SettingsUrl = {};
};

class ContentServiceConfig : public RunSettings<ContentServiceSettings> {};

}  // namespace jollivo::bekora
