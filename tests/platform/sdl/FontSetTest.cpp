// Where the fonts come from: a folder from the options first, then $VORLEN_FONT_DIR, then the
// system's; and the Korean face picked out of the CJK collection by its family name.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SdlTestSupport.h"
#include "platform/sdl/FontSet.h"

namespace platform {
namespace {

class FontLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    TTF_Init();
    system = FontSet::Locate({});
    ASSERT_FALSE(system.TextRegular.empty()) << "install fonts-noto-cjk";
    ASSERT_FALSE(system.Emoji.empty()) << "install fonts-noto-color-emoji";
    if (const char* env = std::getenv("VORLEN_FONT_DIR")) savedEnv = env;
    unsetenv("VORLEN_FONT_DIR");
  }
  void TearDown() override {
    if (savedEnv.empty()) {
      unsetenv("VORLEN_FONT_DIR");
    } else {
      setenv("VORLEN_FONT_DIR", savedEnv.c_str(), 1);
    }
    TTF_Quit();
  }
  // A folder holding a link to the system's emoji font only.
  std::string EmojiOnlyFolder(const testing::TempAssets& dir) {
    std::filesystem::create_symlink(system.Emoji, std::filesystem::path(dir.Root()) / "NotoColorEmoji.ttf");
    return dir.Root();
  }

  FontFiles system;
  std::string savedEnv;
};

TEST_F(FontLocation, TheKoreanFaceOfTheCollectionIsChosen) {
  TTF_Font* font = TTF_OpenFontIndex(system.TextRegular.c_str(), 12, system.TextRegularIndex);
  ASSERT_NE(font, nullptr);
  EXPECT_NE(std::string(TTF_FontFaceFamilyName(font)).find("KR"), std::string::npos);
  TTF_CloseFont(font);
}

TEST_F(FontLocation, OptionFolderThenEnvironmentThenSystem) {
  testing::TempAssets option("fonts-option"), env("fonts-env");
  std::string optionDir = EmojiOnlyFolder(option), envDir = EmojiOnlyFolder(env);
  auto emojiIn = [](const std::string& dir) { return (std::filesystem::path(dir) / "NotoColorEmoji.ttf").string(); };

  setenv("VORLEN_FONT_DIR", envDir.c_str(), 1);
  FontFiles both = FontSet::Locate(optionDir);
  EXPECT_EQ(both.Emoji, emojiIn(optionDir));
  // What a folder lacks still comes from the system.
  EXPECT_EQ(both.TextRegular, system.TextRegular);

  EXPECT_EQ(FontSet::Locate({}).Emoji, emojiIn(envDir));
  unsetenv("VORLEN_FONT_DIR");
  EXPECT_EQ(FontSet::Locate({}).Emoji, system.Emoji);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The text faces are opened once and resized for each size asked for: whatever order sizes come
// in, a size measures as a face opened at that size would.
TEST(FontSetSizes, AResizedFaceMeasuresAsAFaceOpenedAtThatSize) {
  TTF_Init();
  FontFiles files = FontSet::Locate({});
  ASSERT_FALSE(files.TextRegular.empty()) << "install fonts-noto-cjk";
  FontSet fonts;
  const TextCluster latin{U"A", Presentation::Text}, hangul{U"\uD55C", Presentation::Text};
  for (int size : {36, 12, 72, 24, 36, 12, 72}) {
    for (bool bold : {false, true}) {
      const std::string& path = bold && !files.TextBold.empty() ? files.TextBold : files.TextRegular;
      long index = bold && !files.TextBold.empty() ? files.TextBoldIndex : files.TextRegularIndex;
      TTF_Font* fresh = TTF_OpenFontIndex(path.c_str(), size, index);
      ASSERT_NE(fresh, nullptr);
      if (bold && files.TextBold.empty()) TTF_SetFontStyle(fresh, TTF_STYLE_BOLD);
      LineMetrics line = fonts.Line(size, bold);
      EXPECT_EQ(line.Height, static_cast<float>(TTF_FontHeight(fresh))) << size << (bold ? " bold" : "");
      EXPECT_EQ(line.Ascent, static_cast<float>(TTF_FontAscent(fresh))) << size << (bold ? " bold" : "");
      for (const TextCluster* cluster : {&latin, &hangul}) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(fresh, cluster->Base(), &minx, &maxx, &miny, &maxy, &advance);
        EXPECT_EQ(fonts.Measure(*cluster, FontFace::Text, size, bold).Advance, static_cast<float>(advance))
            << size << (bold ? " bold" : "");
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(fresh, cluster->Base(), SDL_Color{255, 255, 255, 255});
        ASSERT_NE(glyph, nullptr);
        PixelImage raster = fonts.Rasterize(*cluster, FontFace::Text, size, bold).Image;
        EXPECT_EQ(raster.Width(), glyph->w) << size << (bold ? " bold" : "");
        EXPECT_EQ(raster.Height(), glyph->h) << size << (bold ? " bold" : "");
        SDL_FreeSurface(glyph);
      }
      TTF_CloseFont(fresh);
    }
  }
  TTF_Quit();
}

}  // namespace
}  // namespace platform
