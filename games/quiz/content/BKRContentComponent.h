#pragma once
// The quiz scene's content manager: on its first frame it opens its own TLS channel to the
// quiz content service and loads the quiz settings (a fresh copy within 5 seconds, else the
// shipped one); it holds the player's record of the quiz game for the fetches that need it.
//
// Guarantees: pIsReady turns true once, when a settings document is applied. A content call
// made before then answers failure at once; after, every call answers once. Every follow-up of
// CheckForPlayerGame runs once (see PlayerGameRecord).
//
//   auto content = GameObject::create("Content")->addComponent<BKRContentComponent>();
//   content->GRPCGetDecks(api::SOLO, [](bool ok, std::vector<DeckData> decks) { ... });
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/QBContentClient.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/content/InitialSettings.h"
#include "games/quiz/content/PlayerGameRecord.h"

namespace jollivo::bekora {

class BKRContentComponent : public BKRContentManager {
 public:
  BKRContentComponent();
  // A copy starts afresh on its own first frame: it holds nothing of the original's run.
  BKRContentComponent(const BKRContentComponent& other);
  BKRContentComponent& operator=(const BKRContentComponent&) = delete;
  ~BKRContentComponent() override;

  void Update() override;
  void OnDestroy() override { Dispose(); }

  bool pIsReady() const { return ready_; }
  // The applied document; none until pIsReady.
  const std::shared_ptr<BKRInitialSettings>& Settings() const { return settings_; }

  using DecksDone = vintor::OnceCallback<void(bool, std::vector<DeckData>)>;
  // The quick-play list: each deck with only its id and name.
  void GRPCGetDecks(api::BkrGameType gameType, DecksDone done);

  void CheckForPlayerGame(std::function<void()> next) { record_.Check(std::move(next)); }
  bool pIsPlayerRegistered() const { return record_.IsHeld(); }

  // Drops the content client and lets the channel go; calls after it fail at once.
  void Dispose();

 private:
  void Initialize();
  bool Refused(DecksDone& done);

  bool firstUpdateDone_ = false;
  bool ready_ = false;
  std::unique_ptr<quenbrook::QBContentClient> client_;
  InitialSettingsLoad load_;
  std::shared_ptr<BKRInitialSettings> settings_;
  PlayerGameRecord record_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
