#pragma once
// Whoever judges the device's internet reachability (the app's probe, which sets
// engine::Application's) may be asked to judge it again at once: a call that could not reach
// its server asks, before its caller reads the reachability to choose between the
// no-internet text and the generic one. Without a judge, asking does nothing.
//
//   engine::setReachabilityCheck([this] { Check(); });   // the judge, until it unsets it
//   engine::checkReachabilityNow();                      // after a call found its server out of reach
//
// Any thread. The judge runs on the asking thread, one at a time; unsetting it waits for a
// judgement under way.
#include <functional>

namespace engine {

void setReachabilityCheck(std::function<void()> check);
void checkReachabilityNow();

}  // namespace engine
