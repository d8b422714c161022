/*
 * Turns a decoded NRBF stream into one comparable text and uses that text to check that two ways
 * of decoding agree. Describe writes either the error or the root id, layouts, arrays, objects and
 * values, so equal strings mean equal results in all it lists. ExpectReadyMadeLayoutsDecideAlike
 * first makes sure the given file decodes, then compares both decodes of the file itself, of three
 * changes to each byte and of every shorter prefix. It stops at the first difference.
 */
#pragma once
// Our own member lists are taken ready-made (nrbf::NrbfKnownLayouts); that must change nothing
// the reader decides. Every one-byte change and every cut of a real file (a layout's bytes, its
// library id, the records around it) decodes to the same table, or fails with the same report,
// with and without them.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "level/NrbfReader.h"
#include "platform/core/BitCast.h"

namespace nw::test {

// Everything a decoded stream holds, or its fault, as text.
inline std::string Describe(const Result<nrbf::NrbfStream, DecodeError>& decoded) {
    // A failed decode holds no stream to dereference, so its error text is the whole description.
    // The leading "error" also lets the sweep below tell a failure from a table.
    if (!decoded) {
        return "error " + decoded.error().ToString();
    }
    const nrbf::NrbfStream& stream = *decoded;
    std::string text = "root " + std::to_string(stream.rootId);
    for (const nrbf::ClassLayout& layout : stream.layouts) {
        text += "\nlayout " + std::string(layout.name) + " at " + std::to_string(layout.offset) +
                (layout.packed ? " packed " + std::to_string(layout.primitiveBytes) : "");
        for (const nrbf::MemberLayout& member : stream.MembersOf(layout)) {
            text += " " + std::string(member.name) + "@" + std::to_string(member.nameOffset) + ":" +
                    std::to_string(static_cast<int>(member.type.binaryType)) + "/" +
                    std::to_string(static_cast<int>(member.type.primitive)) + "/" +
                    std::string(member.type.typeName) + "/" +
                    std::to_string(static_cast<int>(member.type.slot));
        }
    }
    for (const nrbf::ArrayObject& array : stream.arrays) {
        text += "\narray of " + std::to_string(array.count) + " from " +
                std::to_string(array.firstElement) + ", lengths";
        for (std::size_t d = 0; d < array.rank; ++d) {
            text += " " + std::to_string(stream.LengthOf(array, d));
        }
    }
    for (const nrbf::Object& object : stream.objects) {
        text += "\nobject " + std::to_string(object.id) + " at " + std::to_string(object.offset) +
                " kind " + std::to_string(static_cast<int>(object.kind)) + " index " +
                std::to_string(object.index) + " values " + std::to_string(object.firstValue);
    }
    text += "\nvalues";
    for (std::size_t i = 0; i < stream.values.size(); ++i) {
        const nrbf::Value& value = stream.values[i];
        text += " " + std::to_string(static_cast<int>(value.kind()));
        // The kind number is already written, so a Null adds nothing more, while an Int32 of 0
        // still shows its digit.
        switch (value.kind()) {
            case nrbf::Value::Kind::Boolean:
                text += value.AsBoolean() ? "t" : "f";
                break;
            case nrbf::Value::Kind::Int32:
                text += std::to_string(value.AsInt32());
                break;
            case nrbf::Value::Kind::Single:
                // The bit pattern is compared instead of the decimal text, which would round small
                // differences away and print different NaNs alike.
                text += std::to_string(BitCast<std::uint32_t>(value.AsSingle()));
                break;
            case nrbf::Value::Kind::Reference:
                text += std::to_string(value.AsReference().id) + ">" +
                        std::to_string(value.AsReference().object);
                break;
            case nrbf::Value::Kind::Null:
                break;
        }
    }
    return text;
}

inline void ExpectReadyMadeLayoutsDecideAlike(const std::vector<std::byte>& file,
                                              const nrbf::NrbfKnownLayouts& known) {
    const auto alike = [&](std::span<const std::byte> bytes, const std::string& change) {
        const std::string full = Describe(nrbf::NrbfReader::Decode(bytes));
        const std::string ready = Describe(nrbf::NrbfReader::Decode(bytes, &known));
        EXPECT_EQ(full, ready) << change;
        return full == ready;
    };
    // rfind with position 0 matches only at the start, so npos means the text does not begin with
    // "error". Without this check, a file that failed the same way in both decodes would pass the
    // whole sweep.
    ASSERT_EQ(Describe(nrbf::NrbfReader::Decode(file)).rfind("error", 0), std::string::npos);
    ASSERT_TRUE(alike(file, "as written"));
    for (std::size_t at = 0; at < file.size(); ++at) {
        // These masks change the lowest bit, the highest bit and all bits: 0x05 becomes 0x04, 0x85
        // and 0xFA.
        for (const unsigned flip : {0x01u, 0x80u, 0xFFu}) {
            std::vector<std::byte> changed = file;
            changed[at] ^= static_cast<std::byte>(flip);
            ASSERT_TRUE(
                alike(changed, "byte " + std::to_string(at) + " ^ " + std::to_string(flip)));
        }
        // Cuts run from the empty input to one byte short of the whole, which was compared before
        // the loop.
        ASSERT_TRUE(alike(std::span(file).first(at), "cut at " + std::to_string(at)));
    }
}

}  // namespace nw::test
