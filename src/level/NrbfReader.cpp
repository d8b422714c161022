/*
 * Decodes a stored object stream in one forward pass, then checks it as a whole. Decode runs
 * ReadStream, which reads the header and then record after record until MessageEnd; the records
 * append layouts, objects and values to the shared output, and pos_ moves on as fields are read. A
 * reference may point to a record further on, so Finish resolves references only after it has
 * built the id lookup. Slots are addressed by index, because their storage can move while nested
 * records are read. A read that fails leaves its offset and reason in error_ and returns false,
 * and its callers stop at once.
 */
#include "level/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <tuple>

#include "level/NrbfText.h"
#include "platform/core/BitCast.h"

namespace nw::nrbf {

namespace {

// How far past a packed entry's last value ReadPrimitiveValues may load.
constexpr std::size_t kPackedOverread = 3;

// Code 7 gives "record type 7 (BinaryArray)"; a code without a name, such as 42, gives just
// "record type 42".
std::string RecordName(std::uint8_t type) {
    const std::string_view name = RecordTypeName(type);
    return "record type " + std::to_string(type) +
           (name.empty() ? "" : " (" + std::string(name) + ")");
}

// The match is exact, case included. Only the names of class records are held to this list; the
// type names of members are read but not looked up in it.
bool IsGameClass(std::string_view name) {
    return std::find(kGameClassNames.begin(), kGameClassNames.end(), name) != kGameClassNames.end();
}

// Goes by the closing bracket alone: "EggData[]" counts as an array and "EggData" as a class
// object. Emptiness is tested first, since back() needs a character.
bool NamesArray(std::string_view typeName) {
    return !typeName.empty() && typeName.back() == ']';
}

// The words carry their article so that they drop straight into messages such as "record type 6
// (BinaryObjectString) where an array belongs".
std::string_view KindName(SlotKind kind) {
    switch (kind) {
        case SlotKind::String:
            return "a string";
        case SlotKind::Class:
            return "a class object";
        case SlotKind::Array:
            return "an array";
        case SlotKind::None:
            break;
    }
    return "nothing";
}

}  // namespace

// `known` may be null, and then each member list is parsed in full. Layout names in the result are
// views into `bytes`, or into the known table's encodings where a ready layout was taken, so both
// must outlive the returned stream.
Result<NrbfStream, DecodeError> NrbfReader::Decode(std::span<const std::byte> bytes,
                                                   const NrbfKnownLayouts* known) {
    NrbfReader reader(bytes, known);
    if (!reader.ReadStream()) {
        return ::nw::Fail(std::move(reader.error_));
    }
    return std::move(reader.out_);
}

// Sets up just enough state for ReadLayout to run on a bare encoding: the library is declared by
// hand, and no known table is passed, since this call is what fills one. Record offset 0 and
// object id 1 carry no meaning here; TakeKnownLayout puts in those of the real stream. Bytes left
// over count as a failure, because a match later skips the full length of the encoding.
bool NrbfReader::ReadOwnLayout(std::span<const std::byte> encoding, std::int32_t libraryId,
                               ClassLayout& layout, std::vector<MemberLayout>& members) {
    NrbfReader reader(encoding, nullptr);
    std::size_t index = 0;
    if (!reader.libraries_.Insert(libraryId, 0) || !reader.ReadLayout(0, 1, index) ||
        reader.pos_ != encoding.size()) {
        return false;
    }
    layout = reader.out_.layouts[index];
    members = std::move(reader.out_.members);
    return true;
}

// Returns false so that callers can write `return Fail(...)`. Decode hands out what was stored
// last, so the first failure has to end the read; a later call would overwrite it.
bool NrbfReader::Fail(std::size_t offset, std::string what) {
    error_ = DecodeError{offset, std::move(what)};
    return false;
}

// Tells a code that has no name from a known record in the wrong place, as in "record type 9
// (MemberReference) cannot stand between objects".
bool NrbfReader::FailMisplaced(std::size_t at, std::uint8_t type, std::string_view where) {
    if (RecordTypeName(type).empty()) {
        return Fail(at, "unknown record type " + std::to_string(type));
    }
    return Fail(at, RecordName(type) + " cannot stand " + std::string(where));
}

bool NrbfReader::ReadStream() {
    if (bytes_.size() > kMaxStreamBytes) {
        return Fail(0, "the stream is larger than 4 GiB");
    }
    // Values and objects each take at least a byte or nine of the stream: reserve for a
    // typical mix so that reading rarely reallocates.
    out_.values.Resize(std::min(bytes_.size(), bytes_.size() / 4 + 16), 0);
    // A 1000-byte stream gets room for 66 objects here and 266 values above.
    out_.objects.reserve(bytes_.size() / 16 + 4);
    // A level has four classes (26 members), three arrays and a few strings and references; a
    // progress file two classes, one array, no string and one reference. Strings and references
    // get room when the first comes.
    out_.layouts.reserve(4);
    out_.members.reserve(32);
    out_.arrays.reserve(4);
    out_.lengths.reserve(4);
    if (!ReadHeader()) {
        return false;
    }
    // Each turn takes at least the type byte, so the loop ends at MessageEnd or with an error once
    // the bytes run out.
    for (;;) {
        const std::size_t at = pos_;
        std::uint8_t type = 0;
        if (!ReadByte("record type", type)) {
            return false;
        }
        if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
            break;
        }
        if (!ReadTopLevelRecord(at, type)) {
            return false;
        }
    }
    // MessageEnd has to be the last byte. The error points at the first byte after it.
    if (pos_ != bytes_.size()) {
        return Fail(pos_, std::to_string(Remaining()) + " bytes follow MessageEnd");
    }
    return Finish();
}

bool NrbfReader::ReadHeader() {
    std::uint8_t type = 0;
    if (!ReadByte("record type", type)) {
        return false;
    }
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        return Fail(
            0, "the stream starts with " + RecordName(type) + ", not a SerializedStreamHeader");
    }
    // Kept for CheckRoot, which can judge the root only after the last record but reports a bad
    // one at this field.
    rootIdAt_ = pos_;
    std::int32_t headerId = 0;  // carries nothing we use
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!ReadInt32("RootId", out_.rootId) || !ReadInt32("HeaderId", headerId)) {
        return false;
    }
    // The versions are compared only after the header's four integers are read, so a header cut
    // short is reported as truncated and not as a wrong version. With the type byte at 0, RootId
    // stands at byte 1, HeaderId at 5, MajorVersion at 9 and MinorVersion at 13.
    const std::size_t majorAt = pos_;
    if (!ReadInt32("MajorVersion", major)) {
        return false;
    }
    const std::size_t minorAt = pos_;
    if (!ReadInt32("MinorVersion", minor)) {
        return false;
    }
    if (major != kMajorVersion) {
        return Fail(majorAt, "MajorVersion " + std::to_string(major) + ", only 1 is read");
    }
    if (minor != kMinorVersion) {
        return Fail(minorAt, "MinorVersion " + std::to_string(minor) + ", only 0 is read");
    }
    return true;
}

// Nulls, null runs and references fill a slot of some object, so they are refused here. The object
// index that nested callers store in a slot is dropped, since a top-level record is reached
// through its id.
bool NrbfReader::ReadTopLevelRecord(std::size_t at, std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::ClassWithId: {
            std::uint32_t object = 0;
            return ReadClassRecord(at, type, 0, object);
        }
        case RecordType::BinaryObjectString: {
            std::uint32_t object = 0;
            return ReadStringRecord(at, object);
        }
        case RecordType::BinaryArray:
            return ReadArrayRecord(at);
        case RecordType::BinaryLibrary:
            return ReadLibrary(at);
        default:
            return FailMisplaced(at, type, "between objects");
    }
}

// libraries_ serves as a plain set: the index 0 stored with each id is not used. The id has to be
// in it before ReadLibraryRef meets its first use. The name is stepped over, but its length must
// still fit in the stream.
bool NrbfReader::ReadLibrary(std::size_t at) {
    std::int32_t id = 0;
    if (!ReadInt32("LibraryId", id) || !SkipLengthPrefixedString("LibraryName")) {
        return false;  // any name is accepted
    }
    if (!libraries_.Insert(id, 0)) {
        return Fail(at, "library id " + std::to_string(id) + " is used twice");
    }
    return true;
}

// Reads both kinds of class record: one that brings its own member list, and one that names an
// earlier record's list by MetadataId. On success `object` is the new entry's index in
// out_.objects, and its member values lie in one unbroken run of slots.
bool NrbfReader::ReadClassRecord(std::size_t at, std::uint8_t type, int depth,
                                 std::uint32_t& object) {
    // Struct members recurse through ReadObjectSlot, so this bounds the stack that a stream can
    // use. A top-level record has depth 0 and an array entry depth 1; depth 16 is still read and
    // 17 is refused.
    if (depth > kMaxNesting) {
        return Fail(at, "class records nest deeper than " + std::to_string(kMaxNesting));
    }
    std::int32_t id = 0;
    if (!ReadObjectId("ObjectId", id)) {
        return false;
    }
    std::size_t layout = 0;
    if (type == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
        const std::size_t metadataAt = pos_;
        std::int32_t metadataId = 0;
        if (!ReadInt32("MetadataId", metadataId)) {
            return false;
        }
        // Runs of entries share one MetadataId; remembering the last spares the lookup.
        if (lastMetadata_.has_value() && lastMetadata_->first == metadataId) {
            layout = lastMetadata_->second;
        } else {
            const auto found = metadata_.Find(metadataId);
            if (!found) {
                return Fail(metadataAt, "MetadataId " + std::to_string(metadataId) +
                                            " names no earlier ClassWithMembersAndTypes record");
            }
            layout = *found;
            // The remembered pair stays right as more layouts arrive, because metadata_ refuses a
            // second layout under an id it already holds.
            lastMetadata_.emplace(metadataId, layout);
        }
    } else if (!ReadLayout(at, id, layout)) {
        return false;
    }
    // Copied out, because a nested record can add layouts and move this one.
    const std::size_t memberCount = out_.layouts[layout].memberCount;
    std::size_t first = 0;
    // The whole run is reserved before a member is read, so nested records take later slots: an
    // object of three members at slot 10 keeps 10 to 12, and a struct inside it starts at 13 or
    // beyond.
    if (!ReserveValues(memberCount, at, first)) {
        return false;
    }
    // Added before its members are read, so that out_.objects keeps the order in which records
    // start. CheckDuplicateIds needs that order to name the later of two records.
    object = AddObject(id, at, SlotKind::Class, layout, first);
    // Near the end of the stream the four-byte loads could run past the buffer. A packed record
    // there takes the member loop below, which also reports exactly which value is cut off.
    if (const ClassLayout& known = out_.layouts[layout];
        known.packed && Remaining() >= known.primitiveBytes + kPackedOverread) {
        ReadPrimitiveValues(known, first);
        return true;
    }
    for (std::size_t i = 0; i < memberCount; ++i) {
        // Look the type up afresh each time: a nested record may add layouts and members and
        // move this one.
        const MemberType& member = out_.members[out_.layouts[layout].firstMember + i].type;
        const bool read = member.binaryType == BinaryType::Primitive
                              ? ReadPrimitive(member.primitive, out_.values[first + i])
                              : ReadObjectSlot(member.slot, depth, "as a member value", first + i);
        if (!read) {
            return false;
        }
    }
    return true;
}

// On entry pos_ stands at the class name, just after the ObjectId; on success it stands after the
// LibraryId, where the member values begin, and `index` names the new layout.
bool NrbfReader::ReadLayout(std::size_t at, std::int32_t objectId, std::size_t& index) {
    // The encodings in the table end with library id 2, so a match counts only once the stream has
    // declared that library. Otherwise the full parse runs, and its ReadLibraryRef reports an
    // undeclared id.
    if (known_ != nullptr && libraries_.Find(NrbfKnownLayouts::kLibraryId)) {
        if (const auto* entry = known_->Find(bytes_.subspan(pos_))) {
            return TakeKnownLayout(at, objectId, *entry, index);
        }
    }
    ClassLayout layout;
    layout.offset = at;
    const std::size_t nameAt = pos_;
    if (!ReadLengthPrefixedString("class name", layout.name)) {
        return false;
    }
    if (!IsGameClass(layout.name)) {
        return Fail(nameAt, "unknown class " + QuoteForMessage(layout.name));
    }
    // The count is checked before the resize, so a damaged one cannot ask for huge storage: with
    // 150 bytes left, 75 members pass and 76 are refused.
    const std::size_t countAt = pos_;
    std::int32_t count = 0;
    if (!ReadInt32("MemberCount", count)) {
        return false;
    }
    // Each member needs at least a one-byte name prefix and a type byte.
    if (count < 0 || static_cast<std::size_t>(count) > Remaining() / 2) {
        return Fail(countAt, "MemberCount " + std::to_string(count) + " does not fit in the " +
                                 std::to_string(Remaining()) + " bytes left (stream ends early)");
    }
    // Nothing below adds members of another layout, so this layout's run stays in place.
    layout.firstMember = static_cast<std::uint32_t>(out_.members.size());
    layout.memberCount = static_cast<std::uint32_t>(count);
    out_.members.resize(out_.members.size() + static_cast<std::size_t>(count));
    const std::span<MemberLayout> members(out_.members.data() + layout.firstMember,
                                          layout.memberCount);
    // The record holds its lists one after another: the names, then one type byte per member, then
    // the extra type data of those members that have some. That is why three loops go over the
    // same members.
    for (auto& member : members) {
        member.nameOffset = pos_;
        if (!ReadLengthPrefixedString("member name", member.name)) {
            return false;
        }
    }
    if (!CheckMemberNamesDistinct(members)) {
        return false;
    }
    // The type bytes are consecutive, so member i has its byte at typesAt + i, and the third loop
    // can still report that offset.
    const std::size_t typesAt = pos_;
    for (auto& member : members) {
        std::uint8_t code = 0;
        if (!ReadByte("member type", code)) {
            return false;
        }
        member.type.binaryType = static_cast<BinaryType>(code);
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        MemberType& type = members[i].type;
        if (!ReadAdditionalInfo(type.binaryType, typesAt + i, type)) {
            return false;
        }
    }
    if (!ReadLibraryRef("LibraryId")) {
        return false;
    }
    // A packed layout has only primitive members, few enough for packedKinds to hold, so its
    // records' values take a fixed number of bytes. Two Int32 members and one Boolean give
    // primitiveBytes 9; a class without members counts as packed with 0.
    layout.packed = members.size() <= ClassLayout::kMaxPacked &&
                    std::all_of(members.begin(), members.end(), [](const auto& m) {
                        return m.type.binaryType == BinaryType::Primitive;
                    });
    if (layout.packed) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            const PrimitiveType type = members[i].type.primitive;
            // ReadAdditionalInfo lets through only these three primitive types, so what is neither
            // Boolean nor Int32 is Single.
            layout.packedKinds[i] = type == PrimitiveType::Boolean ? Value::Kind::Boolean
                                    : type == PrimitiveType::Int32 ? Value::Kind::Int32
                                                                   : Value::Kind::Single;
            layout.primitiveBytes += type == PrimitiveType::Boolean ? 1 : 4;
        }
    }
    return AddLayout(at, objectId, layout, index);
}

// The same bytes would parse to this layout (the entry was read from them by ReadLayout), and
// the library they name is declared: only the record's place and ObjectId are this stream's.
bool NrbfReader::TakeKnownLayout(std::size_t at, std::int32_t objectId,
                                 const NrbfKnownLayouts::Entry& entry, std::size_t& index) {
    // Taken before pos_ moves. The entry's name offsets count from the start of the class name, so
    // a member name at 12 in an encoding matched at byte 40 gets offset 52.
    const std::size_t nameAt = pos_;
    ClassLayout layout = entry.layout;
    layout.offset = at;
    layout.firstMember = static_cast<std::uint32_t>(out_.members.size());
    // Copied member by member, so that shifting the offsets leaves the shared table as it was.
    for (MemberLayout member : entry.members) {
        member.nameOffset += nameAt;
        out_.members.push_back(member);
    }
    pos_ += entry.encoding.size();
    return AddLayout(at, objectId, layout, index);
}

// The object id is the key that later ClassWithId records give as their MetadataId. Two member
// lists under one id are refused here, while clashes between other records wait for
// CheckDuplicateIds. The ObjectId follows the one-byte record type, hence the offset at + 1.
bool NrbfReader::AddLayout(std::size_t at, std::int32_t objectId, const ClassLayout& layout,
                           std::size_t& index) {
    index = out_.layouts.size();
    if (!metadata_.Insert(objectId, index)) {
        return Fail(at + 1, "object id " + std::to_string(objectId) + " is used twice");
    }
    out_.layouts.push_back(layout);
    return true;
}

// Finds the earliest member whose name an earlier one already has: by comparing pairs in lists of
// up to 32, and by sorting in longer ones, where the number of pairs would grow with the square of
// the count. Both ways report the same member.
bool NrbfReader::CheckMemberNamesDistinct(std::span<const MemberLayout> members) {
    std::size_t repeat = members.size();  // the earliest member whose name came before
    constexpr std::size_t kPairwiseLimit = 32;
    if (members.size() <= kPairwiseLimit) {
        // Length and first and last letters tell most names apart without a compare.
        std::array<std::uint32_t, kPairwiseLimit> keys{};
        for (std::size_t i = 0; i < members.size(); ++i) {
            const std::string_view name = members[i].name;
            // The length sits above the two letters, so "on" gives 0x00026F6E. Equal keys only
            // mean that the names may be equal, so the names themselves still decide.
            keys[i] =
                static_cast<std::uint32_t>(name.size()) << 16 |
                (name.empty()
                     ? 0u
                     : static_cast<std::uint32_t>(static_cast<unsigned char>(name.front()) << 8 |
                                                  static_cast<unsigned char>(name.back())));
        }
        for (std::size_t i = 1; i < members.size() && repeat == members.size(); ++i) {
            for (std::size_t k = 0; k < i; ++k) {
                if (keys[k] == keys[i] && members[k].name == members[i].name) {
                    repeat = i;
                    break;
                }
            }
        }
    } else {
        std::vector<std::size_t> order(members.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // Ties go to the lower index, so equal names end up side by side in stream order. If
        // members 2, 5 and 9 share a name, the neighbouring pairs yield 5 and 9, and the minimum
        // keeps 5.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::tie(members[a].name, a) < std::tie(members[b].name, b);
        });
        for (std::size_t i = 1; i < order.size(); ++i) {
            if (members[order[i]].name == members[order[i - 1]].name) {
                repeat = std::min(repeat, order[i]);  // the later of the pair, in stream order
            }
        }
    }
    if (repeat != members.size()) {
        return Fail(members[repeat].nameOffset,
                    "member " + QuoteForMessage(members[repeat].name) + " appears twice");
    }
    return true;
}

bool NrbfReader::ReadAdditionalInfo(BinaryType binaryType, std::size_t typeAt, MemberType& type) {
    // Clears whatever the member held before. binaryType is a copy, so it survives this even when
    // the caller passes type.binaryType itself.
    type = MemberType{};
    type.binaryType = binaryType;
    switch (binaryType) {
        case BinaryType::Primitive: {
            const std::size_t primitiveAt = pos_;
            std::uint8_t code = 0;
            if (!ReadByte("primitive type", code)) {
                return false;
            }
            type.primitive = static_cast<PrimitiveType>(code);
            // The cast takes any byte, so the code is checked against the types that the value
            // readers handle. None is refused as well: it marks members that are not primitive.
            if (type.primitive != PrimitiveType::Boolean &&
                type.primitive != PrimitiveType::Int32 && type.primitive != PrimitiveType::Single) {
                return Fail(primitiveAt, "unsupported primitive type " + std::to_string(code));
            }
            return true;
        }
        case BinaryType::String:
            type.slot = SlotKind::String;
            return true;
        case BinaryType::SystemClass: {
            const std::size_t nameAt = pos_;
            if (!ReadLengthPrefixedString("system class name", type.typeName)) {
                return false;
            }
            // Our only system class members are arrays; other system classes need records
            // we do not read.
            if (!NamesArray(type.typeName)) {
                return Fail(nameAt, "unsupported system class " + QuoteForMessage(type.typeName));
            }
            type.slot = SlotKind::Array;
            return true;
        }
        case BinaryType::Class:
            if (!ReadLengthPrefixedString("class type name", type.typeName) ||
                !ReadLibraryRef("class type LibraryId")) {
                return false;
            }
            // The kind decides what the slot accepts later. A class slot can hold its record in
            // place, while an array slot takes only a null or a reference, as array records stand
            // at top level.
            type.slot = NamesArray(type.typeName) ? SlotKind::Array : SlotKind::Class;
            return true;
    }
    // A code outside the enumeration matches no case and ends up here, reported at its own type
    // byte and not at pos_.
    return Fail(typeAt, "unsupported member type " + std::to_string(static_cast<int>(binaryType)));
}

bool NrbfReader::ReadStringRecord(std::size_t at, std::uint32_t& object) {
    std::int32_t id = 0;
    if (!ReadObjectId("ObjectId", id)) {
        return false;
    }
    const std::size_t valueAt = pos_;
    std::string_view value;
    if (!ReadLengthPrefixedString("string", value)) {
        return false;
    }
    // The error points at the length prefix of the string, not at the byte that breaks the
    // encoding.
    if (!IsValidUtf8(value)) {
        return Fail(valueAt, "string is not valid UTF-8");
    }
    if (out_.strings.empty()) {
        out_.strings.reserve(8);
    }
    out_.strings.push_back(value);
    // Adding the object after its content still keeps stream order, because a string has no other
    // record inside it.
    object = AddObject(id, at, SlotKind::String, out_.strings.size() - 1, 0);
    return true;
}

// Reads the shape, the lengths and the element type, and establishes that the element count fits
// in the bytes left before it reserves a single value. Array records come only at top level, so no
// array record starts inside another.
bool NrbfReader::ReadArrayRecord(std::size_t at) {
    std::int32_t id = 0;
    if (!ReadObjectId("ObjectId", id)) {
        return false;
    }
    const std::size_t shapeAt = pos_;
    std::uint8_t shapeCode = 0;
    if (!ReadByte("array type", shapeCode)) {
        return false;
    }
    const auto shape = static_cast<ArrayShape>(shapeCode);
    if (shape != ArrayShape::Single && shape != ArrayShape::Rectangular) {
        return Fail(shapeAt, "unsupported array type " + std::to_string(shapeCode));
    }
    const std::size_t rankAt = pos_;
    std::int32_t rank = 0;
    if (!ReadInt32("Rank", rank)) {
        return false;
    }
    // Each dimension has a four-byte length, which bounds the loop below: with 10 bytes left, Rank
    // 2 passes and Rank 3 is refused.
    if (rank < 1 || static_cast<std::size_t>(rank) > Remaining() / 4) {
        return Fail(rankAt, "Rank " + std::to_string(rank) + " does not fit in the " +
                                std::to_string(Remaining()) + " bytes left (stream ends early)");
    }
    if (shape == ArrayShape::Single && rank != 1) {
        return Fail(rankAt, "a single-dimension array has Rank " + std::to_string(rank));
    }
    ArrayObject array;
    array.shape = shape;
    // The element count, saturating: a product too large for 64 bits is refused all the same.
    std::uint64_t count = 1;
    bool anyZero = false;
    array.rank = static_cast<std::uint32_t>(rank);
    // The lengths of different arrays share one list; this array owns the `rank` entries from
    // firstLength on.
    array.firstLength = static_cast<std::uint32_t>(out_.lengths.size());
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::size_t lengthAt = pos_;
        std::int32_t length = 0;
        if (!ReadInt32("array length", length)) {
            return false;
        }
        if (length < 0) {
            return Fail(lengthAt, "negative array length " + std::to_string(length));
        }
        out_.lengths.push_back(length);
        anyZero = anyZero || length == 0;
        // Lengths 10 and 10 give 100. Three lengths of 2147483647 overflow at the third, and the
        // count then sits at the maximum, which no stream has bytes for.
        if (__builtin_mul_overflow(count, static_cast<std::uint64_t>(length), &count)) {
            count = std::numeric_limits<std::uint64_t>::max();
        }
    }
    // One zero length makes the array empty, however large the other dimensions are.
    if (anyZero) {
        count = 0;
    }
    const std::size_t typeAt = pos_;
    std::uint8_t elementCode = 0;
    if (!ReadByte("element type", elementCode) ||
        !ReadAdditionalInfo(static_cast<BinaryType>(elementCode), typeAt, array.elementType)) {
        return false;
    }
    if (array.elementType.binaryType == BinaryType::SystemClass) {
        return Fail(typeAt, "arrays of system class objects are not supported");
    }
    const std::size_t elementSize = array.elementType.primitive == PrimitiveType::Boolean ? 1
                                    : array.elementType.primitive == PrimitiveType::None
                                        ? 1  // at least a record byte
                                        : 4;
    // With 40 bytes left, 10 Int32 elements fit and 11 do not. Object elements are held to one
    // byte apiece even where a null run covers many of them, so the stream's own size bounds the
    // reservation below.
    if (count > Remaining() / elementSize) {
        const std::string counted = count == std::numeric_limits<std::uint64_t>::max()
                                        ? "more than 2^64"
                                        : std::to_string(count);
        return Fail(at, "array of " + counted + " elements does not fit in the " +
                            std::to_string(Remaining()) + " bytes left (stream ends early)");
    }
    array.count = static_cast<std::size_t>(count);
    if (!ReserveValues(array.count, at, array.firstElement)) {
        return false;
    }
    // Copied out before `array` is moved from, as the element read still needs both.
    const MemberType elementType = array.elementType;
    const std::size_t first = array.firstElement;
    out_.arrays.push_back(std::move(array));
    AddObject(id, at, SlotKind::Array, out_.arrays.size() - 1, 0);
    return ReadArrayElements(elementType, first, static_cast<std::size_t>(count));
}

// Fills `count` slots from `first` on. Primitive elements are bare values; object elements come as
// one record per slot, except that a null run fills several slots and a library record fills none.
bool NrbfReader::ReadArrayElements(const MemberType& elementType, std::size_t first,
                                   std::size_t count) {
    if (elementType.binaryType == BinaryType::Primitive) {
        return ReadPrimitiveElements(elementType.primitive, first, count);
    }
    std::size_t i = 0;
    while (i < count) {
        // In an array of five entries of one packed class, the first brings the member list, the
        // second goes through ReadClassRecord, which remembers its MetadataId, and the shared run
        // can then take the other three.
        if (elementType.slot == SlotKind::Class) {
            i += ReadSharedPrimitiveRun(first + i, count - i);
            if (i == count) {
                break;
            }
        }
        const std::size_t at = pos_;
        std::uint8_t type = 0;
        if (!ReadByte("record type", type)) {
            return false;
        }
        std::int64_t nulls = 0;
        if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            if (!ReadLibrary(at)) {
                return false;
            }
            continue;
        }
        // The run length is one byte in this record and an Int32 in the next. Both widen to 64
        // bits, so a single check below serves the two.
        if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
            std::uint8_t run = 0;
            if (!ReadByte("NullCount", run)) {
                return false;
            }
            nulls = run;
        } else if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
            std::int32_t run = 0;
            if (!ReadInt32("NullCount", run)) {
                return false;
            }
            nulls = run;
        } else if (type == static_cast<std::uint8_t>(RecordType::ClassWithId) &&
                   elementType.slot == SlotKind::Class) {
            // The common case of a struct entry, taken without a second look at the type byte.
            std::uint32_t object = 0;
            if (!ReadClassRecord(at, type, 1, object)) {
                return false;
            }
            out_.values[first + i] = Value::Ref({out_.objects[object].id, object});
            ++i;
            continue;
        } else {
            // ReadObjectSlot reads the type byte itself, so the position goes back to the start of
            // the record. It adds one to the depth it is given, so a class entry gets depth 1 here
            // as it does above.
            pos_ = at;
            if (!ReadObjectSlot(elementType.slot, 0, "in an array", first + i)) {
                return false;
            }
            ++i;
            continue;
        }
        // With four elements left, runs of 1 to 4 pass, while 0, 5 and negative counts are
        // refused. A longer run would write into slots that belong to other values.
        if (nulls <= 0 || static_cast<std::uint64_t>(nulls) > count - i) {
            return Fail(at, "a run of " + std::to_string(nulls) + " nulls where " +
                                std::to_string(count - i) + " array elements are left");
        }
        std::fill_n(out_.values.data() + first + i, nulls, Value());
        i += static_cast<std::size_t>(nulls);
    }
    return true;
}

// A run of ClassWithId entries of primitives that share the last entry's layout, as every
// entry but the first of an array of ours does, read in one tight loop into the slots from
// `slot` on. It takes only entries in which nothing can fail, so these checks stand in for
// ReadClassRecord's; it stops, with nothing of that entry read, at the first other one. The
// number of entries read.
std::size_t NrbfReader::ReadSharedPrimitiveRun(std::size_t slot, std::size_t left) {
    // Set once ReadClassRecord has looked up a ClassWithId record; before that there is no shared
    // layout to go by.
    if (!lastMetadata_) {
        return 0;
    }
    const std::int32_t metadataId = lastMetadata_->first;
    const std::size_t layoutIndex = lastMetadata_->second;
    // The reference holds through the loop, because an entry made only of primitives adds no
    // layout.
    const ClassLayout& layout = out_.layouts[layoutIndex];
    if (!layout.packed) {
        return 0;
    }
    const std::size_t members = layout.memberCount;
    constexpr std::size_t kHeadBytes = 9;  // record type, ObjectId, MetadataId
    // Two Int32 members and a Boolean make 9 + 9 = 18 bytes. The loop then asks for 21, so that
    // the last four-byte load stays inside the buffer.
    const std::size_t entryBytes = kHeadBytes + layout.primitiveBytes;
    const std::byte* data = bytes_.data();
    std::size_t done = 0;
    // The slot test stands in for ReserveValues. out_.values is not made larger than the stream
    // has bytes, so that cap holds here too. When the slots run out, the entry goes back to
    // ReadClassRecord, which makes more.
    while (done < left && Remaining() >= entryBytes + kPackedOverread &&
           data[pos_] == static_cast<std::byte>(RecordType::ClassWithId) &&
           valuesUsed_ + members <= out_.values.size()) {
        std::uint32_t id = 0;
        std::uint32_t metadata = 0;
        std::memcpy(&id, data + pos_ + 1, 4);
        std::memcpy(&metadata, data + pos_ + 5, 4);
        if constexpr (std::endian::native == std::endian::big) {
            id = __builtin_bswap32(id);
            metadata = __builtin_bswap32(metadata);
        }
        // pos_ has not moved for this entry, so the caller reads it again from its type byte and
        // either looks up the other layout or reports the id 0.
        if (id == 0 || static_cast<std::int32_t>(metadata) != metadataId) {
            break;
        }
        const std::size_t at = pos_;
        pos_ += kHeadBytes;
        const std::size_t first = valuesUsed_;
        valuesUsed_ += members;
        const std::uint32_t object =
            AddObject(static_cast<std::int32_t>(id), at, SlotKind::Class, layoutIndex, first);
        ReadPrimitiveValues(layout, first);
        out_.values[slot + done] = Value::Ref({static_cast<std::int32_t>(id), object});
        ++done;
    }
    return done;
}

// The elements of an array of primitives: one check that they are all there, then a plain
// loop (a level's tile grid is most of its values).
bool NrbfReader::ReadPrimitiveElements(PrimitiveType type, std::size_t first, std::size_t count) {
    if (type == PrimitiveType::Boolean) {
        if (!Need(count, "Boolean value")) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            // Any non-zero byte counts as true, the same rule as for Boolean members.
            out_.values[first + i] = Value::Boolean(bytes_[pos_ + i] != std::byte{0});
        }
        pos_ += count;
        return true;
    }
    if (Remaining() / 4 < count) {
        // Where the stream ends inside the run, as the element-by-element read would say.
        pos_ += Remaining() / 4 * 4;
        return FailTruncated(type == PrimitiveType::Int32 ? "Int32 value" : "Single value");
    }
    // The raw pointer holds because the caller has already reserved the slots and nothing in the
    // loop resizes out_.values.
    Value* slot = out_.values.data() + first;
    const std::byte* at = bytes_.data() + pos_;
    for (std::size_t i = 0; i < count; ++i, at += 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, at, sizeof bits);
        if constexpr (std::endian::native == std::endian::big) {
            bits = __builtin_bswap32(bits);
        }
        slot[i] = type == PrimitiveType::Int32 ? Value::Int32(static_cast<std::int32_t>(bits))
                                               : Value::Single(BitCast<float>(bits));
    }
    pos_ += 4 * count;
    return true;
}

// The values of a packed class, once the caller has checked they are all there and that
// kPackedOverread more bytes follow: every member is loaded as four bytes, a Boolean then
// keeping only its first, so the loop has no branch on the member's type.
void NrbfReader::ReadPrimitiveValues(const ClassLayout& layout, std::size_t first) {
    const std::byte* at = bytes_.data() + pos_;
    Value* slot = out_.values.data() + first;
    const std::size_t count = layout.memberCount;
    for (std::size_t i = 0; i < count; ++i) {
        const Value::Kind kind = layout.packedKinds[i];
        std::uint32_t bits = 0;
        std::memcpy(&bits, at, sizeof bits);
        if constexpr (std::endian::native == std::endian::big) {
            bits = __builtin_bswap32(bits);
        }
        const bool boolean = kind == Value::Kind::Boolean;
        // Take the bytes 01 07 00 00 00, a Boolean and then an Int32. The first load is
        // 0x00000701, whose low byte gives true; the position moves on by one, and the next load
        // gives 7. The swap above has to come first, so that the low byte is the first one in the
        // stream on either kind of host.
        bits = boolean ? static_cast<std::uint32_t>((bits & 0xFFu) != 0) : bits;
        at += boolean ? 1 : 4;
        slot[i] = Value::Primitive(kind, bits);
    }
    pos_ += layout.primitiveBytes;
}

// Writes into the slot rather than returning a Value: returning the small struct costs a
// store-forwarding stall per value, which shows in a stream of hundreds of them.
bool NrbfReader::ReadPrimitive(PrimitiveType type, Value& slot) {
    switch (type) {
        case PrimitiveType::Boolean: {
            std::uint8_t byte = 0;
            if (!ReadByte("Boolean value", byte)) {
                return false;
            }
            slot = Value::Boolean(byte != 0);
            return true;
        }
        case PrimitiveType::Int32: {
            std::int32_t value = 0;
            if (!ReadInt32("Int32 value", value)) {
                return false;
            }
            slot = Value::Int32(value);
            return true;
        }
        case PrimitiveType::Single: {
            float value = 0.0f;
            if (!ReadSingle("Single value", value)) {
                return false;
            }
            slot = Value::Single(value);
            return true;
        }
        case PrimitiveType::None:
            break;
    }
    assert(false && "layouts only hold the primitive types above");
    return true;
}

// Reads records until one fills the slot. A null is accepted for each kind of slot, a record in
// place must match `slot`, and an array can only be referred to. The slot is given by index,
// because a nested class record can resize out_.values.
bool NrbfReader::ReadObjectSlot(SlotKind slot, int depth, std::string_view where,
                                std::size_t valueIndex) {
    for (;;) {
        const std::size_t at = pos_;
        std::uint8_t type = 0;
        if (!ReadByte("record type", type)) {
            return false;
        }
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryLibrary:
                // Libraries may be announced just before their first user.
                if (!ReadLibrary(at)) {
                    return false;
                }
                continue;
            case RecordType::ObjectNull:
                out_.values[valueIndex] = Value();
                return true;
            case RecordType::MemberReference: {
                std::int32_t id = 0;
                if (!ReadInt32("IdRef", id)) {
                    return false;
                }
                out_.values[valueIndex] = Value::Ref({id, 0});  // resolved after MessageEnd
                if (references_.empty()) {
                    references_.reserve(8);
                }
                // The target may not have been read yet, so the slot's kind is kept here and
                // compared in ResolveReferences.
                references_.push_back({valueIndex, at, slot});
                return true;
            }
            case RecordType::BinaryObjectString: {
                if (slot != SlotKind::String) {
                    return Fail(at, RecordName(type) + " where " + std::string(KindName(slot)) +
                                        " belongs");
                }
                std::uint32_t object = 0;
                if (!ReadStringRecord(at, object)) {
                    return false;
                }
                // The object's index is known at once, so a record in place needs no pending
                // entry.
                out_.values[valueIndex] = Value::Ref({out_.objects[object].id, object});
                return true;
            }
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::ClassWithId: {
                if (slot != SlotKind::Class) {
                    return Fail(at, RecordName(type) + " where " + std::string(KindName(slot)) +
                                        " belongs");
                }
                std::uint32_t object = 0;
                if (!ReadClassRecord(at, type, depth + 1, object)) {
                    return false;
                }
                out_.values[valueIndex] = Value::Ref({out_.objects[object].id, object});
                return true;
            }
            default:
                return FailMisplaced(at, type, where);
        }
    }
}

// Only 0 is refused; negative ids pass. ReadSharedPrimitiveRun repeats this test itself, so a
// change to the rule has to be made in both.
bool NrbfReader::ReadObjectId(std::string_view field, std::int32_t& id) {
    const std::size_t at = pos_;
    if (!ReadInt32(field, id)) {
        return false;
    }
    if (id == 0) {
        return Fail(at, "object id 0 is not allowed");
    }
    return true;
}

// A library must be declared before it is named, so the lookup can be made on the spot, unlike
// that of an object reference.
bool NrbfReader::ReadLibraryRef(std::string_view field) {
    const std::size_t at = pos_;
    std::int32_t id = 0;
    if (!ReadInt32(field, id)) {
        return false;
    }
    if (!libraries_.Find(id)) {
        return Fail(at, "library id " + std::to_string(id) + " names no earlier BinaryLibrary");
    }
    return true;
}

// Every value held comes from at least one byte of the stream, except runs of nulls; holding
// no more values than the stream has bytes keeps those runs from multiplying memory. Slots are
// handed out once each, and the caller writes every one.
bool NrbfReader::ReserveValues(std::size_t count, std::size_t at, std::size_t& first) {
    // valuesUsed_ does not exceed the stream size, so the subtraction cannot wrap, whereas adding
    // a very large count to valuesUsed_ could.
    if (count > bytes_.size() - valuesUsed_) {
        return Fail(at, "the stream holds more values than it has bytes");
    }
    first = valuesUsed_;
    valuesUsed_ += count;
    if (valuesUsed_ > out_.values.size()) {
        // Doubling keeps the number of moves low. If small records fill a 1000-byte stream bit by
        // bit, its 266 slots grow to 532 and then to 1000, the cap.
        out_.values.Resize(std::min(bytes_.size(), std::max(valuesUsed_, 2 * out_.values.size())),
                           first);
    }
    return true;
}

// The order matters: CheckDuplicateIds builds the lookup that the other two search. Truncate comes
// first and drops the slots that were reserved ahead but not handed out.
bool NrbfReader::Finish() {
    out_.values.Truncate(valuesUsed_);
    return CheckDuplicateIds() && ResolveReferences() && CheckRoot();
}

// Builds the id lookup and finds the first record, in stream order, whose id an earlier record
// already carries.
bool NrbfReader::CheckDuplicateIds() {
    const auto& objects = out_.objects;
    if (objects.empty()) {
        return true;
    }
    // The arithmetic is in 64 bits, because ids at both ends of the Int32 range span 2^32 values.
    const std::int64_t lowest = lowestId_;
    const std::int64_t highest = highestId_;
    const std::int64_t range = highest - lowest + 1;
    constexpr std::int64_t kDenseSlack = 4;  // a table at most this many times the object count
    // Ten objects with ids 1 to 10 have range 10, within 4 * 10 + 64 = 104, and get a table
    // indexed by id. Ten ids spread over 1 to 500 go to the sorted list instead, since a table
    // that wide would be mostly empty.
    if (range <= kDenseSlack * static_cast<std::int64_t>(objects.size()) + 64) {
        out_.denseBase = static_cast<std::int32_t>(lowest);
        out_.dense.assign(static_cast<std::size_t>(range), 0);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // An entry holds the object's index plus one, so that 0 can mean an id not seen yet.
            // The objects are visited in stream order, so the first clash met is the earliest one.
            auto& slot = out_.dense[static_cast<std::size_t>(objects[i].id - lowest)];
            if (slot != 0) {
                return Fail(objects[i].offset,
                            "object id " + std::to_string(objects[i].id) + " is used twice");
            }
            slot = static_cast<std::uint32_t>(i + 1);
        }
        return true;
    }
    auto& sorted = out_.sorted;
    sorted.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The id takes the upper 32 bits and the object's index the lower ones, so one plain
        // integer sort groups equal ids and orders each group by index.
        sorted.push_back(NrbfStream::IndexKey(objects[i].id, i));
    }
    std::sort(sorted.begin(), sorted.end());
    // The list is in key order, so the first repeat met need not be the earliest in the stream.
    // The whole list is searched for the smallest object index.
    std::size_t firstRepeat = objects.size();
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if ((sorted[i] >> 32) == (sorted[i - 1] >> 32)) {
            // Equal ids sort by object index, so this is the later record of the two.
            firstRepeat = std::min<std::size_t>(firstRepeat, static_cast<std::uint32_t>(sorted[i]));
        }
    }
    if (firstRepeat != objects.size()) {
        return Fail(objects[firstRepeat].offset,
                    "object id " + std::to_string(objects[firstRepeat].id) + " is used twice");
    }
    return true;
}

// Gives each pending reference the index of its target, now that the lookup covers the whole
// stream. The references were noted in stream order, so the first bad one is reported, at its
// MemberReference record.
bool NrbfReader::ResolveReferences() {
    for (const PendingReference& pending : references_) {
        Value& value = out_.values[pending.valueIndex];
        const std::int32_t id = value.AsReference().id;
        const Object* target = out_.Find(id);
        if (target == nullptr) {
            return Fail(pending.offset,
                        "reference to object " + std::to_string(id) + ", which no record carries");
        }
        // Without this test a string slot could end up pointing at an array.
        if (target->kind != pending.slot) {
            return Fail(pending.offset, "reference to object " + std::to_string(id) + ", " +
                                            std::string(KindName(target->kind)) + ", where " +
                                            std::string(KindName(pending.slot)) + " belongs");
        }
        // The distance between the pointers is the target's index in out_.objects.
        value.Resolve(static_cast<std::uint32_t>(target - out_.objects.data()));
    }
    return true;
}

// The root may be any class object in the stream, not just the first record. A stream without
// objects fails here as well, since CheckDuplicateIds lets it through.
bool NrbfReader::CheckRoot() {
    const Object* root = out_.Find(out_.rootId);
    if (root == nullptr) {
        return Fail(rootIdAt_, "RootId " + std::to_string(out_.rootId) + " names no object");
    }
    if (root->kind != SlotKind::Class) {
        return Fail(rootIdAt_, "RootId " + std::to_string(out_.rootId) + " names " +
                                   std::string(KindName(root->kind)) + ", not a class object");
    }
    return true;
}

// Reports at pos_, so a caller must not have moved past the cut-off field.
bool NrbfReader::FailTruncated(std::string_view field) {
    return Fail(pos_, "stream ends inside " + std::string(field));
}

bool NrbfReader::ReadInt32(std::string_view field, std::int32_t& value) {
    if (!Need(4, field)) {
        return false;
    }
    std::uint32_t bits = 0;
    // Copied bytewise, since fields stand at arbitrary offsets and need not be aligned. The stream
    // is little-endian, hence the swap on big-endian hosts.
    std::memcpy(&bits, bytes_.data() + pos_, sizeof bits);
    if constexpr (std::endian::native == std::endian::big) {
        bits = __builtin_bswap32(bits);
    }
    pos_ += 4;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool NrbfReader::ReadSingle(std::string_view field, float& value) {
    std::int32_t bits = 0;
    if (!ReadInt32(field, bits)) {
        return false;
    }
    // The bits are reinterpreted, not converted, so the integer 0x3F800000 becomes 1.0.
    value = BitCast<float>(bits);
    return true;
}

// Reads a length stored low bits first and makes sure that so many bytes follow, so callers can
// take them without a check of their own.
bool NrbfReader::ReadLengthPrefix(std::string_view field, std::size_t& length) {
    // Names and short strings take a one-byte prefix: taken in one step.
    if (pos_ < bytes_.size()) {
        const auto first = std::to_integer<std::size_t>(bytes_[pos_]);
        // `first` has to be smaller than the bytes left because those still include the prefix. A
        // longer prefix, or a text that does not fit, falls through to the loop, which words the
        // error.
        if (first < 0x80 && first < bytes_.size() - pos_) {
            ++pos_;
            length = first;
            return true;
        }
    }
    const std::size_t at = pos_;
    std::uint64_t total = 0;
    for (int i = 0;; ++i) {
        // A fifth byte is read but must not ask for a sixth. Five bytes carry up to 35 bits, which
        // is why the total is 64 bits wide.
        if (i == kMaxLengthPrefixBytes) {
            return Fail(at, "length prefix of " + std::string(field) + " runs past 5 bytes");
        }
        std::uint8_t part = 0;
        if (!ReadByte(field, part)) {
            return false;
        }
        // The bytes 0x96 0x01 give 22 + (1 << 7) = 150.
        total |= static_cast<std::uint64_t>(part & 0x7F) << (7 * i);
        if ((part & 0x80) == 0) {
            break;
        }
    }
    if (total > Remaining()) {
        return Fail(at, "stream ends inside " + std::string(field) + " of " +
                            std::to_string(total) + " bytes (" + std::to_string(Remaining()) +
                            " left)");
    }
    length = static_cast<std::size_t>(total);
    return true;
}

bool NrbfReader::ReadLengthPrefixedString(std::string_view field, std::string_view& text) {
    std::size_t length = 0;
    if (!ReadLengthPrefix(field, length)) {
        return false;
    }
    // No copy is made; this is what ties the names in the layouts to the input buffer.
    text = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool NrbfReader::SkipLengthPrefixedString(std::string_view field) {
    std::size_t length = 0;
    if (!ReadLengthPrefix(field, length)) {
        return false;
    }
    pos_ += length;
    return true;
}

// Refuses an id it already holds and keeps the index stored first. The first kListLimit ids go
// into the list and later ones into the map, so a stream with few ids does without the map.
bool NrbfReader::IdTable::Insert(std::int32_t id, std::size_t index) {
    if (Find(id)) {
        return false;
    }
    if (listed_ < kListLimit) {
        list_[listed_++] = {id, index};
    } else {
        map_.emplace(id, index);
    }
    return true;
}

std::optional<std::size_t> NrbfReader::IdTable::Find(std::int32_t id) const {
    // Only the filled part of the list is scanned. The map gets entries only once the list is
    // full, so an empty map settles the answer.
    for (std::size_t i = 0; i < listed_; ++i) {
        if (list_[i].first == id) {
            return list_[i].second;
        }
    }
    if (map_.empty()) {
        return std::nullopt;
    }
    if (const auto found = map_.find(id); found != map_.end()) {
        return found->second;
    }
    return std::nullopt;
}

}  // namespace nw::nrbf
