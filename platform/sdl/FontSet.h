#pragma once
// The fonts the SDL backend draws with, and the rasterising of one text cluster.
//
//   text   Noto Sans CJK, the Korean face of the collection, regular and bold: Latin and Hangul;
//          each weight is opened once, when text first needs it, and resized for every size
//   emoji  Noto Color Emoji, a bitmap font with one strike of 109 pixels: opened at that size
//          and its pictures resized to the size asked for
//
// Files are looked for in the folder given by the backend's options, then in $VORLEN_FONT_DIR,
// then where Debian's fonts-noto-cjk and fonts-noto-color-emoji put them. A missing text font
// is logged once as an error and text then draws nothing; a missing emoji font falls back to
// the text font, which shows its blank box.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sdl/PixelImage.h"
#include "platform/sdl/TextClusters.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

enum class FontFace { Text, Emoji };

struct FontFiles {
  std::string TextRegular;
  long TextRegularIndex = 0;
  std::string TextBold;  // empty: the regular face emboldened by SDL_ttf
  long TextBoldIndex = 0;
  std::string Emoji;
};

// One cluster's placement relative to the pen on the baseline, in pixels (y down from the top
// of the image, as SDL draws).
struct GlyphPlacement {
  float OffsetX = 0;  // from the pen to the image's left edge
  float Top = 0;      // from the baseline up to the image's top edge
  float Advance = 0;  // pen movement
  int Width = 0, Height = 0;
};

struct RasterGlyph {
  GlyphPlacement Placement;
  PixelImage Image;  // white with coverage in alpha for text, full colour for emoji
};

struct LineMetrics {
  float Height = 0;  // one line, top to bottom
  float Ascent = 0;  // line top to baseline
};

class FontSet {
 public:
  static constexpr int EmojiStrikeSize = 109;
  static constexpr int MaxPixelSize = 512;

  // fontDir: a folder searched before $VORLEN_FONT_DIR and the system folders; may be empty.
  explicit FontSet(const std::string& fontDir = {});
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The files, and the index of the Korean face in each collection.
  static FontFiles Locate(const std::string& fontDir);
  const FontFiles& Files() const { return _files; }
  bool HasText() const { return !_files.TextRegular.empty(); }
  bool HasEmoji() const { return _emoji != nullptr; }

  // Emoji when the cluster asks for it and the emoji font has it; the text font otherwise,
  // unless only the emoji font has the character.
  FontFace FaceFor(const TextCluster& cluster);
  // Where the cluster goes and how far it moves the pen; nothing is rasterised.
  GlyphPlacement Measure(const TextCluster& cluster, FontFace face, int pixelSize, bool bold);
  RasterGlyph Rasterize(const TextCluster& cluster, FontFace face, int pixelSize, bool bold);
  LineMetrics Line(int pixelSize, bool bold);
  // A whole run composed into one image, baseline shared (for sprite art, not per-frame text).
  PixelImage RasterizeRun(std::string_view utf8, int pixelSize);

 private:
  // One open face per weight, set to the size last asked for.
  struct TextFace {
    TTF_Font* Font = nullptr;
    int Size = 0;
    bool Failed = false;
  };
  static FontFiles FindFiles(const std::string& fontDir);
  TTF_Font* TextFont(int pixelSize, bool bold);

  FontFiles _files;
  TTF_Font* _emoji = nullptr;
  TextFace _faces[2];  // regular, bold
  std::map<std::pair<int, bool>, LineMetrics> _lines;
  bool _reportedOpenFailure = false;
};

}  // namespace platform
