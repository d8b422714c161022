#pragma once
// Packaged files in a folder on disk (the build's packaged folder, or the one installed next to
// the game). A missing or unreadable folder lists as empty.

#include <filesystem>

#include "platform/core/PackagedFiles.h"

namespace nw {

class FolderPackagedFiles : public PackagedFiles {
  public:
    explicit FolderPackagedFiles(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    std::string Location() const override { return "the folder " + root_.string(); }

  protected:
    std::vector<std::string> RootNames() const override;
    std::vector<Skipped> OddRootEntries() const override;
    Result<Bytes, std::string> ReadPlainName(std::string_view name,
                                             std::size_t maxBytes) const override;

  private:
    std::filesystem::path root_;
};

}  // namespace nw
