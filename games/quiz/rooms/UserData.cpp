/*
 * Turns the server's loosely typed user variables into a UserData record, and a player's profile
 * into JSON and back. FromUser and FromEntry both read the profile, build the record through Make
 * and then call UpdateSFSData, which runs the list of changing names through CopyVariable. Later
 * updates use that same path, so a partial payload changes only the fields it carries. Profile, id
 * and the invited flag lie outside that list and are set only while the record is being built.
 */
#include "games/quiz/rooms/UserData.h"

#include <array>
#include <utility>

#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::Payload;

// The variables the server changes during a game.
constexpr std::array<const char*, 12> kChanging = {
    UserData::CURRENT_POSITION, UserData::GRID_POSITION, UserData::IS_GHOST,     UserData::IS_BOT,
    UserData::IS_BG,            UserData::IS_DEAD,       UserData::SCORE_SUBMIT, UserData::IS_SPECTATOR,
    UserData::CURRENT_RANK,     UserData::QUESTION_SCORE, UserData::ROUND_SCORE, UserData::GAME_SCORE};

// An empty string stays a string; only a missing value becomes null, so TextOf can tell the two
// apart when the profile is read back.
vintor::JsonValue TextOrNull(const std::optional<std::string>& text) {
  return text ? vintor::JsonValue(*text) : vintor::JsonValue(nullptr);
}

// A missing key, a null and a value such as the number 7 all give nullopt, so callers need no type
// check of their own.
std::optional<std::string> TextOf(const vintor::JsonObject& object, std::string_view key) {
  const vintor::JsonValue* value = object.find(key);
  return value && value->isString() ? std::optional<std::string>(value->asString()) : std::nullopt;
}

std::optional<UserProfileData> ProfileOf(const Payload& variables) {
  std::optional<std::string> text = variables.getUtfString(UserData::PROFILE_DATA);
  return text ? UserProfileData::FromJson(*text) : std::nullopt;
}

// Leaves the field as it was when there is no value, which is what lets a partial payload keep
// earlier state.
template <class T>
void CopyIf(std::optional<T> value, T& field) {
  if (value) field = *value;
}

}  // namespace

std::string UserProfileData::ToJson() const {
  vintor::JsonObjectPtr object = vintor::JsonObject::make();
  object->set("Name", TextOrNull(Name));
  object->set("ID", TextOrNull(ID));
  object->set("Photo", TextOrNull(Photo));
  object->set("Skin", TextOrNull(Skin));
  object->set("AvatarID", TextOrNull(AvatarID));
  // AvatarParts is a pointer, not an optional, so its null case is mapped to JSON null here
  // instead of through TextOrNull.
  object->set("AvatarParts", AvatarParts ? vintor::JsonValue(AvatarParts) : vintor::JsonValue(nullptr));
  return vintor::WriteJson(vintor::JsonValue(object));
}

std::optional<UserProfileData> UserProfileData::FromJson(std::string_view text) {
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(text);
  // Text that fails to parse and valid JSON that is not an object both end as a null pointer, so
  // one check rejects both.
  vintor::JsonObjectPtr object = parsed ? parsed->object() : nullptr;
  if (!object) {
    vintor::QBDebug::LogError("A user's profile is not a profile object");
    return std::nullopt;
  }
  UserProfileData profile;
  profile.Name = TextOf(*object, "Name");
  profile.ID = TextOf(*object, "ID");
  profile.Photo = TextOf(*object, "Photo");
  profile.Skin = TextOf(*object, "Skin");
  profile.AvatarID = TextOf(*object, "AvatarID");
  if (const vintor::JsonValue* parts = object->find("AvatarParts")) profile.AvatarParts = parts->object();
  return profile;
}

// Fields not set here keep their defaults from the struct (false, 0 or no text) until
// UpdateSFSData fills them.
std::shared_ptr<UserData> UserData::Make(const std::string& id, std::optional<UserProfileData> profile, bool isMe) {
  auto user = std::make_shared<UserData>();
  user->ID = id;
  user->ProfileData = std::move(profile);
  user->pIsMe = isMe;
  return user;
}

std::shared_ptr<UserData> UserData::FromUser(const sdk::zoneroom::User& user) {
  std::optional<UserProfileData> profile = ProfileOf(user.variables);
  // A room user without a readable profile yields null, so callers must check the result.
  // FromEntry differs: it still returns a record, with ProfileData empty.
  if (!profile) {
    vintor::QBDebug::LogError("No profile for the room user " + user.name);
    return nullptr;
  }
  std::shared_ptr<UserData> data = Make(user.name, std::move(profile), user.isItMe);
  data->UpdateSFSData(user.variables);
  // The invited flag is not in kChanging, so it is copied separately and later updates never touch
  // it.
  CopyIf(user.variables.getBool(IS_INVITED), data->pIsInvited);
  return data;
}

std::shared_ptr<UserData> UserData::FromEntry(const std::string& id, const Payload& entry) {
  std::optional<UserProfileData> profile;
  if (entry.contains(PROFILE_DATA)) profile = ProfileOf(entry);
  std::shared_ptr<UserData> data = Make(id, std::move(profile), id == PlayerProfile::PlayerId());
  data->UpdateSFSData(entry);
  return data;
}

void UserData::UpdateSFSData(const Payload& variables) {
  for (const char* name : kChanging) CopyVariable(variables, name);
}

// Each name belongs to one of three tables that pair it with a field of one type. True means the
// name is known, not that a value was copied: "CRANK" absent from the payload still returns true
// and leaves pCurrentRank alone. A new changing variable needs an entry both here and in
// kChanging.
bool UserData::CopyVariable(const Payload& variables, std::string_view name) {
  static constexpr std::pair<const char*, std::optional<std::string> UserData::*> kTexts[] = {
      {CURRENT_POSITION, &UserData::pCurrentPosition}, {GRID_POSITION, &UserData::pGridPosition}};
  static constexpr std::pair<const char*, bool UserData::*> kFlags[] = {
      {IS_GHOST, &UserData::pIsGhost}, {IS_BOT, &UserData::pIsBot},           {IS_BG, &UserData::pIsBG},
      {IS_DEAD, &UserData::pIsDead},   {SCORE_SUBMIT, &UserData::pIsScoreSubmit}, {IS_SPECTATOR, &UserData::pIsSpectator}};
  static constexpr std::pair<const char*, int UserData::*> kNumbers[] = {{CURRENT_RANK, &UserData::pCurrentRank},
                                                                         {QUESTION_SCORE, &UserData::pQuestionScore},
                                                                         {ROUND_SCORE, &UserData::pRoundScore},
                                                                         {GAME_SCORE, &UserData::pGameScore}};
  for (auto [key, field] : kTexts)
    if (name == key) {
      if (std::optional<std::string> value = variables.getUtfString(name)) this->*field = std::move(value);
      return true;
    }
  for (auto [key, field] : kFlags)
    if (name == key) return CopyIf(variables.getBool(name), this->*field), true;
  for (auto [key, field] : kNumbers)
    if (name == key) return CopyIf(variables.getInt(name), this->*field), true;
  return false;
}

}  // namespace jollivo::bekora
