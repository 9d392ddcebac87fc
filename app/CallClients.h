#pragma once
// The calls library's working classes over the faces the layers below call: the call manager
// (calls/CallCoreManager.h) and the voice engine wrapper (calls/QBAgoraWrapper.h) on a kept
// object of its own, "QBAgoraWrapper", whose tokens come from the backend's Audio service
// and whose engines from the factory the social clients set. Install puts them in place;
// they step down when this goes, unless a test installed its own meanwhile.
//
//   app::CallClients calls(settings.voiceAppId, settings.callGroupCoverUrl);
//   calls.Install();
//
// Main thread only.
#include <string>

#include "calls/CallAudioDucker.h"
#include "calls/CallCoreManager.h"
#include "calls/QBAgoraWrapper.h"
#include "engine/Handle.h"

namespace app {

class CallClients {
 public:
  CallClients(std::string voiceAppId, std::string callGroupCoverUrl);
  ~CallClients();
  CallClients(const CallClients&) = delete;
  CallClients& operator=(const CallClients&) = delete;

  void Install();

 private:
  std::string voiceAppId_;  // never logged
  std::string callGroupCoverUrl_;
  engine::Handle<quenbrook::QBAgoraWrapper> wrapper_;
  std::unique_ptr<quenbrook::CallCoreManager> calls_;
  std::unique_ptr<quenbrook::CallAudioDucker> ducker_;  // hears calls_, so made after it
};

}  // namespace app
