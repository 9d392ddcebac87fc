/*
 * Draws one leaderboard row and manages the download of its picture. The shorter SetDetails forms
 * pass through to the longest, which sets the texts, uses a ready texture or starts a fetch, and
 * tints the background. AvatarURL holds the key of the last fetch, by which its callback is
 * removed.
 */
#include "ui/home/LeaderboardItemUI.h"

#include <utility>

#include "engine/ui/Markup.h"
#include "framework/FacebookPictureDownloader.h"
#include "framework/UtilDevice.h"

namespace quenbrook::home {

void LeaderboardItemUI::SetDetails(const std::string& mainText, const std::string& subText,
                                   const std::string& indexText, bool highlight) {
  SetDetails("", mainText, subText, indexText, highlight);
}

void LeaderboardItemUI::SetDetails(const std::string& avatarUrl, const std::string& mainText,
                                   const std::string& subText, const std::string& indexText, bool highlight) {
  SetDetails(avatarUrl, nullptr, mainText, subText, indexText, highlight);
}

void LeaderboardItemUI::SetDetails(const std::string& avatarUrl, std::shared_ptr<engine::Texture> texture,
                                   const std::string& mainText, const std::string& subText,
                                   const std::string& indexText, bool highlight) {
  if (IndexLabel) IndexLabel->setText(indexText);
  if (MainTextLabel) engine::ui::SetPlainText(*MainTextLabel, mainText);
  if (SubTextLabel) SubTextLabel->setText(subText);
  if (texture) {
    if (Image) Image->setTexture(std::move(texture));
  } else {
    FetchPicture(avatarUrl);
  }
  // Both colours are assigned on each call, so a reused row that was highlighted goes back to
  // white for another player.
  spriteColor = spritePressedColor = highlight ? vintor::Util::GetColorByCode(kHighlightColour) : engine::Color::white();
  if (backgroundSprite) backgroundSprite->setColor(spriteColor);
}

void LeaderboardItemUI::FetchPicture(const std::string& url) {
  // Has to come before AvatarURL is overwritten, since the old URL is the key. Otherwise a late
  // answer could put the previous player's picture on a reused row.
  if (!AvatarURL.empty()) vintor::FacebookPictureDownloader::RemoveCallbackForKey(AvatarURL);
  AvatarURL = url;
  vintor::FacebookPictureDownloader::DownloadPictureFromURL(
      url, [self = engine::handleOf(*this)](const std::shared_ptr<engine::Texture>& picture) {
        if (!self || !picture || !self->Image) return;
        self->Image->setTexture(picture);
        // Gives the widget 80 by 80 whatever the picture's own dimensions.
        self->Image->setSize(kPictureSize, kPictureSize);
      });
}

// Enabling the row does not restart the fetch; a picture dropped here arrives only after another
// SetDetails.
void LeaderboardItemUI::OnDisable() {
  if (!AvatarURL.empty()) vintor::FacebookPictureDownloader::RemoveCallbackForKey(AvatarURL);
}

}  // namespace quenbrook::home
