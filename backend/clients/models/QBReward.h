#pragma once
// A reward as the backend grants it: an item, a quantity and its target. The wire-backed
// form reads and writes the wire Reward; its duration is the app's own (the wire reward
// carries none) and its JSON data is not exposed. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "backend/proto/Protos/base.pb.h"

namespace quenbrook::core::models {

class QBReward {
 public:
  virtual ~QBReward() = default;
  virtual std::string itemId() const { return itemId_; }
  virtual void itemId(std::string value) { itemId_ = std::move(value); }
  virtual int32_t quantity() const { return quantity_; }
  virtual void quantity(int32_t value) { quantity_ = value; }
  virtual std::string appliedTo() const { return appliedTo_; }
  virtual void appliedTo(std::string value) { appliedTo_ = std::move(value); }
  virtual int64_t duration() const { return duration_; }
  virtual void duration(int64_t value) { duration_ = value; }

 private:
  std::string itemId_, appliedTo_;
  int32_t quantity_ = 0;
  int64_t duration_ = 0;
};

class QBProtoReward : public QBReward {
 public:
  explicit QBProtoReward(std::shared_ptr<api::Reward> proto) : proto_(std::move(proto)) {}
  const std::shared_ptr<api::Reward>& proto() const { return proto_; }

  std::string itemId() const override { return proto_->itemid(); }
  void itemId(std::string value) override { proto_->set_itemid(std::move(value)); }
  int32_t quantity() const override { return proto_->quantity(); }
  void quantity(int32_t value) override { proto_->set_quantity(value); }
  std::string appliedTo() const override { return proto_->appliedto(); }
  void appliedTo(std::string value) override { proto_->set_appliedto(std::move(value)); }

 private:
  std::shared_ptr<api::Reward> proto_;
};

}  // namespace quenbrook::core::models
