/*
 * Turns a text into glyph positions by splitting it into words and walking a pen along each line.
 * Lay measures a word before placing it, so a line breaks ahead of a word that would not fit.
 * Positions count from the line's own start; alignment is left to the caller, which has lineWidths
 * for it.
 */
#include "platform/sdl/TextLayout.h"

#include "platform/sdl/FontFace.h"

namespace nw {

namespace {

struct Word {
    std::vector<char32_t> codepoints;
    bool breakAfter = false;  // a "\n" follows
};

// A blank after an empty word adds nothing, so a run of spaces or tabs counts as one gap. Each
// "\n" closes a word even when it is empty: "a\n\nb" gives "a", an empty word and "b", which keeps
// the blank line.
std::vector<Word> SplitWords(const std::vector<char32_t>& text) {
    std::vector<Word> words(1);
    for (char32_t c : text) {
        if (c == U' ' || c == U'\t') {
            if (!words.back().codepoints.empty() || words.back().breakAfter) {
                words.emplace_back();
            }
        } else if (c == U'\n') {
            words.back().breakAfter = true;
            words.emplace_back();
        } else {
            words.back().codepoints.push_back(c);
        }
    }
    return words;
}

// Adds the same advances and kerning as the pen steps in Lay; the two must agree, or words would
// wrap at the wrong place.
float WordWidth(const FontFace& face, const std::vector<char32_t>& word, float size) {
    float width = 0.0f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        width += face.Advance(word[i], size);
        if (i + 1 < word.size()) {
            width += face.Kerning(word[i], word[i + 1], size);
        }
    }
    return width;
}

}  // namespace

// Three lines make two line steps plus one ascent and one descent. The empty check keeps the
// unsigned size() - 1 from wrapping round.
float TextBlock::height() const {
    if (lineWidths.empty()) {
        return 0.0f;
    }
    return static_cast<float>(lineWidths.size() - 1) * lineHeight + ascent + descent;
}

TextBlock TextLayout::Lay(const FontFace& face, const std::string& text, float pixelSize,
                          float wrapWidth) {
    TextBlock block;
    block.lineHeight = face.LineHeight(pixelSize);
    block.ascent = face.Ascent(pixelSize);
    block.descent = face.Descent(pixelSize);
    const float space = face.Advance(U' ', pixelSize);
    float pen = 0.0f;
    int line = 0;
    bool lineEmpty = true;
    // The first line exists before any word, so an empty text still has the height of one line.
    block.lineWidths.push_back(0.0f);
    for (const Word& word : SplitWords(DecodeUtf8(text))) {
        const float width = WordWidth(face, word.codepoints, pixelSize);
        if (!word.codepoints.empty()) {
            const float start = lineEmpty ? 0.0f : pen + space;
            // With the pen at 60, a space of 5 and a word of 40, the word would end at 105, so a
            // wrap width of 100 moves it to the next line at x 0. The lineEmpty test keeps a
            // too-long first word from leaving an empty line above it.
            if (!lineEmpty && wrapWidth > 0.0f && start + width > wrapWidth) {
                ++line;
                block.lineWidths.push_back(0.0f);
                pen = 0.0f;
            } else {
                pen = start;
            }
            for (std::size_t i = 0; i < word.codepoints.size(); ++i) {
                block.glyphs.push_back({word.codepoints[i], pen, line});
                pen += face.Advance(word.codepoints[i], pixelSize);
                if (i + 1 < word.codepoints.size()) {
                    pen += face.Kerning(word.codepoints[i], word.codepoints[i + 1], pixelSize);
                }
            }
            // Taken after a word, not after a space, so trailing blanks do not shift centred or
            // right-aligned text.
            block.lineWidths.back() = pen;
            lineEmpty = false;
        }
        // Handled after the word's glyphs, which belong to the line being ended. A text ending in
        // "\n" gets one more, empty line.
        if (word.breakAfter) {
            ++line;
            block.lineWidths.push_back(0.0f);
            pen = 0.0f;
            lineEmpty = true;
        }
    }
    return block;
}

}  // namespace nw
