#include "shell/catalogue/GameSettingsConfig.h"

#include <exception>

#include "engine/Log.h"
#include "framework/JsonText.h"
#include "framework/UtilJson.h"
#include "framework/UtilLists.h"
#include "base/util/QBConstants.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "framework/QBDebug.h"

namespace quenbrook {

namespace {

// The two characters "\" and "n", as they stand in the decoded text, become a line break.
std::string withLineBreaks(std::string text) {
  // The search goes on one character further, just past the break put in, because the two
  // characters found have shrunk to one.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}

}  // namespace

std::string InviteSetting::MessageFormat() const { return withLineBreaks(GetString("msgformat").value_or("")); }
std::string InviteSetting::MoreInfoMessageFormat() const {
  return withLineBreaks(GetString("info_msgformat").value_or(""));
}

std::int32_t GameSettingsConfig::OTPStartDuration() const {
  return number(OTPDur_Key, QBConstants::OTP_START_DURATION_SECS);
}
std::int32_t GameSettingsConfig::OTPRetries() const { return number(OTPRetry_Key, QBConstants::OTP_MAX_TRIES); }

std::string GameSettingsConfig::WhatsAppFeedbackUrl() const {
  return HasKey(Whatsapp_Key) ? GetAsString(Whatsapp_Key) : QBConstants::Current().COMPANY_URL;
}

std::string GameSettingsConfig::SurveyUrl() const {
  return HasKey(SurveyUrlKey) ? GetAsString(SurveyUrlKey) : QBConstants::Current().SURVEY_URL;
}

// The reference points into this object, so a caller must keep the settings pointer while using
// it.
const std::vector<std::string>& GameSettingsConfig::Nicknames() {
  if (!_nickNames) {
    // Made before the read, so a missing or unreadable document leaves an empty list that isn't
    // read again at the next call.
    _nickNames.emplace();
    try {
      std::optional<std::string> text = vintor::Util::ReadConfigFromFileOrResource(NicknamesDocument);
      vintor::JsonArrayPtr names = text ? vintor::ParseJson(*text).array() : nullptr;
      if (names) {
        for (const vintor::JsonValue& name : *names) {
          if (const auto value = name.stringIf()) _nickNames->emplace_back(*value);
        }
      }
    } catch (const std::exception& error) {
      vintor::QBDebug::LogError(std::string("the nicknames are unreadable: ") + error.what());
    }
  }
  return *_nickNames;
}

std::string GameSettingsConfig::RandomNickName() {
  const std::vector<std::string>& names = Nicknames();
  std::string name;
  // The upper bound is left out of the draw, so three names give index 0 to 2. The empty check
  // must come first, as there would be no index to draw.
  if (!names.empty()) name = names[vintor::Util::GetRandomNumber(0, static_cast<std::int32_t>(names.size()))];
  return name + std::to_string(vintor::Util::GetRandomNumber(0, 999));
}

const std::map<std::string, std::shared_ptr<InviteSetting>>& GameSettingsConfig::InviteSettingDict() {
  if (!_inviteSettingDict) {
    _inviteSettingDict.emplace();
    if (vintor::JsonObjectPtr invites = Get<vintor::JsonObjectPtr>(InviteSettingsKey)) {
      for (const auto& [type, value] : *invites) (*_inviteSettingDict)[type] = std::make_shared<InviteSetting>(value.object());
    }
  }
  return *_inviteSettingDict;
}

// "default" is an ordinary key of the same table, so asking for it by name finds it as well.
std::shared_ptr<InviteSetting> GameSettingsConfig::GetInviteSetting(const std::string& inviteKey) {
  if (!Get<vintor::JsonObjectPtr>(InviteSettingsKey)) return nullptr;
  const auto& table = InviteSettingDict();
  if (auto found = table.find(inviteKey); found != table.end()) return found->second;
  auto fallback = table.find("default");
  return fallback == table.end() ? nullptr : fallback->second;
}

vintor::JsonObjectPtr GameSettingsConfig::AllTestsDistribution() {
  // Only a table that was found is kept; while the key is missing, each call looks again.
  if (!_alltestsDistribution && HasKey(TestDistributionKey)) _alltestsDistribution = Get<vintor::JsonObjectPtr>(TestDistributionKey);
  return _alltestsDistribution;
}

vintor::JsonObjectPtr GameSettingsConfig::GetTestDistributionForTest(const std::string& key) {
  vintor::JsonObjectPtr all = AllTestsDistribution();
  const vintor::JsonValue* test = all ? all->find(key) : nullptr;
  return test ? test->object() : nullptr;
}

std::string GameSettingsJSONFields::JSONFileName() { return PlatformDocument(RootKey); }

std::shared_ptr<GameSettingsConfig> GameSettingsManager::ConfigDetails() { return vintor::Util::FirstOrDefault(Entries()); }

// Never null, so callers can chain on it. Without a document each call makes a new object, and
// nothing cached in one carries over to the next.
std::shared_ptr<GameSettingsConfig> GameSettingsManager::Settings() {
  if (std::shared_ptr<GameSettingsConfig> settings = ConfigDetails()) return settings;
  return std::make_shared<GameSettingsConfig>(nullptr);
}

}  // namespace quenbrook
