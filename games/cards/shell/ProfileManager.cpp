/*
 * Keeps the local player's card-game values in a key-value store, loads and caches profile
 * pictures, and exchanges the profile with the server. Stored values go through Store(), which
 * looks the store up by the current APP_NAME on every call, so a changed name takes effect from
 * the next read or write. Outgoing data leaves through the Connector in updateName and
 * updatePhoto. A reply enters through updateProfile, which writes the store first, then refreshes
 * the two widgets, and last hands on the avatar configuration.
 */
#include "games/cards/shell/ProfileManager.h"

#include <charconv>
#include <random>

#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/Routine.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/api/PlayerAvatar.h"
#include "games/cards/net/Connector.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/Profile.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::cards::Tullimo {

using vintor::JsonValue;

namespace {

// A string passes through without quotes and anything else is written as JSON, so the number 3 and
// the string "3" both come out as 3 and the original type is lost.
std::string TextOf(const JsonValue& value) { return value.isString() ? std::string(value.asString()) : vintor::WriteJson(value); }

// The analytics side names the variant in its own start, which may come after this one.
engine::Routine CopyAppNameSoon(ProfileManager* self) {
  // Until this wait ends, Store() uses the name copied when the manager was made.
  co_await engine::waitSeconds(0.1);
  self->APP_NAME = AnalyticsEvents::APP_NAME;
}

}  // namespace

void ProfileManager::SetImage(const std::string& img_url, engine::Handle<engine::ui::TextureWidget> inPicture,
                              bool fixedAspect, std::function<void(bool)> callback) {
  // On a hit the callback gets true even when no widget was given, since the picture is at hand
  // either way.
  if (auto cached = pProfileImages.find(img_url); cached != pProfileImages.end()) {
    if (inPicture) inPicture->setTexture(cached->second);
    if (callback) callback(true);
    return;
  }
  engine::Handle<GameManager> state = GameManager::Instance();
  // Without a GameManager there is nothing to fetch with, and the callback is not called at all,
  // so a caller must not depend on hearing back.
  if (!state) return;
  // The answer may come after this manager is gone, so the lambda holds a handle and not a bare
  // this. In that case the picture is not cached, but the callback still hears the result.
  state->FetchImage(img_url, std::move(inPicture), fixedAspect,
                    [self = engine::Handle<ProfileManager>(this), callback = std::move(callback)](
                        const std::shared_ptr<engine::Texture>& texture, const std::string& url) {
                      // Two fetches of one URL may overlap, as nothing marks a fetch as under way;
                      // emplace then keeps the first texture and ignores the second. A failed
                      // fetch is not cached, so the next call tries again.
                      if (texture && self) self->pProfileImages.emplace(url, texture);
                      if (callback) callback(texture != nullptr);
                    });
}

std::shared_ptr<engine::Texture> ProfileManager::AvatarPicture(int32_t index) const {
  // The sign is tested before the cast, so size_t only receives values from 0 up. With five
  // pictures, 0 to 4 give a texture, and -1 and 5 give null.
  if (index < 0 || static_cast<size_t>(index) >= _AavatarImages.size()) return nullptr;
  return _AavatarImages[static_cast<size_t>(index)];
}

void ProfileManager::Start() { startRoutine(CopyAppNameSoon(this), "CopyAppName"); }

std::shared_ptr<vintor::LocalStorage> ProfileManager::Store() const { return vintor::LocalStorage::GetLocalStorage(APP_NAME); }

// Reading writes the default when the key is missing, so a default changed in code later does not
// reach a device that has already read the flag. Only a stored 1 counts as true; every other
// number is false.
bool ProfileManager::Flag(const char* key, bool first) {
  auto store = Store();
  if (!store->HasKey(key)) store->SetInt(key, first ? 1 : 0);
  return store->GetInt(key) == 1;
}

std::string ProfileManager::Text(const char* key, const std::string& first) {
  auto store = Store();
  if (!store->HasKey(key)) store->SetString(key, first);
  return store->GetString(key).value_or("");
}

std::string ProfileManager::Id() { return Text(kId, ""); }
std::string ProfileManager::PlatformPictureUrl() {
  if (!quenbrook::core::QBSDKManager::HasInstance()) return {};
  auto me = quenbrook::core::QBSDKManager::Instance().MyUser();
  return me ? me->picUrl() : std::string();
}

bool ProfileManager::IsMe(const std::string& id) {
  engine::Handle<ProfileManager> me = Instance();
  return me && me->Id() == id;
}

// Token and Photo are read without a default: a missing value stays none and the read writes
// nothing, unlike the getters that go through Text.
std::optional<std::string> ProfileManager::Token() { return Store()->GetString(kToken); }
std::optional<std::string> ProfileManager::Photo() { return Store()->GetString(kPhoto); }
void ProfileManager::Photo(const std::string& url) { Store()->SetString(kPhoto, url); }

// The stored value is looked for first, so a number is drawn only when there is none. Text then
// saves the draw: a 3 is stored as "3" and returned on later calls. The distribution includes both
// of its ends.
std::string ProfileManager::Avatar() {
  if (Store()->HasKey(kAvatar)) return Store()->GetString(kAvatar).value_or("");
  // Static, so the generator is seeded once, at the first draw.
  static std::mt19937 draw{std::random_device{}()};
  return Text(kAvatar, std::to_string(std::uniform_int_distribution<int>(0, 4)(draw)));
}

std::string ProfileManager::UserName() { return quenbrook::PlayerProfile::PlayerName().value_or(""); }

// On first read sound, vibration and isOnBoarding are true and emojiTutDone is false. The setters
// write 1 or 0, the form that Flag compares with.
bool ProfileManager::SFX() { return Flag(kSfx, true); }
void ProfileManager::SFX(bool on) { Store()->SetInt(kSfx, on ? 1 : 0); }
bool ProfileManager::Vibration() { return Flag(kVibration, true); }
void ProfileManager::Vibration(bool on) { Store()->SetInt(kVibration, on ? 1 : 0); }
bool ProfileManager::isOnBoardingEnable() { return Flag(kOnBoarding, true); }
void ProfileManager::isOnBoardingEnable(bool on) { Store()->SetInt(kOnBoarding, on ? 1 : 0); }
bool ProfileManager::emojiTutDone() { return Flag(kEmojiTutDone, false); }
void ProfileManager::emojiTutDone(bool done) { Store()->SetInt(kEmojiTutDone, done ? 1 : 0); }
std::string ProfileManager::LastDeckURL() { return Text(kLastDeckUrl, ""); }
void ProfileManager::LastDeckURL(const std::string& url) { Store()->SetString(kLastDeckUrl, url); }

// A mapping of {"a": 3} gives [{"a":"3"}]. A null mapping still gives an array with one empty
// object, so the receiver always gets the same shape.
std::string ProfileManager::AvatarConfigText(const vintor::JsonObjectPtr& mapping) {
  auto texts = vintor::JsonObject::make();
  if (mapping)
    for (const auto& [part, value] : *mapping) texts->set(part, TextOf(value));
  auto config = vintor::JsonArray::make();
  config->push_back(texts);
  return vintor::WriteJson(config);
}

// All or nothing: members are gathered in a fresh object, and a single bad item drops everything
// gathered so far, so a caller never gets half a mapping. [{"part_one":1},{"part_two":2}] gives
// one object with both members, while [{"part_one":1},{"part_one":2}] gives null, as neither value
// could be preferred.
vintor::JsonObjectPtr ProfileManager::AvatarMappingOf(const std::string& config) {
  // Short texts are refused before any parsing, which also covers a bare "[{}]" of 4 characters.
  if (config.size() <= 20) return nullptr;
  std::optional<JsonValue> parsed = vintor::TryParseJson(config);
  if (!parsed || !parsed->isArray()) return nullptr;
  auto merged = vintor::JsonObject::make();
  for (const JsonValue& item : *parsed->array()) {
    if (!item.isObject()) return nullptr;
    for (const auto& [part, value] : *item.object()) {
      if (merged->contains(part)) return nullptr;
      merged->set(part, value);
    }
  }
  return merged;
}

void ProfileManager::updateName(const std::string& PlayerName) {
  // The name is stored before the checks below, so it is kept even when nothing can be sent.
  Store()->SetString(kUserName, PlayerName);
  int32_t avatar = 0;
  const std::string stored = Avatar();
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), avatar);
  // The whole text must be a number: "3" passes, "3a" is refused because parsing stops before the
  // end, and "99999999999" because it overflows 32 bits.
  if (stored.empty() || error != std::errc() || end != stored.data() + stored.size()) return;
  auto connector = Connector::Instance();
  if (!connector) return;
  AnalyticsEvents::ui_type = quenbrook::GameAnalyticsEventTracker::screen;
  // The edit screen keeps the bluff game's code in every variant.
  AnalyticsEvents::ui_name = "tlm_edit_profile";
  quenbrook::GameAnalyticsEventTracker::Instance().LogProfile(APP_NAME, AnalyticsEvents::ui_type,
                                                              AnalyticsEvents::ui_name, "");
  const std::string me = quenbrook::PlayerProfile::Id().value_or("");
  // The avatar goes as a number, apart from the texts, which is why the stored text had to be
  // parsed above. The picture sent is the platform user's, not the stored Photo().
  connector->SendCommand(int32_t(Constant::LoginCommands::IN_GAME_COMMANDS::SEND::UPDATE_PROFILE), {{"avatar", avatar}},
                         {{"username", PlayerName},
                          {"user_photo", PlatformPictureUrl()},
                          {"player_avatar_cfg", AvatarConfigText(vintor::api::PlayerAvatar::GetAvatarPartMapping(me, true))},
                          {"appVer", GameSplitter::isQuenbrookPlatform() ? Connector::kPlatformAppVersion
                                                                         : engine::Application::version()}},
                         {{"zone", true}});
}

// Uses the same command as updateName with the picture as its only text. The local store is left
// alone; Photo(url) or a server reply changes it.
void ProfileManager::updatePhoto(const std::string& url) {
  if (auto connector = Connector::Instance())
    connector->SendCommand(int32_t(Constant::LoginCommands::IN_GAME_COMMANDS::SEND::UPDATE_PROFILE), {},
                           {{"user_photo", url}}, {{"zone", true}});
}

void ProfileManager::updateProfile(const vintor::JsonObject& response) {
  const JsonValue* found = response.find("profile");
  if (!found || !found->isObject()) return;
  const vintor::JsonObject& profile = *found->object();
  auto store = Store();
  // A missing member and a JSON null both mean no change, so the stored value stays. Numbers
  // become text: an avatar sent as 3 is stored as "3", which updateName can parse again.
  auto text = [&](const char* key) -> std::optional<std::string> {
    const JsonValue* value = profile.find(key);
    return value && !value->isNull() ? std::optional(TextOf(*value)) : std::nullopt;
  };
  if (auto id = text("id")) store->SetString(kId, *id);
  if (auto token = text("token")) store->SetString(kToken, *token);
  if (auto avatar = text("avatar")) store->SetString(kAvatar, *avatar);
  if (auto photo = text("photo")) store->SetString(kPhoto, *photo);
  // The widgets come after the store writes, so a value they read back from this manager is
  // already the new one.
  for (const engine::Handle<Profile>& widget : {main_profile_img, side_profile_img})
    if (widget) widget->UpdateData(&profile);
  // Id() is read after the id above was stored, so the mapping is filed under the id this reply
  // brought.
  if (auto config = text("player_avatar_cfg"))
    if (vintor::JsonObjectPtr mapping = AvatarMappingOf(*config)) vintor::api::PlayerAvatar::SetAvatarMapping(Id(), mapping);
}

}  // namespace jollivo::cards::Tullimo
