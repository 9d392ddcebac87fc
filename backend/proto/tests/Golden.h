#pragma once

// A table of golden encodings: each case builds a message and names the bytes
// it must encode to. GoldenEncoding (its one test is in EncodingTest.cpp)
// checks the bytes and that they read back as the same message; a file with a
// table of its own instantiates it:
//
//   INSTANTIATE_TEST_SUITE_P(Chat, GoldenEncoding, ::testing::ValuesIn(kChatCases), CaseName);

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace api::wire::testing {

struct Golden {
  const char* what;
  std::function<std::unique_ptr<google::protobuf::Message>()> build;
  const char* hex;
};

inline void PrintTo(const Golden& golden, std::ostream* out) { *out << golden.what; }

template <typename M>
std::function<std::unique_ptr<google::protobuf::Message>()> Build(std::function<void(M&)> fill) {
  return [fill] {
    auto message = std::make_unique<M>();
    fill(*message);
    return message;
  };
}

class GoldenEncoding : public ::testing::TestWithParam<Golden> {};

inline std::string CaseName(const ::testing::TestParamInfo<Golden>& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c) name.push_back(std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
  return name;
}

}  // namespace api::wire::testing
