#pragma once
// One row of the leaderboard popup: rank, name, score and the player's picture, its
// background tinted "AAE814FF" for the local player and white for everyone else. The name
// is another player's text and shows as written, never as markup. A row that asks for a new
// picture, or is disabled, first drops the answer of the fetch it had pending.
// Main thread only.
//
//   row->SetDetails(item->PlayerName().value_or(""), std::to_string(score), std::to_string(rank), isMe);
#include <memory>
#include <string>

#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace quenbrook::home {

class LeaderboardItemUI : public lists::QBPoolableGridItem {
 public:
  static constexpr const char* kHighlightColour = "AAE814FF";
  static constexpr int kPictureSize = 80;

  engine::Handle<engine::ui::Sprite> backgroundSprite;
  engine::Handle<engine::ui::TextureWidget> Image;
  engine::Handle<engine::ui::Label> MainTextLabel, SubTextLabel, IndexLabel;
  engine::Color spriteColor = engine::Color::white(), spritePressedColor = engine::Color::white();
  std::string AvatarURL;

  void SetDetails(const std::string& mainText, const std::string& subText, const std::string& indexText,
                  bool highlight);
  void SetDetails(const std::string& avatarUrl, std::shared_ptr<engine::Texture> texture, const std::string& mainText,
                  const std::string& subText, const std::string& indexText, bool highlight);
  void SetDetails(const std::string& avatarUrl, const std::string& mainText, const std::string& subText,
                  const std::string& indexText, bool highlight);

 protected:
  void OnDisable() override;

 private:
  void FetchPicture(const std::string& url);
};

}  // namespace quenbrook::home
