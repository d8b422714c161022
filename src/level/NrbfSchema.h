#pragma once
// The member lists of our stored classes, shared by the writer (which emits them) and the
// readers (which match a stored member list against them by name).
//
// Reading a class whose stored member list differs from ours: a member we have but the stream
// lacks leaves the field blank; a member the stream has but we lack is read and ignored; a
// member whose stored type differs from ours is an error.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/NrbfDecodeError.h"
#include "level/NrbfStream.h"
#include "platform/core/Result.h"

namespace nw::nrbf {

enum class MemberKind { Int32, Boolean, Single, String, ClassArray, SystemArray };

struct MemberSchema {
    std::string_view name;
    MemberKind kind;
    std::string_view typeName = {};  // for ClassArray ("EggData[]") and SystemArray members
};

struct ClassSchema {
    std::string_view name;
    std::span<const MemberSchema> members;
};

// For each member of a stored layout, the index of our member it fills, or kExtraMember.
inline constexpr int kExtraMember = -1;
using MemberMatch = std::vector<int>;

// Matches stored member lists to one of our classes, once per stored layout.
class NrbfMemberMatcher {
  public:
    NrbfMemberMatcher(const NrbfStream& stream, const ClassSchema& schema);

    // The match for a class object, which must be of our class (checked, not assumed).
    Result<const MemberMatch*, DecodeError> Match(const Object& object);

  private:
    const NrbfStream& stream_;
    const ClassSchema& schema_;
    std::vector<std::optional<MemberMatch>> byLayout_;
};

// Helpers for reading one member value once its type has been matched.
inline std::int32_t Int32Of(const Value& value) {
    return value.AsInt32();
}
inline bool BooleanOf(const Value& value) {
    return value.AsBoolean();
}
inline float SingleOf(const Value& value) {
    return value.AsSingle();
}
std::optional<std::string> StringOf(const NrbfStream& stream, const Value& value);
// The array object a slot names, or nullptr for a null slot.
const Object* ArrayOf(const NrbfStream& stream, const Value& value);

// For each element of an array of our class `schema`, calls read(match, values) with the
// element's member values; a null element, or one of another class, is an error.
template <class ReadElement>
std::optional<DecodeError> ForEachClassElement(const NrbfStream& stream, const Object& arrayObject,
                                               const ClassSchema& schema, ReadElement&& read);

// Checks an array of our struct class: one dimension, elements of class `schema`.
std::optional<DecodeError> CheckClassArray(const NrbfStream& stream, const Object& arrayObject,
                                           std::string_view member, const ClassSchema& schema);

template <class ReadElement>
std::optional<DecodeError> ForEachClassElement(const NrbfStream& stream, const Object& arrayObject,
                                               const ClassSchema& schema, ReadElement&& read) {
    const ArrayObject& array = stream.ArrayOf(arrayObject);
    NrbfMemberMatcher matcher(stream, schema);
    std::size_t index = 0;
    for (const Value& element : stream.ElementsOf(array)) {
        if (element.IsNull()) {
            return DecodeError{arrayObject.offset, "entry " + std::to_string(index) + " of " +
                                                       std::string(schema.name) + " array is null"};
        }
        const Object& target = stream.Target(element);
        auto match = matcher.Match(target);
        if (!match) {
            return match.error();
        }
        read(**match, stream.ValuesOf(target));
        ++index;
    }
    return std::nullopt;
}

}  // namespace nw::nrbf
