// The bytes the test program holds on the heap, from the allocator's own statistics: the
// sanitizer's allocator when the tests run under AddressSanitizer, glibc's otherwise.
#pragma once
#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

inline long long heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 usage = ::mallinfo2();
    // Chunks handed out from the arenas, and the large blocks mapped on their own.
    return static_cast<long long>(usage.uordblks + usage.hblkhd);
#endif
}
