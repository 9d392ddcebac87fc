#pragma once
// The end of a challenged round: it reports the score to the challenge service, ends the solo
// match, says who won (a tie counts as won), and offers a new game, home and a share of the
// result card.
//
// Guarantees:
// - Each show sends the round's score once, with no answer awaited, and ends the match.
// - The challenger's name (from the link, "Your Friend" without one) is escaped before it
//   enters the labels' markup; the result image's name holds it only as a bare safe name,
//   else its SHA-1 (ShareImageName.h).
// - Taps do nothing in a friends game. Hiding clears the challenge.
// - Each show brings the result up: the win or lose overlay's first piece grows from nothing
//   over kOverlaySeconds, the title from nothing over kTitleSeconds on a bounce.
// Main thread only.
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class ChallengeEndScreen : public GenericScreen {
 public:
  static constexpr const char* kWhatsAppPackage = "com.whatsapp";
  static constexpr float kOverlaySeconds = 0.3f, kTitleSeconds = 0.4f;

  std::string _WinText = "You beat {player}";
  std::string _LostText = "But sab moh maya hai";
  std::string _TieText = "It's a tie";
  engine::Color _WinColor = engine::Color::white(), _LostColor = engine::Color::white();

  engine::Handle<engine::GameObject> _ShareableCard, _WinOverlay, _LoseOverlay;
  engine::Handle<engine::ui::Button> _WhatsAppButton, _ShareButton;
  ButtonScreenMap _NewChallengeKey, _HomeKey;
  engine::Handle<engine::ui::Label> _ResultTitle, _ResultMessage, _DeckName, _MyName, _MyScore, _MyCorrect,
      _ChallengerName, _ChallengerScore, _ChallengerCorrect;
  engine::Handle<engine::ui::Sprite> _ChallengeBackground;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

  bool pIsRoundWon() const { return mIsWon; }
  const std::string& LastImageName() const { return mImageName; }

 protected:
  void Start() override;

 private:
  void LeaveForNext(const ButtonScreenMap& key);
  engine::Routine ShareResult(std::string package, std::string channel);

  bool mIsWon = false;
  std::string mImageName;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
