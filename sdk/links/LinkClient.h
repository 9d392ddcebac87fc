#pragma once
// The app's link client, against the link service (devserver/api/LinkService.h): it makes a
// short link on the link host (a setting) from a dictionary of parameters, resolves an opened
// link back to them, and at a device's first start fetches the link clicked before install,
// once. Resolved parameters go to the deep-link handler, and, when they carry a passthrough,
// to the attribution client's resolved-link handler as well. They are another player's text:
// checked against the caps of LinkParameters.h, and a target in them is only ever opened
// when isOpenableTarget says so.
//
//   sdk::links::LinkClient links({.channel = channel, .linkHost = settings.linkHost, ...});
//   links.onDeepLink([](const LinkParameters& parameters, bool isDeferred) { ... });
//   std::string url;
//   if (std::string error = links.create({{"room", "r-12"}}, url); !error.empty()) { ... }
//
// Main thread; the calls wait for the service's answer.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "sdk/attribution/Attribution.h"
#include "sdk/links/LinkParameters.h"
#include "sdk/rpc/GrpcForward.h"

namespace sdk::links {

struct LinkClientOptions {
  std::shared_ptr<grpc::Channel> channel;
  std::string linkHost;  // links are "https://<linkHost>/<code>"
  std::string deviceId;
  std::filesystem::path dataDir;  // remembers that the first start happened
  // The attribution client's side of a link with a passthrough (RecordingAttribution::resolveLink).
  std::function<void(attribution::ResolvedLink)> toAttribution;
};

class LinkClient {
 public:
  using Options = LinkClientOptions;
  using DeepLinkHandler = std::function<void(const LinkParameters&, bool isDeferred)>;

  explicit LinkClient(Options options);

  void onDeepLink(DeepLinkHandler handler) { onDeepLink_ = std::move(handler); }

  // Each returns empty on success, otherwise what went wrong.
  [[nodiscard]] std::string create(const LinkParameters& parameters, std::string& url);
  // A link opened on the device (a tapped URL, the launch intent's data): its parameters
  // reach the handlers. A link of another host, or a code the service never made, is an error.
  [[nodiscard]] std::string open(const std::string& url);
  // At every start: the first one on this device asks for the link clicked before install.
  [[nodiscard]] std::string firstStart();

 private:
  void deliver(const std::string& url, const LinkParameters& parameters, bool isDeferred);

  Options options_;
  DeepLinkHandler onDeepLink_;
};

}  // namespace sdk::links
