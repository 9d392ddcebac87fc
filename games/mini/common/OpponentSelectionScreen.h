#pragma once
// A small opponent picker whose operations are bound to buttons in a game's scene. The bot
// button does nothing; the second-player button logs "p2tap" and would open the in-game
// avatar customiser for the opponent, which the avatar screens bring (until then nothing
// opens, and the close handler only logs the picture it is handed).
//
// Main thread only; a scene component.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Texture.h"
#include "framework/QBDebug.h"

namespace jollivo::common {

class OpponentSelectionScreen : public engine::Behaviour {
 public:
  void OnBotButtonClick() {}
  void OnSecondPlayerButtonClick() { vintor::QBDebug::Log("p2tap"); }
  void OnCustomizerClosed(const std::shared_ptr<engine::Texture>& picture) {
    vintor::QBDebug::Log(picture ? picture->name() : std::string("none"));
  }

 protected:
  void Awake() override {
    registerOperation("OnBotButtonClick", &OpponentSelectionScreen::OnBotButtonClick);
    registerOperation("OnSecondPlayerButtonClick", &OpponentSelectionScreen::OnSecondPlayerButtonClick);
  }
};

}  // namespace jollivo::common
