// The shipped texts and item art can be drawn with the game's fonts: every Hangul syllable of
// the Korean texts has a glyph in the Noto CJK face, and every emoji of the item and icon art
// and of the texts comes from the colour emoji font rather than the text font's blank box.
#include <gtest/gtest.h>

#include <string>

#include "Core/RunTestSupport.h"
#include "CustomSO/SpriteAsset.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/TextClusters.h"
#include "platform/sdl/Utf8.h"

namespace {

bool IsHangul(char32_t cp) { return cp >= 0xAC00 && cp <= 0xD7A3; }

bool HasInk(const platform::PixelImage& image) {
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.At(x, y).a > 0) return true;
  return false;
}

class ContentGlyphsTest : public ::testing::Test {
 protected:
  ContentGlyphsTest() : db(runtest::ShippedAssetsRoot()) {
    runtest::RegisterAll();
    platform::KeyValueStore::UseInMemory();
  }

  // Checks each cluster of a text; `where` names the text in failures.
  void CheckText(const std::string& text, const std::string& where) {
    for (const platform::TextCluster& cluster : platform::SplitClusters(platform::DecodeUtf8(text))) {
      const char32_t base = cluster.Base();
      if (cluster.Wanted == platform::Presentation::Emoji) {
        EXPECT_EQ(fonts.FaceFor(cluster), platform::FontFace::Emoji) << where << ": U+" << std::hex << int(base);
      } else if (IsHangul(base)) {
        ASSERT_EQ(fonts.FaceFor(cluster), platform::FontFace::Text) << where;
        EXPECT_TRUE(HasInk(fonts.Rasterize(cluster, platform::FontFace::Text, 32, false).Image))
            << where << ": no glyph for U+" << std::hex << int(base);
      }
    }
  }

  platform::AssetDatabase db;
  platform::FontSet fonts;
};

TEST_F(ContentGlyphsTest, KoreanTextsAndEmojiArtHaveTheirGlyphs) {
  if (!fonts.HasText() || !fonts.HasEmoji()) GTEST_SKIP() << "install fonts-noto-cjk and fonts-noto-color-emoji";
  auto* table = db.Load<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/LocalizationTable");
  int hangulTexts = 0;
  for (const auto& [key, entry] : table->Table) {
    const std::string& korean = entry.GetText("kor");
    CheckText(korean, key + " (kor)");
    CheckText(entry.GetText("eng"), key + " (eng)");
    for (char32_t cp : platform::DecodeUtf8(korean)) hangulTexts += IsHangul(cp) ? 1 : 0;
  }
  EXPECT_GT(hangulTexts, 0);

  int art = 0;
  for (const char* folder : {"Sprites/Items", "Sprites/Resources"}) {
    for (auto* sprite : db.LoadAll<Vorlen::GameAssets::SpriteAsset>(folder)) {
      const auto clusters = platform::SplitClusters(platform::DecodeUtf8(sprite->Sprite().Glyph));
      ASSERT_EQ(clusters.size(), 1u) << sprite->Id() << ": one picture per sprite";
      EXPECT_EQ(fonts.FaceFor(clusters[0]), platform::FontFace::Emoji) << sprite->Id();
      ++art;
    }
  }
  EXPECT_GT(art, 10);
}

}  // namespace
