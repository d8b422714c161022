#pragma once
// A fresh, empty temporary folder that is removed with everything in it when this object
// goes, so a scripted run never touches a player's progress.

#include <string>
#include <string_view>

namespace nw::sim {

class TemporaryFolder {
  public:
    // Makes PREFIX-XXXXXX in $TMPDIR, or when TMPDIR is not set in /dev/shm (memory) where
    // that can be written, else in the system's temporary folder; path() is empty when that
    // failed.
    explicit TemporaryFolder(std::string_view prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace nw::sim
