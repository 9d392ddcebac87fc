/*
 * Holds the one SocialLogin the process shares, in a slot that is empty until Install; installing
 * again replaces it, while holders of the earlier pointer keep theirs alive.
 */
#include "framework/api/SocialLogin.h"

#include "engine/Threads.h"

namespace vintor::api {

namespace {

std::shared_ptr<SocialLogin>& installed() {
  static std::shared_ptr<SocialLogin> login;
  return login;
}

}  // namespace

void SocialLogin::Install(std::shared_ptr<SocialLogin> login) {
  engine::assertMainThread("SocialLogin::Install");
  installed() = std::move(login);
}

std::shared_ptr<SocialLogin> SocialLogin::Installed() {
  engine::assertMainThread("SocialLogin::Installed");
  return installed();
}

}  // namespace vintor::api
