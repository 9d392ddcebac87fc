#pragma once
// The scrolling track as the round's state drives it, and the selected theme it is drawn in.
// The track is a few pieces that move by the theme's move config, each showing the theme's
// section at its own index on its slots; a piece that has scrolled above its height is put
// directly below the piece before it in the list, after the frame's updates and only while a
// round runs, so the pieces cycle in list order.
//
// Guarantees: slots beyond the theme's sections are hidden; a theme without the piece's
// section or without its move config is logged and leaves the piece as it stands.
//
//   if (auto track = TrackManager::Instance()) track->OnUpdate(dt, moveSpeed);
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextureWidget.h"
#include "framework/BaseModel.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GameSingleton.h"
#include "games/quiz/gameplay/MovingObject.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::bekora {

// One background section of a theme: a texture under "Bekora" and its size.
class BGSection : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  int Width() const { return GetInt("w"); }
  int Height() const { return GetInt("h"); }
  std::string Texture() const { return "Bekora/" + GetAsString("tex"); }
};

class BGDecal : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  int Width() const { return GetInt("w"); }
  int Height() const { return GetInt("h"); }
  std::string Color() const { return GetAsString("col"); }
  std::vector<int> Offset() const;
  float SpeedMultiplier() const { return GetFloat("mul"); }
};

using BGSectionPtr = std::shared_ptr<const BGSection>;

struct Theme {
  std::string ID;
  std::vector<std::string> Obstacles;  // obstacle ids, in the order the room's OBSX counts
  std::string MoveConfigId;
  std::vector<BGSectionPtr> BGSections;
};

// One record of the track themes' document (resource "Bekora/gamethemes", array "gamethemes").
class ThemeRecord : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string Music() const { return GetAsString("music"); }
  std::string MoveConfigId() const { return GetAsString("moveid"); }
  std::string Type() const { return GetAsString("type"); }
  std::vector<std::string> Obstacles() const { return GetStringList("o"); }
  // Parsed at the first read and kept; none without the key.
  const std::vector<BGSectionPtr>& BGSections() const;
  const std::vector<std::shared_ptr<const BGDecal>>& Decals() const;

 private:
  mutable std::optional<std::vector<BGSectionPtr>> sections_;
  mutable std::optional<std::vector<std::shared_ptr<const BGDecal>>> decals_;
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

class TrackSection : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::TextureWidget> TrackTexture;

  void InitSection(const BGSection& section);
  // A resource picture when the path names one, else fetched as a picture.
  void SetTrack(const std::string& texturePath);
  void HideSection();
};

class EnvironmentTrack : public MovingObject {
 public:
  int TrackIndex = 0;
  std::vector<engine::Handle<TrackSection>> trackSections;
  // The piece's size as measured at Init; above its y the piece has scrolled out.
  engine::Vector2 LastVisibilePoint;

  using MovingObject::Init;
  void Init(const Theme& theme, int index);
  void SetUpLastVisiblePoint(float x, float y) { LastVisibilePoint = {x, y}; }
  // Recycling, after the frame's updates.
  void LateUpdate() override;
};

class TrackManager : public engine::Behaviour, public vintor::SceneSingleton<TrackManager> {
 public:
  std::vector<engine::Handle<EnvironmentTrack>> TrackList;

  void Awake() override { RegisterInstance(); }

  void Init(const Theme& theme);
  // The frame time already scaled by the round.
  void OnUpdate(float dt, engine::Vector2 moveSpeed);
  // The local position of the piece before the index (of the last one for 0).
  engine::Vector2 GetNextTrackPosition(int trackIndex) const;
  engine::Vector2 TrackSpeed() const;
};

}  // namespace jollivo::bekora
