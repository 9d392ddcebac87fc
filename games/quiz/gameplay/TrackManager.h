#pragma once
// The scrolling track as the round's state drives it, and the selected theme it is drawn in.
// The track itself (its pieces and their scrolling) comes with the track themes; until then the
// scene's track takes its frames and moves nothing.
//
//   if (auto track = TrackManager::Instance()) track->OnUpdate(dt, moveSpeed);
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::bekora {

struct Theme {
  std::string ID;
};

// The theme selected for the next game; made with the quiz's scene, dropped with it.
class ThemeManager : public common::GameSingleton<ThemeManager> {
 public:
  Theme SelectedTheme;
  void SetTheme(const std::string& id) { SelectedTheme.ID = id; }
};

class TrackManager : public engine::Behaviour, public vintor::SceneSingleton<TrackManager> {
 public:
  void Awake() override { RegisterInstance(); }

  virtual void Init(const Theme& /*theme*/) {}
  // The frame time already scaled by the round.
  virtual void OnUpdate(float /*dt*/, engine::Vector2 /*moveSpeed*/) {}
};

}  // namespace jollivo::bekora
