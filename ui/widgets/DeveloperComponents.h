#pragma once
// Components developers place in test scenes; no feature of the app uses them. Main thread
// only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/ui/EventSystem.h"

namespace quenbrook::widgets {

class TestCompression : public engine::Behaviour {};

// The characters of one language to try in both kinds of font, the fonts by name.
struct LanguageModel {
  std::string name;
  std::string charcters;
  std::string dynamicFont;
  std::string bitmapFont;
};

class BitmapFontCharacterTestManager : public engine::Behaviour {
 public:
  std::vector<LanguageModel> AllLangugages;

  // The first entry with that name; none when no entry has it.
  const LanguageModel* GetDataList(const std::string& language) const;
};

// Logs the presses and drags it is told of.
class mBgControl : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  void OnPress(bool pressed) override;
  void OnDrag(engine::Vector2 delta) override;
};

class mTestControl : public engine::Behaviour {};

class mInputCamera : public engine::Behaviour {
 public:
  engine::Handle<engine::Camera> curCamera;
};

}  // namespace quenbrook::widgets
