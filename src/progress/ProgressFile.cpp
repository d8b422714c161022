/*
 * Turns a PlayerData into the bytes of the progress file and back. Reading decodes the whole
 * stream, matches its root against the player's member list, reads the level list and then fills a
 * blank record; the first error ends it. Writing emits the header, the library and the root
 * record, with the level list following the root as a separate array. Both directions share the
 * two member tables, so the enums, the tables and the sequence of write calls must change
 * together.
 */
#include "progress/ProgressFile.h"

#include <array>

#include "level/NrbfKnownLayouts.h"
#include "level/NrbfReader.h"
#include "level/NrbfSchema.h"
#include "level/NrbfWriter.h"

namespace nw {

namespace {

using namespace nrbf;

// Positions in kPlayerMembers, used as indexes by the matcher's ValueOf: kCoins is 9, the place of
// "coins". A member added to one must be added at the same place in the other.
enum PlayerMember {
    kVisualQuality,
    kMuteMusic,
    kSpeedSliderPosition,
    kVolumeSliderPosition,
    kGameCompleted,
    kLevelPack,
    kCurrentLevel,
    kLevelInfo,
    kFlipX,
    kCoins,
};

// The order is also that in which WritePlayerData puts out the values.
constexpr std::array<MemberSchema, 10> kPlayerMembers = {{
    {"visualQuality", MemberKind::Int32},
    {"muteMusic", MemberKind::Boolean},
    {"speedSliderPosition", MemberKind::Single},
    {"volumeSliderPosition", MemberKind::Single},
    {"gameCompleted", MemberKind::Boolean},
    {"levelPack", MemberKind::Int32},
    {"currentLevel", MemberKind::Int32},
    {"levelInfo", MemberKind::ClassArray, "LevelInfo[]"},
    {"flipX", MemberKind::Boolean},
    {"coins", MemberKind::Int32},
}};

// Positions in kLevelInfoMembers, under the same rule as PlayerMember.
enum LevelInfoMember { kDone, kTries, kPercent, kPlus, kBestTime };

constexpr std::array<MemberSchema, 5> kLevelInfoMembers = {{
    {"done", MemberKind::Boolean},
    {"tries", MemberKind::Int32},
    {"percent", MemberKind::Single},
    {"plus", MemberKind::Boolean},
    {"bestTime", MemberKind::Single},
}};

// Every member is required: a blank in place of a missing one would read as lost progress.
constexpr ClassSchema kPlayerClass{"PlayerData", kPlayerMembers, true};
constexpr ClassSchema kLevelInfoClass{"LevelInfo", kLevelInfoMembers, true};

// Every member is there (the matcher refuses a layout that lacks one); extra ones are skipped.
LevelInfo ReadLevelInfo(const MemberMatch& match, std::span<const Value> values) {
    // The braces fill LevelInfo by position, so these must stand in its field order. Swapping done
    // and plus, both bool, would still compile.
    return LevelInfo{
        BooleanOf(match.ValueOf(values, kDone)), Int32Of(match.ValueOf(values, kTries)),
        SingleOf(match.ValueOf(values, kPercent)), BooleanOf(match.ValueOf(values, kPlus)),
        SingleOf(match.ValueOf(values, kBestTime))};
}

// Has three outcomes: an error, a null list (success holding an empty optional) and a list of
// records.
Result<std::optional<std::vector<LevelInfo>>, DecodeError> ReadLevelInfos(const NrbfStream& stream,
                                                                          const Value& value) {
    const Object* arrayObject = ArrayOf(stream, value);
    // A null list is not an error here; ProgressStore::Repair later replaces it with 64 empty
    // records.
    if (arrayObject == nullptr) {
        return std::optional<std::vector<LevelInfo>>{};
    }
    // Checked before the array's count is used to reserve memory and before an element is read.
    if (auto wrong = CheckClassArray(stream, *arrayObject, "levelInfo", kLevelInfoClass)) {
        return Fail(std::move(*wrong));
    }
    std::vector<LevelInfo> infos;
    infos.reserve(stream.ArrayOf(*arrayObject).count);
    auto failed = ForEachClassElement(stream, *arrayObject, kLevelInfoClass,
                                      [&](const MemberMatch& match, std::span<const Value> values) {
                                          infos.push_back(ReadLevelInfo(match, values));
                                      });
    // The callback may already have added some records; they are dropped with the error.
    if (failed) {
        return Fail(std::move(*failed));
    }
    return std::optional<std::vector<LevelInfo>>{std::move(infos)};
}

Result<PlayerData, DecodeError> ReadPlayerRecord(const NrbfStream& stream) {
    const Object& root = stream.Root();
    NrbfMemberMatcher matcher(stream, kPlayerClass);
    auto match = matcher.Match(root);
    if (!match) {
        return Fail(match.error());
    }
    const MemberMatch& members = **match;
    const auto values = stream.ValuesOf(root);
    const auto value = [&](PlayerMember member) -> const Value& {
        return members.ValueOf(values, member);
    };
    // The level list is the one member whose reading can fail at this point, so it is read before
    // the record is begun.
    auto infos = ReadLevelInfos(stream, value(kLevelInfo));
    if (!infos) {
        return Fail(infos.error());
    }
    PlayerData player = PlayerData::Blank();
    player.visualQuality = Int32Of(value(kVisualQuality));
    player.muteMusic = BooleanOf(value(kMuteMusic));
    player.speedSliderPosition = SingleOf(value(kSpeedSliderPosition));
    player.volumeSliderPosition = SingleOf(value(kVolumeSliderPosition));
    player.gameCompleted = BooleanOf(value(kGameCompleted));
    player.levelPack = Int32Of(value(kLevelPack));
    player.currentLevel = Int32Of(value(kCurrentLevel));
    // A null list stays null in the record, so writing it again gives a null member.
    player.levelInfo = std::move(*infos);
    player.flipX = BooleanOf(value(kFlipX));
    player.coins = Int32Of(value(kCoins));
    return player;
}

}  // namespace

const NrbfKnownLayouts& ProgressFileLayouts() {
    // Built on the first call and kept for the whole run, so the pointer handed to the decoder
    // stays valid.
    static const NrbfKnownLayouts known{&kPlayerClass, &kLevelInfoClass};
    return known;
}

Result<PlayerData, DecodeError> ReadPlayerData(std::span<const std::byte> bytes) {
    auto stream = NrbfReader::Decode(bytes, &ProgressFileLayouts());
    if (!stream) {
        return Fail(stream.error());
    }
    return ReadPlayerRecord(*stream);
}

std::vector<std::byte> WritePlayerData(const PlayerData& player, std::string_view libraryName) {
    constexpr std::size_t kDefaultFileSize = 1797;  // 64 records and an empty library name
    NrbfWriter out(kDefaultFileSize + libraryName.size());
    // Drawn before anything is written, because the header names the root's id ahead of the root's
    // own record.
    const std::int32_t rootId = out.NextId();
    out.WriteHeader(rootId);
    const std::int32_t library = out.WriteLibrary(libraryName);
    out.WriteClassRecord(rootId, kPlayerClass, library);
    // The values carry no names of their own: from here to the coins, each call must match
    // kPlayerMembers in order and type.
    out.WriteInt32(player.visualQuality);
    out.WriteBoolean(player.muteMusic);
    out.WriteSingle(player.speedSliderPosition);
    out.WriteSingle(player.volumeSliderPosition);
    out.WriteBoolean(player.gameCompleted);
    out.WriteInt32(player.levelPack);
    out.WriteInt32(player.currentLevel);
    std::int32_t infosId = 0;
    // The root holds only a reference to the list. The id is drawn now and used again for the
    // array header below, once the root's last value is out.
    if (player.levelInfo) {
        infosId = out.NextId();
        out.WriteMemberReference(infosId);
    } else {
        out.WriteObjectNull();
    }
    out.WriteBoolean(player.flipX);
    out.WriteInt32(player.coins);
    // Must test the same condition as above: a reference needs its array, and a null member has
    // none.
    if (player.levelInfo) {
        out.WriteClassArrayHeader(infosId, player.levelInfo->size(), kLevelInfoClass.name, library);
        for (const LevelInfo& info : *player.levelInfo) {
            // Each element draws an id of its own and writes it negated, unlike the root and the
            // array. Its values then follow in kLevelInfoMembers order.
            out.WriteClassRecord(-out.NextId(), kLevelInfoClass, library);
            out.WriteBoolean(info.done);
            out.WriteInt32(info.tries);
            out.WriteSingle(info.percent);
            out.WriteBoolean(info.plus);
            out.WriteSingle(info.bestTime);
        }
    }
    out.WriteMessageEnd();
    // Take is called on an rvalue, so out must not be used after this.
    return std::move(out).Take();
}

}  // namespace nw
