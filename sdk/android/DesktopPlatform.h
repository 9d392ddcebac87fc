#pragma once
// The Android layer everywhere but on an Android device: no Java at all (findClass and
// runnable are JavaErrors, and callers ask isAndroid() first), so a toast shows nothing and
// records nothing; dialogs that only say in the log what they would have shown. No SMS
// composer. The app's other plug-ins are recorded and answer as set (RecordingPlatform.h).
//
// The share plug-in and the permissions answer as the fields below are set (no app
// installed, no permission granted, requests refused) and keep what the app asked, so a
// desktop run, and a test, can see it.
#include <set>
#include <vector>

#include "sdk/android/RecordingPlatform.h"

namespace sdk::android {

class DesktopPlatform final : public RecordingPlatform {
 public:
  bool isAndroid() const override { return false; }
  JavaRef findClass(std::string_view name) override;
  JavaRef runnable(std::function<void()>) override;

  void setAlertTheme(int) override {}
  void showAlert(const std::string& title, const std::string& message, const std::string& positiveButton) override;
  void showAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                 const std::string& negativeButton) override;
  void showProgressDialog(const std::string& title, const std::string& message) override;
  void hideProgressDialog() override {}
  bool isSMSAvailable() override { return false; }
  void showSMSComposer(const std::string&) override {}
  void showEmailComposer(const std::string& toAddress, const std::string& subject, const std::string&, bool) override;
  void showWebView(const std::string& url) override;
  void showInlineWebView(const std::string& url, int, int, int, int) override;
  void closeInlineWebView() override {}
  void playMovie(const std::string& pathOrUrl, engine::Color, bool, MovieScaling, bool) override;
  void share(const std::string& text, const std::string& subject, const std::string&, const std::string&) override;
  void promptToTakePhoto(const std::string&, int, int) override {}
  void enableImmersiveMode() override {}

  struct Share {
    std::string package, subject, text, filePath;
    bool operator==(const Share&) const = default;
  };
  std::set<std::string, std::less<>> installedPackages, grantedPermissions;
  // A request grants the permission, as if the user allowed it.
  bool grantWhenRequested = false;
  std::vector<Share> shares;
  std::vector<std::string> permissionRequests;
  std::string clipboard;

  void shareToPackage(const std::string& package, const std::string& subject, const std::string& text,
                      const std::string& filePath) override;
  bool isPackageInstalled(const std::string& package) override { return installedPackages.contains(package); }
  // Kept in `clipboard` and recorded, as what a player copies is what a test looks for.
  void copyToClipboard(const std::string& text) override;
  bool isPermissionGranted(const std::string& permission) override { return grantedPermissions.contains(permission); }
  void requestPermission(const std::string& permission) override;
};

}  // namespace sdk::android
