#pragma once
// The app's wrapper of the social-login service (sdk/social): created on first use over the
// client the app hands it (SetClient; none: nobody logs in), it initialises the service once
// and logs in silently when a user id is stored, refreshing the stored token. The user id is
// kept in the device store; the access token, a secret, only in the owner-only file beside the
// player document (vintor::api::Player::SocialTokenPath), never in the device store or the log.
// It is the REST client's social login too (vintor::api::SocialLogin) and feeds the models'
// social-network hooks.
//
//   FacebookSDK::Instance().Login([](bool ok) { ... });
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "framework/OnceCallback.h"
#include "framework/api/SocialLogin.h"
#include "sdk/social/SocialLogin.h"

namespace quenbrook {

class FacebookSDK final : public vintor::api::SocialLogin {
 public:
  static constexpr const char* kReadPermissions = "public_profile,user_friends";
  static constexpr const char* kUserIdKey = "fb_uid";

  static FacebookSDK& Instance();
  // The service's client (the app's: a device SDK, or the recording one); none detaches it.
  static void SetClient(std::shared_ptr<sdk::social::SocialLogin> client);
  static sdk::social::SocialLogin* Client();

  static inline engine::Event<> OnLoggedOut;

  // Once; `done` (may be none) runs when the service is up, every caller's in call order.
  void Init(OnceCallback<void()> done = nullptr);
  bool IsLoggedIn() const override;
  void Login(OnceCallback<void(bool)> callback);
  void Logout();
  // The callback hears true when the share ended without error.
  void ShowShareDialog(const std::string& name, const std::string& link, const std::string& pictureURL,
                       const std::string& description, OnceCallback<void(bool)> callback);

  std::string UserId() const override;
  std::string AccessToken() const override;  // a secret: never logged
  // The public profile's name of the last login; empty once logged out.
  std::string UserName() const override { return userName_; }

 private:
  void Remember(const sdk::social::LoginResult& result);

  bool initStarted_ = false;
  std::string userName_;
};

}  // namespace quenbrook
