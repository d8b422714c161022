#pragma once
// Packaged files held in memory, name to bytes: for tests and tools. Names with a '/' stand
// for files in sub-folders; they are never listed nor read.

#include <map>

#include "platform/core/PackagedFiles.h"

namespace nw {

class MemoryPackagedFiles : public PackagedFiles {
  public:
    MemoryPackagedFiles() = default;

    void Add(std::string name, Bytes bytes) { files_[std::move(name)] = std::move(bytes); }
    void Add(std::string name, std::string_view text);
    std::string Location() const override { return "the packaged files in memory"; }

  protected:
    std::vector<std::string> RootNames() const override;
    Result<Bytes, std::string> ReadPlainName(std::string_view name,
                                             std::size_t maxBytes) const override;

  private:
    std::map<std::string, Bytes, std::less<>> files_;
};

}  // namespace nw
