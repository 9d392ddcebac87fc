#pragma once
// The menu's player panel: the player's name, trophy count and rendered avatar picture,
// cropped to its opaque pixels and 90 high. It redraws each time it is shown and when the
// menu asks (a record arrived); a picture that never comes leaves the last one.
//
//   if (auto panel = HC_PlayerInfo::Instance()) panel->InitializeUI();
//
// Main thread.
#include "engine/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "framework/SceneSingleton.h"

namespace jollivo::lane {

class HC_PlayerInfo : public engine::Behaviour, public vintor::SceneSingleton<HC_PlayerInfo> {
 public:
  static constexpr int kPictureHeight = 90;
  engine::Handle<engine::ui::TextureWidget> txt_PlayeriCon;
  engine::Handle<engine::GameObject> spr_PlayeriCon;
  engine::Handle<engine::ui::Label> lbl_PayerName, lbl_TrophyCount;

  void InitializeUI();

 protected:
  void Awake() override { RegisterInstance(); }
  void OnEnable() override { InitializeUI(); }
  void OnDestroy() override { UnregisterInstance(); }
};

// The panel under `parent` at `at`, drawn from `depth` up.
engine::Handle<HC_PlayerInfo> BuildPlayerInfo(engine::GameObject& parent, engine::Vector3 at, int depth);

}  // namespace jollivo::lane
