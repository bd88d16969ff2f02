#pragma once
// The render backend that draws with SDL_Renderer into an SdlWindow.
//
//   BeginFrame   SDL's software renderer draws straight into the window's surface, which
//                keeps the finished frame after it is shown; an accelerated renderer draws
//                into a target texture the size of the window, as what a GPU shows can't be
//                read back. Either way the last frame can be read (SavePng, ReadFrame)
//   DrawSprite   an axis-aligned quad whose uv stays within one repeat of the texture and
//                lands on whole texels is copied as a rectangle (SDL_RenderCopy/FillRect),
//                covering the same pixels the triangles would; any other quad (turned,
//                skewed, tiled, or a fractional uv rect) goes through SDL_RenderGeometry, so
//                rotation, skew and uv outside [0, 1] (tiling, or the "_MainTex" offset
//                scrolling it) work; tint, and "_Color" for UI/Default, as colour modulation.
//                Procedural art shown whole (uv [0, 1]) on an axis-aligned quad is drawn from
//                a texture rasterised at the size it is shown once it has stayed that size
//                for a frame (SpriteTextureCache.h). On SDL's software renderer a copy that
//                scales or is tinted is drawn from the piece made ready once (CopyCache.h)
//   UI/Fade      see FadeTextureCache.h
//   SetClip      SDL's clip rect, y flipped; an empty clip draws nothing (SDL would take an
//                empty rect as "no clip")
//   DrawText     cluster by cluster from the glyph cache, kerning ignored; text glyphs take
//                the tint, colour emoji only its alpha
//   EndFrame     copies the frame to the window and presents it
//
// Coordinates are screen pixels, y up, origin bottom-left; SDL's are y down, so every y is
// flipped against the frame's height. The window must outlive the backend.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/sdl/CopyCache.h"
#include "platform/sdl/FadeTextureCache.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteRasterizer.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "platform/sdl/TextClusters.h"

struct SDL_Texture;
struct SDL_Color;

namespace platform {

// How quads reach SDL: every quad as triangles is the general path, which the rectangle copies
// of the fast one must match (a test draws a frame both ways).
enum class QuadPath { Fast, TrianglesOnly };

struct SdlRenderOptions {
  std::string FontDir;     // searched before $VORLEN_FONT_DIR and the system font folders
  std::string AssetsRoot;  // where PNG sprites are read; empty: $VORLEN_ASSETS_DIR or ./assets
  QuadPath Quads = QuadPath::Fast;
};

class SdlRenderBackend final : public RenderBackend {
 public:
  explicit SdlRenderBackend(SdlWindow& window, SdlRenderOptions options = {});
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  Vec2Int ScreenSize() const override;
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void SetClip(std::optional<Rect> clip) override;
  void DrawSprite(const Sprite* sprite, const Quad& quad, Rect uv, Color tint, const Material* material) override;
  void DrawText(std::string_view utf8, Vec2 origin, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  float Ascent(const TextStyle& style) override;
  bool SavePng(const std::string& path) override;

  // The last finished frame; empty before the first one or between BeginFrame and EndFrame.
  PixelImage ReadFrame();

  GlyphCacheStats GlyphStats() const { return _glyphs.Stats(); }
  void ResetGlyphStats() { _glyphs.ResetStats(); }
  int SpriteBuilds() const { return _sprites.Builds(); }
  int FadeCompositions() const { return _fades.Compositions(); }
  int KeptCopyBuilds() const { return _copies.Builds(); }
  const FontFiles& Fonts() const { return _fonts.Files(); }
  // Drops the cached texture of a sprite about to be freed.
  void ForgetSprite(const Sprite* sprite) { _sprites.Forget(sprite); }
  // Drops every cached texture (after a render device reset they are gone anyway).
  void DropTextures();

 private:
  void DrawQuad(SDL_Texture* texture, const Quad& quad, Rect uv, Color color);
  void DrawTriangles(SDL_Texture* texture, const Quad& quad, Rect uv, SDL_Color color);
  // The texture a sprite is drawn with over the quad: one at the quad's size when that fits.
  SDL_Texture* SpriteTexture(const Sprite& sprite, const Quad& quad, Rect uv);
  void DrawFade(const Quad& quad, Rect uv, Color tint, const Material& material);
  int PixelSizeFor(float size) const;
  float FlipY(float y) const { return static_cast<float>(_frameSize.y) - y; }
  // The clusters of a text, in buffers kept between calls: text is drawn and measured every
  // frame. The result lives until the next call.
  const std::vector<TextCluster>& ClustersOf(std::string_view utf8);

  SdlWindow& _window;
  SDL_Renderer* _renderer;
  FontSet _fonts;
  SpriteRasterizer _rasterizer;
  SpriteTextureCache _sprites;
  FadeTextureCache _fades;
  CopyCache _copies;  // the software renderer's scaled and tinted copies, kept ready
  GlyphCache _glyphs;

  QuadPath _quads;
  bool _software = false;  // SDL's software renderer
  // The software renderer draws into the window itself; others through _frame.
  bool _drawToWindow = false;
  SDL_Texture* _frame = nullptr;
  Vec2Int _frameSize;
  int64_t _frameNumber = 0;
  bool _inFrame = false;
  bool _hasFinishedFrame = false;
  bool _clipEmpty = false;
  std::set<std::string> _warnedShaders;
  std::u32string _codepoints;
  std::vector<TextCluster> _clusters;
};

}  // namespace platform
