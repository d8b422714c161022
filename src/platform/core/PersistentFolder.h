#pragma once
// The game's persistent data folder (the progress file lives there). Files are named by plain
// names in the folder; writes replace a file whole or not at all.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/FileReader.h"
#include "platform/core/Result.h"

namespace nw {

class PersistentFolder {
  public:
    using Bytes = std::vector<std::byte>;
    // Success carries nothing; failure says what went wrong.
    using Status = Result<std::monostate, std::string>;

    virtual ~PersistentFolder() = default;

    // The folder's path; the progress file is path() + "/save.dat".
    virtual const std::string& path() const = 0;
    // Whether anything stands under the name: a file, or something in a file's place (a
    // folder, a FIFO, a link, even one that leads nowhere).
    virtual bool Exists(std::string_view name) const = 0;
    // Whether the name is a link (to be written through, never replaced).
    virtual bool IsLink(std::string_view name) const = 0;
    // The whole file, or why not; a file over `maxBytes` is refused before it is read.
    virtual Result<Bytes, ReadFailure> Read(std::string_view name, std::size_t maxBytes) const = 0;
    // Replaces the file with `bytes`. Either the whole new content is in place afterwards, or
    // the old file is untouched and an error says why; no half-written file is ever left.
    // Through a link, the file it leads to is replaced and the link stays; a link that leads
    // nowhere, or to something that is not a file, is an error and nothing changes.
    virtual Status WriteAtomic(std::string_view name, std::span<const std::byte> bytes) = 0;
    virtual Status Rename(std::string_view from, std::string_view to) = 0;
    virtual Status Remove(std::string_view name) = 0;
    // Removes the temporary files a WriteAtomic(name) killed part way left in the folder, and
    // nothing else; the number removed.
    virtual int RemoveLeftoverTemporaries(std::string_view name) = 0;
};

}  // namespace nw
