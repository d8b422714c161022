#pragma once
// The member lists of our own classes exactly as our writer encodes them, read once through the
// reader's own layout parsing. The reader compares a ClassWithMembersAndTypes record's bytes
// with these and, on a match, takes the ready layout instead of parsing the same bytes again;
// anything else (another library id, another member order, a damaged name) takes the full path.
// The member matcher knows such a layout lines up with its class member for member.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "level/NrbfSchema.h"
#include "level/NrbfStream.h"

namespace nw::nrbf {

class NrbfKnownLayouts {
  public:
    // The library id our writer gives the one library of a file: the second object written.
    static constexpr std::int32_t kLibraryId = 2;

    struct Entry {
        const ClassSchema* schema = nullptr;
        // From the class name to the record's LibraryId, as our writer emits them.
        std::vector<std::byte> encoding;
        ClassLayout layout;  // offsets relative to the start of `encoding`
        std::vector<MemberLayout> members;
    };

    explicit NrbfKnownLayouts(std::initializer_list<const ClassSchema*> schemas);

    // The entry whose encoding starts `bytes`, if any.
    const Entry* Find(std::span<const std::byte> bytes) const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace nw::nrbf
