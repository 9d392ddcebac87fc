#pragma once
// Two small components the card scenes carry. Tullimo::SceneManager (the card game's panel
// slider, not engine::SceneManager) slides one full screen out and another in and steps back
// through a list of screens; no code of the game calls it, scene controls may. LogToFile is the
// file logger, which switches itself off and removes its object as it is made: the card game
// writes no log file.
//
// Guarantees:
// - A slide brings `to` from right_start to main_pos in 1 s (ease-in) and moves `from` out to
//   left_start (reverse) or right_start in 1 s (ease-out); when either ends, the from of the
//   latest slide is hidden.
// - BackScene never steps below index 0.
//
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Vector3.h"

namespace jollivo::cards::Tullimo {

class SceneManager : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 1;

  static inline engine::Handle<SceneManager> instance;
  static inline engine::Handle<engine::GameObject> current_scene;

  // --- set by the scene ---
  std::vector<engine::Handle<engine::GameObject>> scene_order;
  engine::Vector3 left_start, right_start, main_pos;

  int32_t scene_ctr = 0;
  bool canSwitch = true;
  engine::Handle<engine::GameObject> from_go, to_go;

  void SwitchSceneByPanel(const engine::Handle<engine::GameObject>& from, const engine::Handle<engine::GameObject>& to,
                          bool reverse);
  void SwitchScene(int32_t counter);
  void DisableScene(int32_t counter);
  void BackScene();
  void toggleCanSwitch() { canSwitch = true; }
  void EnableIt(const engine::Handle<engine::GameObject>& go);
  void DisableIt(const engine::Handle<engine::GameObject>& go);
  void toggle();

 protected:
  void Start() override { instance = engine::Handle<SceneManager>(this); }
  void OnDestroy() override;

 private:
  engine::Handle<engine::GameObject> At(int32_t counter) const;
};

}  // namespace jollivo::cards::Tullimo

namespace jollivo::cards {

class LogToFile : public engine::Behaviour {
 protected:
  void Awake() override;
};

}  // namespace jollivo::cards
