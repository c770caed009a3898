// The size-optimised C library that a -Oz link brings copies memory a byte
// at a time, and copying is much of a report's writing. These three, built
// for WebAssembly's bulk memory, are one instruction each.
#include <cstddef>

extern "C" {
void* memcpy(void* __restrict dest, const void* __restrict src, std::size_t n) {
  return __builtin_memcpy(dest, src, n);
}
void* memmove(void* dest, const void* src, std::size_t n) {
  return __builtin_memmove(dest, src, n);
}
void* memset(void* dest, int c, std::size_t n) { return __builtin_memset(dest, c, n); }
}
