#pragma once
// The read-only files packaged with the game (the level files). Listing looks only at files
// directly in the root; names are plain names in the root, never paths.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace nw {

class PackagedFiles {
  public:
    using Bytes = std::vector<std::byte>;

    virtual ~PackagedFiles() = default;

    // Files directly in the root whose names match `pattern` ("*.dat"; see GlobPattern),
    // letters compared without regard to case, in folded ordinal order (see NameOrder).
    std::vector<std::string> List(std::string_view pattern) const;
    // Entries directly in the root whose names match `pattern` but that List leaves out, as
    // they are no files to read (a folder, a FIFO, a link that leads nowhere), each with why.
    struct Skipped {
        std::string name;
        std::string why;  // "a folder", "a link to 'x', which does not exist"
    };
    std::vector<Skipped> ListSkipped(std::string_view pattern) const;
    // The whole file, or a message saying why it could not be read; a file over `maxBytes` is
    // refused before it is read. Names that are not plain names in the root ("..",
    // "sub/x.dat", "/etc/passwd") are refused.
    Result<Bytes, std::string> Read(
        std::string_view name,
        std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) const;

    // Where the files are looked for, for messages ("the folder /opt/nestward/packaged").
    virtual std::string Location() const = 0;

  protected:
    // Every file directly in the root, in any order.
    virtual std::vector<std::string> RootNames() const = 0;
    // Every other entry directly in the root, in any order.
    virtual std::vector<Skipped> OddRootEntries() const { return {}; }
    // Reads a name already checked to be a plain name.
    virtual Result<Bytes, std::string> ReadPlainName(std::string_view name,
                                                     std::size_t maxBytes) const = 0;
};

}  // namespace nw
