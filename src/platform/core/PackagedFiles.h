#pragma once
// The read-only files packaged with the game (the level files). Listing looks only at files
// directly in the root; names are plain names in the root, never paths.

#include <cstddef>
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
    // The whole file, or a message saying why it could not be read. Names that are not plain
    // names in the root ("..", "sub/x.dat", "/etc/passwd") are refused.
    Result<Bytes, std::string> Read(std::string_view name) const;

    // Where the files are looked for, for messages ("the folder /opt/nestward/packaged").
    virtual std::string Location() const = 0;

  protected:
    // Every file directly in the root, in any order.
    virtual std::vector<std::string> RootNames() const = 0;
    // Reads a name already checked to be a plain name.
    virtual Result<Bytes, std::string> ReadPlainName(std::string_view name) const = 0;
};

}  // namespace nw
