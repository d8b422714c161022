#pragma once
// Which first-time tips the player has seen, kept across runs in a small file of its own in the
// data folder ("tips.txt", one tip name a line), so the progress file keeps its layout. An
// erase of progress forgets them. A missing or unreadable file means none seen yet.

#include <set>
#include <string>
#include <string_view>

namespace nw {

class PersistentFolder;
struct Services;

class SeenTips {
  public:
    static constexpr std::string_view kFileName = "tips.txt";

    bool Seen(const Services& services, std::string_view tip);
    // Remembers the tip and rewrites the file whole; a failed write is logged and the tip
    // still counts as seen for this run.
    void MarkSeen(const Services& services, std::string_view tip);
    void Forget(const Services& services);

  private:
    void Load(PersistentFolder& folder);

    bool loaded_ = false;
    std::set<std::string, std::less<>> seen_;
};

}  // namespace nw
