#pragma once
// The REST client's settings: values the client takes from the app rather than from its own
// code. The defaults are the app's own values.
//
// Configure replaces them as a whole; Settings hands out a copy. Any thread.
//
//   vintor::api::ApiSettings::Configure({.socialPictureHost = "https://pictures.test"});
//   vintor::api::SocialPictureUrl("123");   // "https://pictures.test/123/picture"
#include <optional>
#include <string>
#include <string_view>

namespace vintor::api {

struct ApiSettings {
  // The social network's public profile-picture service: a player's picture is
  // "<host>/<social-network id>/picture".
  std::string socialPictureHost = "https://graph.facebook.com";
  // The REST backend's base address (scheme and host, no trailing slash); every endpoint is
  // this followed by its path. The development host is there to switch to by hand.
  std::string baseUrl = "https://api.quenbrook.com";
  std::string devUrl = "https://dev-api.quenbrook.com";
  // The secret the backend signs requests with, shared with it: 25 printable ASCII
  // characters. Never logged.
  std::string signingSalt = "Qb7#vT2m!Rk9$zW4pL6&hN3xF";
  // The public IP-geolocation service whose JSON description of the caller's network the
  // country update hands to the backend.
  std::string geolocationUrl = "https://ipinfo.io/json";

  static void Configure(ApiSettings settings);
  static ApiSettings Settings();
};

// The public profile-picture address of a social-network id, formed for any id (an empty one
// too). The id is percent-encoded, so an id that holds "/", "?" or ".." stays one path segment.
std::string SocialPictureUrl(std::string_view socialNetworkId);

// A player's picture address: the given one when it is not empty; else the social network's
// picture when there is a social-network id; else the given one as it is (empty or none).
std::optional<std::string> PictureOrSocialPicture(std::optional<std::string> pictureUrl,
                                                  const std::optional<std::string>& socialNetworkId);

}  // namespace vintor::api
