#pragma once
// Decodes one stored stream (MS-NRBF) into an NrbfStream, checking everything on the way: no
// record is trusted until the whole stream has been read and every reference resolves.
//
// Limits (untrusted input): only the record types, member types and classes of NrbfFormat.h;
// MajorVersion 1, MinorVersion 0; no byte after MessageEnd; counts and lengths no larger than
// the bytes left could carry, and never more values held than the stream has bytes; inline
// class records nested at most kMaxNesting deep.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "level/NrbfDecodeError.h"
#include "level/NrbfStream.h"
#include "platform/core/Result.h"

namespace nw::nrbf {

class NrbfReader {
  public:
    static Result<NrbfStream, DecodeError> Decode(std::span<const std::byte> bytes);

  private:
    explicit NrbfReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    // A MemberReference, checked once the whole stream has been read.
    struct PendingReference {
        std::size_t valueIndex;  // the slot in NrbfStream::values that holds it
        std::size_t offset;      // of the MemberReference record
        SlotKind slot;           // what the slot may point at
    };

    void ReadStream();
    void ReadHeader();
    void ReadTopLevelRecord(std::size_t at, std::uint8_t type);
    void ReadLibrary(std::size_t at);
    std::uint32_t ReadClassRecord(std::size_t at, std::uint8_t type, int depth);
    std::size_t ReadLayout(std::size_t at, std::int32_t objectId);
    static void CheckMemberNamesDistinct(const ClassLayout& layout);
    MemberType ReadAdditionalInfo(BinaryType binaryType, std::size_t typeAt);
    std::uint32_t ReadStringRecord(std::size_t at);
    void ReadArrayRecord(std::size_t at);
    void ReadArrayElements(const MemberType& elementType, std::size_t first, std::size_t count);
    void ReadPrimitive(PrimitiveType type, Value& slot);
    void ReadPrimitiveValues(const ClassLayout& layout, std::size_t first);
    void ReadObjectSlot(SlotKind slot, int depth, std::string_view where, std::size_t valueIndex);
    std::int32_t ReadObjectId(std::string_view field);
    std::int32_t ReadLibraryRef(std::string_view field);
    std::size_t ReserveValues(std::size_t count, std::size_t at);
    std::uint32_t AddObject(std::int32_t id, std::size_t at, SlotKind kind, std::size_t index,
                            std::size_t firstValue);

    void Finish();
    void CheckDuplicateIds();
    void ResolveReferences();
    void CheckRoot() const;

    std::uint8_t ReadByte(std::string_view field) {
        Need(1, field);
        return std::to_integer<std::uint8_t>(bytes_[pos_++]);
    }
    std::int32_t ReadInt32(std::string_view field);
    float ReadSingle(std::string_view field);
    std::string ReadLengthPrefixedString(std::string_view field);
    void SkipLengthPrefixedString(std::string_view field);
    std::size_t ReadLengthPrefix(std::string_view field);
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    void Need(std::size_t count, std::string_view field) const {
        if (Remaining() < count) [[unlikely]] {
            ThrowTruncated(field);
        }
    }
    [[noreturn]] void ThrowTruncated(std::string_view field) const;

    std::span<const std::byte> bytes_;
    std::size_t pos_ = 0;
    std::size_t rootIdAt_ = 0;
    std::size_t valuesUsed_ = 0;  // out_.values is sized ahead; this much of it is in use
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
        std::vector<std::pair<std::int32_t, std::size_t>> list_;
        std::unordered_map<std::int32_t, std::size_t> map_;
    };

    IdTable metadata_;   // class record id -> layout
    IdTable libraries_;  // library id -> 0
    std::optional<std::pair<std::int32_t, std::size_t>> lastMetadata_;
    std::vector<PendingReference> references_;
};

}  // namespace nw::nrbf
