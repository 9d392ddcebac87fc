#pragma once
// The input a full screen is opened with, as far as the app shell passes it on: the base
// that each screen's own input derives from. Its fields come with the screen framework.
//
// Main thread only.
namespace quenbrook {

class ScreenInputData {
 public:
  virtual ~ScreenInputData() = default;
};

}  // namespace quenbrook
