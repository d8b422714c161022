// The packaged fonts: text wraps at its rect's width, glyphs pack into an atlas, a missing or
// broken font is a clear message, and every sprite the scene names has a picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/MemoryPackagedFiles.h"
#include "platform/sdl/FontFace.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/SpriteArt.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/UiRenderer.h"
#include "ui2d/UiBoot.h"

namespace nw::test {
namespace {

// Loads the bold face for the layout and atlas tests. EXPECT is used because ASSERT returns
// without a value and would not compile here, and error() is read only when loading failed.
FontFace Bold() {
    auto face = FontFace::FromBytes(PackagedFont("DejaVuSans-Bold.ttf"), "DejaVuSans-Bold.ttf");
    EXPECT_TRUE(face.ok()) << (face.ok() ? "" : face.error());
    return std::move(face.value());
}

TEST(TextLayout, WrapsWordsAtTheWidthAndKeepsEveryLineInsideIt) {
    const FontFace face = Bold();
    const std::string text = "Every egg is home! The crown of endless seeds is yours.";
    // With no width given the text stays on one line, which gives the glyph count that the wrapped
    // layout is compared with.
    const TextBlock one = TextLayout::Lay(face, text, 30.0f);
    ASSERT_EQ(one.lineCount(), 1);
    const TextBlock wrapped = TextLayout::Lay(face, text, 30.0f, 300.0f);
    EXPECT_GE(wrapped.lineCount(), 3);
    for (float width : wrapped.lineWidths) {
        EXPECT_LE(width, 300.0f);
        EXPECT_GT(width, 0.0f);
    }
    EXPECT_EQ(wrapped.glyphs.size(), one.glyphs.size()) << "wrapping drops only spaces";
    // Line height counts only between lines: three lines take two line heights, plus one ascent
    // above and one descent below.
    EXPECT_NEAR(wrapped.height(),
                (wrapped.lineCount() - 1) * wrapped.lineHeight + wrapped.ascent + wrapped.descent,
                1e-3f);
}

TEST(TextLayout, ALineBreakStartsANewLineAndSizeScalesWidth) {
    const FontFace face = Bold();
    EXPECT_EQ(TextLayout::Lay(face, "A\nB", 20.0f).lineCount(), 2);
    const float small = TextLayout::Lay(face, "Nestward", 20.0f).lineWidths[0];
    const float large = TextLayout::Lay(face, "Nestward", 40.0f).lineWidths[0];
    // Doubling the size should double the width; the slack of 1 allows for widths that do not
    // scale exactly.
    EXPECT_NEAR(large, 2.0f * small, 1.0f);
}

TEST(FontFace, MalformedUtf8ReadsAsReplacementCharacters) {
    // Appended byte by byte because "\xC3b" in one literal would read b as another hex digit. The
    // 0xC3 lacks its continuation byte, so it alone is replaced and b survives; the cut pair 0xE2
    // 0x82 gives one replacement per byte.
    const std::string text = std::string("a") + char(0xC3) + "b" + char(0xE2) + char(0x82);
    const auto decoded = DecodeUtf8(text);
    EXPECT_EQ(decoded, (std::vector<char32_t>{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\xE2\x96\xB6"), std::vector<char32_t>{0x25B6});
}

TEST(FontFace, BytesThatAreNoFontAreRefusedWithTheirName) {
    // Sixty-four bytes of 'A' get past a mere emptiness check, so the refusal has to come from the
    // contents; empty input is tried separately below.
    PackagedFiles::Bytes junk(64, std::byte{0x41});
    auto face = FontFace::FromBytes(junk, "junk.ttf");
    ASSERT_FALSE(face.ok());
    EXPECT_NE(face.error().find("junk.ttf"), std::string::npos) << face.error();
    EXPECT_FALSE(FontFace::FromBytes({}, "empty.ttf").ok());
}

TEST(UiRendererFonts, AMissingFontIsAMessageNamingItAndTheFolder) {
    // The same package is filled one font at a time, so each failure must name the font still
    // missing. "DejaVuSans.ttf" is not a substring of the bold file's name, so the first check
    // cannot pass on the wrong font.
    MemoryPackagedFiles packaged;
    auto ui = UiRenderer::Create(packaged);
    ASSERT_FALSE(ui.ok());
    EXPECT_NE(ui.error().find("DejaVuSans.ttf"), std::string::npos) << ui.error();
    packaged.Add("DejaVuSans.ttf", PackagedFont("DejaVuSans.ttf"));
    auto noBold = UiRenderer::Create(packaged);
    ASSERT_FALSE(noBold.ok());
    EXPECT_NE(noBold.error().find("DejaVuSans-Bold.ttf"), std::string::npos) << noBold.error();
    packaged.Add("DejaVuSans-Bold.ttf", PackagedFont("DejaVuSans-Bold.ttf"));
    EXPECT_TRUE(UiRenderer::Create(packaged).ok());
}

TEST(GlyphAtlas, PacksGlyphsApartAndGrowsWhenFull) {
    const FontFace face = Bold();
    GlyphAtlas atlas(face, 120.0f);  // big glyphs fill the first atlas quickly
    const GlyphAtlas::Glyph a = atlas.Get(U'A');
    const GlyphAtlas::Glyph b = atlas.Get(U'B');
    EXPECT_GT(a.width, 0);
    // Two rects are apart once they are separated on either axis. The check also expects B to the
    // right of A or below it, so a packer that fills in another direction would fail here.
    EXPECT_TRUE(a.uvMax.x <= b.uvMin.x || a.uvMax.y <= b.uvMin.y) << "no overlap";
    const int firstSide = atlas.side();
    for (char32_t c = U'C'; c <= U'Z'; ++c) {
        atlas.Get(c);
    }
    EXPECT_GT(atlas.side(), firstSide);
    // After growing, a glyph's pixels are where its uvs say.
    const GlyphAtlas::Glyph q = atlas.Get(U'Q');
    // The uvs are fractions of the atlas side, so they are scaled by the current, grown side to
    // get pixels: 0.25 of a 1024 side is column 256.
    const int x = static_cast<int>(q.uvMin.x * static_cast<float>(atlas.side()));
    const int y = static_cast<int>(q.uvMin.y * static_cast<float>(atlas.side()));
    int inked = 0;
    for (int row = 0; row < q.height; ++row) {
        for (int column = 0; column < q.width; ++column) {
            // Coverage is indexed row by row with one value per pixel, and a pixel counts as inked
            // above 128.
            inked +=
                atlas.coverage()[static_cast<std::size_t>((y + row) * atlas.side() + x + column)] >
                128;
        }
    }
    // An eighth of the box is a loose floor that a letter passes easily but a blank or misplaced
    // region does not.
    EXPECT_GT(inked, q.width * q.height / 8);
}

TEST(SpriteArt, EverySpriteTheSceneNamesHasAPicture) {
    // The list is kept by hand, so a sprite name newly used by the scene is checked only once it
    // is added here.
    for (const char* name :
         {"panel",           "button",     "button_round", "slider_track", "toggle", "egg_icon",
          "egg_icon_lost",   "timer_dial", "timer_needle", "crown_icon",   "disk",   "hand",
          "plus_marker",     "coin",       "seed_icon",    "percent_icon", "video",  "pause",
          "lily_decoration", "ribbon",     "touch_arrow",  "touch_round"}) {
        EXPECT_TRUE(SpriteArt::Known(name)) << name;
        const RgbaImage art = SpriteArt::Paint(name);
        int opaque = 0;
        // Pixels are four bytes in RGBA order, so starting at 3 and stepping by 4 visits just the
        // alpha values.
        for (std::size_t i = 3; i < art.pixels.size(); i += 4) {
            opaque += art.pixels[i] > 200;
        }
        // More than a fortieth of the square, 2.5 percent, must be nearly opaque, which leaves
        // room for thin shapes such as a needle.
        EXPECT_GT(opaque, SpriteArt::kSize * SpriteArt::kSize / 40) << name << " is nearly empty";
    }
}

}  // namespace
}  // namespace nw::test
