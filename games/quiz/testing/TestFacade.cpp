// The tests' facade, made with the shell's parts as the app's wiring step makes it.
#include "games/quiz/tests/facade_support.h"

#include "shell/FacadeParts.h"

namespace jollivo::bekora::testing {

TestFacade::TestFacade() : facade_(std::make_unique<quenbrook::ShellFacade>()) {}
TestFacade::~TestFacade() = default;

}  // namespace jollivo::bekora::testing
