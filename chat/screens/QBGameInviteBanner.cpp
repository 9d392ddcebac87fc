/*
 * Fills the two views of a game invite: a strip with the game's label, icon, sender and countdown,
 * and the card around it with a picture, a status text and grids of players. The card's Populate
 * sets up everything and fills the strip, and UpdateBanner later refreshes the players or stops
 * the countdown. Two things arrive afterwards by callback: the picture, which resizes the card,
 * and the timer's expiry, which may replace the players with a "not enough players" text. Both
 * views can be filled again, so each Populate first stops the routines of the previous fill.
 */
#include "chat/screens/QBGameInviteBanner.h"

#include <cmath>

#include "chat/screens/PictureRetry.h"
#include "engine/ui/Markup.h"
#include "framework/UtilText.h"
#include "platform/downloads/FileDownloader.h"
#include "framework/UtilTime.h"
#include "platform/ui/QBColorUtility.h"
#include "platform/util/QBUtility.h"

namespace quenbrook {

namespace {

constexpr const char* kPictureRoutine = "Picture";

}  // namespace

// --- the strip ---

void QBGameInviteMiniView::Populate(const std::shared_ptr<GameItem>& game,
                                    const std::shared_ptr<GameModeDetails>& modeDetails, int64_t expiry,
                                    const std::string& senderName, bool isCreator, QBGameInviteStatus status,
                                    std::function<void()> onTimerExpired) {
  onTimerExpired_ = std::move(onTimerExpired);
  isSender_ = isCreator;
  // Must be set before SetGameLabel below, which reads it to name the mode.
  teamSize_ = modeDetails ? modeDetails->NumPlayersInTeam() : 0;
  // A picture routine left from an earlier game would otherwise put that game's icon on this strip
  // when it arrives.
  stopAllRoutines();

  // Without mode details the invite is treated as a group one, so the label is the bare title.
  const GameMode mode = modeDetails ? GameMode(modeDetails->Mode()) : GameMode::Multi_Group;
  SetGameLabel(game ? game->Title() : "", mode);
  if (m_inviteLabel)
    engine::ui::SetPlainText(*m_inviteLabel, isCreator ? kSentByMe : vintor::Util::GetFormattedLocalisedString(kSentToMe, senderName));
  if (m_banner && game) m_banner->setColor(QBColorUtility::GetColor(game->BannerColorHex()));

  iconFileName_ = game ? game->Thumb_Small_FileName() : "";
  iconUrl_ = game ? game->Thumb_Small_ImgUrl() : "";
  // No routine is started on an inactive view. The callback captures the icon's handle and checks
  // it, since the icon may be gone when the picture arrives.
  if (!iconUrl_.empty() && m_icon && isActiveAndEnabled())
    startRoutine(FetchPictureUntilItArrives(iconFileName_, iconUrl_, GameItem::DownloadRootPath(),
                                            [icon = m_icon](std::shared_ptr<engine::Texture> picture) {
                                              if (icon) icon->setMainTexture(std::move(picture));
                                            }),
                 kPictureRoutine);

  if (!modeDetails || expiry == -1 || status == QBGameInviteStatus::Ended || status == QBGameInviteStatus::Cancelled)
    return StopTimer();
  const double left = double(expiry - vintor::Util::CurrentUTCTimestamp());
  // With an expiry of 1000 and a clock at 940, 60 remain and the timer starts; at 1000 nothing
  // remains and it is stopped. An expiry already past does not run the callback: the card finds
  // that case itself through HasInviteExpired.
  if (left < 1 || !m_timer) return StopTimer();
  // The callback is read from the member when the time runs out, so it is the one given by the
  // latest Populate. It runs before the timer is stopped.
  m_timer->Populate(left, modeDetails->InviteDuration(), [this] {
    if (onTimerExpired_) onTimerExpired_();
    StopTimer();
  });
}

void QBGameInviteMiniView::StopTimer() {
  if (m_timer) m_timer->StopTimer();
}

void QBGameInviteMiniView::SetGameLabel(const std::string& title, GameMode mode) {
  if (!m_gameLabel) return;
  // In group mode "Ludo" stays "Ludo"; in another mode it becomes "Ludo:" and the mode's text. An
  // empty title gets no suffix, so the label never starts with a colon.
  if (mode == GameMode::Multi_Group || title.empty()) return engine::ui::SetPlainText(*m_gameLabel, title);
  engine::ui::SetPlainText(*m_gameLabel, title + ":" + QBUtility::GetModeString(mode, teamSize_));
}

// --- the card ---

void QBGameInviteBanner::Populate(const std::shared_ptr<GameItem>& game,
                                  const std::shared_ptr<GameModeDetails>& modeDetails, int64_t expiry,
                                  const std::string& senderName, const std::string& /*senderUrl*/, bool isCreator,
                                  const std::string& bgUrl, const std::optional<std::vector<QBLobbyPlayer>>& users,
                                  int width, int64_t time, const std::shared_ptr<QBLobbyDetails>& lobbyDetails,
                                  TimerExpired onTimerExpired, PictureSet onBannerBGSet) {
  stopAllRoutines();
  onPictureSet_ = std::move(onBannerBGSet);
  // The mode and width are stored before the picture, the grids and the shortage test, which read
  // them.
  mode_ = modeDetails ? GameMode(modeDetails->Mode()) : GameMode::Multi_Group;
  width_ = width;
  isCreator_ = isCreator;

  const int minimum = modeDetails ? modeDetails->MinNumPlayers() : 0;
  const int teamSize = modeDetails ? modeDetails->NumPlayersInTeam() : 0;
  // The minimum and team size are copied now, while the shared record is read when the timer ends,
  // so players who joined in between count. The owner is told whether the shortage text took the
  // players' place; with IsBlocking off that is false.
  auto expired = [this, lobbyDetails, minimum, teamSize, onTimerExpired = std::move(onTimerExpired)] {
    const bool timedOut = IsBlocking && lobbyDetails && ShowTimeOutIfShort(lobbyDetails, minimum, teamSize);
    if (onTimerExpired) onTimerExpired(timedOut);
  };

  if (m_parentWidget) m_parentWidget->setSize(width, m_parentWidget->height());
  if (m_inviteBG) m_inviteBG->setSize(width, m_inviteBG->height());
  // Activated before the picture and the strip are set up, since both skip their download on an
  // inactive object.
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  FetchPicture(bgUrl);
  // A missing record counts as ended, which makes the strip stop its timer.
  const QBGameInviteStatus status = lobbyDetails ? lobbyDetails->InviteStatus() : QBGameInviteStatus::Ended;
  if (m_miniView) m_miniView->Populate(game, modeDetails, expiry, senderName, isCreator, status, expired);
  if (m_timeLabel) m_timeLabel->setText(QBUtility::GetDateDisplayString(time));
  // A card filled again may still show the grids of another mode; ShowPlayers turns on just the
  // ones it needs.
  HideGrids();

  const auto accepted = lobbyDetails ? lobbyDetails->Accepted() : std::nullopt;
  // Covers an invite that ran out before this fill, for which the timer will not fire. With a
  // minimum of 4 and 2 accepted it is a candidate, as it is when there is no accepted list. The
  // team lists then decide in ShowTimeOutIfShort, and if they are full enough the players are
  // shown after all.
  const bool candidate = IsBlocking && lobbyDetails && lobbyDetails->HasInviteExpired() &&
                         status == QBGameInviteStatus::Waiting &&
                         (!accepted || int(accepted->size()) < lobbyDetails->MinNumPlayers());
  bool timedOut = false;
  if (candidate) {
    timedOut = ShowTimeOutIfShort(lobbyDetails, minimum, teamSize);
  } else {
    if (m_statusView) m_statusView->gameObject().setActive(false);
    const bool several = users && users->size() > 1;
    // Restores the picture's full scale, except on a blocking card with more than one user, which
    // keeps the scale it has.
    if (!(IsBlocking && several) && m_texParent) m_texParent->transform().setLocalScale({1, 1, 1});
  }
  if (!timedOut) ShowPlayers(modeDetails, users);
  if (m_inviteBG && game) m_inviteBG->setColor(QBColorUtility::GetColor(game->BannerColorHex()));
}

void QBGameInviteBanner::UpdateBanner(bool isInvite, const std::shared_ptr<GameModeDetails>& modeDetails,
                                      const std::optional<std::vector<QBLobbyPlayer>>& users,
                                      QBGameInviteStatus inviteStatus) {
  if (!isInvite) return HideGrids();
  switch (inviteStatus) {
    case QBGameInviteStatus::Waiting:
    case QBGameInviteStatus::Starting:
    case QBGameInviteStatus::Started: return ShowPlayers(modeDetails, users);
    case QBGameInviteStatus::Ended:
    case QBGameInviteStatus::Cancelled:
    case QBGameInviteStatus::Disconnected:
      // The grids are left as they are; only the countdown stops.
      if (m_miniView) m_miniView->StopTimer();
      return;
  }
}

int QBGameInviteBanner::Height() const {
  const int strip = m_miniView ? m_miniView->Height() : 0;
  const float scale = m_texParent ? m_texParent->transform().localScale().y : 1;
  // The picture counts at its scaled height: a strip of 60 and a picture of 200 at scale 0.5 give
  // 160. A missing part adds 0.
  const int picture = m_gameTexture ? int(float(m_gameTexture->height()) * scale) : 0;
  return strip + picture;
}

// The minimum and the team size are the catalogue mode's, not the record's.
bool QBGameInviteBanner::ShowTimeOutIfShort(const std::shared_ptr<QBLobbyDetails>& record, int minimum, int teamSize) {
  if (!record) return false;
  const auto blueList = record->BlueTeamPlayers(), redList = record->RedTeamPlayers();
  const int blue = blueList ? int(blueList->size()) : 0, red = redList ? int(redList->size()) : 0;
  // A group needs enough players in total: 2 blue and 1 red fall short of 4. Otherwise each team
  // must be full: with a team size of 2 the same players are short, because red lacks one. Without
  // mode details the minimum is 0 and nothing is short.
  const bool shorts = mode_ == GameMode::Multi_Group ? blue + red < minimum : blue < teamSize || red < teamSize;
  if (!shorts) return false;
  if (m_statusView) {
    m_statusView->gameObject().setActive(true);
    m_statusView->Populate(kNotEnoughPlayers, "", "");
  }
  HideGrids();
  return true;
}

void QBGameInviteBanner::ShowPlayers(const std::shared_ptr<GameModeDetails>& modeDetails,
                                     const std::optional<std::vector<QBLobbyPlayer>>& users) {
  // Returns with the grids untouched, so after Populate, which hid them, they stay hidden.
  if (!modeDetails) return;
  if (GameMode(modeDetails->Mode()) == GameMode::Multi_Group) {
    if (!m_grpUserGrid) return;
    m_grpUserGrid->gameObject().setActive(true);
    m_grpUserGrid->Populate(users, modeDetails->MaxNumPlayers(), width_);
    return;
  }
  // Both lists stay unset when there are no users, and the grids are handed that instead of an
  // empty list. Once there is one user both exist, even if a team has nobody.
  std::optional<std::vector<QBLobbyPlayer>> blue, red;
  if (users && !users->empty()) {
    blue.emplace();
    red.emplace();
    for (const QBLobbyPlayer& player : *users) {
      // A player with any other team number appears in neither grid: teams 0, 0, 1 and 5 give two
      // blue and one red.
      if (player.Team == 0) blue->push_back(player);
      else if (player.Team == 1) red->push_back(player);
    }
  }
  for (auto [grid, team] : {std::pair{m_blueUserGrid, &blue}, std::pair{m_redUserGrid, &red}}) {
    if (!grid) continue;
    grid->gameObject().setActive(true);
    // The teams share the card's width: at 500 each grid gets 250.
    grid->Populate(*team, modeDetails->NumPlayersInTeam(), width_ / 2);
  }
}

void QBGameInviteBanner::HideGrids() {
  for (const auto& grid : {m_grpUserGrid, m_blueUserGrid, m_redUserGrid})
    if (grid) grid->gameObject().setActive(false);
}

void QBGameInviteBanner::FetchPicture(const std::string& url) {
  if (!m_gameTexture) return;
  m_gameTexture->gameObject().setActive(true);
  m_gameTexture->setRound(edgeRadius);
  // Kept even when the download is skipped below; the fetch uses it as both the file's name and
  // its address.
  bgUrl = url;
  if (bgUrl.empty() || !isActiveAndEnabled()) return;
  // The pictures folder of the cache: the bare "Quenbrook/Images" would be a folder of the
  // working directory.
  startRoutine(FetchPictureUntilItArrives(bgUrl, bgUrl, FileDownloader::ImagesRootPath(),
                                          [this](std::shared_ptr<engine::Texture> picture) {
                                            m_gameTexture->setMainTexture(picture);
                                            // A blocking card uses its full width, another 95
                                            // percent of it: 400 gives 380.
                                            const int desired = IsBlocking ? width_ : int(float(width_) * 0.95f);
                                            QBUtility::ResizeToWidth(*m_gameTexture, desired, picture->height(),
                                                                     picture->width());
                                            // Height reads the texture's size, so this must follow
                                            // the resize. onPictureSet_ comes last, so that the
                                            // owner finds the final measures.
                                            if (m_parentWidget) m_parentWidget->setSize(width_, Height());
                                            if (onPictureSet_) onPictureSet_();
                                          }),
               kPictureRoutine);
}

}  // namespace quenbrook
