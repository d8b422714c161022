#pragma once
// A persistent folder that reports each change that took place: after every write, rename or
// removal that succeeded it calls `changed`. The browser build keeps the progress file in
// memory and copies the folder to the page's storage from there.

#include <functional>
#include <utility>

#include "platform/core/PersistentFolder.h"

namespace nw::app {

class WatchedPersistentFolder : public PersistentFolder {
  public:
    // `inner` must outlive this; an empty `changed` just passes everything through.
    WatchedPersistentFolder(PersistentFolder& inner, std::function<void()> changed)
        : inner_(inner), changed_(std::move(changed)) {}

    const std::string& path() const override { return inner_.path(); }
    bool Exists(std::string_view name) const override { return inner_.Exists(name); }
    bool IsLink(std::string_view name) const override { return inner_.IsLink(name); }
    Result<Bytes, ReadFailure> Read(std::string_view name, std::size_t maxBytes) const override {
        return inner_.Read(name, maxBytes);
    }
    Status WriteAtomic(std::string_view name, std::span<const std::byte> bytes) override {
        return Changed(inner_.WriteAtomic(name, bytes));
    }
    Status Rename(std::string_view from, std::string_view to) override {
        return Changed(inner_.Rename(from, to));
    }
    Status Remove(std::string_view name) override { return Changed(inner_.Remove(name)); }
    int RemoveLeftoverTemporaries(std::string_view name) override {
        const int removed = inner_.RemoveLeftoverTemporaries(name);
        if (removed > 0 && changed_) {
            changed_();
        }
        return removed;
    }

  private:
    Status Changed(Status status) {
        if (status && changed_) {
            changed_();
        }
        return status;
    }

    PersistentFolder& inner_;
    std::function<void()> changed_;
};

}  // namespace nw::app
