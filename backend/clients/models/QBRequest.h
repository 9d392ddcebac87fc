#pragma once
// A request one player sends another (friend, contact, match, connection or custom), as
// the app keeps it, and the signature that names it on the server.
//
// The signature is "<key>_<id>_<id>": the key is the type's name ("FRIEND"), or for a match
// the match id (a new GUID when there is none); the ids come in the order the server's
// stored signatures were made in, so the app can recompute them when it answers.
//
//   auto request = std::make_shared<QBProtoRequest>(std::make_shared<api::RequestData>(wire));
//   request->data->signature();   // reads through the wire record
//   QBRequest::GetSignature("p-1", "p-2", QBRequestType::FRIEND);   // "FRIEND_p-2_p-1"
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/proto/Protos/request.pb.h"

namespace quenbrook::core::models {

// Numbered like the wire's RequestType and sent as it is.
enum class QBRequestType { CUSTOM = 0, FRIEND = 1, CONTACT = 2, MATCH = 3, CONNECTION = 4 };

// "CUSTOM", "FRIEND", ...: the names signatures are made of.
std::string_view RequestTypeName(QBRequestType type);

// The record of a request: the game, the type, the two parties, the signature, the
// sender's JSON data and the server's time stamp.
class QBRequestData {
 public:
  virtual ~QBRequestData() = default;
  virtual std::string gameId() const = 0;
  virtual QBRequestType type() const = 0;
  virtual std::string senderId() const = 0;
  virtual std::string receiverId() const = 0;
  virtual std::string signature() const = 0;
  virtual std::string dataAsJson() const = 0;
  virtual int64_t timeStamp() const = 0;
};

// A record that reads straight through a wire RequestData, so later changes of the message
// show in it.
class QBProtoRequestData final : public QBRequestData {
 public:
  explicit QBProtoRequestData(std::shared_ptr<api::RequestData> data) : data_(std::move(data)) {}
  const std::shared_ptr<api::RequestData>& message() const { return data_; }

  std::string gameId() const override { return data_->gameid(); }
  QBRequestType type() const override { return static_cast<QBRequestType>(data_->type()); }
  std::string senderId() const override { return data_->senderid(); }
  std::string receiverId() const override { return data_->receiverid(); }
  std::string signature() const override { return data_->signature(); }
  std::string dataAsJson() const override { return data_->dataasjson(); }
  int64_t timeStamp() const override { return data_->timestamp(); }

 private:
  std::shared_ptr<api::RequestData> data_;
};

class QBRequest {
 public:
  virtual ~QBRequest() = default;

  // {"playerId":"<id>","type":"<type name in lower case>"}; the player id only when set.
  std::string ToString() const;

  static std::string GetSignature(const std::string& senderId, const std::string& receiverId, QBRequestType type,
                                  const std::optional<std::string>& matchId = std::nullopt);

  std::string playerId;
  std::string gameId;
  std::string pushMessage;
  bool sendPush = false;
  int64_t expireAt = 0;
  std::shared_ptr<QBRequestData> data;
};

class QBProtoRequest final : public QBRequest {
 public:
  explicit QBProtoRequest(std::shared_ptr<api::RequestData> message)
      : message_(message) { data = std::make_shared<QBProtoRequestData>(std::move(message)); }
  const std::shared_ptr<api::RequestData>& message() const { return message_; }

 private:
  std::shared_ptr<api::RequestData> message_;
};

}  // namespace quenbrook::core::models
