// What the calls fixture reads of the stand-in's services and asks of them as another player's
// app would, compiled once for every test that uses them. The services' headers are included
// here and in VoiceStandIn.cpp only.
#include "calls/tests/CallFlowFixture.h"

#include <chrono>
#include <string>
#include <vector>

#include "backend/proto/Protos/anaytics.pb.h"
#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/message.pb.h"
#include "devserver/api/AnalyticsService.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/MessageService.h"
#include "devserver/chat/ChatHub.h"

namespace quenbrook::calls_testing {

size_t CallFlow::Seen(const std::string& method) const {
  size_t n = 0;
  for (const auto& call : api_.audio->SeenCalls()) n += call.method == method;
  return n;
}

std::vector<api::SendPushRequest> CallFlow::Pushes() const { return api_.messages->Pushes(); }

std::vector<std::string> CallFlow::PushTemplates() const {
  std::vector<std::string> templates;
  for (const auto& push : api_.messages->Pushes()) templates.push_back(push.templateid());
  return templates;
}

std::vector<api::PublishEventsRequest> CallFlow::PublishedEvents() const { return api_.analytics->Events(); }

void CallFlow::MirrorAtHub(const std::string& id, const std::vector<std::string>& members) {
  if (members.size() <= devserver::ChatHub::kMaxMembers) HubGroup(id, members);  // a larger one the app refuses
}

bool CallFlow::AnnClaims() {
  api::ClaimAdminRequest request;
  request.set_callid("group_channel_g1");
  request.set_adminid(bob_.id);
  api::ClaimAdminReply reply;
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + devserver::testing::kCallLimit);
  context.AddMetadata("authorization", "Bearer " + ann_.session);
  return api::Audio::NewStub(channel_)->ClaimAdmin(&context, request, &reply).ok() && reply.status().code() == 0;
}

}  // namespace quenbrook::calls_testing
