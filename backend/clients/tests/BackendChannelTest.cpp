#include "backend/clients/BackendChannel.h"

#include <gtest/gtest.h>

namespace quenbrook {
namespace {

TEST(BackendChannel, TheTargetBracketsIpv6Literals) {
  EXPECT_EQ(BackendTarget("127.0.0.1", 5001), "127.0.0.1:5001");
  EXPECT_EQ(BackendTarget("::1", 5001), "[::1]:5001");
  EXPECT_EQ(BackendTarget("[::1]", 5001), "[::1]:5001");
  EXPECT_EQ(BackendTarget("api.example.org", 443), "api.example.org:443");
}

}  // namespace
}  // namespace quenbrook
