#include "games/quiz/content/BKRContentComponent.h"

#include <utility>

#include "backend/clients/BackendChannel.h"
#include "base/util/QBConstants.h"
#include "engine/Log.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/content/PlayerProfile.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::bekora {
namespace {

void FetchPlayerGame(PlayerGameRecord::Answer done) {
  using quenbrook::core::QBSDKManager;
  if (!QBSDKManager::HasInstance()) return std::move(done).Run(false, "no platform", nullptr);
  QBSDKManager::Instance().GetPlayerGame(PlayerGameRecord::kGameId, PlayerProfile::PlayerId(), std::move(done));
}

}  // namespace

BKRContentComponent::BKRContentComponent() : record_(FetchPlayerGame) {}

BKRContentComponent::BKRContentComponent(const BKRContentComponent& other)
    : BKRContentManager(other), record_(FetchPlayerGame) {}

BKRContentComponent::~BKRContentComponent() = default;

void BKRContentComponent::Update() {
  if (!firstUpdateDone_) {
    firstUpdateDone_ = true;
    Initialize();
  }
}

void BKRContentComponent::Initialize() {
  const ContentServiceConfig::Settings& config = ContentServiceConfig::Current();
  if (!config.Host.empty()) {
    const std::string pem = config.CaPem.empty() ? quenbrook::QBConstants::Current().CA_CERT_PEM : config.CaPem;
    client_ = std::make_unique<quenbrook::QBContentClient>(
        quenbrook::CreateBackendChannel({.host = config.Host, .port = config.Port, .caCertPem = pem}));
    engine::logInfo("The quiz content service: " + quenbrook::BackendTarget(config.Host, config.Port));
  }
  ready_ = false;
  load_.Start(*this, config.SettingsUrl, [this, alive = alive_.Watch()](std::shared_ptr<BKRInitialSettings> settings) {
    if (alive.Gone()) return;
    settings_ = std::move(settings);
    ready_ = true;
  });
}

bool BKRContentComponent::Refused(DecksDone& done) {
  if (ready_ && client_ && client_->IsInitialized()) return false;
  // The screens wait on this answer behind their loading gear: say no rather than nothing.
  std::move(done).Run(false, {});
  return true;
}

void BKRContentComponent::GRPCGetDecks(api::BkrGameType gameType, DecksDone done) {
  if (Refused(done)) return;
  api::BkrDecksRequest request;
  request.set_gametype(gameType);
  client_->GetBkrDecks(std::move(request), [done = std::move(done)](quenbrook::ContentAnswer<api::BkrDecksReply> answer) mutable {
    if (!answer.ok) {
      engine::logError("RPC Exception on decks: : " + answer.error + " status code: " +
                       api::ContentErrorCode_Name(answer.code));
      return std::move(done).Run(false, {});
    }
    std::vector<DeckData> decks;
    for (const api::BkrDeck& deck : answer.reply.decks()) {
      DeckData record;
      record.Id = deck.deckid();
      record.Name = deck.name();
      decks.push_back(std::move(record));
    }
    std::move(done).Run(true, std::move(decks));
  });
}

void BKRContentComponent::Dispose() {
  if (client_) client_->Dispose();
  client_.reset();
}

}  // namespace jollivo::bekora
