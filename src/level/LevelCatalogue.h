#pragma once
// The levels packaged with the game, in the order the game numbers them: every "*.dat" file
// directly in the packaged root (the extension in any case), in folded ordinal order, named
// without its extension. The progress record holds a fixed number of level records, so the
// catalogue keeps at most that many and remembers the names it had to leave out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

class PackagedFiles;

class LevelCatalogue {
  public:
    static constexpr std::string_view kPattern = "*.dat";
    static constexpr std::string_view kExtension = ".dat";

    LevelCatalogue() = default;
    // Lists `files` once; levels past the first `capacity` are left out.
    LevelCatalogue(const PackagedFiles& files, std::size_t capacity);

    // Level names in catalogue order: level 1 is names()[0].
    const std::vector<std::string>& names() const { return names_; }
    // Names of the levels past `capacity`, in catalogue order.
    const std::vector<std::string>& dropped() const { return dropped_; }
    // Entries named like level files that are no files to read ("05.dat (a folder)"), in
    // catalogue order; they take no place in the catalogue.
    const std::vector<std::string>& skipped() const { return skipped_; }

    // The packaged file that holds level `name`: the file it was listed from when the
    // catalogue has it (so "Level1.DAT" is found as listed), else `name` + ".dat".
    std::string FileNameOf(std::string_view name) const;

  private:
    std::vector<std::string> names_;
    std::vector<std::string> fileNames_;  // parallel to names_
    std::vector<std::string> dropped_;
    std::vector<std::string> skipped_;
};

}  // namespace nw
