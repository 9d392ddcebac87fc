#pragma once
// The online lobby, scene "HC_GameLobby": connects through the lane battle's room manager
// (core/PhotonGameManager.h) when not connected, publishes the player's properties, joins the
// oldest open room of the player's arena or makes one, cycles stranger avatars while it waits,
// flags the room open for a bot after 6 s, gives up with "Player not found." 5 s and 1 s later,
// shows both players once the room is full, aligns the two clocks (five probes) and, when the
// room's master announces the start, counts down and loads the match. Opened from a chat
// invite it waits 60 s for the other player in the room the invite names, with no back button
// and no bot offer, hands the room to the invite lobby and joins the room's voice channel.
//
// Guarantees:
// - A peer's probe answer counts only from the other player while one of ours is out, and a
//   start only from the room's master, its countdown kept to 0 to 10 s (PhotonGameManager.h).
// - The match loads only with exactly two players in the room; otherwise, and whenever the
//   link drops before a back exit, the disconnected popup shows and nothing loads.
// - The start call goes out once, from the master, after its fifth probe answer.
//
//   engine::SceneManager::loadScene(kLobbySceneName);   // the menu's Online button
//
// Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PhotonGameManager.h"
#include "games/lane/menu/HC_NoConnectionAlert.h"

namespace jollivo::lane {

inline constexpr const char* kLobbySceneName = "HC_GameLobby";

// One player's tile: name, trophies, the avatar picture 185 high; an opponent's picture sits
// on the other side. Our own tile shows the platform's rendered avatar, cropped to its figure;
// an invited game's opponent with a picture address shows that picture once it downloads
// (the address is https, checked when read: PhotonGameManager.h), its "pa" sprite until then
// and when none comes; any other opponent shows its "pa" sprite.
class HC_AvatarOnLobby : public engine::Behaviour {
 public:
  static constexpr int kPictureHeight = 185;
  engine::Handle<engine::ui::Label> lbl_Name, lbl_Trophy;
  engine::Handle<engine::GameObject> m_Arrow;
  engine::Handle<engine::ui::Sprite> spr_Icon;
  // In the icon's place, hidden until a picture is shown (the icon then hidden).
  engine::Handle<engine::ui::TextureWidget> txt_Picture;

  void SetPlayer(const Hornclash::NetworkPlayerInfo& info, bool isMe);
};

class HC_MyPhotonLobbyScript : public engine::Behaviour {
 public:
  // The lobby's own network identity; the match's is HC_MatchRoom::kViewId.
  static constexpr int32_t kViewId = 1;
  static constexpr float kFirstSearchSeconds = 6, kBotSearchSeconds = 5, kSearchStepSeconds = 0.2f;
  static constexpr float kInvitedSearchSeconds = 60;
  static constexpr float kNoCountdown = -10;
  static constexpr int64_t kStartLeadMillis = 300;

  float fPlrFindTime = kFirstSearchSeconds;
  bool isFindiangAI = false;
  bool IsOpenConnectForBot = false;
  int iLastPlayrCount = 0;
  bool isBackButtonTap = false;
  float fWaitingTime = kNoCountdown;
  Hornclash::ClockProbe probe;
  std::vector<std::string> listAvatarName;
  size_t iCount = 0;
  std::vector<std::string> listWaiting{"Waiting", "Waiting.", "Waiting..", "Waiting..."};
  size_t iIndex2 = 0;
  std::vector<engine::Handle<engine::GameObject>> listAvatar;

  engine::Handle<engine::ui::Label> lbl_AreanaIndex, lbl_AreanaName, lbl_FindingOpponent, lbl_Waiting, lbl_Region,
      lbl_GameMode;
  engine::Handle<engine::GameObject> m_Vs, m_DisconnectedPopup, m_PlayerAnchor, m_OpponentAnchor;
  engine::Handle<engine::ui::Sprite> spr_Network, spr_Searching;
  engine::Handle<engine::ui::Button> m_CloseButton, m_ReconnectButton, m_BackButton, m_PlayButton, m_RefreshButton;
  engine::Handle<HC_NoConnectionAlert> m_Alert;
  std::function<engine::Handle<HC_AvatarOnLobby>(engine::GameObject& anchor)> pfb_Avatar;
  // Opened from a chat invite (read when the lobby starts): its creator makes the room named
  // by the invite's lobby id, the other player joins that room.
  std::optional<MyGameManager::Invite> invite;
  // The room this player joined, handed on to the app's invite lobby; by default
  // MyGameManager::HandRoomToInvite.
  std::function<void(const std::string& room)> _InviteRoomCallback;

  // The indicator's colour for a ping: green below 100, red 1 with green (ping - 100) / 400
  // to 499, red from 700 to 799; any other ping keeps `current`.
  static engine::Color PingColour(int32_t ping, engine::Color current);
  void BackButtonOnTap(bool tapped);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  sdk::realtime::RoomClient* Rooms() const;
  void OnJoinedLobby();
  void OnJoinRandomFailed();
  void OnJoinedRoom();
  void OnDisconnected();
  void JoinRandom();
  void CreateRoom();
  // The invite's room: made by its creator, joined by the other.
  void JoinInvitedRoom();
  void SearchAnimation();
  void PlayerCheck();
  void WaitingText();
  void NetworkIndicator();
  void SendProbe();
  void StartExchange();
  void LoadMatch();
  void ShowDisconnected();
  void PlayerNotFound();

  sdk::realtime::ViewPtr view_;
  std::vector<std::function<void()>> unsubscribe_;
};

void BuildLobbyScene();

}  // namespace jollivo::lane
