/*
 * Turns settings JSON into a BKRInitialSettings and runs the timed load that delivers it. The
 * small readers look keys up through one lookup and throw WrongKind on a value of the wrong kind,
 * which ParseInitialSettings turns into a null result. ChooseInitialSettings uses that null to
 * move on to the next source. In the load, a fetch and a skip timer both end in Finish, which
 * chooses the settings, pins the home layout and only then hands them over.
 */
#include "games/quiz/content/InitialSettings.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/Resources.h"
#include "framework/HttpRequest.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {

namespace {

using vintor::JsonValue;

// A known key holding a value of another kind: the document is not a settings object.
struct WrongKind : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Folds only the letters A to Z; other bytes, such as those of accented letters, must match
// exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The first member whose key matches, or none; null counts as missing.
const JsonValue* member(const vintor::JsonObject& object, std::string_view key) {
  // The search ends at the first matching name, so when two keys differ only in case the first met
  // decides, even if its value is null.
  for (const auto& [name, value] : object)
    if (sameIgnoringCase(name, key)) return value.isNull() ? nullptr : &value;
  return nullptr;
}

std::string text(const vintor::JsonObject& object, std::string_view key) {
  const JsonValue* value = member(object, key);
  if (!value) return {};
  if (!value->isString()) throw WrongKind(std::string(key));
  return std::string(value->asString());
}

// Integers and fractions are both accepted and widened to double. Callers that need an int cast
// the result, which cuts the fraction: 3.7 becomes 3.
double number(const vintor::JsonObject& object, std::string_view key) {
  const JsonValue* value = member(object, key);
  if (!value) return 0;
  if (!value->isNumber()) throw WrongKind(std::string(key));
  return value->isInteger() ? static_cast<double>(value->asInteger()) : value->asDouble();
}

bool flag(const vintor::JsonObject& object, std::string_view key) {
  const JsonValue* value = member(object, key);
  if (!value) return false;
  if (!value->isBool()) throw WrongKind(std::string(key));
  return value->asBool();
}

// Accepts the enum's number or its display name in any letter case, so 1 and "coins" both give
// Coins. A missing key gives Reveal, while 3 or an unknown name throws and so rejects the whole
// document.
ShopType shopType(const vintor::JsonObject& object, std::string_view key) {
  // A type's position here must equal its enum value, since a number from the document is used as
  // the index.
  static constexpr std::array<ShopType, 3> kTypes = {ShopType::Reveal, ShopType::Coins, ShopType::Gems};
  const JsonValue* value = member(object, key);
  if (!value) return ShopType::Reveal;
  if (value->isInteger() && value->asInteger() >= 0 && value->asInteger() < int64_t(kTypes.size()))
    return kTypes[size_t(value->asInteger())];
  if (value->isString())
    for (ShopType type : kTypes)
      if (sameIgnoringCase(value->asString(), ShopTypeName(type))) return type;
  throw WrongKind(std::string(key));
}

RoundMode mode(const vintor::JsonObject& object, std::string_view key) {
  // The order must follow RoundMode's values, because the index of a matching name is cast to the
  // mode: "quickplay" matches at index 1 and becomes the mode of value 1.
  static constexpr std::array<const char*, 5> kNames = {"None", "QuickPlay", "PlayOnline", "PlayWithFriends",
                                                        "OnBoarding"};
  const JsonValue* value = member(object, key);
  if (!value) return RoundMode::None;
  if (value->isInteger()) return static_cast<RoundMode>(value->asInteger());
  if (value->isString())
    for (size_t i = 0; i < kNames.size(); ++i)
      if (sameIgnoringCase(value->asString(), kNames[i])) return static_cast<RoundMode>(i);
  throw WrongKind(std::string(key));
}

// Calls `read` for the array's objects in document order. A missing array counts as empty, but one
// entry that is not an object throws, after earlier entries have already been read.
template <class Read>
void each(const vintor::JsonObject& object, std::string_view key, Read read) {
  const JsonValue* value = member(object, key);
  if (!value) return;
  if (!value->isArray()) throw WrongKind(std::string(key));
  const auto& items = *value->array();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].isObject()) throw WrongKind(std::string(key));
    read(*items[i].object());
  }
}

// Without the key, x and y keep the values they had. With it both are overwritten, so an object
// holding only "x" sets y to 0.
void vec2(const vintor::JsonObject& object, std::string_view key, float& x, float& y) {
  const JsonValue* value = member(object, key);
  if (!value) return;
  if (!value->isObject()) throw WrongKind(std::string(key));
  x = static_cast<float>(number(*value->object(), "x"));
  y = static_cast<float>(number(*value->object(), "y"));
}

}  // namespace

const char* ShopTypeName(ShopType type) {
  switch (type) {
    case ShopType::Reveal: return "Reveal";
    case ShopType::Coins: return "Coins";
    case ShopType::Gems: return "Gems";
  }
  return "Reveal";
}

// Gives a pointer into Shop, valid only while the settings live and that list is not changed. The
// id is compared with regard to case, unlike the document's keys.
const ShopData* BKRInitialSettings::GetShopData(const std::string& id) const {
  for (const ShopData& item : Shop)
    if (item.ID == id) return &item;
  return nullptr;
}

std::shared_ptr<BKRInitialSettings> ParseInitialSettings(std::string_view json) {
  std::optional<JsonValue> document = vintor::TryParseJson(json);
  if (!document || !document->isObject()) return nullptr;
  const vintor::JsonObject& root = *document->object();
  auto settings = std::make_shared<BKRInitialSettings>();
  try {
    settings->Version = text(root, "Version");
    each(root, "HomeBtnLayout", [&](const vintor::JsonObject& layout) {
      // This reference stays good while the buttons are read, because only the layout's own
      // Buttons list grows until the next layout is added.
      HomeButtonLayout& out = settings->HomeBtnLayout.emplace_back();
      out.LayoutID = text(layout, "LayoutID");
      each(layout, "Buttons", [&](const vintor::JsonObject& button) {
        HomeButton& b = out.Buttons.emplace_back();
        b.Name = text(button, "Name");
        b.Mode = mode(button, "Mode");
        b.Color = text(button, "Color");
        vec2(button, "Pos", b.PosX, b.PosY);
        vec2(button, "Size", b.Width, b.Height);
      });
    });
    settings->SelectedLayout = text(root, "SelectedLayout");
    settings->FTUEMode = mode(root, "FTUEMode");
    settings->RoundsToPrompt = static_cast<int>(number(root, "RoundsToPrompt"));
    settings->QuesToPrompt = static_cast<int>(number(root, "QuesToPrompt"));
    settings->AndroidGems = flag(root, "AndroidGems");
    settings->iOSGems = flag(root, "iOSGems");
    each(root, "ShopData", [&](const vintor::JsonObject& item) {
      ShopData& out = settings->Shop.emplace_back();
      out.Title = text(item, "Title");
      out.ID = text(item, "ID");
      out.IcoName = text(item, "IcoName");
      out.ContentType = shopType(item, "ContentType");
      out.Content = static_cast<int>(number(item, "Content"));
      out.CostType = shopType(item, "CostType");
      out.Cost = static_cast<float>(number(item, "Cost"));
      out.DisplayCost = text(item, "DisplayCost");
      out.Discount = static_cast<float>(number(item, "Discount"));
      out.ColorCode = text(item, "ColorCode");
      out.Highlight = flag(item, "Highlight");
    });
  } catch (const WrongKind&) {
    // One value of the wrong kind drops everything read so far, so a caller never sees half-filled
    // settings.
    return nullptr;
  }
  return settings;
}

std::shared_ptr<BKRInitialSettings> ChooseInitialSettings(const std::optional<std::string>& downloaded) {
  // An empty body is treated like a failed download, and a body that does not parse falls through
  // to the shipped copy.
  if (downloaded && !downloaded->empty())
    if (auto settings = ParseInitialSettings(*downloaded)) return settings;
  if (auto shipped = engine::Resources::loadText(kShippedSettingsResource))
    if (auto settings = ParseInitialSettings(*shipped)) return settings;
  vintor::QBDebug::LogError("the quiz's shipped settings do not read; it goes on with empty ones");
  return std::make_shared<BKRInitialSettings>();
}

// With "B" stored and layouts A and B offered, a document selecting A is changed to B and takes
// the stored version too. If B is no longer offered, A and the document's version are stored and
// become the new pin.
void PinHomeLayout(BKRInitialSettings& settings) {
  const std::string stored = PlayerProfile::ExperimentHomeButtonConfigLayout();
  if (!stored.empty()) {
    for (const HomeButtonLayout& layout : settings.HomeBtnLayout) {
      if (layout.LayoutID != stored) continue;
      settings.SelectedLayout = stored;
      settings.Version = PlayerProfile::ExperimentHomeButtonConfigVersion();
      return;
    }
  }
  PlayerProfile::SetExperimentHomeButtonConfigLayout(settings.SelectedLayout);
  PlayerProfile::SetExperimentHomeButtonConfigVersion(settings.Version);
}

// Call it after PinHomeLayout, which may change SelectedLayout. The pointer reaches into
// `settings` and lasts no longer than its layout list.
const HomeButtonLayout* CurrentHomeBtnLayout(const BKRInitialSettings& settings) {
  for (const HomeButtonLayout& layout : settings.HomeBtnLayout)
    if (layout.LayoutID == settings.SelectedLayout) return &layout;
  return nullptr;
}

// The owner and callback are stored before either routine starts, because Finish needs both.
void InitialSettingsLoad::Start(engine::Behaviour& owner, std::string url, Applied applied) {
  owner_ = &owner;
  applied_ = std::move(applied);
  fetch_ = owner.startRoutine(Fetch(std::move(url)), "quiz settings fetch");
  // A fetch that ended within startRoutine has already cleared owner_. A timer started then would
  // have nothing to skip and could cut short a later load.
  if (owner_) skip_ = owner.startRoutine(Skip(), "quiz settings skip");
}

// The address is taken by value so that the coroutine holds its own copy, whatever becomes of the
// caller's string.
engine::Routine InitialSettingsLoad::Fetch(std::string url) {
  vintor::HttpRequest request("GET", url);
  auto sent = request.send();
  co_await sent;
  if (!request.succeeded()) {
    vintor::QBDebug::LogError("The quiz's settings did not download: " + request.error());
    Finish(std::nullopt);
  } else {
    Finish(request.text());
  }
}

engine::Routine InitialSettingsLoad::Skip() {
  co_await engine::waitSeconds(kSkipSeconds);
  Finish(std::nullopt);
}

void InitialSettingsLoad::Finish(std::optional<std::string> downloaded) {
  // A null owner means the load has already ended, so a second call does nothing.
  if (!owner_) return;
  // Clearing owner_ first makes IsLoading false before the callback runs and turns any nested
  // Finish into a no-op.
  engine::Behaviour* owner = std::exchange(owner_, nullptr);
  // The routine that ends here stops at its next wait, which it never reaches.
  owner->stopRoutine(fetch_);
  owner->stopRoutine(skip_);
  auto settings = ChooseInitialSettings(downloaded);
  PinHomeLayout(*settings);
  // The callback is moved to a local before the call, so it can start another load without
  // replacing the function that is running. An empty callback is skipped.
  if (Applied applied = std::move(applied_)) applied(std::move(settings));
}

}  // namespace jollivo::bekora
