#pragma once
// A named sound. Clips are cheap values: the samples, when a backend has them, are shared.
// A default-made clip is "no clip".

#include <memory>
#include <string>
#include <utility>

#include "platform/core/PcmBuffer.h"

namespace nw {

class AudioClip {
  public:
    AudioClip() = default;
    explicit AudioClip(std::string name, std::shared_ptr<const PcmBuffer> pcm = {})
        : name_(std::move(name)), pcm_(std::move(pcm)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    // The samples, or null where none were made (headless runs).
    const std::shared_ptr<const PcmBuffer>& pcm() const { return pcm_; }
    // Length in seconds; 0 without samples.
    double length() const { return pcm_ ? pcm_->seconds() : 0.0; }

  private:
    std::string name_;
    std::shared_ptr<const PcmBuffer> pcm_;
};

}  // namespace nw
