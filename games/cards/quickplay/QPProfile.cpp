/*
 * Animates a player's score on the quick-play widget and empties a set of widgets for reuse. An
 * update starts two independent effects, the gained points flying to the score and a routine
 * counting the score up; they fit together only because the flight lasts as long as the count's
 * delay, so the points land as the number starts to move.
 */
#include "games/cards/quickplay/QPProfile.h"

#include <algorithm>

#include "engine/ui/Tweener.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {

void QPProfile::UpdateScore(int currentScore, int FinalScore, int incrementValue) {
  if (pScoreToAdd) {
    engine::GameObject& flying = pScoreToAdd->gameObject();
    const engine::Vector3 rest = flying.transform().localPosition();
    pScoreToAdd->setText(std::to_string(FinalScore - currentScore));
    flying.setActive(true);
    // The target is the score label's local position, so the two labels need the same parent for
    // the flight to end on it.
    const engine::Vector3 to = score_lbl ? score_lbl->gameObject().transform().localPosition() : rest;
    auto glide = engine::ui::PositionTween::begin(flying, kFlyTime, to);
    glide->onFinished.add([self = engine::Handle<QPProfile>(this), rest] {
      if (!self || !self->pScoreToAdd) return;
      self->pScoreToAdd->setText("");
      // Returned to where it stood before the flight, ready for the next update.
      self->pScoreToAdd->gameObject().transform().setLocalPosition(rest);
      if (self->pScoreObj) self->pScoreObj->setColor({0, 0, 0, 1});
      if (auto sounds = QPSoundManager::Instance()) sounds->PlayScoreAddedSound();
    });
  }
  if (pScoreObj) pScoreObj->setColor({0, 0.5686275f, 0.9254902f, 1});
  if (score_lbl)
    startRoutine(UIHandler::AddValueWithEffect(static_cast<float>(std::max(currentScore, 0)),
                                               static_cast<float>(FinalScore), kCountTime, score_lbl, incrementValue,
                                               kCountDelay, "", {}));
}

void QPProfile::UpdateToFinalScore(int FinalScore, int incrementValue) {
  if (score_lbl)
    startRoutine(UIHandler::AddValueWithEffect(0, static_cast<float>(FinalScore), kCountTime, score_lbl,
                                               incrementValue, kCountDelay, "", {}));
}

void QPProfileSet::ResetProfiles() {
  for (const engine::Handle<QPProfile>& profile : Profiles) {
    if (!profile) continue;
    for (const engine::Handle<engine::ui::Label>& label : {profile->name_lbl, profile->score_lbl, profile->pRankLabel})
      if (label) label->setText("");
    if (profile->picture) profile->picture->setTexture(nullptr);
    if (profile->pRankLabel) profile->pRankLabel->gameObject().setActive(false);
    if (profile->pCrownObj) profile->pCrownObj->setActive(false);
    engine::GameObject& object = profile->gameObject();
    object.setActive(false);
    const engine::Vector3 at = object.transform().localPosition();
    object.transform().setLocalPosition({-1000, at.y, at.z});
  }
}

}  // namespace jollivo::cards
