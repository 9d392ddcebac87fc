#pragma once
// A named resource of a game record (the avatar picture): its stored address and, on the
// way up, the bytes to upload. QBProtoResource reads and writes a wire Resource, which may
// sit inside a record's message that the wrapper keeps alive. Main thread only.
#include <memory>
#include <string>

#include "backend/proto/Protos/base.pb.h"

namespace quenbrook::core::models {

class QBProtoPlayerGame;

class QBResource {
 public:
  virtual ~QBResource() = default;

  virtual std::string name() const { return name_; }
  virtual void name(std::string value) { name_ = std::move(value); }
  virtual std::string url() const { return url_; }
  virtual void url(std::string value) { url_ = std::move(value); }
  virtual std::string bytesToUpload() const { return bytes_; }
  virtual void bytesToUpload(std::string value) { bytes_ = std::move(value); }

  void SetBytesToUpload(std::string bytes) { bytesToUpload(std::move(bytes)); }
  void SetUrl(std::string address) { url(std::move(address)); }

 private:
  std::string name_, url_, bytes_;
};

class QBProtoResource : public QBResource {
 public:
  explicit QBProtoResource(std::shared_ptr<api::Resource> resource) : resource_(std::move(resource)) {}
  QBProtoResource(std::string name, std::string bytesToUpload, std::string url)
      : resource_(std::make_shared<api::Resource>()) {
    resource_->set_name(std::move(name));
    resource_->set_bytestoupload(std::move(bytesToUpload));
    resource_->set_url(std::move(url));
  }

  const std::shared_ptr<api::Resource>& GetResource() const { return resource_; }

  std::string name() const override { return resource_->name(); }
  void name(std::string value) override { resource_->set_name(std::move(value)); }
  std::string url() const override { return resource_->url(); }
  void url(std::string value) override { resource_->set_url(std::move(value)); }
  std::string bytesToUpload() const override { return resource_->bytestoupload(); }
  void bytesToUpload(std::string value) override { resource_->set_bytestoupload(std::move(value)); }

 private:
  friend class QBProtoPlayerGame;  // moves a new resource into the record's own entry
  std::shared_ptr<api::Resource> resource_;
};

}  // namespace quenbrook::core::models
