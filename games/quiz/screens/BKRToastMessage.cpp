/*
 * Places a message, fades it in and, given a stay, hands it to a routine that fades it out and
 * destroys its object.
 */
#include "games/quiz/screens/BKRToastMessage.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Threads.h"
#include "engine/ui/Tweener.h"

namespace jollivo::bekora {

namespace {

constexpr float kFadeIn = 0.25f;
constexpr float kFadeOut = 0.5f;

}  // namespace

void BKRToastMessage::Init(const std::string& message, engine::Vector3 startpos, float stayDuration, float finalPosOffset) {
  engine::assertMainThread("BKRToastMessage::Init");
  engine::ui::AlphaTween::begin(gameObject(), 0, 0);
  if (Message) Message->setText(message);
  engine::ui::AlphaTween::begin(gameObject(), kFadeIn, 1);
  // The offset moves the toast up from the start height, 100 with 40 giving 140, while its own
  // depth is kept.
  const engine::Vector3 place{startpos.x, startpos.y + finalPosOffset, transform().localPosition().z};
  transform().setLocalPosition(place);
  if (stayDuration != 0) {
    stopAllRoutines();
    startRoutine(FadeOut(stayDuration), "fade");
  } else {
    engine::ui::PositionTween::begin(gameObject(), kFadeOut, place);
  }
}

// The stay includes the fade-in: with 1.5 s the fade-out starts 1.5 s after Init and the object
// goes at 2 s.
engine::Routine BKRToastMessage::FadeOut(float stayDuration) {
  co_await engine::waitSeconds(stayDuration);
  engine::ui::AlphaTween::begin(gameObject(), kFadeOut, 0);
  co_await engine::waitSeconds(kFadeOut);
  engine::destroy(gameObject());
}

}  // namespace jollivo::bekora
