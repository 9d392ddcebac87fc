/*
 * Implements the quiz's shared helpers for tints, sizes, dates, nicknames, picture trimming and
 * text replacement. The tint helpers build on each other, from a single sprite through its subtree
 * to a button with its state colours. The sizing helpers first bring a widget to its picture's
 * size, then lock the ratio and set one side. Only the nickname document is kept between calls; it
 * is loaded on first use.
 */
#include "games/quiz/content/KR_Util.h"

#include <algorithm>
#include <optional>

#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextureWidget.h"
#include "framework/UtilJson.h"

namespace jollivo::bekora {

using engine::ui::Widget;

// Colours the given sprite itself, then passes its game object to the other overload for the
// sprites below it.
void KR_Util::SetSpriteColor(engine::ui::Sprite& sprite, engine::Color colour) {
  sprite.setColor(colour);
  SetSpriteColor(sprite.gameObject(), colour);
}

void KR_Util::SetSpriteColor(engine::GameObject& object, engine::Color colour) {
  for (engine::Handle<engine::ui::Sprite> sprite : object.getComponentsInChildren<engine::ui::Sprite>(true))
    sprite->setColor(colour);
}

void KR_Util::SetButtonColor(engine::GameObject& button, engine::Color colour) {
  SetSpriteColor(button, colour);
  for (engine::Handle<engine::ui::ButtonColor> tint : button.getComponents<engine::ui::ButtonColor>()) {
    tint->defaultColor = tint->hover = tint->pressed = tint->disabledColor = colour;
    // The state is set again, unchanged, after its colours were replaced, so the order of these
    // two lines matters.
    tint->setState(tint->state());
  }
}

engine::Color KR_Util::Towards(engine::Color from, engine::Color to, float share) {
  engine::Color mixed = engine::Color::lerp(from, to, share);
  // The lerp blends alpha as well, so it is put back: from alpha 0.5 to alpha 1 at share 0.5 would
  // otherwise give 0.75.
  mixed.a = from.a;
  return mixed;
}

std::chrono::sys_time<std::chrono::milliseconds> KR_Util::GetDateFromEpochTimestamp(int64_t timestamp,
                                                                                     bool addMilliseconds) {
  // The flag tells the unit of the input and adds nothing: 1500 is 1.5 seconds when true, but 1500
  // seconds, or 00:25:00, when false.
  const std::chrono::milliseconds since =
      addMilliseconds ? std::chrono::milliseconds(timestamp) : std::chrono::milliseconds(std::chrono::seconds(timestamp));
  return std::chrono::sys_time<std::chrono::milliseconds>(since);
}

namespace {

// The widget at its picture's pixel size, its sides free of each other.
void AtPixelSize(Widget& widget) {
  widget.makePixelPerfect();
  // The second sizing pass runs with the lock off, so an earlier lock cannot tie one side to the
  // other.
  widget.setAspectLock(Widget::AspectLock::Free, widget.aspectRatio());
  widget.makePixelPerfect();
}

// A widget of height 0 counts as square, which avoids dividing by zero.
float RatioOf(const Widget& widget) { return widget.height() > 0 ? float(widget.width()) / float(widget.height()) : 1.0f; }

void ByHeight(int size, Widget& widget) {
  AtPixelSize(widget);
  widget.setAspectLock(Widget::AspectLock::BasedOnHeight, RatioOf(widget));
  widget.setHeight(size);
}

}  // namespace

void KR_Util::SetObjectBySize(int size, engine::GameObject& object) {
  engine::Handle<engine::ui::Sprite> sprite = object.getComponent<engine::ui::Sprite>();
  if (!sprite) return;
  AtPixelSize(*sprite);
  // The longer side gets `size`: a 200 by 100 sprite at size 50 is locked at ratio 2 and given
  // width 50, for a height of 25. A square one goes by height.
  if (sprite->height() < sprite->width()) {
    sprite->setAspectLock(Widget::AspectLock::BasedOnWidth, RatioOf(*sprite));
    sprite->setWidth(size);
  } else {
    sprite->setAspectLock(Widget::AspectLock::BasedOnHeight, RatioOf(*sprite));
    sprite->setHeight(size);
  }
}

void KR_Util::SetObjectBySizeHeight(int size, engine::GameObject& object) {
  if (engine::Handle<engine::ui::Sprite> sprite = object.getComponent<engine::ui::Sprite>()) ByHeight(size, *sprite);
  if (engine::Handle<engine::ui::TextureWidget> picture = object.getComponent<engine::ui::TextureWidget>())
    ByHeight(size, *picture);
}

vintor::JsonObjectPtr KR_Util::NickNamesJson() {
  // A load that gives null is not remembered, so the next call tries again.
  if (!_Nicknames) _Nicknames = vintor::Util::DeSerializeJsonDocFromResource(kNickNamesResource);
  return _Nicknames;
}

std::string KR_Util::RandomNickname() {
  // Drawn before the list is looked at, so this draw is used up even when the names are missing
  // and "Player" stands in.
  const int number = engine::Random::range(0, kNicknameNumbers);
  vintor::JsonObjectPtr names = NickNamesJson();
  const vintor::JsonValue* list = names ? names->find("Names") : nullptr;
  vintor::JsonArrayPtr entries = list ? list->array() : nullptr;
  if (!entries || entries->size() == 0) return "Player" + std::to_string(number);
  const vintor::JsonValue& name = (*entries)[static_cast<std::size_t>(engine::Random::range(0, int(entries->size())))];
  return (name.isString() ? std::string(name.asString()) : std::string("Player")) + std::to_string(number);
}

bool KR_Util::IsQuenbrookPlatform() { return engine::Application::identifier() == kPlatformIdentifier; }

std::shared_ptr<engine::Texture> KR_Util::EmptySpacesRemovalFromTexture(const std::shared_ptr<const engine::Texture>& texture) {
  if (!texture) return nullptr;
  // Empty until the first visible pixel, whose own coordinates then seed all four bounds.
  std::optional<int> minX, maxX, minY, maxY;
  for (int y = 0; y < texture->height(); ++y)
    for (int x = 0; x < texture->width(); ++x) {
      if (texture->pixel(x, y).a == 0) continue;
      minX = std::min(minX.value_or(x), x);
      maxX = std::max(maxX.value_or(x), x);
      minY = std::min(minY.value_or(y), y);
      maxY = std::max(maxY.value_or(y), y);
    }
  if (!minX) return nullptr;
  // Both bounds are inclusive, hence the 1: visible columns 2 to 5 make a width of 4.
  auto trimmed = std::make_shared<engine::Texture>(*maxX - *minX + 1, *maxY - *minY + 1);
  for (int x = *minX; x <= *maxX; ++x)
    for (int y = *minY; y <= *maxY; ++y) {
      const engine::Color32 source = texture->pixel(x, y);
      // Invisible pixels inside the bounds are written as transparent white, dropping whatever
      // colour they held.
      trimmed->setPixel(x - *minX, y - *minY, source.a != 0 ? source : engine::Color32{255, 255, 255, 0});
    }
  trimmed->apply();
  return trimmed;
}

std::string KR_Util::ReplaceAll(std::string text, std::string_view key, const std::string& value) {
  if (key.empty()) return text;
  // The search resumes past the inserted value, so it ends even when the value holds the key: "aa"
  // with "a" as "ab" gives "abab".
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) text.replace(at, key.size(), value);
  return text;
}

}  // namespace jollivo::bekora
