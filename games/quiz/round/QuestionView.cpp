/*
 * Takes the board through one question: the number pops, the question types out, the board flips
 * to the trivia and later flips back. The state they share is pQuestion, set by Init and
 * UpdateQuestionViewText; the flips and the shown event read the right side from it. Typed text
 * goes through UpdateTextDisplay, which puts the whole text in the label and lets TypeEffect take
 * it over and reveal it frame by frame. ClearText and UpdateQuestionViewText switch the effect off
 * before they write the label, since a running one would write over them.
 */
#include "games/quiz/round/QuestionView.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/math/Easing.h"
#include "engine/ui/Tweener.h"
#include "framework/UtilText.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"

namespace jollivo::bekora {

namespace {

// Characters, not bytes: a typed text never shows half of one.
std::size_t CharacterCount(const std::string& text) {
  // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so the mask leaves
  // them out: "né" is 3 bytes and counts as 2.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Gives the byte where the character with that zero-based index begins, or the text's size when
// there is none. In "né!" index 2 gives byte 3, as é takes bytes 1 and 2.
std::size_t ByteOfCharacter(const std::string& text, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen++ == characters) return i;
  }
  return text.size();
}

void Pop(engine::ui::Label& label, float duration, float scale) {
  auto tween = engine::ui::ScaleTween::begin(label.gameObject(), duration, {scale, scale, 1});
  tween->method = engine::ease::Method::EaseInOut;
}

}  // namespace

// Takes the full text from the label itself, so the whole text must be there before the call; in
// mid-typing the label holds only a part.
void TypeEffect::ResetToBeginning() {
  engine::Handle<engine::ui::Label> label = gameObject().getComponent<engine::ui::Label>();
  full_ = label ? label->text() : std::string();
  total_ = CharacterCount(full_);
  elapsed_ = 0;
  Show(0);
}

void TypeEffect::Finish() { Show(total_); }

void TypeEffect::Show(std::size_t characters) {
  // A long frame can ask for more characters than there are; the cap lets shown_ land on total_,
  // which ends Typing().
  shown_ = std::min(characters, total_);
  if (engine::Handle<engine::ui::Label> label = gameObject().getComponent<engine::ui::Label>())
    label->setText(full_.substr(0, ByteOfCharacter(full_, shown_)));
}

void TypeEffect::Update() {
  if (!Typing()) return;
  elapsed_ += engine::Time::deltaTime();
  // The slack keeps a whole-second text from missing its last character to rounding.
  const auto due = static_cast<std::size_t>(std::floor(elapsed_ * charsPerSecond + 1e-4));
  // The label is written only when the count moves: at 20 characters a second, 0.52 s and 0.54 s
  // both give 10.
  if (due != shown_) Show(due);
}

void QuestionView::ClearText() {
  if (_TypeEffect) _TypeEffect->enabledEffect = false;
  if (TextLabel) TextLabel->setText("");
}

engine::Routine QuestionView::Init(QuestionPtr q, int quesNum, int totalQus, float delay) {
  ClearText();
  if (QuestionLabel) QuestionLabel->setText(vintor::Util::GetFormattedLocalisedString(kTitle, quesNum, totalQus));
  if (_QuestionBoard) _QuestionBoard->SetStart();
  if (QuestionLabel) QuestionLabel->gameObject().setActive(true);
  pQuestion = q;
  if (QNumber) {
    QNumber->gameObject().setActive(true);
    Pop(*QNumber, delay * 0.5f, 2.5f);
  }
  co_await engine::waitSeconds(delay * 0.5);
  if (QNumber) {
    QNumber->setText(std::to_string(quesNum));
    Pop(*QNumber, delay * 0.5f, 1);
  }
  co_await engine::waitSeconds(delay);
  UpdateTitle(quesNum, totalQus);
  if (QNumber) {
    QNumber->setText(" ");
    QNumber->gameObject().setActive(false);
  }
  if (_QuestionBoard) _QuestionBoard->PlayAnim(QuestionBoard::AnimType::ENTRANCE);
  co_await engine::waitSeconds(delay * 0.5);
  const std::string text = q ? q->Text : std::string();
  UpdateTextDisplay(text, _QuestionColor);
  engine::Handle<Game> game = Game::Instance();
  if (!game || game->pIsSinglePlayer) {
    // The speed was just set to the text's length: a whole second for any text but an empty one.
    co_await engine::waitSeconds(typedLength_ > 0 ? 1.0 : 0.0);
  } else {
    co_await engine::waitSeconds(kRoomTypingWait);
  }
  // YesIsRight reads pQuestion now, after the waits; with no question or no options it is false
  // and the event carries Right.
  BKActionManager::Game::OnQuestionShown.raise(YesIsRight() ? MoveDirection::Left : MoveDirection::Right);
}

void QuestionView::Flip() {
  if (_QuestionBoard) _QuestionBoard->PlayAnim(YesIsRight() ? QuestionBoard::AnimType::FLIP_YEVO : QuestionBoard::AnimType::FLIP_QUIB);
}

engine::Routine QuestionView::ShowTrivia(float firstDelay) {
  ClearText();
  if (QuestionLabel) QuestionLabel->gameObject().setActive(false);
  co_await engine::waitSeconds(firstDelay);
  Flip();
  co_await engine::waitSeconds(kFlipWait);
  UpdateTextDisplay(pQuestion ? pQuestion->Trivia : std::string(), _TriviaColor);
}

// Reaches the trivia side without ShowTrivia's waits: the flip and the typing start together.
void QuestionView::UpdateTrivia() {
  if (QuestionLabel) QuestionLabel->gameObject().setActive(false);
  Flip();
  UpdateTextDisplay(pQuestion ? pQuestion->Trivia : std::string(), _TriviaColor);
}

// Picks the exit by the same test as Flip, so pQuestion must still be the question that was
// flipped, not yet replaced by the next Init. The title stays hidden until that Init turns it on.
engine::Routine QuestionView::Exitrivia() {
  if (!pQuestion) co_return;
  ClearText();
  co_await engine::waitSeconds(kExitWait);
  if (_QuestionBoard)
    _QuestionBoard->PlayAnim(YesIsRight() ? QuestionBoard::AnimType::FLIP_YEVO_EXIT : QuestionBoard::AnimType::FLIP_QUIB_EXIT);
}

void QuestionView::UpdateTextDisplay(const std::string& text, engine::Color labelColor) {
  if (!TextLabel) return;
  TextLabel->setColor(labelColor);
  if (_TypeEffect) _TypeEffect->enabledEffect = true;
  std::string shown = text;
  engine::Handle<Game> game = Game::Instance();
  if (shown.empty() && game && game->pCurrentRoundMode == RoundMode::OnBoarding)
    if (engine::Handle<BKRContentManager> content = BKRContentManager::Instance())
      shown = game->pIsAutoMovedToCorrectPos ? content->OnBoarding.HelpTextNegative : content->OnBoarding.HelpTextPositive;
  // ResetToBeginning reads this text back from the label, so it has to be set first. Without an
  // effect it simply shows whole.
  TextLabel->setText(shown);
  typedLength_ = CharacterCount(shown);
  if (!_TypeEffect) return;
  // A text of 30 characters runs at 30 a second; an empty one gets speed 0 and never counts as
  // typing, since total_ is 0.
  _TypeEffect->charsPerSecond = static_cast<float>(typedLength_);
  _TypeEffect->ResetToBeginning();
}

void QuestionView::UpdateQuestionViewText(QuestionPtr q, int quesNum, int totalQus) {
  pQuestion = q;
  // The question is replaced even when its number is already up. Init leaves a blank in the
  // number, so the first call after it goes through and a repeat for the same number stops here.
  if (QNumber && QNumber->text() == std::to_string(quesNum)) return;
  if (_TypeEffect) _TypeEffect->enabledEffect = false;
  if (QNumber) QNumber->setText(std::to_string(quesNum));
  UpdateTitle(quesNum, totalQus);
  if (!_QuestionBoard || _QuestionBoard->pCurrentAnimation.empty() || !TextLabel || !q) return;
  // Any name containing "flip" selects the trivia, and that includes the exits such as
  // "flip_yevo_exit".
  TextLabel->setText(_QuestionBoard->pCurrentAnimation.find("flip") != std::string::npos ? q->Trivia : q->Text);
}

void QuestionView::UpdateTitle(int qNum, int totalQus) {
  if (QuestionLabel) QuestionLabel->setText(vintor::Util::GetFormattedLocalisedString(kTitle, qNum, totalQus));
}

void QuestionView::UpdateTextColor(engine::Color labelColor) {
  if (TextLabel) TextLabel->setColor(labelColor);
}

void QuestionView::UpdateText(const std::string& text) {
  if (TextLabel) TextLabel->setText(text);
}

}  // namespace jollivo::bekora
