#pragma once
// What the REST client asks of the social-network login: whether a user is logged in, and
// that user's id, access token and name. The login wrapper belongs to the social graph, above the
// framework; it implements this interface and installs it. Without an installed one nobody
// is logged in. Main thread.
#include <memory>
#include <string>

namespace vintor::api {

class SocialLogin {
 public:
  virtual ~SocialLogin() = default;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string UserId() const = 0;
  // A secret: never logged.
  virtual std::string AccessToken() const = 0;
  // The logged-in user's name; empty when unknown.
  virtual std::string UserName() const { return {}; }

  static void Install(std::shared_ptr<SocialLogin> login);
  // The installed login, or none.
  static std::shared_ptr<SocialLogin> Installed();
};

}  // namespace vintor::api
