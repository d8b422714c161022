/*
 * Every method that appends adds to the end of one growing buffer and returns the builder, so a
 * stream is written as one chain of calls in stored order. Numbers and texts come down to U8, and
 * I32 alone decides the byte order. Header and Library put a record-type byte before plain fields,
 * and nothing checks that the result is a valid stream, so tests can build broken ones as easily
 * as good ones. ReadFileBytes stands apart and loads a stored file for comparison.
 */
#pragma once
// Builds stored streams by hand for tests, one field at a time, so expected bytes are written
// out independently of the writer under test.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nw::test {

class ByteBuilder {
  public:
    ByteBuilder& U8(std::uint8_t value) {
        bytes_.push_back(static_cast<std::byte>(value));
        return *this;
    }
    ByteBuilder& U8s(std::initializer_list<std::uint8_t> values) {
        for (auto value : values) {
            U8(value);
        }
        return *this;
    }
    ByteBuilder& I32(std::int32_t value) {
        // Lowest byte first, shifted as unsigned so negative numbers split cleanly: -7 becomes F9
        // FF FF FF.
        const auto bits = static_cast<std::uint32_t>(value);
        return U8s({static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                    static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)});
    }
    ByteBuilder& F32(float value) { return I32(std::bit_cast<std::int32_t>(value)); }
    // A LengthPrefixedString; only short texts (under 128 bytes) are needed by hand.
    ByteBuilder& Str(std::string_view text) {
        U8(static_cast<std::uint8_t>(text.size()));
        for (char c : text) {
            U8(static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    ByteBuilder& Strs(std::initializer_list<std::string_view> texts) {
        for (auto text : texts) {
            Str(text);
        }
        return *this;
    }
    // Takes 17 bytes: the type at 0, RootId at 1, the fixed -1 at 5, MajorVersion at 9 and
    // MinorVersion at 13. Tests name these offsets directly.
    ByteBuilder& Header(std::int32_t rootId = 1, std::int32_t major = 1, std::int32_t minor = 0) {
        return U8(0).I32(rootId).I32(-1).I32(major).I32(minor);
    }
    ByteBuilder& Library(std::int32_t id, std::string_view name) {
        return U8(12).I32(id).Str(name);
    }
    ByteBuilder& Append(const std::vector<std::byte>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::byte>& bytes() const { return bytes_; }
    operator const std::vector<std::byte>&() const { return bytes_; }
    // The span looks into this builder's own buffer, so it must not outlive the builder or a later
    // append.
    operator std::span<const std::byte>() const { return bytes_; }

  private:
    std::vector<std::byte> bytes_;
};

inline std::vector<std::byte> ReadFileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty result, not an error, so callers must check for
    // that.
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        bytes[i] = static_cast<std::byte>(chars[i]);
    }
    return bytes;
}

}  // namespace nw::test
