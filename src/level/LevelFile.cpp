/*
 * Converts level records to and from NRBF, the .NET binary serialization format. Reading decodes
 * the bytes into a stream of objects, matches the root's members against the schema tables below
 * and copies the values found into a blank record, stopping at the first error. Writing emits the
 * header, the library and the root record, then the egg, item and tile arrays the root refers to.
 * Both directions rely on the same tables, so the enums, the tables and the sequence of writes
 * must stay in step.
 */
#include "level/LevelFile.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "level/NrbfKnownLayouts.h"
#include "level/NrbfReader.h"
#include "level/NrbfSchema.h"
#include "level/NrbfWriter.h"

namespace nw {

namespace {

using namespace nrbf;

// These values index kLevelMembers, so both must keep the same order: kAuthor is 0 and kTileData
// is 14, the last of 15 entries. A member added to one alone would shift later values into the
// wrong fields.
enum LevelMember {
    kAuthor,
    kLevelName,
    kFileName,
    kTimeLimit,
    kFloorMatID,
    kSkinID,
    kCameraZoom,
    kCamRotation,
    kCamNudgeX,
    kCamNudgeZ,
    kStartRot,
    kEggData,
    kItemData,
    kHasSeeds,
    kTileData,
};

// The order is also the order in which LevelWriter::Write puts out the values.
constexpr std::array<MemberSchema, 15> kLevelMembers = {{
    {"author", MemberKind::String},
    {"levelName", MemberKind::String},
    {"fileName", MemberKind::String},
    {"timeLimit", MemberKind::Int32},
    {"floorMatID", MemberKind::Int32},
    {"skinID", MemberKind::Int32},
    {"cameraZoom", MemberKind::Int32},
    {"camRotation", MemberKind::Int32},
    {"camNudgeX", MemberKind::Int32},
    {"camNudgeZ", MemberKind::Int32},
    {"startRot", MemberKind::Int32},
    {"eggData", MemberKind::ClassArray, "EggData[]"},
    {"itemData", MemberKind::ClassArray, "ItemData[]"},
    {"hasSeeds", MemberKind::Boolean},
    {"tileData", MemberKind::SystemArray, "System.Int32[,]"},
}};

// Indexes kEggMembers, and WriteEggs writes its values in this order too.
enum EggMember { kEggMatID, kEggX, kEggY, kEggActive };

constexpr std::array<MemberSchema, 4> kEggMembers = {{
    {"matID", MemberKind::Int32},
    {"x", MemberKind::Int32},
    {"y", MemberKind::Int32},
    {"active", MemberKind::Boolean},
}};

// Indexes kItemMembers in the same way, with WriteItems as its counterpart.
enum ItemMember { kItemName, kItemDescription, kItemID, kItemX, kItemY, kItemFound, kItemActive };

constexpr std::array<MemberSchema, 7> kItemMembers = {{
    {"itemName", MemberKind::String},
    {"itemDescription", MemberKind::String},
    {"itemID", MemberKind::Int32},
    {"x", MemberKind::Int32},
    {"y", MemberKind::Int32},
    {"found", MemberKind::Boolean},
    {"active", MemberKind::Boolean},
}};

// Reading matches stored classes against these three schemas and writing announces them, so
// changing a name or member here changes which files can be read as well as what is written.
constexpr ClassSchema kLevelClass{"LevelData", kLevelMembers};
constexpr ClassSchema kEggClass{"EggData", kEggMembers};
constexpr ClassSchema kItemClass{"ItemData", kItemMembers};

// ---- Reading ----

// Level classes may lack members: those fields stay blank.
EggData ReadEgg(const MemberMatch& match, std::span<const Value> values) {
    EggData egg;
    for (int member = 0; member < static_cast<int>(kEggMembers.size()); ++member) {
        // A member the stored class lacks has no value to fetch, so it is skipped before ValueOf
        // and the field keeps its default of zero or false.
        if (!match.Has(member)) {
            continue;
        }
        const Value& value = match.ValueOf(values, member);
        switch (member) {
            case kEggMatID:
                egg.matID = Int32Of(value);
                break;
            case kEggX:
                egg.x = Int32Of(value);
                break;
            case kEggY:
                egg.y = Int32Of(value);
                break;
            case kEggActive:
                egg.active = BooleanOf(value);
                break;
            default:
                break;  // a member we do not keep
        }
    }
    return egg;
}

ItemData ReadItem(const NrbfStream& stream, const MemberMatch& match,
                  std::span<const Value> values) {
    ItemData item;
    for (int member = 0; member < static_cast<int>(kItemMembers.size()); ++member) {
        if (!match.Has(member)) {
            continue;
        }
        const Value& value = match.ValueOf(values, member);
        switch (member) {
            case kItemName:
                // Strings are looked up through the stream, which is why this reader takes it and
                // ReadEgg does not.
                item.itemName = StringOf(stream, value);
                break;
            case kItemDescription:
                item.itemDescription = StringOf(stream, value);
                break;
            case kItemID:
                item.itemID = Int32Of(value);
                break;
            case kItemX:
                item.x = Int32Of(value);
                break;
            case kItemY:
                item.y = Int32Of(value);
                break;
            case kItemFound:
                item.found = BooleanOf(value);
                break;
            case kItemActive:
                item.active = BooleanOf(value);
                break;
            default:
                break;
        }
    }
    return item;
}

// Reads the egg or the item list, with the entry type, schema and reader supplied by the caller.
// There are three outcomes: an error, a success holding no list for a null array, and a success
// holding a list, possibly empty.
template <class Entry, class ReadEntry>
Result<std::optional<std::vector<Entry>>, DecodeError> ReadEntries(const NrbfStream& stream,
                                                                   const Value& value,
                                                                   std::string_view member,
                                                                   const ClassSchema& schema,
                                                                   ReadEntry&& readEntry) {
    const Object* arrayObject = ArrayOf(stream, value);
    if (arrayObject == nullptr) {
        // Null is valid content, not a failure. The empty optional keeps it apart from a list of
        // no entries, and LevelWriter writes the two differently.
        return std::optional<std::vector<Entry>>{};
    }
    // The array's type is settled before its count is used and its elements are visited.
    if (auto wrong = CheckClassArray(stream, *arrayObject, member, schema)) {
        return Fail(std::move(*wrong));
    }
    std::vector<Entry> entries;
    entries.reserve(stream.ArrayOf(*arrayObject).count);
    auto failed = ForEachClassElement(stream, *arrayObject, schema,
                                      [&](const MemberMatch& match, std::span<const Value> values) {
                                          entries.push_back(readEntry(match, values));
                                      });
    // An error part of the way through drops the entries gathered so far, so a partial list is not
    // handed back.
    if (failed) {
        return Fail(std::move(*failed));
    }
    return std::optional<std::vector<Entry>>{std::move(entries)};
}

Result<std::optional<TileGrid>, DecodeError> ReadTiles(const NrbfStream& stream,
                                                       const Value& value) {
    const Object* arrayObject = ArrayOf(stream, value);
    if (arrayObject == nullptr) {
        return std::optional<TileGrid>{};
    }
    const ArrayObject& array = stream.ArrayOf(*arrayObject);
    // Both halves are needed: the array must hold primitives, and that primitive must be Int32,
    // because each element goes through Int32Of below.
    if (array.elementType.binaryType != BinaryType::Primitive ||
        array.elementType.primitive != PrimitiveType::Int32) {
        return Fail(DecodeError{arrayObject->offset, "tileData array does not hold Int32"});
    }
    // Checked before the lengths are taken, since a one-dimensional array has no second dimension
    // to ask for.
    if (array.rank != 2) {
        return Fail(
            DecodeError{arrayObject->offset,
                        "tileData array has rank " + std::to_string(array.rank) + ", expected 2"});
    }
    TileGrid grid;
    grid.width = stream.LengthOf(array, 0);
    grid.height = stream.LengthOf(array, 1);
    // The cells are sized first because transform writes over existing elements and does not grow
    // the vector. Values are copied flat in stored order, and WriteTiles puts them out flat again,
    // so a grid keeps its order through a read and a write.
    grid.cells.resize(array.count);
    std::transform(stream.ElementsOf(array).begin(), stream.ElementsOf(array).end(),
                   grid.cells.begin(), Int32Of);
    return std::optional<TileGrid>{std::move(grid)};
}

// Stores one member's value in its field. An empty result means success; only the three array
// members can return an error from here.
std::optional<DecodeError> ReadLevelMember(const NrbfStream& stream, int member, const Value& value,
                                           LevelData& level) {
    switch (member) {
        case kAuthor:
            level.author = StringOf(stream, value);
            break;
        case kLevelName:
            level.levelName = StringOf(stream, value);
            break;
        case kFileName:
            level.fileName = StringOf(stream, value);
            break;
        case kTimeLimit:
            level.timeLimit = Int32Of(value);
            break;
        case kFloorMatID:
            level.floorMatID = Int32Of(value);
            break;
        case kSkinID:
            level.skinID = Int32Of(value);
            break;
        case kCameraZoom:
            level.cameraZoom = Int32Of(value);
            break;
        case kCamRotation:
            level.camRotation = Int32Of(value);
            break;
        case kCamNudgeX:
            level.camNudgeX = Int32Of(value);
            break;
        case kCamNudgeZ:
            level.camNudgeZ = Int32Of(value);
            break;
        case kStartRot:
            level.startRot = Int32Of(value);
            break;
        case kHasSeeds:
            level.hasSeeds = BooleanOf(value);
            break;
        case kEggData: {
            // A null list arrives as a success and leaves eggData null, which CheckLevel later
            // reports as an error.
            auto eggs = ReadEntries<EggData>(stream, value, "eggData", kEggClass, ReadEgg);
            if (!eggs) {
                return eggs.error();
            }
            level.eggData = std::move(*eggs);
            break;
        }
        case kItemData: {
            auto items =
                ReadEntries<ItemData>(stream, value, "itemData", kItemClass,
                                      [&](const MemberMatch& match, std::span<const Value> values) {
                                          return ReadItem(stream, match, values);
                                      });
            if (!items) {
                return items.error();
            }
            level.itemData = std::move(*items);
            break;
        }
        case kTileData: {
            auto tiles = ReadTiles(stream, value);
            if (!tiles) {
                return tiles.error();
            }
            level.tileData = std::move(*tiles);
            break;
        }
        default:
            break;  // a member we do not keep
    }
    return std::nullopt;
}

// Builds the level from the root object. Members go in schema order, whatever order the file's
// class has them in, because each value is fetched through the match.
Result<LevelData, DecodeError> ReadLevelRecord(const NrbfStream& stream) {
    const Object& root = stream.Root();
    NrbfMemberMatcher matcher(stream, kLevelClass);
    auto match = matcher.Match(root);
    if (!match) {
        return Fail(match.error());
    }
    // Starting blank matters for members the file lacks: without tileData the grid stays null,
    // whereas the default constructor would slip in a grass board the file does not hold.
    LevelData level = LevelData::Blank();
    const auto values = stream.ValuesOf(root);
    for (int member = 0; member < static_cast<int>(kLevelMembers.size()); ++member) {
        if (!(*match)->Has(member)) {
            continue;
        }
        if (auto failed =
                ReadLevelMember(stream, member, (*match)->ValueOf(values, member), level)) {
            // The first failure ends the read, and the half-filled level is discarded with it.
            return Fail(std::move(*failed));
        }
    }
    return level;
}

// ---- Writing ----

class LevelWriter {
  public:
    explicit LevelWriter(std::size_t expectedBytes) : out_(expectedBytes) {}

    // Good for one call, as the buffer is moved out at the end. The root's values follow its class
    // record without names of their own, so the writes below must keep the order of kLevelMembers.
    std::vector<std::byte> Write(const LevelData& level, std::string_view libraryName) {
        // The root's id is taken before anything is written because the header already has to name
        // it.
        const std::int32_t rootId = out_.NextId();
        out_.WriteHeader(rootId);
        // Kept in a member because the egg and item arrays, and each record in them, refer to the
        // same library id.
        library_ = out_.WriteLibrary(libraryName);
        out_.WriteClassRecord(rootId, kLevelClass, library_);
        out_.WriteStringMember(level.author);
        out_.WriteStringMember(level.levelName);
        out_.WriteStringMember(level.fileName);
        // These are the eight integers from timeLimit to startRot, in schema order.
        for (int value : {level.timeLimit, level.floorMatID, level.skinID, level.cameraZoom,
                          level.camRotation, level.camNudgeX, level.camNudgeZ, level.startRot}) {
            out_.WriteInt32(value);
        }
        // Only a reference or a null goes here; the array's contents come after the root record.
        // The id is kept so the array can later be written under the number promised.
        const std::int32_t eggsId = ArrayReference(level.eggData.has_value());
        const std::int32_t itemsId = ArrayReference(level.itemData.has_value());
        // Stands between the item and tile references because hasSeeds precedes tileData in the
        // schema.
        out_.WriteBoolean(level.hasSeeds);
        const std::int32_t tilesId = ArrayReference(level.tileData.has_value());
        // Arrays follow the record that refers to them, in the order they were referred to.
        if (level.eggData) {
            WriteEggs(eggsId, *level.eggData);
        }
        if (level.itemData) {
            WriteItems(itemsId, *level.itemData);
        }
        if (level.tileData) {
            WriteTiles(tilesId, *level.tileData);
        }
        out_.WriteMessageEnd();
        return std::move(out_).Take();
    }

  private:
    // The id the array will carry, or 0 when it is null and takes none.
    std::int32_t ArrayReference(bool present) {
        if (!present) {
            // A null still has to be written, since the reader expects one value per member. The 0
            // returned is not used, because Write skips the array in that case.
            out_.WriteObjectNull();
            return 0;
        }
        const std::int32_t id = out_.NextId();
        out_.WriteMemberReference(id);
        return id;
    }

    void WriteEggs(std::int32_t id, const std::vector<EggData>& eggs) {
        out_.WriteClassArrayHeader(id, eggs.size(), kEggClass.name, library_);
        for (const EggData& egg : eggs) {
            // Egg records sit inside their array and carry a negated id, while the root and the
            // arrays have positive ones. The number still comes from the shared counter, so if
            // that gives 7 the record gets -7 and 7 is not handed out again.
            out_.WriteClassRecord(-out_.NextId(), kEggClass, library_);
            out_.WriteInt32(egg.matID);
            out_.WriteInt32(egg.x);
            out_.WriteInt32(egg.y);
            out_.WriteBoolean(egg.active);
        }
    }

    void WriteItems(std::int32_t id, const std::vector<ItemData>& items) {
        out_.WriteClassArrayHeader(id, items.size(), kItemClass.name, library_);
        for (const ItemData& item : items) {
            // Each item draws a fresh negated id, as the eggs do.
            out_.WriteClassRecord(-out_.NextId(), kItemClass, library_);
            // The optional is passed whole, so the writer can tell a null string from an empty
            // one.
            out_.WriteStringMember(item.itemName);
            out_.WriteStringMember(item.itemDescription);
            out_.WriteInt32(item.itemID);
            out_.WriteInt32(item.x);
            out_.WriteInt32(item.y);
            out_.WriteBoolean(item.found);
            out_.WriteBoolean(item.active);
        }
    }

    void WriteTiles(std::int32_t id, const TileGrid& tiles) {
        // The header announces width times height, but the loop writes as many values as there are
        // cells. For 10 x 10 that must be 100; any other count would make a reader take the
        // following bytes for tiles or tiles for the next record.
        assert(tiles.cells.size() ==
               static_cast<std::size_t>(tiles.width) * static_cast<std::size_t>(tiles.height));
        out_.WriteInt32GridHeader(id, tiles.width, tiles.height);
        for (int code : tiles.cells) {
            out_.WriteInt32(code);
        }
    }

    NrbfWriter out_;
    std::int32_t library_ = 0;
};

}  // namespace

const NrbfKnownLayouts& LevelFileLayouts() {
    // Built on the first call and shared afterwards. It is given the addresses of namespace-level
    // constants, which last as long as the program.
    static const NrbfKnownLayouts known{&kLevelClass, &kEggClass, &kItemClass};
    return known;
}

// Failures in decoding the stream and in matching its contents both come back as a DecodeError.
// The level owns its strings and lists, so the bytes may be released once this returns. Values are
// not judged here: an out-of-range brush code is read as it stands and left to CheckLevel.
Result<LevelData, DecodeError> ReadLevel(std::span<const std::byte> bytes) {
    auto stream = NrbfReader::Decode(bytes, &LevelFileLayouts());
    if (!stream) {
        return Fail(stream.error());
    }
    return ReadLevelRecord(*stream);
}

std::vector<std::byte> WriteLevel(const LevelData& level, std::string_view libraryName) {
    // An estimate of the output apart from the library name, whose length is added: a name of 20
    // characters gives 1044 bytes.
    constexpr std::size_t kTypicalSize = 1024;
    return LevelWriter(kTypicalSize + libraryName.size()).Write(level, libraryName);
}

Result<std::string, DecodeError> PeekRootClass(std::span<const std::byte> bytes) {
    // Decodes without the level layouts, as the root may be of some other class. The whole stream
    // is still decoded, so damage after the root can fail this call too.
    auto stream = NrbfReader::Decode(bytes);
    if (!stream) {
        return Fail(stream.error());
    }
    const Object& root = stream->Root();
    // Copied into a string of its own because the decoded stream is destroyed on return.
    return std::string(stream->LayoutOf(root).name);
}

}  // namespace nw
