/*
 * Finds the text and emoji font files, then measures and rasterizes text clusters with SDL_ttf.
 * FaceFor picks the font for a cluster, Measure gives its box around the pen and baseline,
 * Rasterize adds the pixels, and RasterizeRun joins the glyphs of a whole string into one image.
 * Text glyphs come from TextFont, which keeps one open font per weight and resizes it on demand;
 * emoji come from a font held at a single size, with the results scaled. The sizes passed in are
 * clamped first, so measuring and drawing agree.
 */
#include "platform/sdl/FontSet.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/sdl/Utf8.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

const char* const SystemFontDirs[] = {
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/noto-cjk",
    "/usr/share/fonts/google-noto-cjk",
    "/usr/share/fonts/google-noto-emoji",
};

// The first directory that has the file wins; an empty string means none has. The error_code
// overload keeps a missing or unreadable directory from throwing.
std::string FindFile(const std::vector<std::string>& dirs, const char* name) {
  std::error_code ec;
  for (const auto& dir : dirs) {
    auto path = std::filesystem::path(dir) / name;
    if (std::filesystem::is_regular_file(path, ec)) return path.string();
  }
  return {};
}

// "Noto Sans CJK KR" passes, "Noto Sans Mono CJK KR" does not. A face without a family name counts
// as not Korean.
bool IsKoreanFace(TTF_Font* font) {
  const char* family = TTF_FontFaceFamilyName(font);
  std::string name = family != nullptr ? family : "";
  return name.find("KR") != std::string::npos && name.find("Mono") == std::string::npos;
}

// Noto Sans CJK keeps its Korean face at this index of the collection.
constexpr long UsualKoreanFace = 1;

// The Korean face of a font collection, open at the given size: the first face whose family
// name has "KR" and is not the monospaced cut. The usual index is tried first, so a collection
// laid out as Noto's is opened once; another is searched face by face. A file with one face
// gives that face; one whose names can't be read gives the usual index. *index says which.
TTF_Font* OpenKoreanFace(const std::string& path, int pixelSize, long* index) {
  if (TTF_Font* usual = TTF_OpenFontIndex(path.c_str(), pixelSize, UsualKoreanFace)) {
    if (IsKoreanFace(usual)) {
      *index = UsualKoreanFace;
      return usual;
    }
    TTF_CloseFont(usual);
  }
  TTF_Font* first = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
  if (first == nullptr) return nullptr;
  const long faces = TTF_FontFaces(first);
  *index = 0;
  if (faces <= 1 || IsKoreanFace(first)) return first;
  TTF_CloseFont(first);
  // Faces 1 and 0 have been tried above, so the search starts at 2.
  for (long i = 2; i < faces; ++i) {
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, i);
    if (font == nullptr) continue;
    if (IsKoreanFace(font)) {
      *index = i;
      return font;
    }
    TTF_CloseFont(font);
  }
  *index = UsualKoreanFace;
  return TTF_OpenFontIndex(path.c_str(), pixelSize, UsualKoreanFace);
}

// The size 12 is only there to open the file and does not affect the index. The result stays 0
// when not even the first face opens.
long KoreanFaceIndex(const std::string& path) {
  long index = 0;
  if (TTF_Font* font = OpenKoreanFace(path, 12, &index)) TTF_CloseFont(font);
  return index;
}

int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, FontSet::MaxPixelSize); }

// White, so a colour multiplied into the glyph later comes out as that colour.
constexpr SDL_Color White{255, 255, 255, 255};

}  // namespace

FontSet::FontSet(const std::string& fontDir) {
  TTF_Init();
  // The files only: the Korean face is looked for when the text font is first opened, which
  // then stays open.
  _files = FindFiles(fontDir);
  if (!HasText()) {
    Log::Error("No text font found (NotoSansCJK-Regular.ttc): set VORLEN_FONT_DIR or install fonts-noto-cjk; text will not be drawn");
  }
  if (!_files.Emoji.empty()) {
    // Never resized afterwards: Measure and Rasterize scale its results by pixelSize /
    // EmojiStrikeSize.
    _emoji = TTF_OpenFont(_files.Emoji.c_str(), EmojiStrikeSize);
    if (_emoji == nullptr) Log::Warning("Cannot open the emoji font " + _files.Emoji + ": " + TTF_GetError());
  } else {
    Log::Warning("No emoji font found (NotoColorEmoji.ttf): emoji will show as blank boxes");
  }
}

// The fonts are closed before TTF_Quit, which shuts down the library they belong to. SDL_ttf
// counts its initialisations, so this call balances the constructor's TTF_Init.
FontSet::~FontSet() {
  for (TextFace& face : _faces) {
    if (face.Font != nullptr) TTF_CloseFont(face.Font);
  }
  if (_emoji != nullptr) TTF_CloseFont(_emoji);
  TTF_Quit();
}

// Search order is fontDir, then VORLEN_FONT_DIR, then the system directories. Each file is looked
// up separately, so the regular and bold files may come from different directories. The face
// indices are not worked out here.
FontFiles FontSet::FindFiles(const std::string& fontDir) {
  std::vector<std::string> dirs;
  if (!fontDir.empty()) dirs.push_back(fontDir);
  if (const char* env = std::getenv("VORLEN_FONT_DIR"); env != nullptr && *env != '\0') dirs.emplace_back(env);
  dirs.insert(dirs.end(), std::begin(SystemFontDirs), std::end(SystemFontDirs));

  FontFiles files;
  files.TextRegular = FindFile(dirs, "NotoSansCJK-Regular.ttc");
  files.TextBold = FindFile(dirs, "NotoSansCJK-Bold.ttc");
  files.Emoji = FindFile(dirs, "NotoColorEmoji.ttf");
  return files;
}

// Unlike FindFiles, this opens the fonts to learn their face indices, so SDL_ttf must be
// initialised.
FontFiles FontSet::Locate(const std::string& fontDir) {
  FontFiles files = FindFiles(fontDir);
  if (!files.TextRegular.empty()) files.TextRegularIndex = KoreanFaceIndex(files.TextRegular);
  if (!files.TextBold.empty()) files.TextBoldIndex = KoreanFaceIndex(files.TextBold);
  return files;
}

// The font returned is shared by every caller of that weight, and a later call with another size
// resizes it. Use it before asking again, and do not close it. Null means no text font, or one
// that could not be opened or resized.
TTF_Font* FontSet::TextFont(int pixelSize, bool bold) {
  if (!HasText()) return nullptr;
  pixelSize = ClampSize(pixelSize);
  TextFace& face = _faces[bold ? 1 : 0];
  if (face.Font == nullptr) {
    // A failed open is remembered, so it is not repeated for every glyph.
    if (face.Failed) return nullptr;
    const bool ownBoldFile = bold && !_files.TextBold.empty();
    const std::string& path = ownBoldFile ? _files.TextBold : _files.TextRegular;
    // A reference, so the face index found by OpenKoreanFace is stored in _files.
    long& index = ownBoldFile ? _files.TextBoldIndex : _files.TextRegularIndex;
    face.Font = OpenKoreanFace(path, pixelSize, &index);
    if (face.Font == nullptr) {
      face.Failed = true;
      if (!_reportedOpenFailure) Log::Error("Cannot open the text font " + path + ": " + TTF_GetError());
      _reportedOpenFailure = true;
      return nullptr;
    }
    // Without a bold file, the regular one is opened a second time in the bold slot and thickened
    // by SDL_ttf. The style belongs to that font object, so the regular face stays unstyled.
    if (bold && !ownBoldFile) TTF_SetFontStyle(face.Font, TTF_STYLE_BOLD);
    face.Size = pixelSize;
  } else if (face.Size != pixelSize) {
    // One face serves every size; SDL_ttf drops its own glyph cache on a change of size, which
    // costs nothing here, as every glyph is kept by the caller's cache anyway.
    if (TTF_SetFontSize(face.Font, pixelSize) != 0) return nullptr;
    // Recorded only after the resize succeeds, so a failed one is tried again on the next call.
    face.Size = pixelSize;
  }
  return face.Font;
}

// Only the base character is looked up, even for a sequence. A character in both fonts goes to the
// emoji font only if the cluster wants emoji presentation; one in neither goes to the text font.
FontFace FontSet::FaceFor(const TextCluster& cluster) {
  char32_t base = cluster.Base();
  bool emojiHas = _emoji != nullptr && TTF_GlyphIsProvided32(_emoji, base) != 0;
  if (cluster.Wanted == Presentation::Emoji && emojiHas) return FontFace::Emoji;
  if (!emojiHas) return FontFace::Text;
  // Whether a face has a character does not depend on its size: the face at whatever size it has.
  TTF_Font* text = TextFont(_faces[0].Size > 0 ? _faces[0].Size : 32, false);
  bool textHas = text != nullptr && TTF_GlyphIsProvided32(text, base) != 0;
  return textHas ? FontFace::Text : FontFace::Emoji;
}

// OffsetX runs from the pen to the box's left edge, and Top from the baseline up to its top edge.
// The box covers both the advance and the ink: with minx -2, maxx 20 and advance 18, OffsetX is -2
// and Width is 22. Without an emoji font, an emoji request falls through to the text font.
GlyphPlacement FontSet::Measure(const TextCluster& cluster, FontFace face, int pixelSize, bool bold) {
  GlyphPlacement p;
  pixelSize = ClampSize(pixelSize);
  if (face == FontFace::Emoji && _emoji != nullptr) {
    float scale = static_cast<float>(pixelSize) / EmojiStrikeSize;
    int ascent = TTF_FontAscent(_emoji);
    // A sequence has no single code point to ask metrics for, so it is measured as a string.
    if (cluster.IsSequence()) {
      std::string utf8 = EncodeUtf8(cluster.Codepoints);
      int w = 0, h = 0;
      TTF_SizeUTF8(_emoji, utf8.c_str(), &w, &h);
      p.Advance = w * scale;
      p.Top = ascent * scale;
      p.Width = std::max(1, static_cast<int>(std::lround(w * scale)));
      p.Height = std::max(1, static_cast<int>(std::lround(h * scale)));
      return p;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(_emoji, cluster.Base(), &minx, &maxx, &miny, &maxy, &advance);
    p.Advance = advance * scale;
    p.OffsetX = std::min(0, minx) * scale;
    p.Top = std::max(ascent, maxy) * scale;
    int w = std::max(advance, maxx) - std::min(0, minx);
    // Descent and miny are negative below the baseline, so subtracting the lower one adds the
    // depth: ascent 30, maxy 33, descent -8 and miny -10 give 43.
    int h = std::max(ascent, maxy) - std::min(TTF_FontDescent(_emoji), miny);
    p.Width = std::max(1, static_cast<int>(std::lround(w * scale)));
    p.Height = std::max(1, static_cast<int>(std::lround(h * scale)));
    return p;
  }
  TTF_Font* font = TextFont(pixelSize, bold);
  if (font == nullptr) return p;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(font, cluster.Base(), &minx, &maxx, &miny, &maxy, &advance);
  int ascent = TTF_FontAscent(font);
  p.Advance = static_cast<float>(advance);
  p.OffsetX = static_cast<float>(std::min(0, minx));
  p.Top = static_cast<float>(std::max(ascent, maxy));
  p.Width = std::max(advance, maxx) - std::min(0, minx);
  p.Height = std::max(TTF_FontHeight(font), std::max(ascent, maxy) - std::min(TTF_FontDescent(font), miny));
  return p;
}

RasterGlyph FontSet::Rasterize(const TextCluster& cluster, FontFace face, int pixelSize, bool bold) {
  RasterGlyph glyph;
  pixelSize = ClampSize(pixelSize);
  // Measured before drawing, so a glyph without a surface, such as a space, still carries the
  // advance that moves the pen.
  glyph.Placement = Measure(cluster, face, pixelSize, bold);
  bool emoji = face == FontFace::Emoji && _emoji != nullptr;
  TTF_Font* font = emoji ? _emoji : TextFont(pixelSize, bold);
  if (font == nullptr) return glyph;
  SDL_Surface* surface = nullptr;
  if (emoji && cluster.IsSequence()) {
    surface = TTF_RenderUTF8_Blended(font, EncodeUtf8(cluster.Codepoints).c_str(), White);
  } else {
    surface = TTF_RenderGlyph32_Blended(font, cluster.Base(), White);
  }
  // A space has nothing to draw; SDL_ttf then returns no surface, which is no error here.
  if (surface == nullptr) return glyph;
  PixelImage image = PixelImage::FromSurface(surface);
  SDL_FreeSurface(surface);
  if (emoji) {
    float scale = static_cast<float>(pixelSize) / EmojiStrikeSize;
    int w = std::max(1, static_cast<int>(std::lround(image.Width() * scale)));
    int h = std::max(1, static_cast<int>(std::lround(image.Height() * scale)));
    image = image.Resized(w, h);
  }
  // The rendered size replaces the measured one, so Width and Height match the image.
  glyph.Placement.Width = image.Width();
  glyph.Placement.Height = image.Height();
  glyph.Image = std::move(image);
  return glyph;
}

LineMetrics FontSet::Line(int pixelSize, bool bold) {
  pixelSize = ClampSize(pixelSize);
  // Asked for by every text measured, every frame: kept, so the face is not resized for it.
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = _lines.find(key); it != _lines.end()) return it->second;
  TTF_Font* font = TextFont(pixelSize, bold);
  if (font == nullptr) {
    float size = static_cast<float>(pixelSize);
    return {size * 1.2f, size * 0.8f};
  }
  LineMetrics line{static_cast<float>(TTF_FontHeight(font)), static_cast<float>(TTF_FontAscent(font))};
  _lines.emplace(key, line);
  return line;
}

// The first pass rasterizes the glyphs and finds the run's extent; the second places them in an
// image of that size. The weight is always regular. Empty text gives an empty image.
PixelImage FontSet::RasterizeRun(std::string_view utf8, int pixelSize) {
  std::vector<RasterGlyph> glyphs;
  float pen = 0, left = 0, right = 0, above = 0, below = 0;
  std::vector<float> pens;
  for (const TextCluster& cluster : SplitClusters(DecodeUtf8(utf8))) {
    RasterGlyph glyph = Rasterize(cluster, FaceFor(cluster), pixelSize, false);
    const GlyphPlacement& p = glyph.Placement;
    left = std::min(left, pen + p.OffsetX);
    right = std::max(right, pen + p.OffsetX + p.Width);
    above = std::max(above, p.Top);
    below = std::max(below, p.Height - p.Top);
    pens.push_back(pen);
    pen += p.Advance;
    // Counts the advance as well as the ink, so a trailing space widens the run.
    right = std::max(right, pen);
    // Moved last, because p refers into glyph.
    glyphs.push_back(std::move(glyph));
  }
  int width = static_cast<int>(std::ceil(right - left));
  int height = static_cast<int>(std::ceil(above + below));
  if (width <= 0 || height <= 0) return {};
  PixelImage run(width, height);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphPlacement& p = glyphs[i].Placement;
    // Subtracting left, which is never positive, keeps an overhanging first glyph inside the
    // image: with left -2, it lands at x 0 and a glyph at pen 18 with no offset lands at 20.
    // Vertically, the baselines line up: with above 30, a glyph whose Top is 24 starts at y 6.
    int x = static_cast<int>(std::lround(pens[i] + p.OffsetX - left));
    int y = static_cast<int>(std::lround(above - p.Top));
    run.BlendOver(glyphs[i].Image, x, y);
  }
  return run;
}

}  // namespace platform
