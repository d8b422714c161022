// The reader on broken and hostile streams: every fault is a clean error that names the byte
// and what was wrong, and nothing half-read comes back.

#include "level/NrbfReader.h"

#include <gtest/gtest.h>

#include <functional>

#include "level/ByteBuilder.h"
#include "level/LevelFile.h"
#include "level/ReadyMadeLayouts.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "progress/PlayerData.h"

namespace nw {
namespace {

using test::ByteBuilder;

// The shared opening takes 24 bytes: 17 for the header and 7 for the library record. Library 2 is
// the one the helpers below refer to.
ByteBuilder& Start(ByteBuilder& b) {
    return b.Header(1).Library(2, "L");
}

// LevelData with an author string and an eggData array, member list only.
ByteBuilder& SmallLevelClass(ByteBuilder& b) {
    // Stops where the values begin. The caller must add two of them, first the author and then
    // eggData, before any other record can follow.
    return b.U8(5)
        .I32(1)
        .Str("LevelData")
        .I32(2)
        .Strs({"author", "eggData"})
        .U8s({1, 4})
        .Str("EggData[]")
        .I32(2)
        .I32(2);
}

// Writes the array's description but no elements. The length is whatever the caller claims, so
// tests can declare more than they deliver.
ByteBuilder& EggArray(ByteBuilder& b, std::int32_t id, std::int32_t length) {
    return b.U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str("EggData").I32(2);
}

// Lists only x, which keeps the entry short; the other egg fields stay at their defaults. It
// repeats its member list each time, so it does not depend on an earlier entry.
ByteBuilder& EggEntry(ByteBuilder& b, std::int32_t id, std::int32_t x) {
    return b.U8(5).I32(id).Str("EggData").I32(1).Str("x").U8(0).U8(8).I32(2).I32(x);
}

// A valid small level: author "A" (id 3), eggData (id 4) with one entry.
std::vector<std::byte> SmallLevel() {
    ByteBuilder b;
    SmallLevelClass(Start(b)).U8(6).I32(3).Str("A").U8(9).I32(4);
    EggEntry(EggArray(b, 4, 1), -5, 7).U8(11);
    return b.bytes();
}

// The rows below are built from the same helpers. This shows that the helpers give a readable
// stream, so a failure there comes from the fault that was put in.
TEST(NrbfReader, SmallLevelIsValid) {
    auto level = ReadLevel(SmallLevel());
    ASSERT_TRUE(level) << level.error().ToString();
    EXPECT_EQ(level->author, "A");
    ASSERT_TRUE(level->eggData.has_value());
    EXPECT_EQ(level->eggData->at(0).x, 7);
}

struct BadStream {
    const char* name;
    // Writes the stream and reports the byte where the error must point. Most rows take the
    // builder's size just before writing the faulty part, so the order of those statements
    // matters.
    std::function<void(ByteBuilder&, std::size_t& offset)> build;
    const char* what;  // the error text must contain this
};

const BadStream kBadStreams[] = {
    {"empty", [](ByteBuilder&, std::size_t& at) { at = 0; }, "stream ends inside record type"},
    {"no header",
     [](ByteBuilder& b, std::size_t& at) {
         // A stream must open with type 0. Type 5 is a known record, so the text differs from that
         // for an unknown type.
         at = 0;
         b.U8(5).I32(1);
     },
     "not a SerializedStreamHeader"},
    {"major version 2",
     [](ByteBuilder& b, std::size_t& at) {
         b.Header(1, 2, 0).U8(11);
         // MajorVersion follows the type byte and two four-byte numbers: 1 + 4 + 4 = 9.
         // MinorVersion in the next row is four bytes later.
         at = 9;
     },
     "MajorVersion 2"},
    {"minor version 1",
     [](ByteBuilder& b, std::size_t& at) {
         b.Header(1, 1, 1).U8(11);
         at = 13;
     },
     "MinorVersion 1"},
    {"unknown record type",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b);
         at = b.size();
         b.U8(42);
     },
     "unknown record type 42"},
    {"member reference between objects",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b);
         at = b.size();
         // A reference is valid as a member's value or an array element, but means nothing on its
         // own.
         b.U8(9).I32(1).U8(11);
     },
     "MemberReference) cannot stand between objects"},
    {"second header",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b);
         at = b.size();
         b.Header(1);
     },
     "SerializedStreamHeader) cannot stand"},
    {"unknown class",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(5).I32(1);
         at = b.size();
         // The error points at the name and not at the start of the record. The control character
         // in the name must appear escaped in the message.
         b.Str("Bogus\x01").I32(0).I32(2).U8(11);
     },
     "unknown class \"Bogus\\x01\""},
    {"metadata id names nothing",
     [](ByteBuilder& b, std::size_t& at) {
         // The type byte and object id are already written, so the error belongs to the MetadataId
         // field.
         Start(b).U8(1).I32(1);
         at = b.size();
         b.I32(-4).U8(11);
     },
     "MetadataId -4 names no earlier ClassWithMembersAndTypes"},
    {"reference to a missing id",
     [](ByteBuilder& b, std::size_t& at) {
         // The null fills author, leaving the bad reference to eggData. The error points at the
         // reference's type byte, not at the id after it.
         SmallLevelClass(Start(b)).U8(10);
         at = b.size();
         b.U8(9).I32(99).U8(11);
     },
     "reference to object 99, which no record carries"},
    {"duplicate ids",
     [](ByteBuilder& b, std::size_t& at) {
         // The first "A" is the author and the null fills eggData, so the root is complete. The
         // second string then stands between objects, where it is allowed, and only its id is
         // wrong.
         SmallLevelClass(Start(b)).U8(6).I32(3).Str("A").U8(10);
         at = b.size();
         b.U8(6).I32(3).Str("B").U8(11);
     },
     "object id 3 is used twice"},
    {"duplicate library ids",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b);
         at = b.size();
         b.Library(2, "again").U8(11);
     },
     "library id 2 is used twice"},
    {"unknown library",
     [](ByteBuilder& b, std::size_t& at) {
         // No members are declared, so the library id comes straight after the count.
         Start(b).U8(5).I32(1).Str("LevelData").I32(0);
         at = b.size();
         b.I32(5).U8(11);
     },
     "library id 5 names no earlier BinaryLibrary"},
    {"object id zero",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(6);
         at = b.size();
         b.I32(0).Str("A").U8(11);
     },
     "object id 0 is not allowed"},
    {"string reference to an array",
     [](ByteBuilder& b, std::size_t& at) {
         // Both members refer to array 4. That is right for eggData but not for author, so the
         // error must point at the first of the two references.
         SmallLevelClass(Start(b));
         at = b.size();
         b.U8(9).I32(4).U8(9).I32(4);
         EggArray(b, 4, 0).U8(11);
     },
     "reference to object 4, an array, where a string belongs"},
    {"array reference to the root",
     [](ByteBuilder& b, std::size_t& at) {
         // The target exists and the reference is well formed; only the kind of object is wrong.
         // The root can be named even though it is still being read.
         SmallLevelClass(Start(b)).U8(10);
         at = b.size();
         b.U8(9).I32(1).U8(11);
     },
     "reference to object 1, a class object, where an array belongs"},
    {"inline class where a string belongs",
     [](ByteBuilder& b, std::size_t& at) {
         SmallLevelClass(Start(b));
         at = b.size();
         // The entry takes the author's place and the null after it fills eggData, so nothing but
         // the kind of the first value is at fault.
         EggEntry(b, -9, 1).U8(10).U8(11);
     },
     "ClassWithMembersAndTypes) where a string belongs"},
    {"length prefix over five bytes",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(6).I32(3);
         at = b.size();
         // Each byte with its top bit set announces another one. The fifth, 0x81, still does so,
         // and a length may not go on to a sixth.
         b.U8s({0x80, 0x80, 0x80, 0x80, 0x81, 0x00});
     },
     "runs past 5 bytes"},
    {"string longer than the stream",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(6).I32(3);
         at = b.size();
         // Seven bits from each byte give 7 * 2^28 + (2^28 - 1) = 2147483647. Only the 'a' is left
         // after the prefix, hence "1 left".
         b.U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'});
     },
     "stream ends inside string of 2147483647 bytes (1 left)"},
    {"invalid utf-8",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(6).I32(3);
         at = b.size();
         // C0 AF is an overlong form of a one-byte character, which UTF-8 forbids. The error
         // points at the length prefix, where the string begins, not at the bad byte.
         b.U8s({2, 0xC0, 0xAF}).U8(11);
     },
     "not valid UTF-8"},
    {"huge member count",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(5).I32(1).Str("LevelData");
         at = b.size();
         // A single byte follows this count, so it cannot be true. It must be refused before
         // anything is sized by it.
         b.I32(0x7FFFFFFF).U8(11);
     },
     "MemberCount 2147483647 does not fit"},
    {"huge array length",
     [](ByteBuilder& b, std::size_t& at) {
         // The reference from eggData is fine; the error points at the start of the array record,
         // although the length sits further in.
         SmallLevelClass(Start(b)).U8(10).U8(9).I32(4);
         at = b.size();
         EggArray(b, 4, 0x7FFFFFFF).U8(11);
     },
     "array of 2147483647 elements does not fit"},
    {"rectangular lengths overflow",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b);
         at = b.size();
         // The product of the three lengths is close to 2^93, too much even for 64 bits.
         // Multiplied without a check it would wrap round and might look acceptable.
         b.U8(7).I32(4).U8(2).I32(3).I32(0x7FFFFFFF).I32(0x7FFFFFFF).I32(0x7FFFFFFF);
         b.U8(0).U8(8).U8(11);
     },
     "does not fit"},
    {"negative array length",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(7).I32(4).U8(0).I32(1);
         at = b.size();
         // Points at the length itself, the first field after the rank.
         b.I32(-1).U8(0).U8(8).U8(11);
     },
     "negative array length -1"},
    {"huge rank",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(7).I32(4).U8(2);
         at = b.size();
         // Each dimension needs a length of its own, and one byte is left for a million of them.
         b.I32(1000000).U8(11);
     },
     "Rank 1000000 does not fit"},
    {"jagged array",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(7).I32(4);
         at = b.size();
         // Only array types 0 (single) and 2 (rectangular) are used in streams that read well
         // here.
         b.U8(1).I32(1).I32(0).U8(0).U8(8).U8(11);
     },
     "unsupported array type 1"},
    {"double member",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(5).I32(1).Str("LevelData").I32(1).Str("timeLimit").U8(0);
         at = b.size();
         // The member kind 0 says primitive and is accepted; the error points at the code that
         // names which primitive.
         b.U8(6).I32(2).U8(11);
     },
     "unsupported primitive type 6"},
    {"object-typed member",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(5).I32(1).Str("LevelData").I32(1).Str("timeLimit");
         at = b.size();
         // Here the kind byte itself is refused, before any detail about the type is looked at.
         b.U8(2).I32(2).U8(11);
     },
     "unsupported member type 2"},
    {"member named twice",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(5).I32(1).Str("LevelData").I32(2).Str("x");
         at = b.size();
         // Members are matched by name, so two with the same name would leave it unclear which
         // value counts. The error points at the second one.
         b.Str("x").U8s({0, 0, 8, 8}).I32(2).I32(1).I32(2).U8(11);
     },
     "member \"x\" appears twice"},
    {"too many nulls",
     [](ByteBuilder& b, std::size_t& at) {
         SmallLevelClass(Start(b)).U8(10).U8(9).I32(4);
         // One of the three elements is already null, so two are left. The run that follows claims
         // three and would spill over the array's end.
         EggArray(b, 4, 3).U8(10);
         at = b.size();
         b.U8(13).U8(3).U8(11);
     },
     "a run of 3 nulls where 2 array elements are left"},
    {"zero nulls",
     [](ByteBuilder& b, std::size_t& at) {
         SmallLevelClass(Start(b)).U8(10).U8(9).I32(4);
         EggArray(b, 4, 3);
         at = b.size();
         // A run of nothing would fill no element. Type 14 holds its count in four bytes, where
         // type 13 above has one.
         b.U8(14).I32(0).U8(11);
     },
     "a run of 0 nulls"},
    {"bytes after the end",
     [](ByteBuilder& b, std::size_t& at) {
         SmallLevelClass(Start(b)).U8(10).U8(10).U8(11);
         at = b.size();
         // The stream up to MessageEnd is valid, and the error points at the first byte after it.
         b.U8(0).U8(0);
     },
     "2 bytes follow MessageEnd"},
    {"root names no object",
     [](ByteBuilder& b, std::size_t& at) {
         b.Header(5).Library(2, "L");
         // The root class has id 1 but the header asks for 5. That shows only once the objects are
         // known, and the error still points back at RootId, byte 1.
         SmallLevelClass(b).U8(10).U8(10).U8(11);
         at = 1;
     },
     "RootId 5 names no object"},
    {"root is a string",
     [](ByteBuilder& b, std::size_t& at) {
         // The id exists this time, but a string has no members to read a level from.
         b.Header(3).Library(2, "L").U8(6).I32(3).Str("A").U8(11);
         at = 1;
     },
     "RootId 3 names a string, not a class object"},
    {"root of the wrong class",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b);
         at = b.size();
         // PlayerData is a known class, unlike "Bogus" above, so it is the level reader's
         // expectation that fails. The error names the object and points at its record.
         b.U8(5).I32(1).Str("PlayerData").I32(0).I32(2).U8(11);
     },
     "object 1 holds class PlayerData, expected LevelData"},
    {"member of the wrong type",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b);
         at = b.size();
         // Code 11 is Single, and the value is written to match, so the record itself is sound.
         // The error points at the start of the object, not at the member.
         b.U8(5).I32(1).Str("LevelData").I32(1).Str("timeLimit").U8(0).U8(11).I32(2);
         b.F32(1.0f).U8(11);
     },
     "LevelData member timeLimit is stored as Single, expected Int32"},
    {"array member of another class",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b);
         at = b.size();
         b.U8(5).I32(1).Str("LevelData").I32(1).Str("eggData").U8(4).Str("ItemData[]").I32(2);
         // The value is null, yet the stream is refused: the declared type is checked whatever the
         // member holds.
         b.I32(2).U8(10).U8(11);
     },
     "LevelData member eggData is stored as \"ItemData[]\", expected \"EggData[]\""},
    {"egg array holding items",
     [](ByteBuilder& b, std::size_t& at) {
         SmallLevelClass(Start(b)).U8(10).U8(9).I32(4);
         at = b.size();
         // The array is empty, so no entry could give it away. Its element class has to be checked
         // on its own.
         b.U8(7).I32(4).U8(0).I32(1).I32(0).U8(4).Str("ItemData").I32(2).U8(11);
     },
     "eggData array holds \"ItemData\", expected EggData"},
    {"egg entry of another class",
     [](ByteBuilder& b, std::size_t& at) {
         SmallLevelClass(Start(b)).U8(10).U8(9).I32(4);
         EggArray(b, 4, 1);
         // Taken after the array's header, because this error points at the entry's own record.
         at = b.size();
         b.U8(5).I32(-5).Str("ItemData").I32(0).I32(2).U8(11);
     },
     "object -5 holds class ItemData, expected EggData"},
    {"null egg entry",
     [](ByteBuilder& b, std::size_t& at) {
         SmallLevelClass(Start(b)).U8(10).U8(9).I32(4);
         // A null entry has no object to point at, so the error names the array's record. Entry 0
         // is reported because the run starts there.
         at = b.size();
         EggArray(b, 4, 2).U8(13).U8(2).U8(11);
     },
     "entry 0 of EggData array is null"},
    {"grid of rank 3",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(5).I32(1).Str("LevelData").I32(1).Str("tileData").U8(3);
         b.Str("System.Int32[,]").I32(2).U8(9).I32(4);
         at = b.size();
         // All three lengths are 1, so one value fills the array and only the rank is wrong.
         b.U8(7).I32(4).U8(2).I32(3).I32(1).I32(1).I32(1).U8(0).U8(8).I32(0).U8(11);
     },
     "tileData array has rank 3, expected 2"},
    {"grid of booleans",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(5).I32(1).Str("LevelData").I32(1).Str("tileData").U8(3);
         b.Str("System.Int32[,]").I32(2).U8(9).I32(4);
         at = b.size();
         // The rank is right here and the single cell takes one byte, so only the element type
         // differs.
         b.U8(7).I32(4).U8(2).I32(2).I32(1).I32(1).U8(0).U8(1).U8(0).U8(11);
     },
     "tileData array does not hold Int32"},
    {"system class that is not an array",
     [](ByteBuilder& b, std::size_t& at) {
         Start(b).U8(5).I32(1).Str("LevelData").I32(1).Str("tileData").U8(3);
         at = b.size();
         // Points at the type's name. Kind 3 itself is accepted, as the grid's "System.Int32[,]"
         // uses it too.
         b.Str("System.Guid").I32(2).U8(11);
     },
     "unsupported system class \"System.Guid\""},
};

class MalformedLevel : public testing::TestWithParam<BadStream> {};

TEST_P(MalformedLevel, FailsAtTheRightByteWithTheRightReason) {
    ByteBuilder bytes;
    std::size_t offset = 0;
    GetParam().build(bytes, offset);
    // The builder turns into a byte span here. It lives until the end of the test, as the span
    // needs.
    auto read = ReadLevel(bytes);
    ASSERT_FALSE(read) << "decoded although broken";
    // Both the exact byte and the reason must fit; either one alone could match by chance when a
    // different check refuses the stream.
    EXPECT_EQ(read.error().offset, offset) << read.error().ToString();
    EXPECT_NE(read.error().what.find(GetParam().what), std::string::npos)
        << read.error().ToString();
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedLevel, testing::ValuesIn(kBadStreams),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             for (char& c : name) {
                                 // GoogleTest takes only letters, digits and underscores in these
                                 // names, so "invalid utf-8" becomes invalid_utf_8. Row names must
                                 // still differ after this change. The cast is there because
                                 // isalnum is undefined for negative values.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(NrbfReader, ErrorTextNamesTheByte) {
    auto read = ReadLevel(ByteBuilder().Header(1).U8(42).bytes());
    ASSERT_FALSE(read);
    // The header fills bytes 0 to 16, so the next record type stands at byte 17.
    EXPECT_EQ(read.error().ToString(), "byte 17: unknown record type 42");
}

// Cutting a valid file anywhere gives a clean "stream ends" error at or before the cut.
TEST(NrbfReader, EveryTruncationFailsCleanly) {
    const auto whole = WriteLevel(LevelData(), settings::kNrbfLibraryName);
    // Starts with nothing at all and stops one byte short of the whole file, which would read
    // without an error.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        auto read = ReadLevel(std::span(whole).first(cut));
        ASSERT_FALSE(read) << "cut at " << cut;
        // The error may lie before the cut, because a field that is cut in half is reported at a
        // point up to where the data stops.
        EXPECT_LE(read.error().offset, cut) << read.error().ToString();
        EXPECT_NE(read.error().what.find("stream ends"), std::string::npos)
            << "cut at " << cut << ": " << read.error().ToString();
    }
}

// Every record-type byte of a real file, changed to an unknown code, is reported right there.
TEST(NrbfReader, FlippedRecordTypesAreReportedWhereTheyStand) {
    const auto whole = WriteLevel(LevelData(), settings::kNrbfLibraryName);
    // Decoding the intact file gives the offset of every object, so the test need not know the
    // layout by heart.
    auto stream = nrbf::NrbfReader::Decode(whole);
    ASSERT_TRUE(stream) << stream.error().ToString();
    // Header, library and end marker are not objects and must be added by hand. The library starts
    // right after the 17 header bytes.
    std::vector<std::size_t> recordStarts = {0, 17, whole.size() - 1};  // header, library, end
    for (const auto& object : stream->objects) {
        recordStarts.push_back(object.offset);
    }
    // The 16 are the root, three level strings, three arrays, four eggs, four items and the one
    // shared text "item".
    ASSERT_EQ(recordStarts.size(), 19u);  // and 16 objects
    for (std::size_t at : recordStarts) {
        auto broken = whole;
        broken[at] = std::byte{42};
        auto read = ReadLevel(broken);
        ASSERT_FALSE(read) << "record at " << at;
        EXPECT_EQ(read.error().offset, at) << read.error().ToString();
        // At byte 0 the reader insists on a header and words its error differently, so only the
        // offset is checked there.
        if (at != 0) {
            EXPECT_EQ(read.error().what, "unknown record type 42");
        }
    }
}

// Inline struct members nested past the limit are refused, not followed down the stack.
TEST(NrbfReader, DeepNestingIsRefused) {
    // Each EggData has one member that is again an EggData, written inline. The loop makes depth +
    // 1 records, because the outermost one is not nested in anything. The single null ends the
    // innermost, and with it all the others, as records have no closing mark. On return lastAt
    // holds the start of the innermost record.
    auto nested = [](int depth, std::size_t& lastAt) {
        ByteBuilder b;
        Start(b);
        for (int i = 0; i <= depth; ++i) {
            lastAt = b.size();
            b.U8(5).I32(i + 1).Str("EggData").I32(1).Str("inner").U8(4).Str("EggData").I32(2).I32(
                2);
        }
        b.U8(10);
        b.U8(11);
        return b;
    };
    std::size_t lastAt = 0;
    // Exactly at the limit is still accepted and one level more is refused, at the record that
    // goes too far. The generic reader does not mind that a real egg has no member called inner.
    EXPECT_TRUE(nrbf::NrbfReader::Decode(nested(nrbf::kMaxNesting, lastAt)));
    auto deep = nrbf::NrbfReader::Decode(nested(nrbf::kMaxNesting + 1, lastAt));
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error().offset, lastAt);
    EXPECT_NE(deep.error().what.find("nest deeper"), std::string::npos);
    std::size_t unused = 0;
    // Following this many levels by recursion could use up the stack, so the test also fails by
    // crashing if the limit is not applied on the way down.
    EXPECT_FALSE(nrbf::NrbfReader::Decode(nested(100000, unused)));
}

// Runs of nulls are fine for the generic reader (and cost no more memory than their bytes
// justify); the level reader refuses null egg entries because eggs are plain values.
TEST(NrbfReader, NullRunsInArrays) {
    ByteBuilder b;
    SmallLevelClass(Start(b)).U8(10).U8(9).I32(4);
    EggArray(b, 4, 300);
    // The two forms of null run, with a one-byte and a four-byte count, give 200 + 99 = 299 nulls.
    // The egg after them is element 299, which fills the array.
    b.U8(13).U8(200).U8(14).I32(99);
    EggEntry(b, -5, 1);
    // An array may not declare more elements than bytes remain, so pad with a long text.
    b.U8(6).I32(6).U8s({0xAC, 0x02});
    // The text matches its two-byte prefix: 0xAC and 0x02 stand for 44 + 2 * 128 = 300.
    for (int i = 0; i < 300; ++i) {
        b.U8('n');
    }
    b.U8(11);
    auto stream = nrbf::NrbfReader::Decode(b);
    ASSERT_TRUE(stream) << stream.error().ToString();
    const nrbf::Object* array = stream->Find(4);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->kind, nrbf::SlotKind::Array);
    const auto elements = stream->ElementsOf(stream->ArrayOf(*array));
    ASSERT_EQ(elements.size(), 300u);
    // The last null and the first real entry lie side by side, so a run that is one too long or
    // too short would show here.
    EXPECT_TRUE(elements[298].IsNull());
    // The egg was stored inline, but the array keeps it as a reference, just like an entry written
    // by reference.
    EXPECT_EQ(elements[299].kind(), nrbf::Value::Kind::Reference);
    // The same bytes that decode well above are refused here, because elements 0 to 298 are null.
    EXPECT_FALSE(ReadLevel(b));

    // Two arrays of 1000 nulls each take a few bytes apiece; with 1000 bytes of text to
    // justify one of them but not both, the second is refused.
    ByteBuilder many;
    SmallLevelClass(Start(many)).U8(10).U8(10);
    many.U8(7).I32(20).U8(0).I32(1).I32(1000).U8(4).Str("EggData").I32(2).U8(14).I32(1000);
    // Marks the start of the second array, which the error must name.
    const std::size_t secondAt = many.size();
    // Taken alone this array would pass, since more than 1000 bytes follow it. Only a total kept
    // over the whole stream can refuse it.
    many.U8(7).I32(21).U8(0).I32(1).I32(1000).U8(4).Str("EggData").I32(2).U8(14).I32(1000);
    many.U8(6).I32(22).U8s({0xE8, 0x07});
    // The prefix bytes 0xE8 and 0x07 stand for 104 + 7 * 128 = 1000.
    for (int i = 0; i < 1000; ++i) {
        many.U8('a');
    }
    many.U8(11);
    auto refused = nrbf::NrbfReader::Decode(many);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().offset, secondAt);
    EXPECT_EQ(refused.error().what, "the stream holds more values than it has bytes");
}

// Our own member lists are taken ready-made; that must change nothing the reader decides.
TEST(NrbfReader, OwnLevelMemberListsTakenReadyMadeDecideAlike) {
    Random random(5);
    // Two files are tried: the default level with the usual library name, and a random level with
    // an empty one, so the result does not hang on a single grid or library name.
    test::ExpectReadyMadeLayoutsDecideAlike(WriteLevel(LevelData(), settings::kNrbfLibraryName),
                                            LevelFileLayouts());
    test::ExpectReadyMadeLayoutsDecideAlike(WriteLevel(LevelData(1, random), ""),
                                            LevelFileLayouts());
}

}  // namespace
}  // namespace nw
