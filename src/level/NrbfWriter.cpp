/*
 * Appends a stream record by record to bytes_, with numbers little-endian and strings prefixed by
 * their length. The header goes first and the end record last. Class and array methods write only
 * what precedes the values, so the caller must follow each with its member values or elements. Ids
 * link the records, and two tables remember which schema and which string went out under which id,
 * so that repeats become short references.
 */
#include "level/NrbfWriter.h"

#include <cassert>
#include <iterator>
#include <limits>

#include "platform/core/BitCast.h"

namespace nw::nrbf {

namespace {

BinaryType BinaryTypeOf(MemberKind kind) {
    switch (kind) {
        case MemberKind::Int32:
        case MemberKind::Boolean:
        case MemberKind::Single:
            return BinaryType::Primitive;
        case MemberKind::String:
            return BinaryType::String;
        case MemberKind::ClassArray:
            return BinaryType::Class;
        case MemberKind::SystemArray:
            return BinaryType::SystemClass;
    }
    return BinaryType::Primitive;
}

PrimitiveType PrimitiveTypeOf(MemberKind kind) {
    switch (kind) {
        case MemberKind::Int32:
            return PrimitiveType::Int32;
        case MemberKind::Boolean:
            return PrimitiveType::Boolean;
        case MemberKind::Single:
            return PrimitiveType::Single;
        default:
            return PrimitiveType::None;
    }
}

std::int32_t CheckedLength(std::size_t length) {
    assert(length <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(length);
}

}  // namespace

// rootId must be the id given to the root object's class record, since NrbfStream::Root looks it
// up by id.
void NrbfWriter::WriteHeader(std::int32_t rootId) {
    WriteRecordType(RecordType::SerializedStreamHeader);
    WriteInt32(rootId);
    WriteInt32(kHeaderId);
    WriteInt32(kMajorVersion);
    WriteInt32(kMinorVersion);
}

std::int32_t NrbfWriter::WriteLibrary(std::string_view name) {
    const std::int32_t id = NextId();
    WriteRecordType(RecordType::BinaryLibrary);
    WriteInt32(id);
    WriteLengthPrefixedString(name);
    return id;
}

// The first object of a schema carries the full member list, and its id doubles as the metadata
// id: objects 5 and 6 of one schema give a full record for 5, then ClassWithId with 6 and 5.
void NrbfWriter::WriteClassRecord(std::int32_t objectId, const ClassSchema& schema,
                                  std::int32_t libraryId) {
    for (const auto& [known, metadataId] : metadataIds_) {
        // Compared by address, so a copy of a schema would count as a new class.
        if (known == &schema) {
            WriteRecordType(RecordType::ClassWithId);
            WriteInt32(objectId);
            WriteInt32(metadataId);
            return;
        }
    }
    metadataIds_.emplace_back(&schema, objectId);
    WriteRecordType(RecordType::ClassWithMembersAndTypes);
    WriteInt32(objectId);
    WriteClassLayout(schema, libraryId);
}

void NrbfWriter::WriteClassLayout(const ClassSchema& schema, std::int32_t libraryId) {
    WriteLengthPrefixedString(schema.name);
    WriteMemberList(schema, libraryId);
}

// Grouped by field, not by member: for an Int32 a and a String b it writes 2, both names, both
// binary types, one Int32 type byte, then the library id.
void NrbfWriter::WriteMemberList(const ClassSchema& schema, std::int32_t libraryId) {
    WriteInt32(CheckedLength(schema.members.size()));
    for (const MemberSchema& member : schema.members) {
        WriteLengthPrefixedString(member.name);
    }
    for (const MemberSchema& member : schema.members) {
        WriteByte(static_cast<std::uint8_t>(BinaryTypeOf(member.kind)));
    }
    for (const MemberSchema& member : schema.members) {
        switch (BinaryTypeOf(member.kind)) {
            case BinaryType::Primitive:
                WriteByte(static_cast<std::uint8_t>(PrimitiveTypeOf(member.kind)));
                break;
            case BinaryType::String:
                break;
            case BinaryType::SystemClass:
                WriteLengthPrefixedString(member.typeName);
                break;
            case BinaryType::Class:
                WriteLengthPrefixedString(member.typeName);
                WriteInt32(libraryId);
                break;
        }
    }
    WriteInt32(libraryId);
}

// Equal texts share one object: the first use writes the string under a new id and later uses only
// name it. An empty text is a string, not a null.
void NrbfWriter::WriteStringMember(const std::optional<std::string>& text) {
    if (!text) {
        WriteObjectNull();
        return;
    }
    if (const auto known = stringIds_.find(*text); known != stringIds_.end()) {
        WriteMemberReference(known->second);
        return;
    }
    const std::int32_t id = NextId();
    stringIds_.emplace(*text, id);
    WriteRecordType(RecordType::BinaryObjectString);
    WriteInt32(id);
    WriteLengthPrefixedString(*text);
}

// The id may belong to an object written later, because the reader resolves references once the
// whole stream is read.
void NrbfWriter::WriteMemberReference(std::int32_t id) {
    WriteRecordType(RecordType::MemberReference);
    WriteInt32(id);
}

void NrbfWriter::WriteObjectNull() {
    WriteRecordType(RecordType::ObjectNull);
}

// className is the element class, without brackets; count elements must follow.
void NrbfWriter::WriteClassArrayHeader(std::int32_t id, std::size_t count,
                                       std::string_view className, std::int32_t libraryId) {
    WriteRecordType(RecordType::BinaryArray);
    WriteInt32(id);
    WriteByte(static_cast<std::uint8_t>(ArrayShape::Single));
    WriteInt32(1);
    WriteInt32(CheckedLength(count));
    WriteByte(static_cast<std::uint8_t>(BinaryType::Class));
    WriteLengthPrefixedString(className);
    WriteInt32(libraryId);
}

// The last index runs fastest, so the caller writes width times height bare Int32 values column by
// column: for 3 by 2, (0,0), (0,1), (1,0) and so on.
void NrbfWriter::WriteInt32GridHeader(std::int32_t id, std::int32_t width, std::int32_t height) {
    WriteRecordType(RecordType::BinaryArray);
    WriteInt32(id);
    WriteByte(static_cast<std::uint8_t>(ArrayShape::Rectangular));
    WriteInt32(2);
    WriteInt32(width);
    WriteInt32(height);
    WriteByte(static_cast<std::uint8_t>(BinaryType::Primitive));
    WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
}

void NrbfWriter::WriteMessageEnd() {
    WriteRecordType(RecordType::MessageEnd);
}

void NrbfWriter::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Shifts fix the byte order whatever the machine's own: 0x01020304 goes out as 04 03 02 01.
    const std::byte little[4] = {static_cast<std::byte>(bits), static_cast<std::byte>(bits >> 8),
                                 static_cast<std::byte>(bits >> 16),
                                 static_cast<std::byte>(bits >> 24)};
    bytes_.insert(bytes_.end(), std::begin(little), std::end(little));
}

void NrbfWriter::WriteSingle(float value) {
    WriteInt32(BitCast<std::int32_t>(value));
}

void NrbfWriter::WriteLengthPrefixedString(std::string_view text) {
    std::size_t length = static_cast<std::size_t>(CheckedLength(text.size()));
    // Seven bits per byte, lowest first, with the high bit meaning more follow: 300 becomes AC 02.
    // Testing at the end lets an empty string still write its single 0 byte.
    do {
        const auto low = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        WriteByte(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (length != 0);
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    bytes_.insert(bytes_.end(), first, first + text.size());
}

}  // namespace nw::nrbf
