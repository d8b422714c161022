#pragma once
// Decodes one stored stream (MS-NRBF) into an NrbfStream, checking everything on the way: no
// record is trusted until the whole stream has been read and every reference resolves.
//
// Limits (untrusted input): only the record types, member types and classes of NrbfFormat.h;
// MajorVersion 1, MinorVersion 0; no byte after MessageEnd; counts and lengths no larger than
// the bytes left could carry, and never more values held than the stream has bytes; inline
// class records nested at most kMaxNesting deep.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "level/NrbfDecodeError.h"
#include "level/NrbfKnownLayouts.h"
#include "level/NrbfStream.h"
#include "platform/core/Result.h"

namespace nw::nrbf {

class NrbfReader {
  public:
    // `known`: our classes' member lists as our writer encodes them, taken ready-made where a
    // record carries exactly those bytes. What is accepted, and every fault's report, is the
    // same with or without them.
    static Result<NrbfStream, DecodeError> Decode(std::span<const std::byte> bytes,
                                                  const NrbfKnownLayouts* known = nullptr);

    // Reads `encoding`, a class name and member list up to the LibraryId and nothing more,
    // with `libraryId` taken as declared. False when it is not one.
    static bool ReadOwnLayout(std::span<const std::byte> encoding, std::int32_t libraryId,
                              ClassLayout& layout, std::vector<MemberLayout>& members);

  private:
    NrbfReader(std::span<const std::byte> bytes, const NrbfKnownLayouts* known)
        : bytes_(bytes), known_(known) {}

    // A MemberReference, checked once the whole stream has been read.
    struct PendingReference {
        std::size_t valueIndex;  // the slot in NrbfStream::values that holds it
        std::size_t offset;      // of the MemberReference record
        SlotKind slot;           // what the slot may point at
    };

    // Every step returns false on the first fault, once Fail has recorded it in error_; the
    // callers pass the false straight up, so nothing reads on past a fault. No exceptions: the
    // reader runs where catching them is dear (the web build).
    [[nodiscard]] bool Fail(std::size_t offset, std::string what);
    [[nodiscard]] bool FailMisplaced(std::size_t at, std::uint8_t type, std::string_view where);

    [[nodiscard]] bool ReadStream();
    [[nodiscard]] bool ReadHeader();
    [[nodiscard]] bool ReadTopLevelRecord(std::size_t at, std::uint8_t type);
    [[nodiscard]] bool ReadLibrary(std::size_t at);
    [[nodiscard]] bool ReadClassRecord(std::size_t at, std::uint8_t type, int depth,
                                       std::uint32_t& object);
    [[nodiscard]] bool ReadLayout(std::size_t at, std::int32_t objectId, std::size_t& index);
    [[nodiscard]] bool TakeKnownLayout(std::size_t at, std::int32_t objectId,
                                       const NrbfKnownLayouts::Entry& entry, std::size_t& index);
    [[nodiscard]] bool AddLayout(std::size_t at, std::int32_t objectId, const ClassLayout& layout,
                                 std::size_t& index);
    [[nodiscard]] bool CheckMemberNamesDistinct(std::span<const MemberLayout> members);
    [[nodiscard]] bool ReadAdditionalInfo(BinaryType binaryType, std::size_t typeAt,
                                          MemberType& type);
    [[nodiscard]] bool ReadStringRecord(std::size_t at, std::uint32_t& object);
    [[nodiscard]] bool ReadArrayRecord(std::size_t at);
    [[nodiscard]] bool ReadArrayElements(const MemberType& elementType, std::size_t first,
                                         std::size_t count);
    [[nodiscard]] bool ReadPrimitive(PrimitiveType type, Value& slot);
    [[nodiscard]] bool ReadPrimitiveElements(PrimitiveType type, std::size_t first,
                                             std::size_t count);
    void ReadPrimitiveValues(const ClassLayout& layout, std::size_t first);
    std::size_t ReadSharedPrimitiveRun(std::size_t slot, std::size_t left);
    [[nodiscard]] bool ReadObjectSlot(SlotKind slot, int depth, std::string_view where,
                                      std::size_t valueIndex);
    [[nodiscard]] bool ReadObjectId(std::string_view field, std::int32_t& id);
    [[nodiscard]] bool ReadLibraryRef(std::string_view field);
    [[nodiscard]] bool ReserveValues(std::size_t count, std::size_t at, std::size_t& first);
    // Inline: a progress file adds one per entry.
    std::uint32_t AddObject(std::int32_t id, std::size_t at, SlotKind kind, std::size_t index,
                            std::size_t firstValue) {
        // Every count here is bounded by the stream's size, which is under 4 GiB.
        if (out_.objects.empty()) {
            lowestId_ = id;
            highestId_ = id;
        } else {
            lowestId_ = std::min(lowestId_, id);
            highestId_ = std::max(highestId_, id);
        }
        out_.objects.push_back(Object{id, static_cast<std::uint32_t>(at), kind,
                                      static_cast<std::uint32_t>(index),
                                      static_cast<std::uint32_t>(firstValue)});
        return static_cast<std::uint32_t>(out_.objects.size() - 1);
    }

    [[nodiscard]] bool Finish();
    [[nodiscard]] bool CheckDuplicateIds();
    [[nodiscard]] bool ResolveReferences();
    [[nodiscard]] bool CheckRoot();

    [[nodiscard]] bool ReadByte(std::string_view field, std::uint8_t& value) {
        if (!Need(1, field)) [[unlikely]] {
            return false;
        }
        value = std::to_integer<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    [[nodiscard]] bool ReadInt32(std::string_view field, std::int32_t& value);
    [[nodiscard]] bool ReadSingle(std::string_view field, float& value);
    [[nodiscard]] bool ReadLengthPrefixedString(std::string_view field, std::string_view& text);
    [[nodiscard]] bool SkipLengthPrefixedString(std::string_view field);
    [[nodiscard]] bool ReadLengthPrefix(std::string_view field, std::size_t& length);
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    [[nodiscard]] bool Need(std::size_t count, std::string_view field) {
        if (Remaining() < count) [[unlikely]] {
            return FailTruncated(field);
        }
        return true;
    }
    [[nodiscard]] bool FailTruncated(std::string_view field);

    std::span<const std::byte> bytes_;
    const NrbfKnownLayouts* known_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t rootIdAt_ = 0;
    std::size_t valuesUsed_ = 0;
    std::int32_t lowestId_ = 0;   // of the objects added so far, for the id lookup
    std::int32_t highestId_ = 0;  // out_.values is sized ahead; this much of it is handed out
    NrbfStream out_;
    // Id -> index tables that stay a short list for the few entries real files have, and
    // become a hash map only when a stream has many.
    class IdTable {
      public:
        // False when the id is already present.
        bool Insert(std::int32_t id, std::size_t index);
        std::optional<std::size_t> Find(std::int32_t id) const;

      private:
        static constexpr std::size_t kListLimit = 16;
        std::array<std::pair<std::int32_t, std::size_t>, kListLimit> list_{};
        std::size_t listed_ = 0;
        std::unordered_map<std::int32_t, std::size_t> map_;
    };

    IdTable metadata_;   // class record id -> layout
    IdTable libraries_;  // library id -> 0
    std::optional<std::pair<std::int32_t, std::size_t>> lastMetadata_;
    std::vector<PendingReference> references_;
    DecodeError error_;  // the first fault, once a step has returned false
};

}  // namespace nw::nrbf
