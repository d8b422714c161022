#pragma once
// The eggs: met at a landing, carried one at a time, delivered at the nest. The perfect mark
// needs them delivered in slot order (the order their colours and numbers show).

#include "rules/Tag.h"

namespace nw::rules {

// What meeting an egg on the tile landed on does: the first is picked up; met while carrying
// one, it is swapped for the egg carried, which is put down on the tile the bird came from.
enum class EggMeeting { PickUp, Swap };

inline EggMeeting MeetEgg(bool carrying) {
    return carrying ? EggMeeting::Swap : EggMeeting::PickUp;
}

// An egg lying on a tile is lost when the tile is water (a pad under, or the tile left by a
// swap) or its grass has sunk, whatever tag the tile kept.
inline bool EggLostOn(Tag tag, bool grassSunk) {
    return grassSunk || tag == Tag::Water;
}

// Whether the egg of `slot` is the one the order calls for: the order is still kept and
// `inOrderSoFar` eggs (slots 0 up to it) have been delivered in order before.
inline bool IsNextInOrder(int slot, int inOrderSoFar, bool orderKept) {
    return orderKept && slot == inOrderSoFar;
}

}  // namespace nw::rules
