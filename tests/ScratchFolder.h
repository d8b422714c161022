#pragma once
// A folder of its own under the system's temporary folder for one test, removed with all it
// holds afterwards: the sim's own temporary folder, with the test's expectations on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "TemporaryFolder.h"

namespace nw::test {

class ScratchFolder {
  public:
    ScratchFolder() : folder_("nestward-test"), path_(folder_.path()) { EXPECT_FALSE(path_.empty()); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    sim::TemporaryFolder folder_;
    std::filesystem::path path_;
};

}  // namespace nw::test
