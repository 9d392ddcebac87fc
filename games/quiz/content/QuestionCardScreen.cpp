/*
 * Shows the answered questions as pages of question and answer cards, with buttons to page, share
 * or download a card, replay or go home. ShowScreen loads the questions into cards_, which holds
 * the current position, and builds the dots; SwitchPage then redraws whatever depends on that
 * position. OnClick receives the taps registered in Start, moves the position or starts a routine
 * for the work that spans several frames. The settings screen at the end clears the quiz's
 * preferences and quits the app after a delay.
 */
#include "games/quiz/content/QuestionCardScreen.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Threads.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/AsyncChallengerScreen.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/content/ShareImageName.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/screens/ScreenKeys.h"
#include "shell/util/QBShareUtility.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

// Both halves of the slide carry this id, so one kill stops whichever is running.
constexpr const char* kSlideTween = "question card slide";

// An unassigned button matches no tap, so OnClick can compare against optional buttons without
// checking them first.
bool Is(const engine::Handle<engine::ui::Button>& button, const engine::Handle<engine::GameObject>& tapped) {
  return button && tapped == engine::handleOf(button->gameObject());
}

engine::Handle<engine::ui::Label> RowLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                                           int depth, engine::Vector3 at) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  engine::Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setFontSize(28);
  // The 28 set below is only the starting height; longer text takes more, while the width stays at
  // 480.
  label->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  label->setSize(480, 28);
  label->setText(text);
  label->setDepth(depth);
  return label;
}

}  // namespace

void QuestionCardScreen::Start() {
  for (const ButtonScreenMap* key : {&_ContinueKey, &_HomeKey, &_BackKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  // These buttons are optional, so a layout may leave some out. The handler captures the button's
  // object, which OnClick compares to tell the taps apart.
  for (const auto& button : {_WhatsAppButton, _ShareButton, _DownloadButton, _NextButton, _PreviousButton})
    if (button) taps_.Add(engine::handleOf(button->gameObject()), [this, object = engine::handleOf(button->gameObject())] { OnClick(object); });
  _BackKey.SetActive(false);
}

void QuestionCardScreen::OnDisable() {
  GenericScreen::OnDisable();
  // The dots belong to one showing of the screen; ShowScreen builds new ones from the page count.
  ClearDots();
}

void QuestionCardScreen::ClearDots() {
  // A handle may already be empty if its object went another way, for instance together with its
  // parent.
  for (const auto& dot : dots_)
    if (dot) engine::destroy(dot);
  dots_.clear();
}

void QuestionCardScreen::SetColorThemePerMode() {
  const std::optional<engine::Color> quickPlay = PaintModeBackground(_MainBackground, _BackgroundCubes);
  // No colour means the mode has no fill of its own for the card, which then keeps its present
  // colours.
  if (!quickPlay) return;
  const engine::Color fill = *quickPlay, black{0, 0, 0, 1};
  if (_CardBackground) _CardBackground->setColor(fill);
  if (_CardBorder) _CardBorder->setColor(KR_Util::Towards(fill, engine::Color::white(), 0.25f));
  const engine::Color dark = KR_Util::Towards(fill, black, 0.25f);
  if (_CardId) _CardId->setColor(dark);
  if (_CardTypeSprite) _CardTypeSprite->setColor(dark);
  for (const auto& button : {_PreviousButton, _NextButton})
    if (button) KR_Util::SetButtonColor(button->gameObject(), dark);
}

// The order matters: cards_ is reset before the dots, whose number comes from its page count, and
// SwitchPage follows the dots because it marks the selected one. The base class shows the screen
// last, once the card is filled.
void QuestionCardScreen::ShowScreen() {
  SetColorThemePerMode();
  ClearDots();
  // The deck name is escaped so that markup characters in it appear as plain text.
  if (_DeckName) _DeckName->setText(engine::ui::EscapeMarkup(RoundFacts::Now().DeckName) + "?");
  for (const ButtonScreenMap* key : {&_BackKey, &_HomeKey, &_ContinueKey}) key->SetActiveAndEnabled(true);
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  // Without a loader the cards are reset to an empty list, so no earlier round's questions stay
  // behind.
  cards_.Reset(loader ? loader->AnsweredQuestions() : QuestionList(), _PerPageCount);
  if (_Dots)
    for (int i = 0; i < 2 * cards_.PageCount(); ++i) {
      engine::Handle<engine::GameObject> dot = engine::GameObject::create("Dot" + std::to_string(i), *_Dots);
      // Centres the row around x = 0 at 30 units a dot, with two dots a page. Three pages give six
      // dots, at -75, -45, -15, 15, 45 and 75.
      dot->transform().setLocalPosition({static_cast<float>(30 * i - 15 * (2 * cards_.PageCount() - 1)), 0, 0});
      engine::Handle<engine::ui::Sprite> face = dot->addComponent<engine::ui::Sprite>();
      face->setSpriteName(_DotSprite);
      face->setSize(18, 18);
      face->setDepth(_RowDepth);
      dots_.push_back(dot);
    }
  SwitchPage();
  GenericScreen::ShowScreen();
}

void QuestionCardScreen::HideScreen() {
  GenericScreen::HideScreen();
  _BackKey.SetActive(false);
}

// Reads the rows back from the labels on the table, not from cards_, so it gives what is on
// display. An answer row yields its trivia, a space and the answer's text; children without a
// label are skipped.
std::vector<std::string> QuestionCardScreen::RowTexts() const {
  std::vector<std::string> texts;
  if (!_Table) return texts;
  for (engine::Transform* row : _Table->transform().children())
    if (auto label = row->gameObject().getComponent<engine::ui::Label>()) {
      std::string text = label->text();
      if (engine::Transform* answer = row->find("Answer"))
        if (auto said = answer->gameObject().getComponent<engine::ui::Label>()) text += " " + said->text();
      texts.push_back(text);
    }
  return texts;
}

// Redraws the card for the current position of cards_ and logs it as viewed. It doesn't move the
// position, so callers do that first.
void QuestionCardScreen::SwitchPage() {
  if (_PageNumber) _PageNumber->setText(cards_.PageIndicator());
  if (_PageType) _PageType->setText(std::string(CardTypeName(cards_.Type())) + " Card");
  vintor::QBDebug::Log("Card:    " + cards_.CurrentCard(), 50);
  if (_PageType) {
    engine::Transform& type = _PageType->transform();
    // The label scales up and then back to 1. The second step goes through a handle because the
    // label may be destroyed before the first one ends.
    engine::anim::scale(type, kTypePulseScale, kTypePulseSeconds).onComplete([object = engine::handleOf(_PageType->gameObject())] {
      if (object) engine::anim::scale(object->transform(), 1, kTypePulseSeconds);
    });
  }
  // Detached at once, so the table holds only the new card's rows; freed at the frame's end,
  // as a tap's handler may not free objects the engine is using.
  if (_Table) results::ClearChildren(*_Table);
  const bool answers = cards_.Type() == CardType::Answer;
  const int id = cards_.CardId();
  // The letter tells the two sides apart: id 3 reads "#A3" on an answer card and "#Q3" on a
  // question card.
  if (_CardId) _CardId->setText((answers ? "#A" : "#Q") + std::to_string(id));
  float y = 0;
  if (_Table)
    for (const auto& [number, question] : cards_.Rows()) {
      const std::string text = std::to_string(number) + ". " + (answers ? question->Trivia : question->Text);
      engine::Handle<engine::ui::Label> row = RowLabel(*_Table, "Row" + std::to_string(number), text, _RowDepth, {0, y, 0});
      if (answers) {
        // The first option marked as the answer decides the text. With none marked the label stays
        // empty, and the end check keeps the missing option from being read.
        auto right = std::find_if(question->Options.begin(), question->Options.end(), [](const QuestionOption& o) { return o.IsAnswer; });
        const bool yes = right != question->Options.end() && right->Option == AnswerOption::YEVO;
        // RowTexts finds this label by the name "Answer", so the two must change together. As a
        // child of its row, it sits 40 below it.
        RowLabel(row->gameObject(), "Answer", right == question->Options.end() ? "" : yes ? "YEVO" : "QUIB", _RowDepth,
                 {0, -40, 0})
            ->setColor(yes ? _YesColor : _NoColor);
      }
      // Answer rows need space for the second label, so they step by 95 and question rows by 70:
      // the third row lies at -190 or -140.
      y -= answers ? 5 + 90 : 10 + 60;
    }
  for (size_t i = 0; i < dots_.size(); ++i)
    if (auto face = dots_[i] ? dots_[i]->getComponent<engine::ui::Sprite>() : nullptr)
      face->setSpriteName(static_cast<int>(i) == cards_.SelectedDot() ? _DotSelectedSprite : _DotSprite);
  LogCard("qb_bekora_question_card_viewed", "");
}

// An empty channel marks a view, which reports the number of answered questions; a share reports
// its channel instead.
void QuestionCardScreen::LogCard(const std::string& event, const std::string& channel) {
  auto parameters = vintor::JsonObject::make();
  parameters->set("deck", RoundFacts::Now().DeckName);
  parameters->set("card", cards_.CurrentCard());
  parameters->set("CardType", CardTypeName(cards_.Type()));
  // Pages count from 0 in cards_ and from 1 in the event.
  parameters->set("PageNumber", cards_.Page() + 1);
  if (channel.empty()) parameters->set("num_questions", cards_.Answered());
  parameters->set("CardID", cards_.CardId());
  if (!channel.empty()) parameters->set("channel", channel);
  BKR_AnalyticsEventManager::LogBKRAnyEvent(event, parameters);
}

// Taps are told apart by the object they hit. One that matches no button still plays the tap sound
// but does nothing else.
void QuestionCardScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("QuestionCardScreen::OnClick");
  if (!AcceptsTaps() || !tapped) return;
  PlayTap();
  if (Is(_NextButton, tapped)) {
    cards_.Next();
    SwitchPage();
    // Next and Previous pass opposite signs, so the card leaves and returns in mirrored
    // directions.
    startRoutine(Slide(-kSlideDistance), "slide");
  } else if (Is(_PreviousButton, tapped)) {
    cards_.Previous();
    SwitchPage();
    startRoutine(Slide(kSlideDistance), "slide");
  } else if (IsKey(_ContinueKey, tapped)) {
    ReplayTheRound(_ContinueKey, alive_);
  } else if (IsKey(_HomeKey, tapped)) {
    HomeAfterTheRound(_HomeKey);
  } else if (IsKey(_BackKey, tapped)) {
    FillFrom(_BackKey);
    ChangeTo(_BackKey);
  } else if (Is(_DownloadButton, tapped)) {
    const std::string name = NextImageName();
    if (auto capture = quenbrook::ImageCaptureManager::pInstance(); capture && _QuestionCard)
      capture->CaptureImage(*_QuestionCard, name, "ShareObj", "Image");
    BKR_AnalyticsEventManager::LogSocialEvent("question_card_shared", "download");
    LogCard("qb_bekora_question_card_shared", "download");
    startRoutine(DisableFor(_DownloadButton), "download guard");
  } else if (Is(_ShareButton, tapped)) {
    startRoutine(ShareCard(""), "card share");
    BKR_AnalyticsEventManager::LogSocialEvent("question_card_shared", "generic_intent_share");
    // Logged at the tap; ShareCard opens the share only some frames later.
    LogCard("qb_bekora_question_card_shared", "generic_share");
    startRoutine(DisableFor(_WhatsAppButton), "share guard");
  } else if (Is(_WhatsAppButton, tapped)) {
    startRoutine(ShareCard(kWhatsAppPackage), "card share");
    BKR_AnalyticsEventManager::LogSocialEvent("question_card_shared", "whatsapp_intent_share");
    LogCard("qb_bekora_question_card_shared", "whatsapp");
    startRoutine(DisableFor(_ShareButton), "share guard");
  }
}

std::string QuestionCardScreen::NextImageName() {
  // The counter rises with every picture, so two pictures with the same time text still get
  // different file names.
  ++pImageCounter;
  imageName = std::string("Bekora_") + CardTypeName(cards_.Type()) + "_" + ShareImageTime(false) + "_" +
              std::to_string(pImageCounter) + ".png";
  return imageName;
}

// The package is taken by value because the routine outlives the call that started it and reads
// the text after its waits. An empty package is the general share with no particular app.
engine::Routine QuestionCardScreen::ShareCard(std::string package) {
  if (_CardShadow) _CardShadow->setActive(false);
  // Kept locally: another tap during the waits would change imageName, and the wrong picture would
  // be shared.
  const std::string name = NextImageName();
  if (auto capture = quenbrook::ImageCaptureManager::pInstance(); capture && _QuestionCard)
    capture->CaptureImage(*_QuestionCard, name, "ShareObj", "Enemy");
  // The shadow stays hidden for three frame ends, giving the capture time to finish before the
  // shadow returns and the picture's path is handed to the share.
  for (int frame = 0; frame < 3; ++frame) co_await engine::endOfFrame();
  if (_CardShadow) _CardShadow->setActive(true);
  quenbrook::QBShareUtility::Share(quenbrook::SocialMediaShareType::General, "Bekora", "", package,
                                   quenbrook::ImageCaptureManager::ImagePath(name), nullptr, package.empty(), -1);
}

// Moves the area out to `out`, jumps it to the opposite side and brings it back to 0. With an
// `out` of -100 it would run from 0 to -100, jump to 100 and return to 0.
engine::Routine QuestionCardScreen::Slide(float out) {
  if (!_QuestionArea) co_return;
  engine::Transform& area = _QuestionArea->transform();
  // A tap while the area slides starts the slide again from where the area is.
  engine::anim::killById(kSlideTween);
  engine::anim::moveLocalX(area, out, kSlideSeconds).setId(kSlideTween);
  co_await engine::waitSeconds(kSlideSeconds);
  // Checked again because the area may have been destroyed during the wait.
  if (!_QuestionArea) co_return;
  // The way out may have a frame to go: it ends here, out of the way of the way in.
  engine::anim::killById(kSlideTween);
  const engine::Vector3 at = area.localPosition();
  // Only x jumps; y and z keep the values the area has now.
  area.setLocalPosition({-out, at.y, at.z});
  engine::anim::moveLocalX(area, 0, kSlideSeconds).setId(kSlideTween);
}

engine::Routine QuestionCardScreen::DisableFor(engine::Handle<engine::ui::Button> button) {
  if (!button) co_return;
  button->setIsEnabled(false);
  co_await engine::waitSeconds(kButtonGuardSeconds);
  // The button may be gone by the time the guard ends, so its handle is tested again.
  if (button) button->setIsEnabled(true);
}

void QuestionSettingsScreen::Start() {
  if (_Back) taps_.Add(engine::handleOf(_Back->gameObject()), [this] { gameObject().setActive(false); });
  if (_Reset)
    taps_.Add(engine::handleOf(_Reset->gameObject()), [this] {
      // Hidden first, so a second tap can't start the reset again while the quit is pending.
      _Reset->gameObject().setActive(false);
      // This empties the quiz's own store; the player id and the app-wide sound switches are kept
      // elsewhere and stay.
      PlayerProfile::DeleteAll();
      // Has to come before the quit is started, or it would stop that routine too.
      stopAllRoutines();
      startRoutine(QuitLater(), "quit after reset");
    });
}

engine::Routine QuestionSettingsScreen::QuitLater() {
  co_await engine::waitSeconds(kQuitDelay);
  engine::Application::quit();
}

}  // namespace jollivo::bekora
