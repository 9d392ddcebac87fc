/*
 * Builds the voice-call objects and publishes them through the static SetInstance points. The
 * constructor hands the Audio client the backend's current settings, so those must be configured
 * before this object is made. Install then makes the wrapper, the manager and the ducker in that
 * order, and the destructor takes them down in reverse, clearing an instance only while it is
 * still this object's own.
 */
#include "app/CallClients.h"

#include "backend/clients/QBAudioClientManager.h"
#include "base/util/QBConstants.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace app {

CallClients::CallClients(std::string voiceAppId, std::string callGroupCoverUrl)
    : voiceAppId_(std::move(voiceAppId)), callGroupCoverUrl_(std::move(callGroupCoverUrl)) {
  // The Audio service is the backend's, over the settings the start-up configured.
  const quenbrook::QBConstants::Settings& backend = quenbrook::QBConstants::Current();
  quenbrook::QBAudioClientManager::Configure(
      {.channel = {.host = backend.HOST, .port = backend.PORT, .caCertPem = backend.CA_CERT_PEM}});
}

void CallClients::Install() {
  // The wrapper first: the manager hears the wrapper that is up when it is made.
  engine::Handle<engine::GameObject> object = engine::GameObject::create("QBAgoraWrapper");
  object->keepAcrossLoads();
  wrapper_ = object->addComponent<quenbrook::QBAgoraWrapper>();
  wrapper_->Configure({.appId = voiceAppId_});
  calls_ = std::make_unique<quenbrook::CallCoreManager>();
  calls_->DefaultGroupCoverUrl = callGroupCoverUrl_;
  quenbrook::QBAudioCallManager::SetInstance(calls_.get());
  ducker_ = std::make_unique<quenbrook::CallAudioDucker>();
  quenbrook::QBAudioDucker::SetInstance(ducker_.get());
}

CallClients::~CallClients() {
  if (ducker_ && &quenbrook::QBAudioDucker::Instance() == ducker_.get()) quenbrook::QBAudioDucker::SetInstance(nullptr);
  // Freed before the manager it listens to.
  ducker_.reset();
  if (calls_ && &quenbrook::QBAudioCallManager::Instance() == calls_.get())
    quenbrook::QBAudioCallManager::SetInstance(nullptr);
  calls_.reset();
  // Without Install the handle is empty and there is no object to destroy.
  if (wrapper_) engine::destroyImmediate(wrapper_->gameObject());
}

}  // namespace app
