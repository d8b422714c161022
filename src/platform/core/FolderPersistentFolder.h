#pragma once
// The persistent data folder on disk. A write goes to a temporary file in the same folder as
// its target (".save.dat.XXXXXX"), which is flushed to the disk and then renamed over the
// target, so a crash or a full disk never leaves a half-written progress file.

#include "platform/core/PersistentFolder.h"

namespace nw {

class FolderPersistentFolder : public PersistentFolder {
  public:
    // The folder must exist (see DefaultPersistentPath, which makes the player's one). Makes
    // the process ignore SIGXFSZ, so a write past a file-size limit fails as on a full disk
    // instead of killing the game.
    explicit FolderPersistentFolder(std::string path);

    const std::string& path() const override { return path_; }
    bool Exists(std::string_view name) const override;
    bool IsLink(std::string_view name) const override;
    Result<Bytes, ReadFailure> Read(std::string_view name, std::size_t maxBytes) const override;
    Status WriteAtomic(std::string_view name, std::span<const std::byte> bytes) override;
    Status Rename(std::string_view from, std::string_view to) override;
    Status Remove(std::string_view name) override;
    int RemoveLeftoverTemporaries(std::string_view name) override;

  protected:
    // Writes all of `bytes` to the open temporary file; an empty string on success, else
    // what failed. Tests override it to make a write fail part way.
    virtual std::string WriteAll(int fd, std::span<const std::byte> bytes);

  private:
    std::string FullPath(std::string_view name) const;
    // The file a write of `name` replaces: the name itself, or the file its link leads to.
    Result<std::string, std::string> WriteTarget(std::string_view name) const;
    Status WriteTemporary(int fd, std::span<const std::byte> bytes);
    static void SyncFolder(const std::string& folder);

    std::string path_;
};

// $XDG_DATA_HOME/nestward when that variable holds an absolute path, else
// $HOME/.local/share/nestward; the folder is made when missing.
Result<std::string, std::string> DefaultPersistentPath();

}  // namespace nw
