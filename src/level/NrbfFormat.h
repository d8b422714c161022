#pragma once
// The record and type codes of the stored object encoding (MS-NRBF) that our files use. Codes
// outside these lists are refused by the reader.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nw::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    SystemClass = 3,
    Class = 4,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,  // not a primitive member
    Boolean = 1,
    Int32 = 8,
    Single = 11,
};

enum class ArrayShape : std::uint8_t {
    Single = 0,
    Rectangular = 2,
};

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::int32_t kHeaderId = -1;

// A length prefix holds 7 bits per byte and may not run past 5 bytes.
inline constexpr int kMaxLengthPrefixBytes = 5;

// Offsets are kept in 32 bits; no file of ours comes near this.
inline constexpr std::size_t kMaxStreamBytes = 0xFFFFFFFFu;

// Inline class records (struct entries of arrays, struct members) may nest this deep.
inline constexpr int kMaxNesting = 16;

// The only classes a stream of ours may carry.
inline constexpr std::array<std::string_view, 5> kGameClassNames = {
    "LevelData", "EggData", "ItemData", "PlayerData", "LevelInfo"};

// A readable name for a record type code, or empty for a code we do not know.
constexpr std::string_view RecordTypeName(std::uint8_t code) {
    switch (static_cast<RecordType>(code)) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
    }
    return {};
}

}  // namespace nw::nrbf
