#include "platform/sdl/SdlRenderBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/TextClusters.h"
#include "platform/sdl/Utf8.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// Repeats of a texture across one quad, per axis, beyond which the rest is stretched: a guard
// against a runaway uv rect, not a limit any screen reaches.
constexpr int MaxRepeats = 64;

// Clamped first, so a colour above 1 can't wrap round in the cast. Halves round up: 0.5 gives
// 127.5 and then 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The parameters in [0, 1] at which a value running linearly from a to b crosses an integer,
// with both ends: the edges of the texture repeats along one side of the quad.
std::vector<float> RepeatEdges(float a, float b) {
  // For a = 0.25 and b = 2.25 the crossings at 1 and 2 lie at 0.375 and 0.875, so the result is 0,
  // 0.375, 0.875, 1.
  std::vector<float> edges{0.f};
  if (a != b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    int count = 0;
    // Begins at the whole number above lo and stops short of hi, so the plain range 0 to 1 gets no
    // inner edge and stays one piece.
    for (float k = std::floor(lo) + 1; k < hi && count < MaxRepeats; k += 1, ++count) edges.push_back((k - a) / (b - a));
    // When a > b the parameters were found in falling order, while DrawQuad needs them rising.
    std::sort(edges.begin(), edges.end());
  }
  edges.push_back(1.f);
  return edges;
}

// How far, in pixels or texels, a corner or uv edge may sit from where the rectangle copy puts
// it: rounding noise of an unrotated transform, far below anything a pixel shows.
constexpr float SnapTolerance = 1e-3f;

enum class PixelRule { Centres, WholePixels };

bool Near(float a, float b) { return std::fabs(a - b) <= SnapTolerance; }

// The pixels an upright, unmirrored rectangle (a y-up quad) covers, in SDL's rows from the top,
// as the renderer's own triangles would cover them: a GPU covers the pixels whose centres lie
// inside, left and top edges included; SDL's software rasteriser cuts every corner down to
// whole pixels first. Nullopt for a turned, skewed or mirrored quad.
std::optional<SDL_Rect> CoveredPixels(const Quad& q, float frameHeight, PixelRule rule) {
  if (!Near(q[0].x, q[1].x) || !Near(q[2].x, q[3].x) || !Near(q[0].y, q[3].y) || !Near(q[1].y, q[2].y)) {
    return std::nullopt;
  }
  if (!(q[3].x > q[0].x) || !(q[1].y > q[0].y)) return std::nullopt;
  const float top = frameHeight - q[1].y, bottom = frameHeight - q[0].y;
  auto first = [rule](float edge) {
    return static_cast<int>(rule == PixelRule::WholePixels ? std::floor(edge) : std::ceil(edge - 0.5f));
  };
  const int x0 = first(q[0].x), x1 = first(q[3].x), y0 = first(top), y1 = first(bottom);
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The texels of a w x h texture a uv rect (v up) selects, when it lies within one repeat and its
// edges fall on whole texels; nullopt otherwise (the triangles then sample it exactly).
std::optional<SDL_Rect> TexelRect(Rect uv, int w, int h) {
  const float ku = std::floor(uv.xMin() + SnapTolerance), kv = std::floor(uv.yMin() + SnapTolerance);
  const float left = (uv.xMin() - ku) * w, right = (uv.xMax() - ku) * w;
  const float top = (1 - (uv.yMax() - kv)) * h, bottom = (1 - (uv.yMin() - kv)) * h;
  if (left < -SnapTolerance || right > w + SnapTolerance || top < -SnapTolerance || bottom > h + SnapTolerance) {
    return std::nullopt;
  }
  const float xs[4] = {left, right, top, bottom};
  int snapped[4];
  for (int i = 0; i < 4; ++i) {
    snapped[i] = static_cast<int>(std::lround(xs[i]));
    if (!Near(xs[i], static_cast<float>(snapped[i]))) return std::nullopt;
  }
  if (snapped[1] <= snapped[0] || snapped[3] <= snapped[2]) return std::nullopt;
  return SDL_Rect{snapped[0], snapped[2], snapped[1] - snapped[0], snapped[3] - snapped[2]};
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SdlWindow& window, SdlRenderOptions options)
    : _window(window),
      _renderer(window.Renderer()),
      _fonts(options.FontDir),
      _rasterizer(_fonts, options.AssetsRoot),
      _sprites(_renderer, _rasterizer),
      _fades(_renderer, _sprites),
      _copies(_renderer),
      _glyphs(_renderer, _fonts),
      _quads(options.Quads),
      _software(window.RendererName() == "software"),
      _drawToWindow(_software) {
  _window.SetDeviceResetHandler([this] { DropTextures(); });
  _frameSize = _window.PixelSize();
}

SdlRenderBackend::~SdlRenderBackend() {
  // Another backend may have become current since, and that one must stay in place.
  if (&RenderBackend::Current() == this) RenderBackend::SetCurrent(nullptr);
  // The handler captured this, and the window outlives the backend.
  _window.SetDeviceResetHandler(nullptr);
  if (_frame != nullptr) SDL_DestroyTexture(_frame);
}

void SdlRenderBackend::DropTextures() {
  _glyphs.Clear();
  _fades.Clear();
  _copies.Clear();
  _sprites.Clear();
  if (_frame != nullptr) SDL_DestroyTexture(_frame);
  _frame = nullptr;
  _hasFinishedFrame = false;
}

// Inside a frame the size stays what BeginFrame saw, so a resize halfway can't part the layout
// from the target being drawn to.
Vec2Int SdlRenderBackend::ScreenSize() const { return _inFrame ? _frameSize : _window.PixelSize(); }

void SdlRenderBackend::BeginFrame(Color clear) {
  if (_renderer == nullptr) return;
  if (_inFrame) EndFrame();
  Vec2Int size = _window.PixelSize();
  ++_frameNumber;
  if (_drawToWindow) {
    if (size != _frameSize) _hasFinishedFrame = false;
  } else if (_frame == nullptr || size != _frameSize) {
    if (_frame != nullptr) SDL_DestroyTexture(_frame);
    _frame = nullptr;
    _hasFinishedFrame = false;
    if (SDL_RenderTargetSupported(_renderer)) {
      _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(size.x, 1),
                                 std::max(size.y, 1));
    }
    if (_frame == nullptr) {
      Log::Warning(std::string("No frame texture (") + SDL_GetError() + "); saved frames may be blank");
    } else {
      SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    }
  }
  _frameSize = size;
  if (!_drawToWindow) SDL_SetRenderTarget(_renderer, _frame);
  SDL_RenderSetClipRect(_renderer, nullptr);
  _clipEmpty = false;
  SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
  _inFrame = true;
}

void SdlRenderBackend::EndFrame() {
  if (_renderer == nullptr || !_inFrame) return;
  _inFrame = false;
  SDL_RenderSetClipRect(_renderer, nullptr);
  if (!_drawToWindow && _frame != nullptr) {
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
  }
  SDL_RenderPresent(_renderer);
  _hasFinishedFrame = true;
  _copies.EndFrame(_frameNumber);
}

void SdlRenderBackend::SetClip(std::optional<Rect> clip) {
  if (_renderer == nullptr) return;
  if (!clip) {
    _clipEmpty = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  // Edges are rounded rather than sizes, so two clips sharing an edge meet without a gap. The flip
  // swaps top and bottom: in a frame 600 high, y from 100 to 250 gives top 350 and bottom 500.
  int x0 = std::max(0, static_cast<int>(std::lround(clip->xMin())));
  int x1 = std::min(_frameSize.x, static_cast<int>(std::lround(clip->xMax())));
  int top = std::max(0, static_cast<int>(std::lround(FlipY(clip->yMax()))));
  int bottom = std::min(_frameSize.y, static_cast<int>(std::lround(FlipY(clip->yMin()))));
  _clipEmpty = x1 <= x0 || bottom <= top;
  // SDL keeps its earlier clip here; DrawSprite and DrawText check _clipEmpty and draw nothing
  // until the next SetClip or BeginFrame changes it.
  if (_clipEmpty) return;
  SDL_Rect rect{x0, top, x1 - x0, bottom - top};
  SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderBackend::DrawQuad(SDL_Texture* texture, const Quad& quad, Rect uv, Color color) {
  SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  if (_quads == QuadPath::Fast) {
    if (std::optional<SDL_Rect> pixels = CoveredPixels(quad, static_cast<float>(_frameSize.y), _software ? PixelRule::WholePixels : PixelRule::Centres)) {
      if (pixels->w <= 0 || pixels->h <= 0) return;  // covers no pixel centre
      if (texture == nullptr) {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        if (c.a == 255) {
          // Opaque: blending would give the colour itself, at many times the cost of a fill.
          SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
          SDL_RenderFillRect(_renderer, &*pixels);
          SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        } else {
          SDL_RenderFillRect(_renderer, &*pixels);
        }
        return;
      }
      int w = 0, h = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
      std::optional<SDL_Rect> texels = TexelRect(uv, w, h);
      // A scaled copy may pick a texel one off from the one the triangles pick for a pixel (SDL's
      // software renderer rounds them differently), which moves art by under a pixel; the
      // triangles cost several times as much.
      const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
      if (texels && _software && (!plain || texels->w != pixels->w || texels->h != pixels->h)) {
        if (SDL_Texture* ready = _copies.At(texture, *texels, pixels->w, pixels->h, c, _frameNumber)) {
          texture = ready;
          texels = SDL_Rect{0, 0, pixels->w, pixels->h};
          c = SDL_Color{255, 255, 255, 255};
        }
      }
      if (texels) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopy(_renderer, texture, &*texels, &*pixels);
        return;
      }
    }
  }
  DrawTriangles(texture, quad, uv, c);
}

void SdlRenderBackend::DrawTriangles(SDL_Texture* texture, const Quad& quad, Rect uv, SDL_Color c) {
  // A point of the quad from its parameters across (s, left to right) and up (t), flipped to
  // SDL's y down. Bilinear, which is exact for the parallelograms rotation and skew give.
  auto at = [&](float s, float t) {
    Vec2 bottom = Vec2::Lerp(quad[0], quad[3], s), top = Vec2::Lerp(quad[1], quad[2], s);
    Vec2 p = Vec2::Lerp(bottom, top, t);
    return SDL_FPoint{p.x, FlipY(p.y)};
  };
  if (texture == nullptr) {
    SDL_Vertex v[4] = {{at(0, 0), c, {0, 0}}, {at(0, 1), c, {0, 0}}, {at(1, 1), c, {0, 0}}, {at(1, 0), c, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
    return;
  }
  // The vertex colour tints; the copies of the fast path leave their tint on the texture.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  // SDL clamps texture coordinates, so a uv range past [0, 1] is cut where it crosses whole
  // numbers and each piece maps back into the texture. uv has v up; SDL's texture rows go down.
  const float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
  std::vector<float> cols = RepeatEdges(u0, u1), rows = RepeatEdges(v0, v1);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve((cols.size() - 1) * (rows.size() - 1) * 4);
  indices.reserve((cols.size() - 1) * (rows.size() - 1) * 6);
  for (size_t i = 0; i + 1 < cols.size(); ++i) {
    float sa = cols[i], sb = cols[i + 1];
    if (sb <= sa) continue;
    float ua = u0 + (u1 - u0) * sa, ub = u0 + (u1 - u0) * sb;
    float ku = std::floor((ua + ub) / 2);
    if (i + 2 == cols.size() && cols.size() > MaxRepeats) ku = std::floor(ua);
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
      float ta = rows[j], tb = rows[j + 1];
      if (tb <= ta) continue;
      float va = v0 + (v1 - v0) * ta, vb = v0 + (v1 - v0) * tb;
      float kv = std::floor((va + vb) / 2);
      float ula = ua - ku, ulb = ub - ku, vla = 1 - (va - kv), vlb = 1 - (vb - kv);
      int base = static_cast<int>(vertices.size());
      vertices.push_back({at(sa, ta), c, {ula, vla}});
      vertices.push_back({at(sa, tb), c, {ula, vlb}});
      vertices.push_back({at(sb, tb), c, {ulb, vlb}});
      vertices.push_back({at(sb, ta), c, {ulb, vla}});
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
  }
  SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderBackend::DrawSprite(const Sprite* sprite, const Quad& quad, Rect uv, Color tint, const Material* material) {
  if (_renderer == nullptr || _clipEmpty || !_inFrame) return;
  if (material != nullptr) {
    Vec2 offset = material->GetTextureOffset("_MainTex");
    uv = Rect(uv.x + offset.x, uv.y + offset.y, uv.width, uv.height);
    if (material->Shader == "UI/Fade") {
      DrawFade(quad, uv, tint, *material);
      return;
    }
    if (material->Shader != "UI/Default" && _warnedShaders.insert(material->Shader).second) {
      Log::Warning("Shader '" + material->Shader + "' is not supported; drawing it as UI/Default");
    }
    tint = Multiply(tint, material->GetColor("_Color"));
  }
  if (sprite == nullptr || sprite->Kind == SpriteKind::Solid) {
    DrawQuad(nullptr, quad, uv, sprite == nullptr ? tint : Multiply(tint, sprite->Fill));
    return;
  }
  if (SDL_Texture* texture = SpriteTexture(*sprite, quad, uv)) DrawQuad(texture, quad, uv, tint);
}

SDL_Texture* SdlRenderBackend::SpriteTexture(const Sprite& sprite, const Quad& quad, Rect uv) {
  const bool procedural = sprite.Kind == SpriteKind::Panel || sprite.Kind == SpriteKind::Emoji;
  const bool whole = Near(uv.xMin(), 0) && Near(uv.yMin(), 0) && Near(uv.xMax(), 1) && Near(uv.yMax(), 1);
  if (procedural && whole) {
    if (std::optional<SDL_Rect> pixels = CoveredPixels(quad, static_cast<float>(_frameSize.y), _software ? PixelRule::WholePixels : PixelRule::Centres)) {
      // Only where the art keeps its proportions (to a pixel): a stretched panel keeps the
      // look of its art stretched.
      const float px = std::max(sprite.PixelSize.x, 1.f), py = std::max(sprite.PixelSize.y, 1.f);
      if (pixels->w > 0 && pixels->h > 0 && std::fabs(pixels->w - pixels->h * px / py) <= 1.f) {
        return _sprites.TextureAt(sprite, {pixels->w, pixels->h}, _frameNumber);
      }
    }
  }
  return _sprites.Texture(sprite);
}

void SdlRenderBackend::DrawFade(const Quad& quad, Rect uv, Color tint, const Material& material) {
  int step = FadeTextureCache::RangeStep(material.GetFloat("_Range"));
  if (step == FadeTextureCache::RangeSteps) return;  // the range is past every mask value
  Color color = Multiply(tint, material.GetColor("_Color"));
  const Sprite* mask = material.GetTexture("_MaskTex");
  const Sprite* load = material.GetTexture("_LoadTex");
  // With no mask, or at step 0, nothing has to be composed and the fade cache is left alone.
  if (mask == nullptr || step == 0) {
    // Every pixel is covered: the load texture as it is.
    if (load == nullptr || load->Kind == SpriteKind::Solid) {
      DrawQuad(nullptr, quad, uv, load == nullptr ? color : Multiply(color, load->Fill));
    } else if (SDL_Texture* texture = _sprites.Texture(*load)) {
      DrawQuad(texture, quad, uv, color);
    }
    return;
  }
  // The colour is not part of the composition but goes on as vertex colour, so a changing tint
  // needs no new texture.
  if (SDL_Texture* texture = _fades.Compose(*mask, load, step)) DrawQuad(texture, quad, uv, color);
}

int SdlRenderBackend::PixelSizeFor(float size) const {
  // Written as a negation so that NaN gives 0 too. A size such as 0.4 rounds to 0 below, and
  // callers treat both as no text.
  if (!(size > 0)) return 0;
  return std::min(static_cast<int>(std::lround(size)), FontSet::MaxPixelSize);
}

void SdlRenderBackend::DrawText(std::string_view utf8, Vec2 origin, const TextStyle& style) {
  if (_renderer == nullptr || _clipEmpty || !_inFrame) return;
  int px = PixelSizeFor(style.Size);
  SDL_Color tint = ToSdl(style.Tint);
  if (px <= 0 || tint.a == 0) return;
  float pen = origin.x;
  // The baseline in SDL's rows: origin.y = 100 in a frame 600 high gives 500, from which p.Top is
  // subtracted to reach the glyph's upper edge.
  const float baseline = FlipY(origin.y);
  for (const TextCluster& cluster : ClustersOf(utf8)) {
    const CachedGlyph& glyph = _glyphs.ForDrawing(cluster, px, style.Bold);
    const GlyphPlacement& p = glyph.Placement;
    if (glyph.Texture != nullptr) {
      if (glyph.Face == FontFace::Text) {
        // Colour and alpha mods stay on a texture between draws and cached glyphs are shared by
        // texts, so both are set each time.
        SDL_SetTextureColorMod(glyph.Texture, tint.r, tint.g, tint.b);
      } else {
        SDL_SetTextureColorMod(glyph.Texture, 255, 255, 255);
      }
      SDL_SetTextureAlphaMod(glyph.Texture, tint.a);
      // Whole pixels, so glyphs drawn at their own size stay sharp.
      SDL_FRect dst{std::round(pen + p.OffsetX), std::round(baseline - p.Top), static_cast<float>(p.Width),
                    static_cast<float>(p.Height)};
      SDL_RenderCopyF(_renderer, glyph.Texture, nullptr, &dst);
    }
    // The pen keeps its fraction and only the drawn position is rounded, so errors don't add up
    // along a line. Clusters without a texture still advance it.
    pen += p.Advance;
  }
}

const std::vector<TextCluster>& SdlRenderBackend::ClustersOf(std::string_view utf8) {
  DecodeUtf8(utf8, _codepoints);
  SplitClusters(_codepoints, _clusters);
  return _clusters;
}

// Works outside a frame. Empty text has width 0 but still the full line height.
Vec2 SdlRenderBackend::MeasureText(std::string_view utf8, const TextStyle& style) {
  int px = PixelSizeFor(style.Size);
  if (px <= 0) return {};
  float width = 0;
  for (const TextCluster& cluster : ClustersOf(utf8)) {
    width += _glyphs.Measure(cluster, px, style.Bold).Placement.Advance;
  }
  return {width, _fonts.Line(px, style.Bold).Height};
}

float SdlRenderBackend::Ascent(const TextStyle& style) {
  int px = PixelSizeFor(style.Size);
  return px <= 0 ? 0.f : _fonts.Line(px, style.Bold).Ascent;
}

PixelImage SdlRenderBackend::ReadFrame() {
  if (_renderer == nullptr || _inFrame || !_hasFinishedFrame) return {};
  PixelImage image(_frameSize.x, _frameSize.y);
  // The finished pixels are in the frame texture, which must be the target to be read; without one
  // the read comes from the window.
  if (_frame != nullptr) SDL_SetRenderTarget(_renderer, _frame);
  int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), _frameSize.x * 4);
  // Put back before the result is checked, so a failed read doesn't leave the frame texture as the
  // target.
  if (_frame != nullptr) SDL_SetRenderTarget(_renderer, nullptr);
  if (rc != 0) {
    Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
    return {};
  }
  return image;
}

bool SdlRenderBackend::SavePng(const std::string& path) {
  PixelImage frame = ReadFrame();
  if (frame.Empty()) {
    Log::Error("No finished frame to save to " + path);
    return false;
  }
  return frame.SavePng(path);
}

}  // namespace platform
