#pragma once
// The social-login SDK where there is none: it keeps every call (the app id and tokens only
// as "set") and answers what the test or the person running the app scripted: the next login
// answers from loginAnswers, then Cancelled, as a desktop user who closes the dialog would;
// the deferred link and the share answer as set below. A login before init answers an error.
//
//   RecordingSocialLogin login;
//   login.loginAnswers.push_back({LoginResult::Outcome::LoggedIn, "1029384756", "token"});
#include <deque>

#include "sdk/social/SocialLogin.h"

namespace sdk::social {

class RecordingSocialLogin final : public SocialLogin, public recording::Recorder {
 public:
  RecordingSocialLogin();
  ~RecordingSocialLogin() override;

  std::deque<LoginResult> loginAnswers;
  AppLink deferredAppLink;
  ShareResult shareAnswer;

  bool isInitialized() const override { return initialized_; }
  void init(const std::string& appId, InitDone done) override;
  void activateApp() override;
  bool isLoggedIn() const override { return loggedIn_; }
  void login(const std::vector<std::string>& permissions, LoginDone done) override;
  void logout() override;
  void fetchDeferredAppLink(AppLinkDone done) override;
  void logAppEvent(const std::string& name, const Properties& parameters) override;
  void logPurchase(double amount, const std::string& currency, const Properties& parameters) override;
  void shareLink(const ShareContent& content, ShareResultDone done) override;

 private:
  bool initialized_ = false, initializing_ = false, loggedIn_ = false;
  std::vector<InitDone> waiting_;
};

}  // namespace sdk::social
