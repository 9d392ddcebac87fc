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
// - Each show builds a card set with my runner for the result in the card container and
//   another in the shareable card's (its runner at kShareAvatarScale), and paints both result
//   panels from C, the win colour or the lost colour: backgrounds C 55 % towards white (the
//   challenger's tag 35 %), my figures C 30 % towards black on a win else 10 % towards blue,
//   the challenger's 40 % and 20 %; the shareable card is C under rays of C 25 % towards white,
//   and repeats the title, the message, both cards and their figures, with the deck's name.
//   Hiding destroys both card sets.
// - A result share captures the shareable card itself and puts it back where it was.
// Main thread only.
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
class ProfileManager;
class ProfileSet;
class ProfileSetManager;

// One side-by-side result: my card and the challenger's with their figures, over the
// challenge background and its left and right halves.
struct ChallengeResultPanel {
  engine::Handle<engine::ui::Sprite> Background, LeftBackground, RightBackground, ChallengerBackground;
  engine::Handle<Profile> MyCard, ChallengerCard;
  engine::Handle<engine::ui::Label> MyName, MyScore, MyCorrect, ChallengerName, ChallengerScore, ChallengerCorrect;
};

class ChallengeEndScreen : public GenericScreen {
 public:
  static constexpr const char* kWhatsAppPackage = "com.whatsapp";
  static constexpr float kOverlaySeconds = 0.3f, kTitleSeconds = 0.4f;
  static constexpr float kShareAvatarScale = 25;

  std::string _WinText = "You beat {player}";
  std::string _LostText = "But sab moh maya hai";
  std::string _TieText = "It's a tie";
  engine::Color _WinColor = engine::Color::white(), _LostColor = engine::Color::white();

  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<ProfileSetManager> _ProfileSetManager;
  engine::Handle<engine::GameObject> _WinOverlay, _LoseOverlay, _CardContainer;
  engine::Handle<engine::ui::Button> _WhatsAppButton, _ShareButton;
  ButtonScreenMap _NewChallengeKey, _HomeKey;
  engine::Handle<engine::ui::Label> _ResultTitle, _ResultMessage;
  ChallengeResultPanel _Result;
  // The shareable card: captured itself; its child "ShareObj" sets the bounds.
  engine::Handle<engine::GameObject> _ShareableCard, _ShareCardContainer;
  engine::Handle<engine::ui::Sprite> _ShareBackground, _ShareLightRays;
  engine::Handle<engine::ui::Label> _ShareTitle, _ShareMessage, _DeckName;
  ChallengeResultPanel _ShareResult;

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
  void DestroyCardSets();
  // The title and its overlay for the result, as the card set's answer gives it.
  void ShowVerdict(bool won);
  vintor::JsonObjectPtr ResultParameters() const;

  bool mIsWon = false;
  engine::Handle<ProfileSet> mCardSet, mShareCardSet;
  std::string mImageName;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
