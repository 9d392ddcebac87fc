/*
 * Each operation runs as one blocking gRPC call with its own context, deadline and stub over the
 * shared channel, and reports failure as returned text. Parameters pass the same check before they
 * are sent and after they come back. Opening a link and the first start both end in deliver, which
 * hands the checked parameters to the handlers. A marker file in the data folder carries the first
 * start's state between runs.
 */
#include "sdk/links/LinkClient.h"

#include <grpcpp/grpcpp.h>

#include <chrono>

#include "engine/Files.h"
#include "sdk/links/proto/links.grpc.pb.h"

namespace sdk::links {

namespace {

constexpr auto kCallLimit = std::chrono::seconds(10);

// The deadline is an absolute time, so it is set just before each call; without one, a silent
// service would block the calling thread indefinitely.
void limit(grpc::ClientContext& context) { context.set_deadline(std::chrono::system_clock::now() + kCallLimit); }

// What the service answered, checked as any outside input is.
std::string fromWire(const google::protobuf::Map<std::string, std::string>& wire, LinkParameters& out) {
  // Copied into a local map first, so `out` stays untouched when the check fails.
  LinkParameters parameters(wire.begin(), wire.end());
  if (std::string error = checkLinkParameters(parameters); !error.empty()) return "links: " + error;
  out = std::move(parameters);
  return {};
}

}  // namespace

LinkClient::LinkClient(Options options) : options_(std::move(options)) {}

std::string LinkClient::create(const LinkParameters& parameters, std::string& url) {
  if (std::string error = checkLinkParameters(parameters); !error.empty()) return "links: " + error;
  jollivo::links::CreateRequest request;
  for (const auto& [key, value] : parameters) (*request.mutable_parameters())[key] = value;
  jollivo::links::CreateReply reply;
  grpc::ClientContext context;
  limit(context);
  auto stub = jollivo::links::Links::NewStub(options_.channel);
  if (grpc::Status status = stub->Create(&context, request, &reply); !status.ok())
    return "links: making the link failed: " + status.error_message();
  url = "https://" + options_.linkHost + "/" + reply.code();
  return {};
}

std::string LinkClient::open(const std::string& url) {
  // Decided from the text alone: a link of another host costs no call.
  std::optional<std::string> code = codeOfLink(url, options_.linkHost);
  if (!code) return "links: not a link of " + options_.linkHost;
  jollivo::links::ResolveRequest request;
  request.set_code(*code);
  jollivo::links::ResolveReply reply;
  grpc::ClientContext context;
  limit(context);
  auto stub = jollivo::links::Links::NewStub(options_.channel);
  grpc::Status status = stub->Resolve(&context, request, &reply);
  // Tested ahead of the general failure, which would otherwise swallow it, as NOT_FOUND is not ok
  // either.
  if (status.error_code() == grpc::StatusCode::NOT_FOUND) return "links: no such link";
  if (!status.ok()) return "links: resolving the link failed: " + status.error_message();
  LinkParameters parameters;
  if (std::string error = fromWire(reply.parameters(), parameters); !error.empty()) return error;
  deliver(url, parameters, false);
  return {};
}

std::string LinkClient::firstStart() {
  std::filesystem::path marker = options_.dataDir / "links-started";
  // A failed call below returns before the marker is written, so the next start asks again.
  if (std::filesystem::exists(marker)) return {};
  jollivo::links::DeferredRequest request;
  request.set_deviceid(options_.deviceId);
  jollivo::links::DeferredReply reply;
  grpc::ClientContext context;
  limit(context);
  auto stub = jollivo::links::Links::NewStub(options_.channel);
  if (grpc::Status status = stub->Deferred(&context, request, &reply); !status.ok())
    return "links: asking for the install's link failed: " + status.error_message();
  // Marked before delivering: a handler that fails must not make the link arrive again.
  std::string marked = engine::createOwnerOnlyFolders(options_.dataDir);
  // Skipped when the folder could not be made, so `marked` holds the first error of the two steps.
  if (marked.empty()) marked = engine::writeFileAtomically(marker, "started\n");
  if (!marked.empty()) return "links: the first start is not marked, so its link is not taken: " + marked;
  // The marker stays even when there was no link, so later starts make no call.
  if (!reply.found()) return {};
  LinkParameters parameters;
  if (std::string error = fromWire(reply.parameters(), parameters); !error.empty()) return error;
  deliver("https://" + options_.linkHost + "/" + reply.code(), parameters, true);
  return {};
}

void LinkClient::deliver(const std::string& url, const LinkParameters& parameters, bool isDeferred) {
  // Runs synchronously inside open or firstStart. Without a handler the parameters are dropped,
  // and a deferred link is already marked by then, so onDeepLink has to be called before
  // firstStart.
  if (onDeepLink_) onDeepLink_(parameters, isDeferred);
  auto passthrough = parameters.find(std::string(kPassthrough));
  if (passthrough != parameters.end() && options_.toAttribution)
    options_.toAttribution({.deepLink = url, .passthrough = passthrough->second, .isDeferred = isDeferred});
}

}  // namespace sdk::links
