#pragma once
// The quiz's content service as the round uses it. The content side implements it and
// registers in its Awake; none is up until then.
//
// Guarantees: GetQuestionsWithStartMatch answers exactly once. This face, standing where no
// game-server connection is ready, answers false with no questions at once.
//
//   if (auto content = BKRContentManager::Instance())
//     content->GetQuestionsWithStartMatch(true, deck.Id, 6, [](bool ok, QuestionListPtr questions) { ... });
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "framework/OnceCallback.h"
#include "framework/SceneSingleton.h"
#include "engine/math/Color.h"
#include "games/quiz/content/ContentData.h"
#include "games/quiz/content/ContentTables.h"
#include "games/quiz/content/InitialSettings.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class BKRContentManager : public engine::Behaviour, public vintor::SceneSingleton<BKRContentManager> {
 public:
  void Awake() override { RegisterInstance(); }

  using QuestionsDone = vintor::OnceCallback<void(bool, QuestionListPtr)>;

  // Starts the match on the game server and answers its questions.
  virtual void GetQuestionsWithStartMatch(bool /*isSolo*/, const std::string& /*deckId*/, int /*count*/,
                                          QuestionsDone done) {
    std::move(done).Run(false, nullptr);
  }

  // The async challenge calls. Each answers exactly once, failure with empty data; this face
  // answers failure at once. SetChallengedScore's answer may be none: the score goes anyway.
  using ChallengeCreated = vintor::OnceCallback<void(bool, std::string)>;
  using ChallengeLoaded =
      vintor::OnceCallback<void(bool, std::optional<ChallengerInfo>, std::optional<DeckData>, QuestionListPtr)>;
  using ChallengeScored = vintor::OnceCallback<void(bool, bool)>;
  virtual void CreateChallenge(int /*score*/, const std::string& /*deckId*/, const QuestionList& /*questions*/,
                               ChallengeCreated done) {
    std::move(done).Run(false, {});
  }
  virtual void GetChallenge(const std::string& /*challengeCode*/, ChallengeLoaded done) {
    std::move(done).Run(false, std::nullopt, std::nullopt, nullptr);
  }
  virtual void SetChallengedScore(const std::string& /*challengeCode*/, int /*score*/, ChallengeScored done = nullptr) {
    if (done) std::move(done).Run(false, false);
  }

  // The deck of that id the game server listed this session, or none.
  virtual std::shared_ptr<DeckData> FetchedDeck(const std::string& /*id*/) const { return nullptr; }

  // Whether the start-up's settings are in; this face never has any.
  virtual bool pIsReady() const { return false; }
  // The applied settings; none until pIsReady.
  virtual const std::shared_ptr<BKRInitialSettings>& Settings() const {
    static const std::shared_ptr<BKRInitialSettings> kNone;
    return kNone;
  }
  // The alert list's record for `alert`; none when the list has none.
  virtual std::optional<AlertScreenMessages> CurrentAlert(AlertType /*alert*/) const { return std::nullopt; }
  // The colours of a round mode's screens; none when the tables hold no themes.
  virtual const RoundModeColorTheme* GetModeColorTheme(RoundMode /*mode*/) const { return nullptr; }

  OnBoardingData OnBoarding;
};

}  // namespace jollivo::bekora
