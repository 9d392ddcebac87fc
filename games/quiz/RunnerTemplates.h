#pragma once
// The runners' pieces of the quiz scene: the avatar templates the catalogue names (a skeletal
// avatar dressed by the avatar renderer, with the quiz's animations on its figure), and the
// roster with its runner template (collider, name, score and notice labels, marker, shadow),
// its spawn point and its panel. The roster's two progress fractions are the scene's: bots
// reveal in the round's first 30 %, on its first question and after 70 % of it, and are
// revived on the first question and from half the round on.
//
//   RegisterRunnerTemplates();
//   BuildRunnerRoster(*field);
// Main thread only.
#include "engine/GameObject.h"

namespace jollivo::bekora {

inline constexpr float kRunnerSpawnY = -480;

// Every avatar of the catalogue gets its template under its TemplateFullPath.
void RegisterRunnerTemplates();
void BuildRunnerRoster(engine::GameObject& field);

}  // namespace jollivo::bekora
