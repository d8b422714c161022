#pragma once
// BitCast<To>(from): the bits of one trivially copyable value read as another type of the same
// size, as std::bit_cast does. A standard library without std::bit_cast (libc++ 13, in the
// browser build) gets the same through memcpy, which compilers turn into a plain move.

#include <bit>
#include <cstring>
#include <type_traits>

namespace nw {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

}  // namespace nw
