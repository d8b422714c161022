#pragma once
// The member lists of our stored classes, shared by the writer (which emits them) and the
// readers (which match a stored member list against them by name).
//
// Reading a class whose stored member list differs from ours: a member the stream has but we
// lack is read and ignored; a member whose stored type differs from ours is an error; a member
// we have but the stream lacks is an error for a class whose members are all required (the
// progress file's: a blank there would pass for lost progress), and leaves the field blank
// otherwise.

#include <array>
#include <cassert>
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
    bool everyMemberRequired = false;
};

// Our classes have at most this many members.
inline constexpr std::size_t kMaxSchemaMembers = 16;
inline constexpr int kMissingMember = -1;

// How a stored layout's members line up with ours: for each of our members, the index of the
// stored member that fills it, or kMissingMember (never, for a class whose members are all
// required). Stored members we lack are simply not named.
struct MemberMatch {
    std::array<int, kMaxSchemaMembers> stored{};

    bool Has(int member) const {
        return stored[static_cast<std::size_t>(member)] != kMissingMember;
    }
    // The value of our member `member`, which the stored layout has.
    const Value& ValueOf(std::span<const Value> values, int member) const {
        assert(Has(member));
        return values[static_cast<std::size_t>(stored[static_cast<std::size_t>(member)])];
    }
};

// Matches stored member lists to one of our classes, once per stored layout.
class NrbfMemberMatcher {
  public:
    NrbfMemberMatcher(const NrbfStream& stream, const ClassSchema& schema);

    // The match for a class object, which must be of our class (checked, not assumed).
    Result<const MemberMatch*, DecodeError> Match(const Object& object);

  private:
    const NrbfStream& stream_;
    const ClassSchema& schema_;
    // Matches by stored layout; a stream nearly always has one layout per class, so the first
    // is kept here and only further ones go into the table.
    std::uint32_t firstLayout_ = 0;
    std::optional<MemberMatch> first_;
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
    // Entries nearly always share one layout; its match and member count are kept at hand, in
    // locals that nothing the callback writes can alias.
    MemberMatch match;
    std::size_t memberCount = 0;
    std::uint32_t lastLayout = 0;
    bool matched = false;
    const Value* values = stream.values.data();
    for (const Value& element : stream.ElementsOf(array)) {
        if (element.IsNull()) [[unlikely]] {
            return DecodeError{arrayObject.offset, "entry " + std::to_string(index) + " of " +
                                                       std::string(schema.name) + " array is null"};
        }
        const Object& target = stream.Target(element);
        if (!matched || target.index != lastLayout) [[unlikely]] {
            auto found = matcher.Match(target);
            if (!found) {
                return found.error();
            }
            match = **found;
            memberCount = stream.LayoutOf(target).memberCount;
            lastLayout = target.index;
            matched = true;
        }
        read(match, std::span<const Value>(values + target.firstValue, memberCount));
        ++index;
    }
    return std::nullopt;
}

}  // namespace nw::nrbf
