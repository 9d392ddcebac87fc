#pragma once
// A text of several lines (a tournament's description). The wire-backed form copies the
// message's lines on first read and keeps that copy: later edits of the list change what
// reads return, never the message. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/proto/Protos/base.pb.h"

namespace quenbrook::core::models {

class QBMultilineText {
 public:
  virtual ~QBMultilineText() = default;
  virtual std::vector<std::string>& text() { return text_; }
  virtual void text(std::vector<std::string> lines) { text_ = std::move(lines); }

 private:
  std::vector<std::string> text_;
};

class QBProtoMultilineText : public QBMultilineText {
 public:
  explicit QBProtoMultilineText(std::shared_ptr<api::MultiLineText> proto) : proto_(std::move(proto)) {}

  std::vector<std::string>& text() override {
    if (!copied_) copied_.emplace(proto_->text().begin(), proto_->text().end());
    return *copied_;
  }
  void text(std::vector<std::string> lines) override { copied_ = std::move(lines); }

 private:
  std::shared_ptr<api::MultiLineText> proto_;
  std::optional<std::vector<std::string>> copied_;
};

}  // namespace quenbrook::core::models
