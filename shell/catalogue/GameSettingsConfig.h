#pragma once
// The app's remote switches and limits: the first object of the game-settings document.
// A key that is missing gives the setting's default; a key that is there always gives its own
// value, 0, false and the empty text included. Read it at the moment of use
// (GameSettingsManager::Settings()), so a synced document takes effect at the next read; a
// refresh makes a new object and leaves old holders with the old values.
//
//   if (GameSettingsManager::Settings()->EnableAudioChat()) voice.SetUp();
//
// Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/ABTestConfigManager.h"

namespace quenbrook {

// The texts and picture of one kind of shared invite.
class InviteSetting : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string Screen() const { return GetString("scr").value_or(""); }
  std::string Subject() const { return GetString("subject").value_or(""); }
  // With every backslash followed by "n" made a line break; the sharer fills "{0}".
  std::string MessageFormat() const;
  std::string MoreInfoMessageFormat() const;
  std::string Action() const { return GetString("action").value_or(""); }
  std::string ImageUrl() const { return GetString("imgurl").value_or(""); }
};

class GameSettingsConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  static constexpr const char* ForcedOnboard_Key = "force_onboard";
  static constexpr const char* FTUEOptionKey = "ftue_option";
  static constexpr const char* ForcedLayoutOptionKey = "layout_option";
  static constexpr const char* ShowFeedbackPopupKey = "fshow";
  static constexpr const char* FeedbackFrequency_Key = "ffreq";
  static constexpr const char* ResetFeedback_Key = "resetf";
  static constexpr const char* ProfileClearFreq_Key = "pcfreq";
  static constexpr const char* ProfileLimit_Key = "plmt";
  static constexpr const char* AutoOTP_Key = "aotp";
  static constexpr const char* OTPDur_Key = "odur";
  static constexpr const char* OTPRetry_Key = "oretry";
  static constexpr const char* EnableHEC_Key = "hec";
  static constexpr const char* EnableAudioChat_Key = "audio";
  static constexpr const char* MicVolume_Key = "mic";
  static constexpr const char* Speaker_Key = "spkr";
  static constexpr const char* Whatsapp_Key = "wurl";
  static constexpr const char* Retry_Key = "retry";
  static constexpr const char* Retry_Dur = "retrydur";
  static constexpr const char* Reconn_Key = "reconn";
  static constexpr const char* AudioProfileOptionKey = "audio_profile_main";
  static constexpr const char* AudioScenarioOptionKey = "audio_profile";
  static constexpr const char* EnableAECKey = "aec";
  static constexpr const char* EnableSpeakerOnJoinKey = "enable_spkr_join";
  static constexpr const char* AllowEndOnLeaveCallKey = "allow_end_on_leave";
  static constexpr const char* ContactSyncKey = "con_sync";
  static constexpr const char* ShowDefaultOnboardBGKey = "shw_defonbg";
  static constexpr const char* UseChatProxyKey = "use_proxy";
  static constexpr const char* SurveyUrlKey = "surl";
  static constexpr const char* InviteSettingsKey = "invites";
  static constexpr const char* TestDistributionKey = "test_dist";
  // The nicknames of bots and local opponents: a bare array of texts, never synced.
  static constexpr const char* NicknamesDocument = "Quenbrook/jsons/nicknames";

  bool ForceSingleOnboarding() const { return flag(ForcedOnboard_Key, false); }
  std::int32_t ForcedFTUEOption() const { return number(FTUEOptionKey, 0); }
  std::int32_t ForcedLayoutOption() const { return number(ForcedLayoutOptionKey, 0); }
  bool AutoShowFeedbackPopup() const { return flag(ShowFeedbackPopupKey, false); }
  std::int32_t FeedbackFrequency() const { return number(FeedbackFrequency_Key, 0); }
  bool ShouldResetFeedback() const { return flag(ResetFeedback_Key, false); }
  std::int32_t ProfileClearFrequency() const { return number(ProfileClearFreq_Key, 0); }
  std::int32_t ProfileLimit() const { return number(ProfileLimit_Key, 0); }
  bool AutoOTPSend() const { return flag(AutoOTP_Key, false); }
  std::int32_t OTPStartDuration() const;
  std::int32_t OTPRetries() const;
  bool EnableHEC() const { return flag(EnableHEC_Key, false); }
  bool EnableAudioChat() const { return flag(EnableAudioChat_Key, false); }
  std::int32_t DefaultMicVolume() const { return number(MicVolume_Key, 0); }
  std::int32_t DefaultSpeakerVolume() const { return number(Speaker_Key, 0); }
  std::string WhatsAppFeedbackUrl() const;
  std::int32_t RetryCount() const { return number(Retry_Key, 0); }
  std::int32_t RetryWaitDurationInSeconds() const { return number(Retry_Dur, 0); }
  bool ShouldReconnectChat() const { return flag(Reconn_Key, false); }
  std::int32_t AudioProfileOption() const { return number(AudioProfileOptionKey, 1); }
  std::int32_t AudioScenarioOption() const { return number(AudioScenarioOptionKey, 3); }
  bool EnableAEC() const { return flag(EnableAECKey, false); }
  bool EnableSpeakerOnJoin() const { return flag(EnableSpeakerOnJoinKey, false); }
  bool AllowEndOnLeaveCall() const { return flag(AllowEndOnLeaveCallKey, false); }
  bool ContactSync() const { return flag(ContactSyncKey, false); }
  bool ShowDefaultOnboardingBG() const { return flag(ShowDefaultOnboardBGKey, false); }
  bool UseChatProxyForChannel() const { return flag(UseChatProxyKey, true); }
  std::string SurveyUrl() const;
  bool ShowStoreAsPopup() const { return false; }
  bool ForceFTUEFlow() const { return false; }

  // The nicknames document's texts, read once per object; empty when it is missing.
  const std::vector<std::string>& Nicknames();
  // A drawn nickname followed by a number from 0 to 998; the number alone without names.
  std::string RandomNickName();
  // Invite type to its setting, in document order; a type given twice keeps its last value.
  const std::map<std::string, std::shared_ptr<InviteSetting>>& InviteSettingDict();
  // The type's setting, else the "default" one; none when neither is there or the document
  // has no invites.
  std::shared_ptr<InviteSetting> GetInviteSetting(const std::string& inviteKey);
  vintor::JsonObjectPtr AllTestsDistribution();
  vintor::JsonObjectPtr GetTestDistributionForTest(const std::string& key);
  std::shared_ptr<ABTestConfigManager::TestList> TestConfigs() const { return ABTestConfigManager::Instance().GetABTestConfigs(); }

 private:
  bool flag(const char* key, bool otherwise) const { return HasKey(key) ? GetBool(key) : otherwise; }
  std::int32_t number(const char* key, std::int32_t otherwise) const { return HasKey(key) ? GetInt(key) : otherwise; }

  std::optional<std::vector<std::string>> _nickNames;
  std::optional<std::map<std::string, std::shared_ptr<InviteSetting>>> _inviteSettingDict;
  vintor::JsonObjectPtr _alltestsDistribution;
};

}  // namespace quenbrook
