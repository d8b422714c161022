/*
 * Encodes each schema once with the writer and parses the bytes back with the reader, so that a
 * class record can later be matched by comparing raw bytes.
 */
#include "level/NrbfKnownLayouts.h"

#include <cassert>
#include <cstring>

#include "level/NrbfReader.h"
#include "level/NrbfWriter.h"

namespace nw::nrbf {

NrbfKnownLayouts::NrbfKnownLayouts(std::initializer_list<const ClassSchema*> schemas) {
    entries_.reserve(schemas.size());
    for (const ClassSchema* schema : schemas) {
        NrbfWriter writer;
        writer.WriteClassLayout(*schema, kLibraryId);
        Entry& entry = entries_.emplace_back();
        entry.schema = schema;
        entry.encoding = std::move(writer).Take();
        [[maybe_unused]] const bool read =
            NrbfReader::ReadOwnLayout(entry.encoding, kLibraryId, entry.layout, entry.members);
        assert(read && "our writer's member lists read back");
        // Set after the read, because ReadOwnLayout assigns the whole layout and would overwrite
        // it.
        entry.layout.schema = schema;
    }
}

const NrbfKnownLayouts::Entry* NrbfKnownLayouts::Find(std::span<const std::byte> bytes) const {
    for (const Entry& entry : entries_) {
        // The size test comes first, so an empty tail never reaches front().
        if (bytes.size() >= entry.encoding.size() && bytes.front() == entry.encoding.front() &&
            std::memcmp(bytes.data(), entry.encoding.data(), entry.encoding.size()) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace nw::nrbf
