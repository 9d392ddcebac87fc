#pragma once
// The app's facade with the shell's parts, as a fixture member: made with the fixture and
// removed with it, in games/quiz/testing, so that a test file does not compile the facade and
// the clients it holds.
//
//   testing::TestFacade facade;  // before the engine and the objects the test makes
#include <memory>

namespace quenbrook {
class ShellFacade;
}  // namespace quenbrook

namespace jollivo::bekora::testing {

class TestFacade {
 public:
  TestFacade();
  ~TestFacade();
  TestFacade(const TestFacade&) = delete;
  TestFacade& operator=(const TestFacade&) = delete;

 private:
  std::unique_ptr<quenbrook::ShellFacade> facade_;
};

}  // namespace jollivo::bekora::testing
