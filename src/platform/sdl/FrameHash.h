#pragma once
// A 64-bit FNV-1a hash of what a frame would draw, so the window's renderer can tell a frame
// that looks like the one shown from one that does not. Values are hashed by their bytes:
// only plain data without padding (floats, ints, glm vectors and matrices, Color).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace nw {

class FrameHash {
  public:
    static constexpr std::uint64_t kStart = 14695981039346656037ull;

    explicit FrameHash(std::uint64_t start = kStart) : value_(start) {}

    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "hash plain data only");
        AddBytes(&value, sizeof(T));
    }

    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ bytes[i]) * 1099511628211ull;
        }
    }

    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_;
};

}  // namespace nw
