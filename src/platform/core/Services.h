#pragma once
// What the engine offers the game besides the scene itself. A backend (headless or SDL) owns
// the implementations and hands the scene this bundle; game code reaches them through
// Component::services().

namespace nw {

class InputSource;
class AudioDevice;
class Haptics;
class PackagedFiles;
class PersistentFolder;
class Log;
class AdService;
class CloudSdk;
class Display;
class Random;

struct Services {
    InputSource* input = nullptr;
    AudioDevice* audio = nullptr;
    Haptics* haptics = nullptr;
    PackagedFiles* packaged = nullptr;
    PersistentFolder* persistent = nullptr;
    Log* log = nullptr;
    AdService* ads = nullptr;
    CloudSdk* cloud = nullptr;
    Display* display = nullptr;
    Random* random = nullptr;
    bool isAndroid = false;  // the game behaves as on Android (frame rate, gamepad check)
};

}  // namespace nw
