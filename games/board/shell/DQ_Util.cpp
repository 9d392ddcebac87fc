/*
 * Holds the static helpers of the board game's screens: picture fitting, nicknames, amount
 * formatting and comma splitting. Fitting and cropping are handed on to PictureFit, and
 * ShowPlayerPicture combines them with an asynchronous fetch or download. The nickname document
 * and its last error are the only state kept here, shared by every caller.
 */
#include "games/board/shell/DQ_Util.h"

#include "engine/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/UtilPictures.h"
#include "social/AvatarDisplay.h"
#include "engine/Random.h"
#include "framework/UtilJson.h"
#include "games/mini/common/PictureFit.h"

namespace jollivo::dicequest {

void DQ_Util::SetObjectBySize(int iSize, engine::GameObject& go) { common::PictureFit::SetObjectBySize(iSize, go); }

void DQ_Util::ShowPlayerPicture(engine::Handle<engine::ui::TextureWidget> picture, engine::Handle<engine::ui::Sprite> avatar,
                                bool isMe, const std::string& url, int height) {
  // Another player without a url leaves both widgets untouched, so the avatar stays.
  if (!picture || (!isMe && url.empty())) return;
  if (isMe) {
    quenbrook::AvatarDisplay::FetchAvatarRender(true, [picture, avatar, height](std::shared_ptr<engine::Texture> texture) {
      // The handle is tested again because the widget may have gone before the render arrived.
      if (!picture || !texture) return;
      picture->setTexture(EmptySpacesRemovalFromTexture(texture));
      SetObjectBySizeHeight(height, picture->gameObject());
      picture->gameObject().setActive(true);
      if (avatar) avatar->gameObject().setActive(false);
    });
    return;
  }
  // The download fills the widget; it shows once the picture is there.
  picture->gameObject().setActive(true);
  // On failure the widget is hidden again and the avatar, not yet touched, remains.
  vintor::Util::DownloadTexture(url, picture, {}, [picture, avatar, height](bool shown) {
    if (!picture) return;
    if (!shown) {
      picture->gameObject().setActive(false);
      return;
    }
    SetObjectBySizeHeight(height, picture->gameObject());
    if (avatar) avatar->gameObject().setActive(false);
  });
}

void DQ_Util::SetObjectBySizeHeight(int iSize, engine::GameObject& go) {
  common::PictureFit::SetObjectBySizeHeight(iSize, go);
}

std::shared_ptr<engine::Texture> DQ_Util::EmptySpacesRemovalFromTexture(const std::shared_ptr<engine::Texture>& texture) {
  return common::PictureFit::EmptySpacesRemovalFromTexture(texture);
}

vintor::JsonObjectPtr DQ_Util::NickNamesJson() {
  // Only a successful read is kept; after a failed one the next call tries the resource again.
  if (!_Nicknames) _Nicknames = vintor::Util::DeSerializeJsonDocFromResource(kNickNamesResource);
  return _Nicknames;
}

void DQ_Util::DropNickNames() {
  _Nicknames.reset();
  _NicknamesError.clear();
}

std::string DQ_Util::RandomNickname() {
  const vintor::JsonObjectPtr names = NickNamesJson();
  const vintor::JsonValue* list = names ? names->find("Names") : nullptr;
  const vintor::JsonArrayPtr entries = list && list->isArray() ? list->array() : nullptr;
  if (!entries || entries->size() == 0) {
    // The message tells a document that did not load from one that loaded without usable names.
    _NicknamesError = std::string(kNickNamesResource) + (names ? ": \"Names\" lists no nickname" : ": missing or not JSON");
    engine::logError(_NicknamesError);
    return "";
  }
  _NicknamesError.clear();
  // The upper bound is exclusive, so the entry count itself is never drawn as an index.
  const vintor::JsonValue& name = (*entries)[static_cast<size_t>(engine::Random::range(0, static_cast<int>(entries->size())))];
  const int number = engine::Random::range(1000, 9999);
  return (name.isString() ? std::string(name.asString()) : vintor::ValueText(name)) + std::to_string(number);
}

// For 1234567 the text starts as "567", then takes "34" and "12" to give "12,34,567". With an odd
// digit left over, 123456 ends on the single "1" and gives "1,23,456".
std::string DQ_Util::DisplayIndianFormet(long long iNumber) {
  const bool negative = iNumber < 0;
  const std::string digits = std::to_string(negative ? -iNumber : iNumber);
  // Counts digits without the sign, so -1234 is still grouped, as "-1,234".
  if (digits.size() < 4 || digits.size() > 10) return std::to_string(iNumber);
  // The last three digits, then pairs towards the front.
  std::string grouped = digits.substr(digits.size() - 3);
  // `end` is unsigned, so each step tests for at least 2 before subtracting; otherwise a last
  // single digit would wrap it to a huge value.
  for (size_t end = digits.size() - 3; end > 0; end = end >= 2 ? end - 2 : 0)
    grouped = digits.substr(end >= 2 ? end - 2 : 0, end >= 2 ? 2 : end) + "," + grouped;
  return negative ? "-" + grouped : grouped;
}

std::vector<std::string> DQ_Util::SplitAtCommas(const std::string& text) {
  std::vector<std::string> pieces;
  // "a,,b" gives "a", "" and "b", and a trailing comma adds a last empty piece.
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return pieces;
    start = comma + 1;
  }
}

}  // namespace jollivo::dicequest
