#pragma once
// The picture card of one game invite, as the invite bubble and the lobby bar show it:
// QBGameInviteMiniView is the coloured strip at its top (who invited whom to which game and
// mode, the game's icon and the radial countdown); QBGameInviteBanner is the card (the game's
// picture, the time, the strip, the players in one group grid or a blue and a red grid, and a
// status box for its time-out state).
//
// Guarantees:
// - The game's picture is fetched under its URL as the file name (the downloader keeps such a
//   name under its hash) into the cache's pictures folder (FileDownloader::ImagesRootPath),
//   and the strip's icon under the game's
//   small-icon name; either is asked again every 0.5 s until it arrives, until the owner is
//   populated again or deactivated. An empty address fetches nothing.
// - The countdown runs while the invite is open (not Ended or Cancelled) and at least a
//   second is left; its end calls the banner's timer-expired action once, whose flag tells
//   whether the time-out state ("Not enough players to start the game.") was shown, which
//   only a blocking banner does.
// - Without catalogue mode details (a mode the game does not list) the card shows no players
//   and no countdown.
// Any widget reference may be absent; then the step that needs it is skipped.
//
//   banner->Populate(game, mode, expiry, "Ann", "", false, game->ImgUrl(), players, 480, sentAt, record,
//                    [](bool timedOut) { ... }, [] { relayout(); });
//
// Main thread only; scene components.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/chat/QBLobbyDetails.h"
#include "chat/screens/QBStatusView.h"
#include "chat/screens/QBTimerRadialUI.h"
#include "chat/screens/QBUserGrid.h"
#include "engine/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "shell/catalogue/GameItem.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook {

class QBGameInviteMiniView : public engine::Behaviour {
 public:
  static constexpr const char* kSentByMe = "You sent an invite";
  static constexpr const char* kSentToMe = "{0} has sent you an invite";

  engine::Handle<engine::ui::Sprite> m_banner;
  engine::Handle<engine::ui::Label> m_inviteLabel, m_gameLabel;
  engine::Handle<QBTimerRadialUI> m_timer;
  engine::Handle<widgets::RoundUITexture> m_icon;
  engine::Handle<engine::ui::Widget> parentWidget;

  void Populate(const std::shared_ptr<GameItem>& game, const std::shared_ptr<GameModeDetails>& modeDetails,
                int64_t expiry, const std::string& senderName, bool isCreator, QBGameInviteStatus status,
                std::function<void()> onTimerExpired);
  void StopTimer();
  int Height() const { return parentWidget ? parentWidget->height() : 0; }

 protected:
  void OnDisable() override { stopAllRoutines(); }

 private:
  void SetGameLabel(const std::string& title, GameMode mode);

  std::function<void()> onTimerExpired_;
  bool isSender_ = false;
  int teamSize_ = 0;
  std::string iconFileName_, iconUrl_;
};

class QBGameInviteBanner : public engine::Behaviour {
 public:
  static constexpr const char* kNotEnoughPlayers = "Not enough players to start the game.";

  using TimerExpired = std::function<void(bool timedOut)>;
  using PictureSet = std::function<void()>;

  engine::Handle<engine::ui::Widget> m_parentWidget;
  engine::Handle<widgets::RoundUITexture> m_gameTexture;
  engine::Handle<engine::GameObject> m_texParent;
  engine::Handle<engine::ui::Sprite> m_inviteBG;
  engine::Handle<engine::ui::Label> m_timeLabel;
  engine::Handle<QBGameInviteMiniView> m_miniView;
  engine::Handle<QBStatusView> m_statusView;
  engine::Handle<QBUserGrid> m_grpUserGrid, m_blueUserGrid, m_redUserGrid;
  float edgeRadius = 14;
  bool IsBlocking = false;

  // expiry and time in Unix seconds; width in UI units; senderUrl is not shown.
  virtual void Populate(const std::shared_ptr<GameItem>& game, const std::shared_ptr<GameModeDetails>& modeDetails,
                        int64_t expiry, const std::string& senderName, const std::string& senderUrl, bool isCreator,
                        const std::string& bgUrl, const std::optional<std::vector<QBLobbyPlayer>>& users, int width,
                        int64_t time, const std::shared_ptr<QBLobbyDetails>& lobbyDetails, TimerExpired onTimerExpired,
                        PictureSet onBannerBGSet);
  // After a lobby change: the players while the invite is open, else the countdown stops.
  void UpdateBanner(bool isInvite, const std::shared_ptr<GameModeDetails>& modeDetails,
                    const std::optional<std::vector<QBLobbyPlayer>>& users, QBGameInviteStatus inviteStatus);
  // The strip's height plus the picture's, as its holder scales it.
  int Height() const;
  void Hide() { gameObject().setActive(false); }

 protected:
  void OnDisable() override { stopAllRoutines(); }

 private:
  bool ShowTimeOutIfShort(const std::shared_ptr<QBLobbyDetails>& record, int minimum, int teamSize);
  void ShowPlayers(const std::shared_ptr<GameModeDetails>& modeDetails, const std::optional<std::vector<QBLobbyPlayer>>& users);
  void HideGrids();
  void FetchPicture(const std::string& url);

  PictureSet onPictureSet_;
  GameMode mode_ = GameMode::Solo;
  int width_ = 0;
  bool isCreator_ = false;
  std::string bgUrl;
};

}  // namespace quenbrook
