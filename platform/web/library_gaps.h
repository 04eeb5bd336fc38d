// What the C++ library of Debian's emscripten lacks of C++20 and the game uses, given
// the compiler's own way. Included ahead of every source of the browser build.
#pragma once
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
