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

// Decoding unwinds with this on the first fault; Decode turns it into a DecodeError result. It
// never leaves this file, so nothing half-read can escape.
struct DecodeFailure {
    DecodeError error;
};

[[noreturn]] void Throw(std::size_t offset, std::string what) {
    throw DecodeFailure{DecodeError{offset, std::move(what)}};
}

std::string RecordName(std::uint8_t type) {
    const std::string_view name = RecordTypeName(type);
    return "record type " + std::to_string(type) +
           (name.empty() ? "" : " (" + std::string(name) + ")");
}

[[noreturn]] void ThrowMisplaced(std::size_t at, std::uint8_t type, std::string_view where) {
    if (RecordTypeName(type).empty()) {
        Throw(at, "unknown record type " + std::to_string(type));
    }
    Throw(at, RecordName(type) + " cannot stand " + std::string(where));
}

bool IsGameClass(std::string_view name) {
    return std::find(kGameClassNames.begin(), kGameClassNames.end(), name) != kGameClassNames.end();
}

bool NamesArray(std::string_view typeName) {
    return !typeName.empty() && typeName.back() == ']';
}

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

Result<NrbfStream, DecodeError> NrbfReader::Decode(std::span<const std::byte> bytes) {
    NrbfReader reader(bytes);
    try {
        reader.ReadStream();
    } catch (DecodeFailure& failure) {
        return Fail(std::move(failure.error));
    }
    return std::move(reader.out_);
}

void NrbfReader::ReadStream() {
    if (bytes_.size() > kMaxStreamBytes) {
        Throw(0, "the stream is larger than 4 GiB");
    }
    // Values and objects each take at least a byte or nine of the stream: reserve for a
    // typical mix so that reading rarely reallocates.
    out_.values.resize(bytes_.size() / 4 + 16);
    out_.objects.reserve(bytes_.size() / 16 + 4);
    out_.layouts.reserve(4);
    ReadHeader();
    for (;;) {
        const std::size_t at = pos_;
        const std::uint8_t type = ReadByte("record type");
        if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
            break;
        }
        ReadTopLevelRecord(at, type);
    }
    if (pos_ != bytes_.size()) {
        Throw(pos_, std::to_string(Remaining()) + " bytes follow MessageEnd");
    }
    Finish();
}

void NrbfReader::ReadHeader() {
    const std::uint8_t type = ReadByte("record type");
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        Throw(0, "the stream starts with " + RecordName(type) + ", not a SerializedStreamHeader");
    }
    rootIdAt_ = pos_;
    out_.rootId = ReadInt32("RootId");
    ReadInt32("HeaderId");  // carries nothing we use
    const std::size_t majorAt = pos_;
    const std::int32_t major = ReadInt32("MajorVersion");
    const std::size_t minorAt = pos_;
    const std::int32_t minor = ReadInt32("MinorVersion");
    if (major != kMajorVersion) {
        Throw(majorAt, "MajorVersion " + std::to_string(major) + ", only 1 is read");
    }
    if (minor != kMinorVersion) {
        Throw(minorAt, "MinorVersion " + std::to_string(minor) + ", only 0 is read");
    }
}

void NrbfReader::ReadTopLevelRecord(std::size_t at, std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::ClassWithId:
            ReadClassRecord(at, type, 0);
            return;
        case RecordType::BinaryObjectString:
            ReadStringRecord(at);
            return;
        case RecordType::BinaryArray:
            ReadArrayRecord(at);
            return;
        case RecordType::BinaryLibrary:
            ReadLibrary(at);
            return;
        default:
            ThrowMisplaced(at, type, "between objects");
    }
}

void NrbfReader::ReadLibrary(std::size_t at) {
    const std::int32_t id = ReadInt32("LibraryId");
    SkipLengthPrefixedString("LibraryName");  // any name is accepted
    if (!libraries_.Insert(id, 0)) {
        Throw(at, "library id " + std::to_string(id) + " is used twice");
    }
}

std::uint32_t NrbfReader::ReadClassRecord(std::size_t at, std::uint8_t type, int depth) {
    if (depth > kMaxNesting) {
        Throw(at, "class records nest deeper than " + std::to_string(kMaxNesting));
    }
    const std::int32_t id = ReadObjectId("ObjectId");
    std::size_t layout = 0;
    if (type == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
        const std::size_t metadataAt = pos_;
        const std::int32_t metadataId = ReadInt32("MetadataId");
        // Runs of entries share one MetadataId; remembering the last spares the hash lookup.
        if (lastMetadata_.has_value() && lastMetadata_->first == metadataId) {
            layout = lastMetadata_->second;
        } else {
            const auto found = metadata_.Find(metadataId);
            if (!found) {
                Throw(metadataAt, "MetadataId " + std::to_string(metadataId) +
                                      " names no earlier ClassWithMembersAndTypes record");
            }
            layout = *found;
            lastMetadata_.emplace(metadataId, layout);
        }
    } else {
        layout = ReadLayout(at, id);
    }
    const std::size_t memberCount = out_.layouts[layout].members.size();
    const std::size_t first = ReserveValues(memberCount, at);
    const std::uint32_t object = AddObject(id, at, SlotKind::Class, layout, first);
    if (const ClassLayout& known = out_.layouts[layout];
        known.allPrimitive && Remaining() >= known.primitiveBytes) {
        ReadPrimitiveValues(known, first);
        return object;
    }
    for (std::size_t i = 0; i < memberCount; ++i) {
        // Look the type up afresh each time: a nested record may add layouts and move this one.
        const MemberType& member = out_.layouts[layout].members[i].type;
        if (member.binaryType == BinaryType::Primitive) {
            ReadPrimitive(member.primitive, out_.values[first + i]);
        } else {
            ReadObjectSlot(member.slot, depth, "as a member value", first + i);
        }
    }
    return object;
}

std::size_t NrbfReader::ReadLayout(std::size_t at, std::int32_t objectId) {
    ClassLayout layout;
    layout.offset = at;
    const std::size_t nameAt = pos_;
    layout.name = ReadLengthPrefixedString("class name");
    if (!IsGameClass(layout.name)) {
        Throw(nameAt, "unknown class " + QuoteForMessage(layout.name));
    }
    const std::size_t countAt = pos_;
    const std::int32_t count = ReadInt32("MemberCount");
    // Each member needs at least a one-byte name prefix and a type byte.
    if (count < 0 || static_cast<std::size_t>(count) > Remaining() / 2) {
        Throw(countAt, "MemberCount " + std::to_string(count) + " does not fit in the " +
                           std::to_string(Remaining()) + " bytes left (stream ends early)");
    }
    layout.members.resize(static_cast<std::size_t>(count));
    for (auto& member : layout.members) {
        member.nameOffset = pos_;
        member.name = ReadLengthPrefixedString("member name");
    }
    CheckMemberNamesDistinct(layout);
    const std::size_t typesAt = pos_;
    for (auto& member : layout.members) {
        member.type.binaryType = static_cast<BinaryType>(ReadByte("member type"));
    }
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
        MemberType& type = layout.members[i].type;
        type = ReadAdditionalInfo(type.binaryType, typesAt + i);
    }
    ReadLibraryRef("LibraryId");
    layout.allPrimitive =
        std::all_of(layout.members.begin(), layout.members.end(),
                    [](const auto& m) { return m.type.binaryType == BinaryType::Primitive; });
    if (layout.allPrimitive) {
        layout.primitives.reserve(layout.members.size());
        for (const MemberLayout& member : layout.members) {
            layout.primitives.push_back(member.type.primitive);
            layout.primitiveBytes += member.type.primitive == PrimitiveType::Boolean ? 1 : 4;
        }
    }
    const std::size_t index = out_.layouts.size();
    if (!metadata_.Insert(objectId, index)) {
        Throw(at + 1, "object id " + std::to_string(objectId) + " is used twice");
    }
    out_.layouts.push_back(std::move(layout));
    return index;
}

void NrbfReader::CheckMemberNamesDistinct(const ClassLayout& layout) {
    const auto& members = layout.members;
    std::size_t repeat = members.size();  // the earliest member whose name came before
    constexpr std::size_t kPairwiseLimit = 32;
    if (members.size() <= kPairwiseLimit) {
        for (std::size_t i = 1; i < members.size() && repeat == members.size(); ++i) {
            for (std::size_t k = 0; k < i; ++k) {
                if (members[k].name == members[i].name) {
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
        Throw(members[repeat].nameOffset,
              "member " + QuoteForMessage(members[repeat].name) + " appears twice");
    }
}

MemberType NrbfReader::ReadAdditionalInfo(BinaryType binaryType, std::size_t typeAt) {
    MemberType type;
    type.binaryType = binaryType;
    switch (binaryType) {
        case BinaryType::Primitive: {
            const std::size_t primitiveAt = pos_;
            const std::uint8_t code = ReadByte("primitive type");
            type.primitive = static_cast<PrimitiveType>(code);
            if (type.primitive != PrimitiveType::Boolean &&
                type.primitive != PrimitiveType::Int32 && type.primitive != PrimitiveType::Single) {
                Throw(primitiveAt, "unsupported primitive type " + std::to_string(code));
            }
            return type;
        }
        case BinaryType::String:
            type.slot = SlotKind::String;
            return type;
        case BinaryType::SystemClass: {
            const std::size_t nameAt = pos_;
            type.typeName = ReadLengthPrefixedString("system class name");
            // Our only system class members are arrays; other system classes need records
            // we do not read.
            if (!NamesArray(type.typeName)) {
                Throw(nameAt, "unsupported system class " + QuoteForMessage(type.typeName));
            }
            type.slot = SlotKind::Array;
            return type;
        }
        case BinaryType::Class:
            type.typeName = ReadLengthPrefixedString("class type name");
            ReadLibraryRef("class type LibraryId");
            type.slot = NamesArray(type.typeName) ? SlotKind::Array : SlotKind::Class;
            return type;
    }
    Throw(typeAt, "unsupported member type " + std::to_string(static_cast<int>(binaryType)));
}

std::uint32_t NrbfReader::ReadStringRecord(std::size_t at) {
    const std::int32_t id = ReadObjectId("ObjectId");
    const std::size_t valueAt = pos_;
    std::string value = ReadLengthPrefixedString("string");
    if (!IsValidUtf8(value)) {
        Throw(valueAt, "string is not valid UTF-8");
    }
    out_.strings.push_back(std::move(value));
    return AddObject(id, at, SlotKind::String, out_.strings.size() - 1, 0);
}

void NrbfReader::ReadArrayRecord(std::size_t at) {
    const std::int32_t id = ReadObjectId("ObjectId");
    const std::size_t shapeAt = pos_;
    const std::uint8_t shapeCode = ReadByte("array type");
    const auto shape = static_cast<ArrayShape>(shapeCode);
    if (shape != ArrayShape::Single && shape != ArrayShape::Rectangular) {
        Throw(shapeAt, "unsupported array type " + std::to_string(shapeCode));
    }
    const std::size_t rankAt = pos_;
    const std::int32_t rank = ReadInt32("Rank");
    if (rank < 1 || static_cast<std::size_t>(rank) > Remaining() / 4) {
        Throw(rankAt, "Rank " + std::to_string(rank) + " does not fit in the " +
                          std::to_string(Remaining()) + " bytes left (stream ends early)");
    }
    if (shape == ArrayShape::Single && rank != 1) {
        Throw(rankAt, "a single-dimension array has Rank " + std::to_string(rank));
    }
    ArrayObject array;
    array.shape = shape;
    // The element count, saturating: a product too large for 64 bits is refused all the same.
    std::uint64_t count = 1;
    bool anyZero = false;
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::size_t lengthAt = pos_;
        const std::int32_t length = ReadInt32("array length");
        if (length < 0) {
            Throw(lengthAt, "negative array length " + std::to_string(length));
        }
        array.lengths.push_back(length);
        anyZero = anyZero || length == 0;
        if (__builtin_mul_overflow(count, static_cast<std::uint64_t>(length), &count)) {
            count = std::numeric_limits<std::uint64_t>::max();
        }
    }
    if (anyZero) {
        count = 0;
    }
    const std::size_t typeAt = pos_;
    array.elementType =
        ReadAdditionalInfo(static_cast<BinaryType>(ReadByte("element type")), typeAt);
    if (array.elementType.binaryType == BinaryType::SystemClass) {
        Throw(typeAt, "arrays of system class objects are not supported");
    }
    const std::size_t elementSize = array.elementType.primitive == PrimitiveType::Boolean ? 1
                                    : array.elementType.primitive == PrimitiveType::None
                                        ? 1  // at least a record byte
                                        : 4;
    if (count > Remaining() / elementSize) {
        const std::string counted = count == std::numeric_limits<std::uint64_t>::max()
                                        ? "more than 2^64"
                                        : std::to_string(count);
        Throw(at, "array of " + counted + " elements does not fit in the " +
                      std::to_string(Remaining()) + " bytes left (stream ends early)");
    }
    array.count = static_cast<std::size_t>(count);
    array.firstElement = ReserveValues(array.count, at);
    const MemberType elementType = array.elementType;
    const std::size_t first = array.firstElement;
    out_.arrays.push_back(std::move(array));
    AddObject(id, at, SlotKind::Array, out_.arrays.size() - 1, 0);
    ReadArrayElements(elementType, first, static_cast<std::size_t>(count));
}

void NrbfReader::ReadArrayElements(const MemberType& elementType, std::size_t first,
                                   std::size_t count) {
    if (elementType.binaryType == BinaryType::Primitive) {
        for (std::size_t i = 0; i < count; ++i) {
            ReadPrimitive(elementType.primitive, out_.values[first + i]);
        }
        return;
    }
    std::size_t i = 0;
    while (i < count) {
        const std::size_t at = pos_;
        const std::uint8_t type = ReadByte("record type");
        std::int64_t nulls = 0;
        if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary(at);
            continue;
        }
        if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
            nulls = ReadByte("NullCount");
        } else if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
            nulls = ReadInt32("NullCount");
        } else if (type == static_cast<std::uint8_t>(RecordType::ClassWithId) &&
                   elementType.slot == SlotKind::Class) {
            // The common case of a struct entry, taken without a second look at the type byte.
            const std::uint32_t object = ReadClassRecord(at, type, 1);
            out_.values[first + i] = Value::Ref({out_.objects[object].id, object});
            ++i;
            continue;
        } else {
            pos_ = at;
            ReadObjectSlot(elementType.slot, 0, "in an array", first + i);
            ++i;
            continue;
        }
        if (nulls <= 0 || static_cast<std::uint64_t>(nulls) > count - i) {
            Throw(at, "a run of " + std::to_string(nulls) + " nulls where " +
                          std::to_string(count - i) + " array elements are left");
        }
        i += static_cast<std::size_t>(nulls);  // the reserved slots are already null
    }
}

// The values of a primitives-only class, once the caller has checked they are all there.
void NrbfReader::ReadPrimitiveValues(const ClassLayout& layout, std::size_t first) {
    const std::byte* at = bytes_.data() + pos_;
    Value* slot = out_.values.data() + first;
    for (const PrimitiveType type : layout.primitives) {
        if (type == PrimitiveType::Boolean) {
            *slot++ = Value::Boolean(*at != std::byte{0});
            at += 1;
            continue;
        }
        std::uint32_t bits = 0;
        std::memcpy(&bits, at, sizeof bits);
        if constexpr (std::endian::native == std::endian::big) {
            bits = __builtin_bswap32(bits);
        }
        *slot++ = type == PrimitiveType::Int32 ? Value::Int32(static_cast<std::int32_t>(bits))
                                               : Value::Single(BitCast<float>(bits));
        at += 4;
    }
    pos_ += layout.primitiveBytes;
}

// Writes into the slot rather than returning a Value: returning the small struct costs a
// store-forwarding stall per value, which shows in a stream of hundreds of them.
void NrbfReader::ReadPrimitive(PrimitiveType type, Value& slot) {
    switch (type) {
        case PrimitiveType::Boolean:
            slot = Value::Boolean(ReadByte("Boolean value") != 0);
            return;
        case PrimitiveType::Int32:
            slot = Value::Int32(ReadInt32("Int32 value"));
            return;
        case PrimitiveType::Single:
            slot = Value::Single(ReadSingle("Single value"));
            return;
        case PrimitiveType::None:
            break;
    }
    assert(false && "layouts only hold the primitive types above");
}

void NrbfReader::ReadObjectSlot(SlotKind slot, int depth, std::string_view where,
                                std::size_t valueIndex) {
    for (;;) {
        const std::size_t at = pos_;
        const std::uint8_t type = ReadByte("record type");
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryLibrary:
                ReadLibrary(at);  // libraries may be announced just before their first user
                continue;
            case RecordType::ObjectNull:
                out_.values[valueIndex] = Value();
                return;
            case RecordType::MemberReference: {
                const std::int32_t id = ReadInt32("IdRef");
                out_.values[valueIndex] = Value::Ref({id, 0});  // resolved after MessageEnd
                references_.push_back({valueIndex, at, slot});
                return;
            }
            case RecordType::BinaryObjectString: {
                if (slot != SlotKind::String) {
                    Throw(at,
                          RecordName(type) + " where " + std::string(KindName(slot)) + " belongs");
                }
                const std::uint32_t object = ReadStringRecord(at);
                out_.values[valueIndex] = Value::Ref({out_.objects[object].id, object});
                return;
            }
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::ClassWithId: {
                if (slot != SlotKind::Class) {
                    Throw(at,
                          RecordName(type) + " where " + std::string(KindName(slot)) + " belongs");
                }
                const std::uint32_t object = ReadClassRecord(at, type, depth + 1);
                out_.values[valueIndex] = Value::Ref({out_.objects[object].id, object});
                return;
            }
            default:
                ThrowMisplaced(at, type, where);
        }
    }
}

std::int32_t NrbfReader::ReadObjectId(std::string_view field) {
    const std::size_t at = pos_;
    const std::int32_t id = ReadInt32(field);
    if (id == 0) {
        Throw(at, "object id 0 is not allowed");
    }
    return id;
}

std::int32_t NrbfReader::ReadLibraryRef(std::string_view field) {
    const std::size_t at = pos_;
    const std::int32_t id = ReadInt32(field);
    if (!libraries_.Find(id)) {
        Throw(at, "library id " + std::to_string(id) + " names no earlier BinaryLibrary");
    }
    return id;
}

// Every value held comes from at least one byte of the stream, except runs of nulls; holding
// no more values than the stream has bytes keeps those runs from multiplying memory.
std::size_t NrbfReader::ReserveValues(std::size_t count, std::size_t at) {
    if (count > bytes_.size() - valuesUsed_) {
        Throw(at, "the stream holds more values than it has bytes");
    }
    const std::size_t first = valuesUsed_;
    valuesUsed_ += count;
    if (valuesUsed_ > out_.values.size()) {
        out_.values.resize(std::min(bytes_.size(), std::max(valuesUsed_, 2 * out_.values.size())));
    } else {
        std::fill_n(out_.values.begin() + static_cast<std::ptrdiff_t>(first), count, Value());
    }
    return first;
}

std::uint32_t NrbfReader::AddObject(std::int32_t id, std::size_t at, SlotKind kind,
                                    std::size_t index, std::size_t firstValue) {
    // Every count here is bounded by the stream's size, which is under 4 GiB.
    out_.objects.push_back(Object{id, static_cast<std::uint32_t>(at), kind,
                                  static_cast<std::uint32_t>(index),
                                  static_cast<std::uint32_t>(firstValue)});
    return static_cast<std::uint32_t>(out_.objects.size() - 1);
}

void NrbfReader::Finish() {
    out_.values.resize(valuesUsed_);
    CheckDuplicateIds();
    ResolveReferences();
    CheckRoot();
}

// Builds the id lookup and finds the first record, in stream order, whose id an earlier record
// already carries.
void NrbfReader::CheckDuplicateIds() {
    const auto& objects = out_.objects;
    if (objects.empty()) {
        return;
    }
    std::int64_t lowest = objects.front().id;
    std::int64_t highest = lowest;
    for (const Object& object : objects) {
        lowest = std::min<std::int64_t>(lowest, object.id);
        highest = std::max<std::int64_t>(highest, object.id);
    }
    const std::int64_t range = highest - lowest + 1;
    constexpr std::int64_t kDenseSlack = 4;  // a table at most this many times the object count
    if (range <= kDenseSlack * static_cast<std::int64_t>(objects.size()) + 64) {
        out_.denseBase = static_cast<std::int32_t>(lowest);
        out_.dense.assign(static_cast<std::size_t>(range), 0);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto& slot = out_.dense[static_cast<std::size_t>(objects[i].id - lowest)];
            if (slot != 0) {
                Throw(objects[i].offset,
                      "object id " + std::to_string(objects[i].id) + " is used twice");
            }
            slot = static_cast<std::uint32_t>(i + 1);
        }
        return;
    }
    auto& sorted = out_.sorted;
    sorted.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        sorted.push_back(NrbfStream::IndexKey(objects[i].id, i));
    }
    std::sort(sorted.begin(), sorted.end());
    std::size_t firstRepeat = objects.size();
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if ((sorted[i] >> 32) == (sorted[i - 1] >> 32)) {
            // Equal ids sort by object index, so this is the later record of the two.
            firstRepeat = std::min<std::size_t>(firstRepeat, static_cast<std::uint32_t>(sorted[i]));
        }
    }
    if (firstRepeat != objects.size()) {
        Throw(objects[firstRepeat].offset,
              "object id " + std::to_string(objects[firstRepeat].id) + " is used twice");
    }
}

void NrbfReader::ResolveReferences() {
    for (const PendingReference& pending : references_) {
        Value& value = out_.values[pending.valueIndex];
        const std::int32_t id = value.AsReference().id;
        const Object* target = out_.Find(id);
        if (target == nullptr) {
            Throw(pending.offset,
                  "reference to object " + std::to_string(id) + ", which no record carries");
        }
        if (target->kind != pending.slot) {
            Throw(pending.offset, "reference to object " + std::to_string(id) + ", " +
                                      std::string(KindName(target->kind)) + ", where " +
                                      std::string(KindName(pending.slot)) + " belongs");
        }
        value.Resolve(static_cast<std::uint32_t>(target - out_.objects.data()));
    }
}

void NrbfReader::CheckRoot() const {
    const Object* root = out_.Find(out_.rootId);
    if (root == nullptr) {
        Throw(rootIdAt_, "RootId " + std::to_string(out_.rootId) + " names no object");
    }
    if (root->kind != SlotKind::Class) {
        Throw(rootIdAt_, "RootId " + std::to_string(out_.rootId) + " names " +
                             std::string(KindName(root->kind)) + ", not a class object");
    }
}

void NrbfReader::ThrowTruncated(std::string_view field) const {
    Throw(pos_, "stream ends inside " + std::string(field));
}

std::int32_t NrbfReader::ReadInt32(std::string_view field) {
    Need(4, field);
    std::uint32_t bits = 0;
    std::memcpy(&bits, bytes_.data() + pos_, sizeof bits);
    if constexpr (std::endian::native == std::endian::big) {
        bits = __builtin_bswap32(bits);
    }
    pos_ += 4;
    return static_cast<std::int32_t>(bits);
}

float NrbfReader::ReadSingle(std::string_view field) {
    return BitCast<float>(ReadInt32(field));
}

std::size_t NrbfReader::ReadLengthPrefix(std::string_view field) {
    const std::size_t at = pos_;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        if (i == kMaxLengthPrefixBytes) {
            Throw(at, "length prefix of " + std::string(field) + " runs past 5 bytes");
        }
        const std::uint8_t part = ReadByte(field);
        length |= static_cast<std::uint64_t>(part & 0x7F) << (7 * i);
        if ((part & 0x80) == 0) {
            break;
        }
    }
    if (length > Remaining()) {
        Throw(at, "stream ends inside " + std::string(field) + " of " + std::to_string(length) +
                      " bytes (" + std::to_string(Remaining()) + " left)");
    }
    return static_cast<std::size_t>(length);
}

std::string NrbfReader::ReadLengthPrefixedString(std::string_view field) {
    const std::size_t length = ReadLengthPrefix(field);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
}

void NrbfReader::SkipLengthPrefixedString(std::string_view field) {
    pos_ += ReadLengthPrefix(field);
}

bool NrbfReader::IdTable::Insert(std::int32_t id, std::size_t index) {
    if (Find(id)) {
        return false;
    }
    if (list_.size() < kListLimit) {
        list_.emplace_back(id, index);
    } else {
        map_.emplace(id, index);
    }
    return true;
}

std::optional<std::size_t> NrbfReader::IdTable::Find(std::int32_t id) const {
    for (const auto& [known, index] : list_) {
        if (known == id) {
            return index;
        }
    }
    if (const auto found = map_.find(id); found != map_.end()) {
        return found->second;
    }
    return std::nullopt;
}

}  // namespace nw::nrbf
