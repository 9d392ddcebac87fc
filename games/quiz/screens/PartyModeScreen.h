#pragma once
// Party mode: the way into a friends game. The player creates a friends room or joins one by
// its four-digit code; either leads to the friends lobby.
//
// Guarantees:
// - Join is enabled once the code reaches ROOM_CODE_LENGTH characters and stays so until the
//   next show, whatever the code becomes.
// - While a create or join waits, create, join and back are disabled. A refusal takes the
//   loading gear down, shows the server's text for a named refusal code under the header for
//   kRetrySeconds (nothing for a code without a name or a text) and gives the three keys back
//   kRetrySeconds later; a game server that was not ready raises the Internet alert unforced.
// - Each funnel step is logged once a run of the app.
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class RoomDataManager;

class PartyModeScreen : public GenericScreen {
 public:
  static constexpr float kRetrySeconds = 1.5f;
  static constexpr float kToastBelowHeader = -60;

  engine::Handle<RoomDataManager> _RoomManager;
  ButtonScreenMap _BackKey, _JoinKey, _CreateKey;
  engine::Handle<engine::ui::Label> _WrongCode, _PlayerCount;
  engine::Handle<engine::ui::InputField> _CodeInput;
  engine::Handle<engine::GameObject> HeaderTitle;

  void ShowScreen() override;
  void HideScreen() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);
  void OnSubmitted();
  void OnCodeChange();
  void OnRoomCreated(bool success, const std::string& error);
  void OnJoinRoom(bool success, const std::string& error);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void JoinGame();
  void SetKeys(bool enabled);
  void Refused(const std::string& error);
  engine::Routine GiveKeysBack();

  quenbrook::home::OverlayTaps taps_;
  engine::Event<const std::string&>::Id submitted_{}, changed_{};
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
