/*
 * Replaces the native calls with log lines and returns at once. Sharing, copying and permission
 * requests also update the object's public fields, and isPermissionGranted reads the same set that
 * requestPermission may add to.
 */
#include "sdk/android/DesktopPlatform.h"

#include "engine/Log.h"

namespace sdk::android {

namespace {
void note(const std::string& what) { engine::logApp(engine::LogLevel::Info, "[native dialog] " + what); }
}  // namespace

JavaRef DesktopPlatform::findClass(std::string_view name) {
  throw JavaError("no Java off Android: " + std::string(name));
}

JavaRef DesktopPlatform::runnable(std::function<void()>) { throw JavaError("no Java off Android: a runnable"); }

// Only logs: alertButtonClicked is not raised, so a caller waiting for a button press hears
// nothing from this call.
void DesktopPlatform::showAlert(const std::string& title, const std::string& message, const std::string& positive) {
  note("alert \"" + title + "\": " + message + " [" + positive + "]");
}

void DesktopPlatform::showAlert(const std::string& title, const std::string& message, const std::string& positive,
                                const std::string& negative) {
  note("alert \"" + title + "\": " + message + " [" + positive + "] [" + negative + "]");
}

void DesktopPlatform::showProgressDialog(const std::string& title, const std::string& message) {
  note("progress \"" + title + "\": " + message);
}

// The body and the HTML flag are left out of the log line.
void DesktopPlatform::showEmailComposer(const std::string& toAddress, const std::string& subject, const std::string&,
                                        bool) {
  note("e-mail to " + toAddress + ": " + subject);
}

void DesktopPlatform::showWebView(const std::string& url) { note("web view " + url); }

void DesktopPlatform::showInlineWebView(const std::string& url, int, int, int, int) { note("inline web view " + url); }

void DesktopPlatform::playMovie(const std::string& pathOrUrl, engine::Color, bool, MovieScaling, bool) {
  note("movie " + pathOrUrl);
}

void DesktopPlatform::share(const std::string& text, const std::string& subject, const std::string&,
                            const std::string&) {
  note("share \"" + subject + "\": " + text);
}

void DesktopPlatform::shareToPackage(const std::string& package, const std::string& subject, const std::string& text,
                                     const std::string& filePath) {
  note("share to " + (package.empty() ? std::string("the chooser") : package) + " \"" + subject + "\": " + text);
  // The share is kept whether or not the package is in installedPackages. The log line above lacks
  // the file path, so look for it here or in the recorded call.
  shares.push_back({package, subject, text, filePath});
  record("shareToPackage", {recording::Value(package), recording::Value(subject), recording::Value(text),
                            recording::Value(filePath)});
}

void DesktopPlatform::copyToClipboard(const std::string& text) {
  // Holds the latest text only, as each copy replaces the one before. Nothing is written to the
  // log by note here.
  clipboard = text;
  record("copyToClipboard", {recording::Value(text)});
}

void DesktopPlatform::requestPermission(const std::string& permission) {
  note("permission " + permission);
  permissionRequests.push_back(permission);
  // Granting comes from this flag alone; with it off, a permission already in the set stays
  // granted. Two requests for one permission add two entries to permissionRequests but at most one
  // to the set.
  if (grantWhenRequested) grantedPermissions.insert(permission);
}

}  // namespace sdk::android
