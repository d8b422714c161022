/*
 * Builds the headless services, lends them to the scene as plain pointers and drains what they
 * recorded into one FrameRecord at a time.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <cassert>

#include "platform/core/FolderPersistentFolder.h"

namespace nw {

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<PackagedFiles> packaged,
                                   std::string persistentPath, Options options)
    : HeadlessPlatform(std::move(packaged),
                       std::make_unique<FolderPersistentFolder>(std::move(persistentPath)),
                       options) {}

// Members are initialised in declaration order: hapticsRecord_ must stay declared before haptics_,
// which is built from its hook.
HeadlessPlatform::HeadlessPlatform(std::unique_ptr<PackagedFiles> packaged,
                                   std::unique_ptr<PersistentFolder> persistent, Options options)
    : haptics_(hapticsRecord_.Hook()),
      packaged_(std::move(packaged)),
      persistent_(std::move(persistent)),
      random_(options.seed),
      isAndroid_(options.isAndroid) {
    // Checked only where asserts are enabled; packaged() and persistent() dereference these
    // without a check.
    assert(packaged_ && persistent_);
}

Services HeadlessPlatform::services() {
    Services bundle;
    bundle.input = &input_;
    bundle.audio = &audio_;
    bundle.haptics = &haptics_;
    bundle.packaged = packaged_.get();
    bundle.persistent = persistent_.get();
    bundle.log = &log_;
    bundle.ads = &ads_;
    bundle.cloud = &cloud_;
    bundle.display = &display_;
    bundle.random = &random_;
    bundle.isAndroid = isAndroid_;
    return bundle;
}

FrameRecord HeadlessPlatform::TakeFrameRecord() {
    // Values fill FrameRecord by position, so their order must match its fields: sounds, haptics,
    // log.
    return {audio_.TakeSounds(), hapticsRecord_.TakePulses(), log_.TakeLines()};
}

}  // namespace nw
