#pragma once
// Writes a stored stream (MS-NRBF) the way our files lay it out: one object id counter shared
// by the root, the library, strings and arrays; each class's member list written in full the
// first time and named by a ClassWithId after that; each distinct string value written once and
// referred to after that, so equal texts always encode alike.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/NrbfFormat.h"
#include "level/NrbfSchema.h"

namespace nw::nrbf {

class NrbfWriter {
  public:
    explicit NrbfWriter(std::size_t expectedBytes = 0) { bytes_.reserve(expectedBytes); }

    // The next object id: 1, 2, 3, ... in the order objects are written.
    std::int32_t NextId() { return nextId_++; }

    void WriteHeader(std::int32_t rootId);
    // Writes the BinaryLibrary record with the next id, and returns that id.
    std::int32_t WriteLibrary(std::string_view name);
    // A class record for objectId: the full member list the first time this class appears,
    // a ClassWithId naming that first record afterwards.
    void WriteClassRecord(std::int32_t objectId, const ClassSchema& schema, std::int32_t libraryId);
    // A class's name and member list with their types, as a ClassWithMembersAndTypes record
    // carries them after its ObjectId.
    void WriteClassLayout(const ClassSchema& schema, std::int32_t libraryId);
    // A String member: ObjectNull, a new BinaryObjectString, or a reference to an equal one.
    void WriteStringMember(const std::optional<std::string>& text);
    void WriteMemberReference(std::int32_t id);
    void WriteObjectNull();
    void WriteClassArrayHeader(std::int32_t id, std::size_t count, std::string_view className,
                               std::int32_t libraryId);
    void WriteInt32GridHeader(std::int32_t id, std::int32_t width, std::int32_t height);
    void WriteMessageEnd();

    void WriteByte(std::uint8_t value) { bytes_.push_back(static_cast<std::byte>(value)); }
    void WriteRecordType(RecordType type) { WriteByte(static_cast<std::uint8_t>(type)); }
    void WriteInt32(std::int32_t value);
    void WriteSingle(float value);
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteLengthPrefixedString(std::string_view text);

    std::vector<std::byte> Take() && { return std::move(bytes_); }

  private:
    void WriteMemberList(const ClassSchema& schema, std::int32_t libraryId);

    std::vector<std::byte> bytes_;
    std::int32_t nextId_ = 1;
    // Each class written so far (a handful) and the id of its first, full record.
    std::vector<std::pair<const ClassSchema*, std::int32_t>> metadataIds_;
    std::map<std::string, std::int32_t, std::less<>> stringIds_;
};

}  // namespace nw::nrbf
