#pragma once
// The progress folder of the web page. The page (page.js) mounts the browser's persistent
// storage (IndexedDB, through Emscripten's IDBFS) on kDataFolder and loads it before the game
// starts; the game's files live in memory there, and each change is copied back to storage at
// once, and once more when the page is hidden. Without storage (a private window, storage
// blocked) the folder is plain memory and the page says that progress will not be kept.

namespace nw::web {

inline constexpr const char* kDataFolder = "/data";
inline constexpr const char* kPackagedFolder = "/packaged";

// Whether the page found persistent storage.
bool StorageKept();
// Copies the folder to the browser's storage (one copy at a time; a change during a copy is
// copied after it).
void SaveStorage();

}  // namespace nw::web
