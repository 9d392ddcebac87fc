#pragma once
// The questions of the solo round just played, paged as cards (QuestionCards.h): a question
// card and an answer card a page, Next and Previous through them, a download or share of the
// card shown as a picture, replay, home and back. Beside it, the question settings panel, whose
// Reset wipes the quiz's own store and quits the app.
//
// Guarantees:
// - Each show starts again at the first page's question card with fresh card ids and two
//   navigation dots a page; the rows of the card shown are rebuilt on every change of card.
// - Every picture gets a new name, "Bekora_<type>_<date>_<n>.png", in the data folder.
// - A change of card slides the question area out kSlideDistance to the side it leaves by
//   (left for Next, right for Previous) over kSlideSeconds, then in from the other side over
//   as long; the new card's content is there from the tap. The type's caption grows to
//   kTypePulseScale and back over kTypePulseSeconds each way.
// - Each show paints the screen for its round mode: in quick play from the change's fill
//   colour F (background and card F, cubes F 15 % towards black at half alpha, the border F
//   25 % towards white, the card id, the type's sprite and every state of Previous and Next F
//   25 % towards black), in any other mode the background and cubes in the mode's theme.
// Main thread only.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/content/QuestionCards.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class QuestionCardScreen : public GenericScreen {
 public:
  static constexpr float kButtonGuardSeconds = 0.1f;
  static constexpr const char* kWhatsAppPackage = "com.whatsapp";
  static constexpr float kSlideDistance = 500, kSlideSeconds = 0.1f;
  static constexpr float kTypePulseScale = 1.2f, kTypePulseSeconds = 0.1f;

  int _PerPageCount = QuestionCards::kPerPage;
  engine::Color _YesColor{0.45f, 0.85f, 0.45f, 1}, _NoColor{1.0f, 0.5f, 0.5f, 1};
  engine::Handle<engine::GameObject> _QuestionCard;  // captured; its child "ShareObj" sets the bounds
  engine::Handle<engine::GameObject> _Table, _Dots;
  engine::Handle<engine::GameObject> _CardShadow;
  engine::Handle<engine::GameObject> _QuestionArea;  // the part that slides on a change of card
  engine::Handle<engine::ui::Button> _WhatsAppButton, _ShareButton, _DownloadButton, _NextButton, _PreviousButton;
  ButtonScreenMap _ContinueKey, _HomeKey, _BackKey;
  engine::Handle<engine::ui::Label> _DeckName, _PageNumber, _PageType, _CardId;
  // What the round mode's colours paint.
  engine::Handle<engine::ui::Sprite> _MainBackground, _BackgroundCubes, _CardBackground, _CardBorder, _CardTypeSprite;
  int _RowDepth = 20;
  std::string _DotSprite, _DotSelectedSprite;

  void ShowScreen() override;
  void HideScreen() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

  QuestionCards& Cards() { return cards_; }
  const std::string& LastImageName() const { return imageName; }
  // The card's rows, as their labels read, in order.
  std::vector<std::string> RowTexts() const;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void SwitchPage();
  void SetColorThemePerMode();
  void ClearDots();
  // Out towards `out` (a signed distance), then in from its opposite.
  engine::Routine Slide(float out);
  std::string NextImageName();
  engine::Routine ShareCard(std::string package);
  engine::Routine DisableFor(engine::Handle<engine::ui::Button> button);
  void LogCard(const std::string& event, const std::string& channel);

  QuestionCards cards_;
  std::vector<engine::Handle<engine::GameObject>> dots_;
  std::string imageName;
  int pImageCounter = 0;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

// The question settings panel: Back closes it; Reset hides itself, wipes the quiz's store and
// quits the app kQuitDelay seconds later.
class QuestionSettingsScreen : public engine::Behaviour {
 public:
  static constexpr float kQuitDelay = 2;
  engine::Handle<engine::ui::Button> _Back, _Reset;

 protected:
  void Start() override;

 private:
  engine::Routine QuitLater();
  quenbrook::home::OverlayTaps taps_;
};

}  // namespace jollivo::bekora
