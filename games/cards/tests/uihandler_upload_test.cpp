// The card game's UI helper's signed upload of a picture, against a local HTTP server.
#include <map>
#include <mutex>
#include <string>

#include "framework/UtilHash.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/cards/tests/UIHelperFixture.h"

namespace jollivo::cards::testing {
namespace {

// The upload crops the picture, signs the form, posts it, and only after a good answer stores the
// new address in the profile and tells the game server. A refused upload stops before those last
// two steps.
TEST_F(UIHelper, AnUploadSignsItsFieldsStoresThePictureAndSendsItAndAFailureOnlyLogs) {
  vintor::testing::LocalHttpServer host;
  // The host handles requests on a thread of its own, so the map is locked on both sides.
  std::mutex mutex;
  std::map<std::string, std::string> received;  // the form as the host read it
  host.on("/v1_1/tl-account/upload", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    for (const auto& [field, part] : request.files) received[field] = part.content;
    response.set_content(R"({"public_id":"p"})", "application/json");
  });
  host.serve("/v1_1/broken/upload", 500, "down");
  auto profile = Tullimo::ProfileManager::Instance();
  auto render = std::make_shared<engine::Texture>(4, 4);
  // A single visible pixel makes the crop 1 by 1, which tells the sent picture apart from the 4 by
  // 4 render.
  render->setPixel(1, 2, engine::Color32{10, 20, 30, 255});

  // Not configured: nothing is sent.
  ui->startRoutine(ui->UploadPNG(render, 4, 4));
  EXPECT_TRUE(Logged("not configured"));
  EXPECT_EQ(host.count(), 0u);

  // The finished upload sends a command over the game connection, so the player has to be logged
  // in first; mySelf is set once that is done.
  connector->connect();
  ASSERT_TRUE(Pump([&] { return connector->client()->isConnected(); }));
  connector->login(false, tokens.at(me));
  ASSERT_TRUE(Pump([&] { return connector->client()->mySelf() != nullptr; }));
  // The stored id becomes both the public_id of the upload and the file name in the photo's
  // address.
  vintor::LocalStorage::GetLocalStorage(profile->APP_NAME)->SetString(Tullimo::ProfileManager::kId, "p-7");
  const std::string secret = "s3cr3t_value_of_27_chars_x1";
  // The account is part of the upload path, so changing it later is enough to reach the failing
  // address.
  UIHandler::Configure({.ApiBase = host.url(""), .Account = "tl-account", .Preset = "tl_preset",
                        .ApiKey = "123456789012345", .ApiSecret = secret,
                        .image_path = "https://images.example/tl/"});
  engine::RoutineHandle upload = ui->startRoutine(ui->UploadPNG(render, 4, 4));
  ASSERT_TRUE(Pump([&] { return upload.done(); }));
  ASSERT_EQ(host.count(), 1u);
  std::map<std::string, std::string> form;
  {
    std::lock_guard lock(mutex);
    form = received;
  }
  // The signature is the SHA-1 of the signed fields in alphabetical order, joined with "&" and
  // followed directly by the secret. The api_key and the file are not part of it. The timestamp is
  // taken from the received form because it differs from run to run.
  const std::string expected = vintor::Util::SHA1Encode("invalidate=1&overwrite=1&public_id=p-7&timestamp=" +
                                                        form["timestamp"] +
                                                        "&upload_preset=tl_preset&use_filename=1" + secret);
  EXPECT_EQ(form["signature"], expected);
  EXPECT_EQ(form["api_key"], "123456789012345");
  EXPECT_EQ(form["public_id"], "p-7");
  auto sent = engine::Texture::fromImageBytes(form["file"]);
  ASSERT_TRUE(sent) << "the PNG of the crop";
  EXPECT_EQ(sent->width(), 1);
  // The secret enters the hash alone; no field may carry it as text.
  for (const auto& [field, value] : form) EXPECT_EQ(value.find(secret), std::string::npos) << field;

  // The form's own order, as the host's API documents it.
  const std::string body = UIHandler::UploadForm(UIHandler::Upload(), "p-7", "1700000000", "PNG", "b");
  std::vector<std::string> fields;
  const std::string name = "; name=\"";
  // Collects the field names in the order of the body. Moving past the marker before the next
  // search is what lets the loop advance.
  for (size_t at = body.find(name); at != std::string::npos; at = body.find(name, at)) {
    at += name.size();
    fields.push_back(body.substr(at, body.find('"', at) - at));
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"api_key", "invalidate", "public_id", "signature", "use_filename",
                                              "overwrite", "timestamp", "upload_preset", "file"}));
  // The address is built from image_path, the id and ".png", not taken from the host's answer.
  EXPECT_EQ(profile->Photo(), "https://images.example/tl/p-7.png");
  ASSERT_TRUE(Pump([&] { return Received("extension", "client_cmd").size() == 1; }));
  const sdk::zoneroom::Payload command = *Received("extension", "client_cmd")[0].params.getObject("params");
  EXPECT_EQ(command.getInt("cmd"), 1600);
  EXPECT_EQ(command.getObject("data")->getUtfString("user_photo"), "https://images.example/tl/p-7.png");

  UIHandler::Configure({.ApiBase = host.url(""), .Account = "broken", .Preset = "tl_preset",
                        .ApiKey = "123456789012345", .ApiSecret = secret, .image_path = "https://x/"});
  upload = ui->startRoutine(ui->UploadPNG(render, 4, 4));
  ASSERT_TRUE(Pump([&] { return upload.done(); }));
  EXPECT_TRUE(Logged("UploadPNG: HTTP/1.1 500"));
  // The second configuration has another image_path, so an early write would show here as a
  // changed address.
  EXPECT_EQ(profile->Photo(), "https://images.example/tl/p-7.png") << "unchanged";
  for (const std::string& line : CardScene::log) EXPECT_EQ(line.find(secret), std::string::npos);
}

}  // namespace
}  // namespace jollivo::cards::testing
