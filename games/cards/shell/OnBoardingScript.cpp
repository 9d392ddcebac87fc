/*
 * Walks a new player through the onboarding pages and plays the effects their clips ask for. The
 * animator and the Next button drive it: a tap logs the step and plays the next clip, and events
 * in the clips call back through the operations registered in Awake to switch pages, type the
 * sample answer or show the dancer. mCurrScreenIndex is the one piece of progress kept between
 * taps, and OnEnable resets it in the funniest-answer variant.
 */
#include "games/cards/shell/OnBoardingScript.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Button.h"
#include "framework/JsonText.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using engine::Handle;

namespace {

// Six letters before the slip and ten after it, plus the empty start, the slip and its removal,
// make 19. Changing either text means changing this count, or the typing stops early or idles at
// the end.
constexpr int kTypingSteps = 19;
constexpr const char* kTypedBefore = "Big Bo";
constexpr const char* kTypedAfter = "ss results";

void HideHomeButton() {
  if (Handle<GameController> controller = GameController::instance) controller->EnableHomeBtn(false);
}

}  // namespace

bool OnBoardingScript::Funniest() {
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  return splitter && splitter->variant() == Variant::Funniest;
}

void OnBoardingScript::Log(const std::string& format, int32_t index) {
  std::string name = format;
  // With index 3, "{0}_onboarding_screen{1}_next" becomes the app code followed by
  // "_onboarding_screen3_next". A format without "{1}" ignores the index.
  for (size_t at = name.find("{0}"); at != std::string::npos; at = name.find("{0}"))
    name.replace(at, 3, AnalyticsEvents::app_code);
  for (size_t at = name.find("{1}"); at != std::string::npos; at = name.find("{1}"))
    name.replace(at, 3, std::to_string(index));
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code, name);
}

void OnBoardingScript::Awake() {
  registerOperation(kTypingEvent, [](engine::Behaviour& self) {
    auto& onboarding = static_cast<OnBoardingScript&>(self);
    const engine::anim::AnimatorEvent* event =
        onboarding.mTutorialAnimator ? onboarding.mTutorialAnimator->firingEvent() : nullptr;
    // Without a firing event the start falls back to 0, the value that lets the typing run; the
    // page operation below does nothing in that case.
    onboarding.StartAnswerTyping(event ? event->intParameter : 0);
  });
  registerOperation(kPageEvent, [](engine::Behaviour& self) {
    auto& onboarding = static_cast<OnBoardingScript&>(self);
    if (const engine::anim::AnimatorEvent* event =
            onboarding.mTutorialAnimator ? onboarding.mTutorialAnimator->firingEvent() : nullptr)
      onboarding.ShowPage(event->stringParameter);
  });

  registerOperation(kDanceEvent, &OnBoardingScript::ShowDanceAnimation);
}

void OnBoardingScript::Start() {
  if (m_NextButton)
    if (auto next = m_NextButton->getComponent<engine::ui::Button>())
      next->onClick.add([self = Handle<OnBoardingScript>(this)] {
        if (self) self->NextButtonOnTap();
      });
  Log("{0}_onboarding_shown");
}

void OnBoardingScript::OnEnable() {
  if (auto state = Tullimo::GameManager::Instance()) state->SetCurrentScreen(Tullimo::Screen::OnBoarding);
  HideHomeButton();
  if (!Funniest()) return;
  mCurrScreenIndex = 1;
  if (mTutorialAnimator) mTutorialAnimator->play(mAnimKey + std::to_string(mCurrScreenIndex));
}

void OnBoardingScript::NextButtonOnTap() {
  if (!Funniest()) {
    gameObject().setActive(false);
    Log("{0}_onboarding_next");
    HideHomeButton();
    return;
  }
  const int32_t i = mCurrScreenIndex;
  std::string next;
  // Screens 1 to 3 lead to screens 2 to 4, screen 4 leads to the first tutorial and 5 to the
  // second. At 6 the object is hidden and the index is left alone, as the next showing sets it
  // back to 1.
  if (i <= 4) {
    Log("{0}_onboarding_screen{1}_next", i);
    next = i < 4 ? mAnimKey + std::to_string(i + 1) : kTutorial1;
  } else if (i == 5) {
    Log("{0}_onboarding_tutorial1_next");
    next = kTutorial2;
  } else {
    Log("{0}_onboarding_tutorial2_done");
    gameObject().setActive(false);
    HideHomeButton();
    return;
  }
  mCurrScreenIndex = i + 1;
  if (mTutorialAnimator) mTutorialAnimator->play(next);
}

std::string OnBoardingScript::TypedAt(int step) {
  const std::string before = kTypedBefore;
  // Steps 0 to 6 show that many letters; a negative step shows none.
  if (step <= int(before.size())) return before.substr(0, size_t(std::max(step, 0)));
  if (step == int(before.size()) + 1) return before + "d";  // the slip, taken back next step
  // Step 8 adds nothing, which removes the slip, step 9 gives "Big Bos" and step 18 the whole
  // text. Later steps would give the same, since substr stops at the end.
  return before + std::string(kTypedAfter).substr(0, size_t(step - int(before.size()) - 2));
}

void OnBoardingScript::StartAnswerTyping(int32_t start) {
  if (start != 0 || !mTypingLabel) return;
  // A typing still under way is stopped first; two at once would write different steps into the
  // same label.
  stopRoutine("Typing");
  startRoutine(Typing(), "Typing");
}

engine::Routine OnBoardingScript::Typing() {
  for (int step = 0; step < kTypingSteps; ++step) {
    // The label is tested at each step because it can vanish during a wait.
    if (mTypingLabel) mTypingLabel->setText(TypedAt(step));
    co_await engine::waitSeconds(kTypingStep);
  }
}

ProfileInfo OnBoardingScript::DanceProfile() {
  ProfileInfo dancer;
  dancer.pAvatarCfg = kDanceAvatar;
  // If the text does not parse to an array that starts with an object, the map is left unset and
  // only the configuration text is filled.
  if (std::optional<vintor::JsonValue> config = vintor::TryParseJson(kDanceAvatar);
      config && config->isArray() && !config->array()->empty() && config->array()->at(0).isObject())
    dancer.pAvatarMap = config->array()->at(0).object();
  return dancer;
}

void OnBoardingScript::ShowDanceAnimation() {
  if (!mPlayerAvatarDisplay) return;
  const ProfileInfo dancer = DanceProfile();
  mPlayerAvatarDisplay->gameObject().setActive(true);
  mPlayerAvatarDisplay->Dance("", false, dancer.pAvatarMap);
}

void OnBoardingScript::ShowPage(const std::string& page) {
  engine::Transform& pages = transform();
  // Only direct children whose names begin with "Page" are switched; other children keep their
  // state. A name that matches none of them hides every page.
  for (int i = 0; i < pages.childCount(); ++i)
    if (engine::GameObject& child = pages.child(i)->gameObject(); child.name().starts_with("Page"))
      child.setActive(child.name() == page);
}

}  // namespace jollivo::cards
