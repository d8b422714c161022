#pragma once
// A whole stored stream, decoded and checked: every class object, string and array it carries,
// entered by object id. The reader only hands one out once every record has been read and every
// reference resolves to an object of the kind its slot calls for, so users may follow references
// without further checks than the assertions below. Names and string values are views into the
// bytes the stream was decoded from, which must outlive it.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "level/NrbfFormat.h"
#include "platform/core/BitCast.h"

namespace nw::nrbf {

struct ClassSchema;

// What a slot that is not a primitive may point at; also the kind of an object.
enum class SlotKind : std::uint8_t { None, String, Class, Array };

// A slot that names another object, by id and by its place in NrbfStream::objects.
struct Reference {
    std::int32_t id = 0;
    std::uint32_t object = 0;
};

// One member value or array element: null, a primitive, or a reference. Small and trivial,
// because a stream holds hundreds of them: Value() is null (zero), and the reader's tables of
// them are zero-filled in one sweep.
class Value {
  public:
    enum class Kind : std::uint8_t { Null, Boolean, Int32, Single, Reference };

    Value() = default;
    static Value Boolean(bool value) { return Value(Kind::Boolean, value ? 1u : 0u, 0); }
    static Value Int32(std::int32_t value) {
        return Value(Kind::Int32, static_cast<std::uint32_t>(value), 0);
    }
    static Value Single(float value) {
        return Value(Kind::Single, BitCast<std::uint32_t>(value), 0);
    }
    // A Boolean (bits 0 or 1), Int32 or Single from its bits.
    static Value Primitive(Kind kind, std::uint32_t bits) {
        assert(kind == Kind::Boolean || kind == Kind::Int32 || kind == Kind::Single);
        return Value(kind, bits, 0);
    }
    static Value Ref(Reference reference) {
        return Value(Kind::Reference, static_cast<std::uint32_t>(reference.id), reference.object);
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool AsBoolean() const {
        assert(kind_ == Kind::Boolean);
        return bits_ != 0;
    }
    std::int32_t AsInt32() const {
        assert(kind_ == Kind::Int32);
        return static_cast<std::int32_t>(bits_);
    }
    float AsSingle() const {
        assert(kind_ == Kind::Single);
        return BitCast<float>(bits_);
    }
    Reference AsReference() const {
        assert(kind_ == Kind::Reference);
        return {static_cast<std::int32_t>(bits_), object_};
    }
    // The reader resolves a MemberReference's object once the whole stream is read.
    void Resolve(std::uint32_t object) {
        assert(kind_ == Kind::Reference);
        object_ = object;
    }

  private:
    Value(Kind kind, std::uint32_t bits, std::uint32_t object)
        : kind_(kind), bits_(bits), object_(object) {}

    Kind kind_;
    std::uint32_t bits_;
    std::uint32_t object_;
};
static_assert(std::is_trivial_v<Value>);

struct MemberType {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view typeName;  // class or system class name; empty for primitives and strings
    SlotKind slot = SlotKind::None;
};

struct MemberLayout {
    std::string_view name;
    MemberType type;
    std::size_t nameOffset = 0;  // where the name stands in the stream
};

// The member list of a ClassWithMembersAndTypes record, shared by the ClassWithId records that
// name it. Its members stand in NrbfStream::members, one run per layout, so a stream's layouts
// take one allocation between them.
struct ClassLayout {
    std::size_t offset = 0;  // of the record that carried it
    std::string_view name;
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
    // Set when the record is byte for byte our writer's member list of this class
    // (NrbfKnownLayouts), so its members are the class's own, in order.
    const ClassSchema* schema = nullptr;
    // For short layouts of primitives only (most struct entries): their types and the bytes
    // their values take, so entries can be read in one checked step.
    static constexpr std::size_t kMaxPacked = 16;
    bool packed = false;
    std::array<Value::Kind, kMaxPacked> packedKinds{};
    std::size_t primitiveBytes = 0;
};

struct ArrayObject {
    ArrayShape shape = ArrayShape::Single;
    // One length per rank, the last index running fastest, in NrbfStream::lengths from
    // firstLength on.
    std::uint32_t rank = 0;
    std::uint32_t firstLength = 0;
    MemberType elementType;
    std::size_t firstElement = 0;
    std::size_t count = 0;
};

struct Object {
    std::int32_t id = 0;
    std::uint32_t offset = 0;  // of the record that carried it
    SlotKind kind = SlotKind::None;
    std::uint32_t index = 0;       // class: its layout; string, array: its place in their list
    std::uint32_t firstValue = 0;  // class: its members' values, in layout order
};

// The values of a stream, sized ahead from the stream's length and filled as it is read: left
// unset until written, so that nothing is written twice (the reader writes every slot it hands
// out, nulls included).
class ValueTable {
  public:
    std::size_t size() const { return size_; }
    Value* data() { return data_.get(); }
    const Value* data() const { return data_.get(); }
    Value& operator[](std::size_t index) {
        assert(index < size_);
        return data_[index];
    }
    const Value& operator[](std::size_t index) const {
        assert(index < size_);
        return data_[index];
    }
    // Room for `count` values, the first `kept` of those held kept.
    void Resize(std::size_t count, std::size_t kept) {
        // Default-initialised, not zeroed (as make_unique_for_overwrite, which libc++ 13 lacks).
        std::unique_ptr<Value[]> more(new Value[count]);
        std::copy_n(data_.get(), std::min(kept, count), more.get());
        data_ = std::move(more);
        size_ = count;
    }
    // Forgets the room past `count`.
    void Truncate(std::size_t count) { size_ = std::min(size_, count); }

  private:
    std::unique_ptr<Value[]> data_;
    std::size_t size_ = 0;
};

struct NrbfStream {
    std::int32_t rootId = 0;
    std::vector<ClassLayout> layouts;
    std::vector<MemberLayout> members;  // every layout's, by range
    std::vector<Object> objects;        // in the order their records start
    std::vector<std::string_view> strings;
    std::vector<ArrayObject> arrays;
    std::vector<std::int32_t> lengths;  // every array's, by range
    ValueTable values;                  // member values and array elements, by range
    // Lookup by id. Ids usually fill a small range, so a table indexed by id - denseBase
    // (holding objects index + 1, 0 for none) serves; otherwise `sorted` holds
    // (id biased to unsigned) << 32 | objects index, in order.
    std::int32_t denseBase = 0;
    std::vector<std::uint32_t> dense;
    std::vector<std::uint64_t> sorted;

    static std::uint64_t IndexKey(std::int32_t id, std::size_t object) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id) ^ 0x80000000u) << 32) |
               static_cast<std::uint64_t>(object);
    }

    const Object* Find(std::int32_t id) const {
        if (!dense.empty()) {
            const std::int64_t slot = static_cast<std::int64_t>(id) - denseBase;
            if (slot < 0 || slot >= static_cast<std::int64_t>(dense.size()) ||
                dense[static_cast<std::size_t>(slot)] == 0) {
                return nullptr;
            }
            return &objects[dense[static_cast<std::size_t>(slot)] - 1];
        }
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), IndexKey(id, 0));
        if (it == sorted.end() || (*it >> 32) != (IndexKey(id, 0) >> 32)) {
            return nullptr;
        }
        return &objects[static_cast<std::uint32_t>(*it)];
    }
    const Object& Root() const {
        const Object* root = Find(rootId);
        assert(root != nullptr && root->kind == SlotKind::Class);
        return *root;
    }
    const Object& Target(const Value& reference) const {
        return objects[reference.AsReference().object];
    }
    const ClassLayout& LayoutOf(const Object& object) const {
        assert(object.kind == SlotKind::Class);
        return layouts[object.index];
    }
    std::span<const MemberLayout> MembersOf(const ClassLayout& layout) const {
        return {members.data() + layout.firstMember, layout.memberCount};
    }
    std::span<const Value> ValuesOf(const Object& object) const {
        return {values.data() + object.firstValue, LayoutOf(object).memberCount};
    }
    std::string_view StringOf(const Object& object) const {
        assert(object.kind == SlotKind::String);
        return strings[object.index];
    }
    const ArrayObject& ArrayOf(const Object& object) const {
        assert(object.kind == SlotKind::Array);
        return arrays[object.index];
    }
    std::int32_t LengthOf(const ArrayObject& array, std::size_t dimension) const {
        assert(dimension < array.rank);
        return lengths[array.firstLength + dimension];
    }
    std::span<const Value> ElementsOf(const ArrayObject& array) const {
        return {values.data() + array.firstElement, array.count};
    }
};

}  // namespace nw::nrbf
