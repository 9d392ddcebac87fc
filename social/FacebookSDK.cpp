/*
 * Passes login, logout and sharing to the client FBManager holds at that moment, and keeps a
 * login's outcome in three places: the user id in the store, the token in a file, the name in
 * memory. Init may start Login, whose good result goes to Remember; UserId and AccessToken read
 * back what Remember wrote. Without a client the callbacks run at once, with false where they take
 * a result.
 */
#include "social/FacebookSDK.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Threads.h"
#include "framework/FileText.h"
#include "framework/LocalStorage.h"
#include "framework/QBDebug.h"
#include "framework/api/Player.h"
#include "shell/social/FBManager.h"

namespace quenbrook {
namespace {

// Splits the comma list into "public_profile" and "user_friends". Nothing is trimmed, so a space
// after a comma would become part of the permission's name.
std::vector<std::string> ReadPermissions() {
  std::vector<std::string> permissions;
  std::stringstream text(FacebookSDK::kReadPermissions);
  for (std::string permission; std::getline(text, permission, ',');) permissions.push_back(permission);
  return permissions;
}

vintor::LocalStorage& Store() { return *vintor::LocalStorage::Instance(); }

}  // namespace

FacebookSDK& FacebookSDK::Instance() {
  // The installation sits in the static's initialiser, so it happens once, on the first call from
  // anywhere, SetClient included.
  static std::shared_ptr<FacebookSDK> instance = [] {
    auto made = std::make_shared<FacebookSDK>();
    vintor::api::SocialLogin::Install(made);
    return made;
  }();
  return *instance;
}

void FacebookSDK::SetClient(std::shared_ptr<sdk::social::SocialLogin> login) {
  engine::assertMainThread("FacebookSDK::SetClient");
  FBManager::UseSDK(std::move(login));
  // The new client counts as not yet initialised, so the next Init repeats the silent login.
  Instance().initStarted_ = false;
}

sdk::social::SocialLogin* FacebookSDK::Client() { return FBManager::InstalledSDK(); }

void FacebookSDK::Init(OnceCallback<void()> done) {
  engine::assertMainThread("FacebookSDK::Init");
  sdk::social::SocialLogin* login = Client();
  if (!login) return std::move(done).Run();
  // Reached only with a client, so an Init without one leaves the next still the first. The
  // exchange returns the old value: two calls in a row see first as true, then false.
  const bool first = !std::exchange(initStarted_, true);
  login->init(QBConstants::Current().FACEBOOK_APP_ID, [this, first, done = std::move(done)]() mutable {
    // The first init logs the stored user in again, so the token is fresh.
    if (first && !UserId().empty()) Login(nullptr);
    // Does not wait for the silent login's answer, so IsLoggedIn may still be false when done
    // runs.
    std::move(done).Run();
  });
}

bool FacebookSDK::IsLoggedIn() const { return Client() && Client()->isLoggedIn(); }

void FacebookSDK::Login(OnceCallback<void(bool)> callback) {
  engine::assertMainThread("FacebookSDK::Login");
  sdk::social::SocialLogin* login = Client();
  if (!login) return std::move(callback).Run(false);
  login->login(ReadPermissions(), [this, callback = std::move(callback)](const sdk::social::LoginResult& result) mutable {
    const bool ok = result.outcome == sdk::social::LoginResult::Outcome::LoggedIn;
    if (ok) Remember(result);
    else if (result.outcome == sdk::social::LoginResult::Outcome::Error)
      vintor::QBDebug::LogError("social login failed: " + result.error);
    std::move(callback).Run(ok);
  });
}

// A failed token write is logged but does not undo the login: the user id and name are already
// kept by then, and Login still answers true.
void FacebookSDK::Remember(const sdk::social::LoginResult& result) {
  userName_ = result.name;
  Store().SetString(kUserIdKey, result.userId);
  std::filesystem::path kept = vintor::api::Player::SocialTokenPath();
  if (kept.empty()) return;
  try {
    vintor::CreateOwnerOnlyFolders(kept.parent_path());
    vintor::WriteTextFileAtomically(kept, result.accessToken);
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError(std::string("social login: the token could not be kept: ") + error.what());
  }
}

// The stored id and the name are cleared before the event is raised, so a listener asking for them
// finds them empty. The event is raised without a client too.
void FacebookSDK::Logout() {
  engine::assertMainThread("FacebookSDK::Logout");
  Store().DeleteKey(kUserIdKey);
  vintor::api::Player::ForgetSocialToken();
  userName_.clear();
  if (Client()) Client()->logout();
  OnLoggedOut.raise();
}

void FacebookSDK::ShowShareDialog(const std::string& name, const std::string& link, const std::string& pictureURL,
                                  const std::string& description, OnceCallback<void(bool)> callback) {
  sdk::social::SocialLogin* login = Client();
  if (!login) return std::move(callback).Run(false);
  login->shareLink({.title = name, .link = link, .pictureUrl = pictureURL, .description = description},
                   [callback = std::move(callback)](const sdk::social::ShareResult& result) mutable {
                     std::move(callback).Run(result.outcome == sdk::social::ShareResult::Outcome::Shared);
                   });
}

std::string FacebookSDK::UserId() const { return Store().GetStringOrDefault(kUserIdKey); }

// No path, no file and a failed read all give the same empty string, so a caller cannot tell them
// apart.
std::string FacebookSDK::AccessToken() const {
  std::filesystem::path kept = vintor::api::Player::SocialTokenPath();
  try {
    return kept.empty() ? std::string() : vintor::ReadTextFile(kept).value_or("");
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace quenbrook
