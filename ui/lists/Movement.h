#pragma once
// The axis a recycling list scrolls along. The numbers are part of the scene data every list
// reads, so they never change.
namespace quenbrook::lists {

enum class Movement { Vertical = 0, Horizontal = 1 };

}  // namespace quenbrook::lists
