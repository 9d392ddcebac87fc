#pragma once
// The scrolling track as the round's state drives it, and the selected theme it is drawn in.
// The track itself (its pieces and their scrolling) comes with the track themes; until then the
// scene's track takes its frames and moves nothing.
//
//   if (auto track = TrackManager::Instance()) track->OnUpdate(dt, moveSpeed);
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "framework/BaseModel.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GameSingleton.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::bekora {

struct Theme {
  std::string ID;
  std::vector<std::string> Obstacles;  // obstacle ids, in the order the room's OBSX counts
};

// One record of the track themes' document (resource "Bekora/gamethemes", array "gamethemes").
class ThemeRecord : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string MoveConfigId() const { return GetAsString("moveid"); }
  std::vector<std::string> Obstacles() const { return GetStringList("o"); }
};

class ThemeCatalogue : public quenbrook::Catalogue<ThemeCatalogue, ThemeRecord> {
 public:
  std::string ResourceName() const override { return "Bekora/gamethemes"; }
  std::string RootKey() const override { return "gamethemes"; }
};

// The theme selected for the next game: drawn when the quiz's scene makes it (of two themes a
// draw from [0, 10) above 4 takes the second), kept for every game of the scene; SetTheme with
// an id the document lacks logs it and draws again.
class ThemeManager : public common::GameSingleton<ThemeManager> {
 public:
  ThemeManager();
  Theme SelectedTheme;
  void SetTheme(const std::string& id);
  static int GetRandomThemeID();
};

class TrackManager : public engine::Behaviour, public vintor::SceneSingleton<TrackManager> {
 public:
  void Awake() override { RegisterInstance(); }

  virtual void Init(const Theme& /*theme*/) {}
  // The frame time already scaled by the round.
  virtual void OnUpdate(float /*dt*/, engine::Vector2 /*moveSpeed*/) {}
};

}  // namespace jollivo::bekora
