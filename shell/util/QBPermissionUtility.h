#pragma once
// The Android runtime permissions the app checks and asks for (contacts, SMS, microphone),
// through the platform layer (Etcetera::Platform), and the app's permission lists.
//
// A request shows the system's dialog and answers nothing: callers read the state again
// when they next need it. Asking only ever covers permissions not granted yet.
//
//   QBPermissionUtility::CheckAndRequestContactsPermission();
//   if (QBPermissionUtility::IsContactsPermissionGranted()) readContacts();
//
// Main thread.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quenbrook {

class QBPermissionUtility {
 public:
  static constexpr int PERMISSION_GRANTED = 0;
  static constexpr int PERMISSION_DENIED = -1;

  static constexpr const char* READ_CONTACTS = "android.permission.READ_CONTACTS";
  static constexpr const char* READ_SMS = "android.permission.READ_SMS";
  static constexpr const char* RECORD_AUDIO = "android.permission.RECORD_AUDIO";

  class Permissions {
   public:
    static constexpr const char* USE_CREDENTIALS = "android.permission.USE_CREDENTIALS";
    static constexpr const char* ACCESS_LOCATION_EXTRA_COMMANDS = "android.permission.ACCESS_LOCATION_EXTRA_COMMANDS";

    static constexpr std::array<std::string_view, 6> BASIC_PERMISSIONS = {
        "android.permission.INTERNET",       "android.permission.WAKE_LOCK",
        "com.android.vending.BILLING",       "android.permission.GET_TASKS",
        "android.permission.ACCESS_NETWORK_STATE", "android.permission.VIBRATE"};
    static constexpr std::array<std::string_view, 1> ACCT_PERMISSIONS = {"android.permission.GET_ACCOUNTS"};
    static constexpr std::array<std::string_view, 4> POPUP_PERMISSIONS = {
        "android.permission.READ_PHONE_STATE", "android.permission.READ_EXTERNAL_STORAGE",
        "android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.ACCESS_COARSE_LOCATION"};
    static constexpr std::array<std::string_view, 14> ALL_PERMISSIONS = {
        "android.permission.READ_PHONE_STATE",     "android.permission.READ_EXTERNAL_STORAGE",
        "android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.ACCESS_COARSE_LOCATION",
        "android.permission.ACCESS_FINE_LOCATION", "android.permission.WRITE_SETTINGS",
        "android.permission.RECEIVE_BOOT_COMPLETED", "android.permission.ACCESS_WIFI_STATE",
        "android.permission.ACCESS_NETWORK_STATE", "android.permission.INTERNET",
        "android.permission.WAKE_LOCK",            "android.permission.VIBRATE",
        "com.android.vending.BILLING",             "android.permission.GET_TASKS"};

    // A table of permission states the app may keep; nothing fills it.
    static bool IsGranted(const std::string& name);
    static void SetStatus(const std::string& name, bool granted);
    static std::vector<std::string> ALLOWED_PERMISSIONS();
    static std::vector<std::string> DENIED_PERMISSIONS();
    static std::map<std::string, bool>& Status();
  };

  static bool CheckIfPermissionGranted(const std::string& name);
  // Asks for each name, in order.
  static void RequestPermission(const std::vector<std::string>& names);

  static bool IsContactsPermissionGranted() { return CheckIfPermissionGranted(READ_CONTACTS); }
  static bool IsContactsPermissionDenied() { return !IsContactsPermissionGranted(); }
  static bool IsReadSmsPermissionGranted() { return CheckIfPermissionGranted(READ_SMS); }
  static bool IsRecordAudioPermissionGranted() { return CheckIfPermissionGranted(RECORD_AUDIO); }
  static bool IsAudioRecordPermissionDenied() { return !IsRecordAudioPermissionGranted(); }
  static void CheckAndRequestContactsPermission() { CheckAndRequest(READ_CONTACTS); }
  static void CheckAndRequestReadSMSPermission() { CheckAndRequest(READ_SMS); }
  static void CheckAndRequestRecordAudioPermission() { CheckAndRequest(RECORD_AUDIO); }
  // "contact": the contacts state, "sms": the SMS state, any other key false.
  static bool IsPermissionGranted(const std::string& key);

  // The list's members not granted yet, asked for in list order when there is one.
  static void RequestBasicPermissions() { RequestMissing(Permissions::BASIC_PERMISSIONS); }
  static void RequestAcctPermissions() { RequestMissing(Permissions::ACCT_PERMISSIONS); }
  static void RequestAllPermissions() { RequestMissing(Permissions::ALL_PERMISSIONS); }
  // True at the first name not granted.
  static bool IsAnyPermissionDenied(const std::vector<std::string>& names);

 private:
  static void CheckAndRequest(const char* name);
  template <std::size_t N>
  static void RequestMissing(const std::array<std::string_view, N>& list) {
    std::vector<std::string> missing;
    for (std::string_view name : list)
      if (!CheckIfPermissionGranted(std::string(name))) missing.emplace_back(name);
    if (!missing.empty()) RequestPermission(missing);
  }
};

}  // namespace quenbrook
