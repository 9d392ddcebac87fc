#pragma once
// What the board game's screens share: fitting a picture widget to a size, cropping the
// transparent border off a rendered avatar (both as every game does them, PictureFit.h), a
// random nickname for a new player, and amounts written with Indian digit grouping.
//
// Guarantees: DisplayIndianFormet groups by digits alone, whatever the device's locale
// ("1,000", "12,34,567"; up to 3 digits, or more than 10, as they stand). RandomNickname is
// a name of "R_Dicequest/NickNames" ("Names") followed at once by a number from 1000 to 9998,
// both drawn from the engine's seeded random source; a document that is missing or names
// nobody is a load error naming the resource, and the nickname is then the empty text.
//
//   lbl_Coins->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Coins()));
// Main thread only.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/Json.h"

#include "engine/Handle.h"

namespace engine {
class GameObject;
class Texture;
namespace ui {
class Sprite;
class TextureWidget;
}  // namespace ui
}  // namespace engine

namespace jollivo::dicequest {

class DQ_Util {
 public:
  static constexpr const char* kNickNamesResource = "R_Dicequest/NickNames";

  static void SetObjectBySize(int iSize, engine::GameObject& go);
  static void SetObjectBySizeHeight(int iSize, engine::GameObject& go);
  static std::shared_ptr<engine::Texture> EmptySpacesRemovalFromTexture(const std::shared_ptr<engine::Texture>& texture);
  // A player's picture over their avatar sprite, `height` high: the local player's rendered
  // avatar cropped to its opaque part, another player's downloaded picture; the avatar stays
  // until the picture comes, and for good when there is none or it fails.
  static void ShowPlayerPicture(engine::Handle<engine::ui::TextureWidget> picture, engine::Handle<engine::ui::Sprite> avatar,
                                bool isMe, const std::string& url, int height);

  // The document, read on first use; none when it is missing or not JSON.
  static vintor::JsonObjectPtr NickNamesJson();
  static std::string RandomNickname();
  // What the last read of the names found wrong; empty when they read.
  static const std::string& NickNamesError() { return _NicknamesError; }
  // The names are read again on their next use (a test's own resources).
  static void DropNickNames();

  static std::string DisplayIndianFormet(long long iNumber);
  // The items whose IsVisible() holds, by SortOrder() (ties in document order).
  template <class Item>
  static std::vector<std::shared_ptr<Item>> VisibleBySort(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::shared_ptr<Item>> visible;
    for (const auto& item : items)
      if (item->IsVisible()) visible.push_back(item);
    std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a->SortOrder() < b->SortOrder(); });
    return visible;
  }
  // The text cut at every comma, pieces kept as they are; one empty piece for the empty text.
  static std::vector<std::string> SplitAtCommas(const std::string& text);

 private:
  static inline vintor::JsonObjectPtr _Nicknames;
  static inline std::string _NicknamesError;
};

}  // namespace jollivo::dicequest
