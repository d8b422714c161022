/*
 * Sorts the packaged level files into kept and left-out names by capacity, and later maps a level
 * name back to its file.
 */
#include "level/LevelCatalogue.h"

#include <algorithm>
#include <cassert>

#include "platform/core/PackagedFiles.h"

namespace nw {

namespace {

// The listing matched "*.dat" without regard to case, so every name ends in the extension.
std::string WithoutExtension(const std::string& fileName) {
    assert(fileName.size() >= LevelCatalogue::kExtension.size());
    // Cuts by length rather than by text, so "Level1.DAT" gives "Level1" whatever the case of its
    // extension.
    return fileName.substr(0, fileName.size() - LevelCatalogue::kExtension.size());
}

}  // namespace

LevelCatalogue::LevelCatalogue(const PackagedFiles& files, std::size_t capacity) {
    for (std::string& fileName : files.List(kPattern)) {
        std::string name = WithoutExtension(fileName);
        // Both lists grow in the same step, which lets FileNameOf use one index for the two. With
        // capacity 2, files a, b and c leave c in dropped_.
        if (names_.size() < capacity) {
            names_.push_back(std::move(name));
            fileNames_.push_back(std::move(fileName));
        } else {
            dropped_.push_back(std::move(name));
        }
    }
    for (const PackagedFiles::Skipped& entry : files.ListSkipped(kPattern)) {
        skipped_.push_back(entry.name + " (" + entry.why + ")");
    }
}

std::string LevelCatalogue::FileNameOf(std::string_view name) const {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) {
        return fileNames_[static_cast<std::size_t>(found - names_.begin())];
    }
    return std::string(name) + std::string(kExtension);
}

}  // namespace nw
