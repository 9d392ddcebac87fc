/*
 * Plays the question board's and answer buttons' skeleton animations and lays out the review's
 * answer marker. The board records the clip it was last asked for in pCurrentAnimation; PlayAnim
 * uses that to refuse an exit flip that has no flip before it, and OnAnimationEnd uses it to
 * ignore other clips. When an exit flip completes, the board is hidden until the next PlayAnim.
 * The buttons take their option from InitOption, which decides whether idle clips play in a
 * highlighted variant.
 */
#include "games/quiz/round/QuestionBoard.h"

#include <array>
#include <utility>

#include "framework/QBDebug.h"

namespace jollivo::bekora {

namespace {

constexpr std::array<std::pair<QuestionBoard::AnimType, const char*>, 7> kBoardAnimations{{
    {QuestionBoard::AnimType::DEFAULT, QuestionBoard::_DefaultAnimation},
    {QuestionBoard::AnimType::ENTRANCE, QuestionBoard::_EntranceAnimation},
    {QuestionBoard::AnimType::EXIT, QuestionBoard::_ExitAnimation},
    {QuestionBoard::AnimType::FLIP_YEVO, QuestionBoard::_FlipYevoAnimation},
    {QuestionBoard::AnimType::FLIP_YEVO_EXIT, QuestionBoard::_FlipYevoExitAnimation},
    {QuestionBoard::AnimType::FLIP_QUIB, QuestionBoard::_FlipQuibAnimation},
    {QuestionBoard::AnimType::FLIP_QUIB_EXIT, QuestionBoard::_FlipQuibExitAnimation},
}};

// Judged by the clip's name alone, so flip clips must keep the lowercase word "flip" in theirs.
bool Turned(const std::string& animation) { return animation.find("flip") != std::string::npos; }

}  // namespace

void QuestionBoard::Awake() {
  if (!_SkeletonAnimation) _SkeletonAnimation = gameObject().getComponent<engine::anim::SkeletonAnimation>();
}

void QuestionBoard::Start() {
  if (!_SkeletonAnimation) {
    vintor::QBDebug::LogError("Monster skeleton Animation is null");
    return;
  }
  completeHandler_ = _SkeletonAnimation->onComplete.add([this](engine::anim::TrackEntry entry) { OnAnimationEnd(entry); });
}

void QuestionBoard::OnDestroy() {
  // An id of 0 means that no handler was added, as when Start found no skeleton.
  if (_SkeletonAnimation && completeHandler_ != 0) _SkeletonAnimation->onComplete.remove(completeHandler_);
  completeHandler_ = 0;
}

void QuestionBoard::PlayAnim(AnimType aAnimType) {
  const char* name = nullptr;
  for (const auto& [type, animation] : kBoardAnimations)
    if (type == aAnimType) name = animation;
  if (!name) return;
  if ((aAnimType == AnimType::FLIP_YEVO_EXIT || aAnimType == AnimType::FLIP_QUIB_EXIT) && !Turned(pCurrentAnimation)) return;
  if (_Renderer && !_Renderer->activeSelf()) _Renderer->setActive(true);
  pCurrentAnimation = name;
  if (_SkeletonAnimation) _SkeletonAnimation->setAnimation(0, name, false);
}

// Loads the entrance clip while hiding the renderer, but leaves pCurrentAnimation alone, so the
// end of this hidden clip does not match in OnAnimationEnd.
void QuestionBoard::SetStart() {
  if (!_SkeletonAnimation || !_SkeletonAnimation->valid()) return;
  _SkeletonAnimation->setAnimation(0, _EntranceAnimation, false);
  if (_Renderer) _Renderer->setActive(false);
}

void QuestionBoard::OnAnimationEnd(const engine::anim::TrackEntry& entry) {
  const std::string name = entry.animationName();
  if (name != pCurrentAnimation) return;
  if (name == _FlipYevoExitAnimation || name == _FlipQuibExitAnimation) SetStart();
}

// Only the right answer can carry the prompt, and a reveal from the previous question is cleared.
void QuestionButton::InitOption(const QuestionOption& _option, bool checkPrompt) {
  option = _option;
  mUsePrompt = checkPrompt && option.IsAnswer;
  mUseReveal = false;
  if (ButtonLabel) ButtonLabel->setText(option.Option == AnswerOption::YEVO ? "YEVO" : "QUIB");
}

engine::anim::TrackEntry QuestionButton::PlayAnim(const std::string& anim, bool loop) {
  std::string name = anim;
  const std::size_t split = anim.find('_');
  // Idle means exactly one underscore followed by "idle". So "yevo_idle" becomes
  // "yevo_idle_reveal" or "yevo_idle_prompt", with reveal winning when both are set, while a name
  // that already has a suffix is left as it is.
  const bool idle = split != std::string::npos && anim.find('_', split + 1) == std::string::npos && anim.substr(split + 1) == "idle";
  if ((mUsePrompt || mUseReveal) && idle) name += mUseReveal ? "_reveal" : "_prompt";
  if (!_SkeletonAnim) return {};
  return _SkeletonAnim->setAnimation(0, name, loop);
}

std::string QuestionButton::GetAnimationName() const { return _SkeletonAnim ? _SkeletonAnim->currentAnimationName() : std::string(); }

// A right answer is placed by ansIndex, a wrong one by the button pressed. With ansIndex 1,
// isCorrect false and btnIndex 0, the marker shows "died_icon" on "quib_button" at x -3, y 8.
void AnswerIndicator::Populate(int ansIndex, bool isCorrect, int btnIndex) {
  // The yes-named side goes with index 1 and the no-named with index 0, as the review's art is
  // laid out.
  const bool yesSide = isCorrect ? ansIndex != 0 : btnIndex != 0;
  const char* icon = !isCorrect ? "died_icon" : yesSide ? "green_plus_one" : "red_plus_one";
  const float iconX = yesSide ? (isCorrect ? 3.f : 5.f) : -3.f;
  if (AnswerBase) AnswerBase->setSpriteName(yesSide ? "yevo_button" : "quib_button");
  if (m_UIWidget) m_UIWidget->topAnchor.absolute = yesSide ? 10 : -25;
  if (spr_DiedIcon) {
    spr_DiedIcon->setSpriteName(icon);
    spr_DiedIcon->transform().setLocalPosition({iconX, yesSide ? -8.f : 8.f, 0});
    spr_DiedIcon->makePixelPerfect();
  }
}

}  // namespace jollivo::bekora
