#pragma once
// The one-character picture of each brush code, shared by the level source reader and printer
// and by the level tool's legend. The symbols are chosen to read as the tile they stand for:
// water ripples, grass tufts, numbers for log heights.

#include <array>
#include <optional>
#include <string_view>

namespace nw {

struct BrushSymbol {
    int code;
    char symbol;
    std::string_view tile;
};

inline constexpr std::array<BrushSymbol, 12> kBrushSymbols{{
    {0, '~', "water"},
    {1, 'S', "start"},
    {2, 'N', "nest"},
    {3, '"', "grass"},
    {4, '=', "rock"},
    {5, 'o', "lily pad"},
    {6, 'X', "stone block"},
    {7, '1', "standing log of height 1"},
    {8, '2', "standing log of height 2"},
    {9, '3', "standing log of height 3"},
    {10, '@', "boulder"},
    {11, '.', "sand"},
}};

inline constexpr int kBrushCodeCount = static_cast<int>(kBrushSymbols.size());

inline constexpr std::optional<char> SymbolOfBrush(int code) {
    if (code < 0 || code >= kBrushCodeCount) {
        return std::nullopt;
    }
    return kBrushSymbols[static_cast<std::size_t>(code)].symbol;
}

inline constexpr std::optional<int> BrushOfSymbol(char symbol) {
    for (const BrushSymbol& brush : kBrushSymbols) {
        if (brush.symbol == symbol) {
            return brush.code;
        }
    }
    return std::nullopt;
}

}  // namespace nw
