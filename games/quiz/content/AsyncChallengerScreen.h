#pragma once
// The challenger's side of an async challenge, after a solo round's end: the round's deck,
// score and correct answers on a card, replay, home, the round's question cards, its review
// (the local result, then the game over screen's list of the questions answered), and the
// challenge panel (opened by the Challenge key or the card) whose WhatsApp and share keys
// challenge a friend. A share creates a challenge at the content service, captures the panel's
// shareable card and shares a referral link whose game payload names the challenge.
//
// Guarantees:
// - Every share tap creates a new challenge; the first answer runs the action of the last tap
//   made before it and clears it, so a later answer only replaces the kept code. A failed
//   creation shares nothing. The other share key is disabled for kShareGuardSeconds.
// - The share image's name holds the deck's name: a bare safe name, else its SHA-1 (ShareImageName.h).
// - Names and the deck's name are escaped before they enter a label's markup.
// - Each show binds both player cards to the local player's own profile and paints the
//   screen: in quick play from the change's fill colour F (the background F, the card F 65 %
//   towards white, home's key F 10 % and replay's 35 %
//   towards black, their fills too), in any other mode the background and cubes in the
//   mode's theme. The card and the shared card take the card's colour, their bricks F 15 %
//   towards black at alpha 0.1, their texts F 65 % towards black, the panel's background the
//   screen's.
// - Once the show's entrance is over the Challenge key grows to kPulseScale over kPulseSeconds
//   and comes back over as long on a bounce, once a show.
// - The panel is opened over the screen (its show run directly, not through the hub) and
//   closed by its close key or a tap on its background; hiding the screen closes it.
// Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class Profile;

class AsyncChallengerScreen : public GenericScreen {
 public:
  static constexpr float kShareGuardSeconds = 0.1f;
  static constexpr const char* kWhatsAppPackage = "com.whatsapp";
  static constexpr const char* kShareSubject = "Bekora Challenge";
  static constexpr float kPulseScale = 1.2f, kPulseSeconds = 1;

  std::string _ShareMessage = "{player} just challenged you to beat this score in {deck} in Bekora. Are you up for it?";
  std::string _BeatChallengerText = "Can you beat {player}?";

  engine::Handle<engine::GameObject> _ShareableCard;  // captured; its child "ShareObj" sets the bounds
  engine::Handle<engine::GameObject> _LogoOverlay;
  engine::Handle<Profile> _Profile, _ShareProfile;  // my card on the screen and on the shared card
  // What the round mode's colours paint: the screen's background and its cubes, the card's.
  engine::Handle<engine::ui::Sprite> _MainBackground, _BackgroundCubes, _CardBackground, _CardBricks;
  engine::Handle<engine::ui::Sprite> _ShareCardBackground, _ShareCardBricks, _QuestionCardBackground, _ChallengeBackground;
  engine::Handle<engine::ui::Button> _WhatsAppButton, _ShareButton;
  // The card on the screen opens the panel as the Challenge key does; the panel's close key
  // and its background close it.
  engine::Handle<engine::ui::Button> _ChallengeCardButton, _CloseButton, _CloseBackground;
  ButtonScreenMap _ReplayKey, _HomeKey, _QuestionCardKey, _ChallengeKey;
  // The way to the round's local result, whose next step is the review of its questions.
  ButtonScreenMap _ReviewKey;
  engine::Handle<engine::ui::Label> _DeckLabel, _ShareDeckLabel, _QuestionCardDeckLabel, _ScoreLabel, _ShareScoreLabel,
      _QuestionsLabel, _ShareQuestionsLabel, _ChallengerNameLabel;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

  const std::string& LastChallengeCode() const { return mChallengeCode; }
  const std::string& LastImageName() const { return mImageName; }

 protected:
  void Start() override;

 private:
  void StartShare(const std::string& package, const std::string& channel, engine::Handle<engine::ui::Button> other);
  void OnChallengeCreated(bool success, const std::string& code);
  engine::Routine ShareChallenge(std::string package, std::string channel);
  engine::Routine DisableFor(engine::Handle<engine::ui::Button> button);
  vintor::JsonObjectPtr Payload() const;
  void SetColorThemePerMode();
  void OpenPanel();
  void ClosePanel();
  engine::Routine Pulse();

  std::function<void()> mPendingShare;
  std::string mChallengeCode, mImageName;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

// What the quiz's screens share about the round just played and the local player.
struct RoundFacts {
  std::string DeckName, DeckId, MyName, MyId, MyPhoto;
  int Score = 0, Correct = 0, Total = 0, Answered = 0;
  static RoundFacts Now();
};

// The keys the screens after a solo round share. Replay: the key disabled, the Internet alert
// offline, else the same deck again and, once it has its questions, the key's screen (nothing
// on a failure). Home: the last result kept, the intro sound, the key's screen.
void ReplayTheRound(const ButtonScreenMap& key, const vintor::WeakReceiver& alive);
void HomeAfterTheRound(const ButtonScreenMap& key);

// The background and its cubes of a screen after a solo round, for the round mode: in quick
// play the change's fill F and F 15 % towards black at half alpha, and F is returned for the
// rest of the screen; in any other mode the mode's theme, and none is returned.
std::optional<engine::Color> PaintModeBackground(const engine::Handle<engine::ui::Sprite>& background,
                                                 const engine::Handle<engine::ui::Sprite>& cubes);

}  // namespace jollivo::bekora
