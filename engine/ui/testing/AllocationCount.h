/*
 * Replaces the program's global operator new and delete so that allocations can be counted per
 * thread. The throwing forms of new go through one function, which bumps the counter that a
 * thread-local pointer names, if there is one, and then takes memory from the C heap. An
 * AllocationCount points that pointer at its own counter while it lives and puts the previous one
 * back when it ends, so counts must end in reverse order on the thread that made them.
 */
#pragma once
// Counts the allocations a thread makes while an AllocationCount lives on it, through this
// program's own operator new and delete, which this header defines: include it in exactly one
// source file of a test or benchmark program, and in nothing that ships.
//
//   engine::ui::testing::AllocationCount count;
//   engine.runFrames(300);
//   EXPECT_EQ(count.made(), 0);
#include <cstdlib>
#include <new>

namespace engine::ui::testing {

namespace detail {
// Null while no count is open on this thread; allocations then go uncounted.
inline thread_local long* openCount = nullptr;

inline void* counted(std::size_t size, std::size_t alignment = 0) {
  if (openCount) ++*openCount;
  // malloc(0) may return null, which would be taken for a failure below.
  if (size == 0) size = 1;
  // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 163 /
  // 64 * 64 = 128.
  void* block = alignment > alignof(std::max_align_t)
                    ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                    : std::malloc(size);
  if (!block) throw std::bad_alloc();
  return block;
}
}  // namespace detail

class AllocationCount {
 public:
  // The outer pointer is saved before the body replaces it. While a nested count is open, the
  // outer one does not see its allocations.
  AllocationCount() : outer_(detail::openCount) { detail::openCount = &count_; }
  ~AllocationCount() { detail::openCount = outer_; }
  // A copy would restore the pointer a second time, so copying is ruled out.
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  long made() const { return count_; }

 private:
  long count_ = 0;
  long* outer_;
};

}  // namespace engine::ui::testing

void* operator new(std::size_t size) { return engine::ui::testing::detail::counted(size); }
void* operator new[](std::size_t size) { return engine::ui::testing::detail::counted(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return engine::ui::testing::detail::counted(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return engine::ui::testing::detail::counted(size, std::size_t(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The exception must stop here, since leaving a noexcept function ends the program.
  try {
    return engine::ui::testing::detail::counted(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Blocks from malloc and from aligned_alloc are both released with free, so every form of delete
// is the same. Freeing leaves the count alone.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
