/*
 * Lines up the member list stored in a stream with one of our ClassSchema lists, so that readers
 * can fetch a value by our member number wherever the stream put it. NrbfMemberMatcher::Match
 * answers from its cache by layout index; on a miss it checks the class name, then takes the
 * stored order as ours if the layout already points at the schema, or has MatchLayout pair members
 * by name and type. Only successes are cached; failures return a DecodeError with a stream offset.
 * The remaining functions follow references to strings and arrays and check an array's declared
 * rank and element type.
 */
#include "level/NrbfSchema.h"

#include <cassert>

#include "level/NrbfText.h"

namespace nw::nrbf {

namespace {

std::string_view StoredTypeName(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
            switch (type.primitive) {
                case PrimitiveType::Boolean:
                    return "Boolean";
                case PrimitiveType::Int32:
                    return "Int32";
                case PrimitiveType::Single:
                    return "Single";
                case PrimitiveType::None:
                    break;
            }
            break;
        case BinaryType::String:
            return "String";
        case BinaryType::SystemClass:
            return "a system class";
        case BinaryType::Class:
            return "a class";
    }
    return "an unknown type";
}

std::string OurTypeName(const MemberSchema& schema) {
    switch (schema.kind) {
        case MemberKind::Int32:
            return "Int32";
        case MemberKind::Boolean:
            return "Boolean";
        case MemberKind::Single:
            return "Single";
        case MemberKind::String:
            return "String";
        case MemberKind::ClassArray:
        case MemberKind::SystemArray:
            return QuoteForMessage(schema.typeName);
    }
    return {};
}

// Array members are compared by full type name, brackets included: a ClassArray member declared as
// "EggData[]" needs BinaryType::Class and that exact text. The same text under SystemClass is a
// mismatch.
bool SameType(const MemberType& stored, const MemberSchema& ours) {
    switch (ours.kind) {
        case MemberKind::Int32:
            return stored.binaryType == BinaryType::Primitive &&
                   stored.primitive == PrimitiveType::Int32;
        case MemberKind::Boolean:
            return stored.binaryType == BinaryType::Primitive &&
                   stored.primitive == PrimitiveType::Boolean;
        case MemberKind::Single:
            return stored.binaryType == BinaryType::Primitive &&
                   stored.primitive == PrimitiveType::Single;
        case MemberKind::String:
            return stored.binaryType == BinaryType::String;
        case MemberKind::ClassArray:
            return stored.binaryType == BinaryType::Class && stored.typeName == ours.typeName;
        case MemberKind::SystemArray:
            return stored.binaryType == BinaryType::SystemClass && stored.typeName == ours.typeName;
    }
    return false;
}

// Same value as kMissingMember but the opposite case: the stream has a member that we lack.
constexpr int kExtraMember = -1;

// Which of our members a stored member is, or kExtraMember. Streams of ours list members in
// our order, so the same position is tried first.
int FindMember(const ClassSchema& schema, std::string_view name, std::size_t position) {
    if (position < schema.members.size() && schema.members[position].name == name) {
        return static_cast<int>(position);
    }
    // Reached when the orders differ. With ours {A, B} and stored {X, A, B}, X yields
    // kExtraMember, while A at position 1 is first compared with B and then found here at 0.
    for (std::size_t k = 0; k < schema.members.size(); ++k) {
        if (schema.members[k].name == name) {
            return static_cast<int>(k);
        }
    }
    return kExtraMember;
}

// Inverts the stored order into ours: with our members {A, B, C} and stored {C, X, A}, the result
// starts {2, -1, 0}; if every member is required, B's absence is an error instead.
Result<MemberMatch, DecodeError> MatchLayout(const ClassLayout& layout,
                                             std::span<const MemberLayout> members,
                                             const ClassSchema& schema) {
    assert(schema.members.size() <= kMaxSchemaMembers);
    MemberMatch match;
    // The array starts as zeros, and 0 is a real stored position, so without this an absent member
    // would pass for the first stored one.
    match.stored.fill(kMissingMember);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const MemberLayout& stored = members[i];
        const int ours = FindMember(schema, stored.name, i);
        if (ours == kExtraMember) {
            continue;  // read, and ignored
        }
        const MemberSchema& member = schema.members[static_cast<std::size_t>(ours)];
        if (!SameType(stored.type, member)) {
            const std::string storedName = stored.type.typeName.empty()
                                               ? std::string(StoredTypeName(stored.type))
                                               : QuoteForMessage(stored.type.typeName);
            return Fail(DecodeError{layout.offset, std::string(schema.name) + " member " +
                                                       std::string(stored.name) + " is stored as " +
                                                       storedName + ", expected " +
                                                       OurTypeName(member)});
        }
        match.stored[static_cast<std::size_t>(ours)] = static_cast<int>(i);
    }
    if (schema.everyMemberRequired) {
        for (std::size_t k = 0; k < schema.members.size(); ++k) {
            if (match.stored[k] == kMissingMember) {
                return Fail(DecodeError{layout.offset, std::string(schema.name) + " lacks member " +
                                                           std::string(schema.members[k].name)});
            }
        }
    }
    return match;
}

}  // namespace

NrbfMemberMatcher::NrbfMemberMatcher(const NrbfStream& stream, const ClassSchema& schema)
    : stream_(stream), schema_(schema) {}

// The returned pointer leads into the matcher's own cache, so it must not be used after the
// matcher is gone.
Result<const MemberMatch*, DecodeError> NrbfMemberMatcher::Match(const Object& object) {
    assert(object.kind == SlotKind::Class && "the reader checks that class slots hold classes");
    // firstLayout_ starts at 0, a real layout index, so it means nothing until first_ is filled.
    if (first_ && firstLayout_ == object.index) {
        return &*first_;  // the layout matched before
    }
    std::optional<MemberMatch>* cached = nullptr;
    // After a failed match first_ is still empty, so the next call claims it again, perhaps for
    // another layout.
    if (!first_) {
        cached = &first_;
        firstLayout_ = object.index;
    } else {
        // Grows the table once; later calls ask for the same size, so pointers handed out earlier
        // stay valid as long as the stream gains no layouts.
        byLayout_.resize(stream_.layouts.size());
        cached = &byLayout_[object.index];
    }
    auto& slot = *cached;
    if (slot) {
        return &*slot;  // a layout of our class, matched before
    }
    const ClassLayout& layout = stream_.LayoutOf(object);
    if (layout.name != schema_.name) {
        return Fail(DecodeError{object.offset, "object " + std::to_string(object.id) +
                                                   " holds class " + std::string(layout.name) +
                                                   ", expected " + std::string(schema_.name)});
    }
    // The same address means that names, types and completeness already agree, so MatchLayout is
    // skipped.
    if (layout.schema == &schema_) {
        // Our own member list: member k is stored k-th.
        MemberMatch own;
        own.stored.fill(kMissingMember);
        for (std::size_t k = 0; k < schema_.members.size(); ++k) {
            own.stored[k] = static_cast<int>(k);
        }
        slot = own;
        return &*slot;
    }
    auto match = MatchLayout(layout, stream_.MembersOf(layout), schema_);
    if (!match) {
        return Fail(match.error());
    }
    slot = std::move(*match);
    return &*slot;
}

// Copies the text, so the result does not depend on the stream's bytes; null gives nullopt, while
// an empty string stays a string.
std::optional<std::string> StringOf(const NrbfStream& stream, const Value& value) {
    if (value.IsNull()) {
        return std::nullopt;
    }
    return std::string(stream.StringOf(stream.Target(value)));
}

const Object* ArrayOf(const NrbfStream& stream, const Value& value) {
    if (value.IsNull()) {
        return nullptr;
    }
    const Object& target = stream.Target(value);
    assert(target.kind == SlotKind::Array);
    return &target;
}

std::optional<DecodeError> CheckClassArray(const NrbfStream& stream, const Object& arrayObject,
                                           std::string_view member, const ClassSchema& schema) {
    const ArrayObject& array = stream.ArrayOf(arrayObject);
    // Elements of any rank stand in one flat run, so a 2 by 3 array would otherwise read as six
    // entries.
    if (array.rank != 1) {
        return DecodeError{arrayObject.offset, std::string(member) + " array has rank " +
                                                   std::to_string(array.rank) + ", expected 1"};
    }
    // The element type is the bare class name, without the brackets of the member's type. Null
    // elements are left for ForEachClassElement to reject.
    if (array.elementType.binaryType != BinaryType::Class ||
        array.elementType.typeName != schema.name) {
        return DecodeError{
            arrayObject.offset,
            std::string(member) + " array holds " +
                (array.elementType.typeName.empty() ? std::string(StoredTypeName(array.elementType))
                                                    : QuoteForMessage(array.elementType.typeName)) +
                ", expected " + std::string(schema.name)};
    }
    return std::nullopt;
}

}  // namespace nw::nrbf
