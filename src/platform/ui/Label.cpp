/*
 * Turns a string into positioned pieces measured in pixels and draws them in canvas units,
 * dividing by the renderer's canvas scale at the end. Setters only mark the layout stale;
 * EnsureLayout rebuilds it when drawing or a size query next needs it. BuildLayout tries the
 * one-line path first, then the general one, and ShrinkInto may repeat it at smaller sizes until
 * the block fits. Draw reads the resulting pieces and block size, so EnsureLayout has to run
 * before them. DrawBounds never lays out and relies on the last layout.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiPainter.h"

// Room for the one-line layout's piece from the start: a pooled label first shown in play (a
// floating number) lays its text out without allocating.
Label::Label() { pieces.reserve(1); }

void Label::SetText(std::string_view value) {
  if (value == text) return;
  text.assign(value);
  Invalidate();
}

void Label::SetFont(std::string value) {
  if (value == font) return;
  font = std::move(value);
  Invalidate();
}

void Label::SetFontSize(float canvasUnits) {
  if (canvasUnits == fontSize) return;
  fontSize = canvasUnits;
  Invalidate();
}

// Horizontal alignment is baked into each piece's x by BuildLayout when lines differ in width, so
// changing it needs a new layout. Vertical alignment is applied only in Draw.
void Label::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
  if (horizontal == horizontalAlign && vertical == verticalAlign) return;
  horizontalAlign = horizontal;
  verticalAlign = vertical;
  Invalidate();
}

void Label::SetWrap(bool value) {
  if (value == wrap) return;
  wrap = value;
  Invalidate();
}

void Label::SetRichText(bool value) {
  if (value == richText) return;
  richText = value;
  Invalidate();
}

void Label::SetShrinkToFit(bool value) {
  if (value == shrinkToFit) return;
  shrinkToFit = value;
  Invalidate();
}

void Label::SetChangesOften(bool value) {
  if (value == changesOften) return;
  changesOften = value;
  // Zero matches no real pixel size, so the next drawing restarts the ladder from the top. The
  // layout goes stale too, because this flag decides which sizes ShrinkInto may pick.
  ladderPixelSize = 0;
  Invalidate();
}

int Label::LadderSize(int pixelSize, int sixteenths) { return std::max(1, pixelSize * sixteenths / LadderSteps); }

// Starts one step above the rounded-down estimate, because LadderSize rounds down as well and the
// higher step may still fit: for 10 pixels and a limit of 3 the estimate is 4 (2 pixels), but step
// 5 also gives 3. Below a quarter the result stays at the quarter step, which can exceed `size`.
int Label::ShrinkLadderSize(int pixelSize, int size) {
  if (size >= pixelSize) return pixelSize;
  int sixteenths = std::clamp(size * LadderSteps / std::max(pixelSize, 1) + 1, LadderSteps / 4, LadderSteps);
  while (sixteenths > LadderSteps / 4 && LadderSize(pixelSize, sixteenths) > size) --sixteenths;
  return LadderSize(pixelSize, sixteenths);
}

// Counts steps rather than distinct pixel sizes: 13 for an untouched ladder (16 down to 4), and 0
// once ladderStep has dropped to 3. A ladder begun for another pixel size counts as untouched.
int Label::ShrinkSizesLeft() const {
  if (!changesOften || !shrinkToFit) return 0;
  if (ladderPixelSize == 0 || ladderPixelSize != layoutRequestedSize) return LadderSteps - LadderSteps / 4 + 1;
  return std::max(0, ladderStep - LadderSteps / 4 + 1);
}

// Prepares at most one new size per call, spreading the cost over frames. It needs
// layoutRequestedSize, so EnsureLayout must have run first.
void Label::PrepareNextShrinkSize(Renderer& renderer) {
  if (layoutRequestedSize <= 0) return;
  if (ladderPixelSize != layoutRequestedSize) {
    // A new font size (the window was resized): its own ladder, from the top.
    ladderPixelSize = layoutRequestedSize;
    ladderStep = LadderSteps;
  }
  while (ladderStep >= LadderSteps / 4) {
    // At 10 pixels, steps 14 and 13 both give 8, so step 13 is passed over and the loop goes
    // straight on to step 12.
    const int pixels = LadderSize(ladderPixelSize, ladderStep);
    // Steps of a small size fall on the same pixels: each size is prepared once.
    const bool prepared = ladderStep < LadderSteps && pixels == LadderSize(ladderPixelSize, ladderStep + 1);
    // Moved on before the font is asked for, so a size whose font is not available is passed over
    // instead of being tried again every frame.
    --ladderStep;
    if (prepared) continue;
    // A font's first figure rasterises its figures and shapes every pair of them.
    if (TTF_Font* ttf = renderer.Font(font, pixels)) renderer.Glyphs().Measure(ttf, "0");
    return;
  }
}

std::string Label::PlainText() const { return richText ? RichText::PlainText(text) : text; }

namespace {

// Returns a view into the caller's characters, so measuring the visible part of a text needs no
// copy.
std::string_view TrimmedRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// "word   " pieces: the word and the spaces after it.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    while (end < text.size() && text[end] == ' ') ++end;
    words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

// Replaces the whole layout for one pixel size; ShrinkInto may call it several times for a single
// EnsureLayout. A wrapWidth of 0 means no wrapping.
void Label::BuildLayout(Renderer& renderer, int pixelSize, float wrapWidth) {
  ++layoutCount;
  // Set before the font is looked up, so empty text or a missing font also counts as a finished
  // layout with no pieces and no lines, and is not rebuilt every frame.
  layoutValid = true;
  layoutPixelSize = pixelSize;
  layoutWrapWidth = wrapWidth;
  blockWidth = blockHeight = 0;
  lineCount = 0;
  TTF_Font* ttf = renderer.Font(font, pixelSize);
  if (!ttf || text.empty()) {
    ClearPieces();
    return;
  }
  const float lineHeight = static_cast<float>(TTF_FontHeight(ttf));
  // The larger of the two, so that a font whose line skip is below its height does not make lines
  // overlap.
  const float lineSkip = static_cast<float>(std::max(TTF_FontLineSkip(ttf), TTF_FontHeight(ttf)));
  GlyphAtlas& glyphs = renderer.Glyphs();
  auto textWidth = [&glyphs](TTF_Font* f, std::string_view s) { return s.empty() ? 0 : glyphs.Measure(f, s); };
  if (LayOutOneLine(ttf, glyphs, lineHeight, wrapWidth)) return;
  ClearPieces();

  std::vector<RichText::Span> spans;
  if (richText) {
    spans = RichText::Parse(text);
  } else {
    // Without rich text only '\n' has a meaning. Two in a row leave an empty text span between two
    // breaks, so "a\n\nb" keeps its blank middle line. On the last round `end` is npos and substr
    // stops at the end of the text.
    size_t start = 0;
    while (true) {
      const size_t end = text.find('\n', start);
      spans.push_back({RichText::Span::Kind::Text, text.substr(start, end - start), std::nullopt, -1});
      if (end == std::string::npos) break;
      spans.push_back({RichText::Span::Kind::LineBreak, {}, std::nullopt, -1});
      start = end + 1;
    }
  }

  std::vector<std::vector<Piece>> lines(1);
  float x = 0;
  auto newLine = [&] {
    lines.emplace_back();
    x = 0;
  };
  // Text runs of one colour on one line merge into one piece (one texture).
  auto place = [&](Piece piece, const std::string& visibleText) {
    // A line that is still empty never wraps, so a word wider than the whole width gets a line to
    // itself and runs over instead of leaving blank lines before it.
    const bool canWrap = wrap && wrapWidth > 0 && !lines.back().empty();
    // Trailing spaces may hang over the edge: at x 60 with a limit of 100, a word 40 wide plus a 5
    // wide space stays on the line. The next word then starts at 105 and wraps.
    const float visibleWidth = visibleText.empty() ? piece.width : static_cast<float>(textWidth(ttf, visibleText));
    if (canWrap && x + visibleWidth > wrapWidth) newLine();
    auto& line = lines.back();
    if (!piece.text.empty() && !line.empty() && !line.back().text.empty() && line.back().color == piece.color) {
      line.back().text += piece.text;
      // The merged text is measured whole, since kerning across the joint can make it differ from
      // the sum of the two widths.
      line.back().width = static_cast<float>(textWidth(ttf, line.back().text));
      x = line.back().x + line.back().width;
      return;
    }
    piece.x = x;
    x += piece.width;
    line.push_back(std::move(piece));
  };

  for (const auto& span : spans) {
    switch (span.kind) {
      case RichText::Span::Kind::LineBreak: newLine(); break;
      case RichText::Span::Kind::Sprite: {
        Piece piece;
        piece.sprite = RichText::SpriteName(span.sprite);
        piece.color = span.color;
        piece.width = piece.height = lineHeight;
        // The empty visible text makes `place` use the sprite's own width. Having no text, the
        // sprite is never merged, and words after it start a new piece.
        place(std::move(piece), {});
        break;
      }
      case RichText::Span::Kind::Text:
        for (auto& word : SplitWords(span.text)) {
          Piece piece;
          piece.color = span.color;
          piece.width = static_cast<float>(textWidth(ttf, word));
          piece.height = lineHeight;
          piece.text = word;
          place(std::move(piece), TrimRight(word));
        }
        break;
    }
  }

  lineCount = static_cast<int>(lines.size());
  // Leaves out trailing spaces, so that a space left at a wrap does not push centred or
  // right-aligned text off its place.
  auto lineWidth = [ttf, &textWidth](const std::vector<Piece>& line) {
    float width = 0;
    for (const auto& piece : line) {
      const float w = piece.text.empty() ? piece.width : static_cast<float>(textWidth(ttf, TrimRight(piece.text)));
      width = std::max(width, piece.x + w);
    }
    return width;
  };
  for (const auto& line : lines) blockWidth = std::max(blockWidth, lineWidth(line));
  // Lines aligned within the block, then stacked.
  float y = 0;
  for (auto& line : lines) {
    const float width = lineWidth(line);
    float offset = 0;
    // In a block 200 wide, a line of 120 moves by 40 when centred and by 80 when right-aligned.
    // The widest line does not move; Draw places the block itself in the rectangle.
    if (horizontalAlign == HorizontalAlign::Centre) offset = (blockWidth - width) / 2;
    if (horizontalAlign == HorizontalAlign::Right) offset = blockWidth - width;
    for (auto& piece : line) {
      piece.x += offset;
      piece.y = y;
      pieces.push_back(std::move(piece));
    }
    y += lineSkip;
  }
  // The last line counts its height, not its skip: three lines with a skip of 24 and a height of
  // 20 give 72 - 24 + 20 = 68. There is at least one line here.
  blockHeight = y - lineSkip + lineHeight;
}

// Text with no tag and no line break that fits its width takes one piece: laid out again into the
// piece kept from before, which keeps its buffer, so text that changes every frame (a counter, a
// floating number) allocates nothing. Anything else takes the general layout.
bool Label::LayOutOneLine(TTF_Font* ttf, GlyphAtlas& glyphs, float lineHeight, float wrapWidth) {
  // Any '<' may open a tag, so with rich text on it goes to the parser. Returning false happens
  // before anything is changed, leaving the general layout to start afresh.
  if (text.find('\n') != std::string::npos || (richText && text.find('<') != std::string::npos)) return false;
  const float width = static_cast<float>(glyphs.Measure(ttf, TrimmedRight(text)));
  // Text too wide but without a space has nowhere to break, so it stays here on its single line.
  if (wrap && wrapWidth > 0 && width > wrapWidth && text.find(' ') != std::string::npos) return false;
  if (pieces.empty()) {
    pieces.emplace_back();
    pieces.front().text.swap(spareText);
  }
  // A general layout may have left several pieces; the first survives with its buffer. It may also
  // have been a sprite or coloured, hence the resets below.
  pieces.resize(1);
  Piece& piece = pieces.front();
  piece.text.assign(text);
  piece.sprite.clear();
  piece.color.reset();
  piece.x = piece.y = 0;
  // The piece keeps the width of its trailing spaces, while blockWidth, which alignment and
  // shrinking use, leaves them out.
  piece.width = static_cast<float>(glyphs.Measure(ttf, text));
  piece.height = lineHeight;
  lineCount = 1;
  blockWidth = width;
  blockHeight = lineHeight;
  return true;
}

void Label::ClearPieces() {
  // The one-line layout's buffer is kept for the next text.
  if (!pieces.empty() && pieces.front().text.capacity() > spareText.capacity()) spareText.swap(pieces.front().text);
  pieces.clear();
}

// Compares the inputs of the last layout with the current ones, so a moved rectangle costs nothing
// and a resized one is noticed without anyone calling a setter. Differences up to half a pixel are
// ignored.
void Label::EnsureLayout(Renderer& renderer) {
  const float scale = renderer.CanvasScale();
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  const Rect rect = Owner().Transform().GetRect();
  const float wrapWidth = wrap ? rect.width * scale : 0;
  const Vec2 fitBox = shrinkToFit ? rect.Size() * scale : Vec2{};
  const bool boxChanged = std::abs(fitBox.x - layoutFitBox.x) > 0.5f || std::abs(fitBox.y - layoutFitBox.y) > 0.5f;
  if (layoutValid && pixelSize == layoutRequestedSize && std::abs(wrapWidth - layoutWrapWidth) <= 0.5f && !boxChanged)
    return;
  BuildLayout(renderer, pixelSize, wrapWidth);
  if (shrinkToFit) ShrinkInto(renderer, pixelSize, wrapWidth, fitBox);
  // Kept apart from layoutPixelSize, which BuildLayout sets to the shrunk size. Comparing against
  // that one would make a shrunk label lay itself out again every frame.
  layoutRequestedSize = pixelSize;
  layoutFitBox = fitBox;
}

// Expects a layout at `pixelSize` to exist already. At a quarter of that size it stops, even if
// the text still overflows.
void Label::ShrinkInto(Renderer& renderer, int pixelSize, float wrapWidth, Vec2 box) {
  const int smallest = std::max(1, pixelSize / 4);
  int size = pixelSize;
  // Each step takes the overflow's ratio (a wrapped text gains lines as it narrows, so a few steps
  // may be needed), and at least one pixel.
  // A single line is held to the width only: labels are often drawn a little shorter than the
  // font's line height.
  auto overflows = [&] { return blockWidth > box.x + 0.5f || (lineCount > 1 && blockHeight > box.y + 0.5f); };
  while (overflows() && size > smallest) {
    const float widthRatio = blockWidth > box.x ? box.x / blockWidth : 1.0f;
    const float heightRatio = lineCount > 1 && blockHeight > box.y ? box.y / blockHeight : 1.0f;
    const float ratio = std::min(widthRatio, heightRatio);
    // For 40 pixels and a block of 300 in a box of 200, the ratio gives 26; on the ladder that
    // becomes 25. Going down by at least one pixel guarantees that the loop ends.
    int next = std::max(smallest, std::min(size - 1, static_cast<int>(std::floor(size * ratio))));
    if (changesOften) next = ShrinkLadderSize(pixelSize, next);
    size = next;
    BuildLayout(renderer, size, wrapWidth);
  }
}

float Label::DrawnFontSize() {
  Renderer* renderer = Renderer::Current();
  if (!renderer || renderer->CanvasScale() <= 0) return fontSize;
  EnsureLayout(*renderer);
  return static_cast<float>(layoutPixelSize) / renderer->CanvasScale();
}

// May lay the text out. With wrapping on, the answer depends on the rectangle's present width.
Vec2 Label::PreferredSize() {
  Renderer* renderer = Renderer::Current();
  if (!renderer || renderer->CanvasScale() <= 0) return {};
  EnsureLayout(*renderer);
  return Vec2{blockWidth, blockHeight} / renderer->CanvasScale();
}

void Label::Draw(UiDrawContext& context) {
  Renderer& renderer = context.renderer;
  const RectTransform& t = Owner().Transform();
  const Rect rect = t.GetRect();
  const float scale = renderer.CanvasScale();
  EnsureLayout(renderer);
  // After EnsureLayout, whose requested size it reads, and before the early returns, so that an
  // empty or fully transparent label prepares its sizes too.
  if (changesOften && shrinkToFit) PrepareNextShrinkSize(renderer);
  if (pieces.empty()) return;
  TTF_Font* ttf = renderer.Font(font, layoutPixelSize);
  if (!ttf) return;

  const Color base = DrawColor(context);
  if (base.a <= 0) return;
  const float blockW = blockWidth / scale, blockH = blockHeight / scale;
  float left = rect.x;
  if (horizontalAlign == HorizontalAlign::Centre) left = rect.x + (rect.width - blockW) / 2;
  if (horizontalAlign == HorizontalAlign::Right) left = rect.x + rect.width - blockW;
  // Canvas y runs upwards while piece y runs down from the block's top, so `top` is the block's
  // upper edge. In a rectangle 100 high at y 0, a block of 40 set to the middle has its top at 70
  // and ends at 30.
  float top = rect.y + rect.height;
  if (verticalAlign == VerticalAlign::Middle) top = rect.y + (rect.height + blockH) / 2;
  if (verticalAlign == VerticalAlign::Bottom) top = rect.y + blockH;

  for (const auto& piece : pieces) {
    Color tint = base;
    // The tag's alpha is multiplied by the label's, so coloured words fade together with the rest.
    if (piece.color) tint = {piece.color->r, piece.color->g, piece.color->b, piece.color->a * base.a};
    if (!piece.text.empty()) {
      DrawRun(renderer, ttf, piece, left, top, tint);
      continue;
    }
    const int w = static_cast<int>(piece.width), h = static_cast<int>(piece.height);
    SDL_Texture* texture = renderer.Sprite(piece.sprite, w, h);
    if (!piece.color) tint = Color::White().WithAlpha(base.a);  // icons keep their own colours
    if (!texture) continue;
    const float pw = static_cast<float>(w) / scale, ph = static_cast<float>(h) / scale;
    const Rect local{left + piece.x / scale, top - piece.y / scale - ph, pw, ph};
    UiPainter::DrawTexture(renderer, t, local, texture, nullptr, tint);
  }
}

void Label::DrawRun(Renderer& renderer, TTF_Font* ttf, const Piece& piece, float left, float top, Color tint) {
  GlyphAtlas& glyphs = renderer.Glyphs();
  const float scale = renderer.CanvasScale();
  const RectTransform& t = Owner().Transform();
  const std::string_view run = piece.text;
  // The pen starts where the run's leftmost pixel lies at the piece's left edge, as a whole run
  // rasterised at once would place it.
  int pen = 0, leftmost = 0;
  uint32_t previous = 0;
  for (size_t at = 0; at < run.size();) {
    const uint32_t codepoint = GlyphAtlas::NextCodepoint(run, at);
    const int kerning = glyphs.Kerning(ttf, previous, codepoint);  // before the glyph, which it may move
    if (const GlyphAtlas::Glyph* glyph = glyphs.Find(ttf, codepoint)) {
      pen += kerning;
      leftmost = std::min(leftmost, pen + glyph->offsetX);
      pen += glyph->advance;
      previous = codepoint;
    }
  }
  // If the first glyph reaches 2 pixels left of the pen, `leftmost` is -2 and the pen starts at 2.
  // A run starting to the right of the pen is not pulled back, as `leftmost` never rises above 0.
  pen = -leftmost;
  previous = 0;
  // Has to step exactly like the pass above, or the start position would be wrong: a codepoint
  // without a glyph neither advances the pen nor counts as the previous one for kerning.
  for (size_t at = 0; at < run.size();) {
    const uint32_t codepoint = GlyphAtlas::NextCodepoint(run, at);
    const int kerning = glyphs.Kerning(ttf, previous, codepoint);
    const GlyphAtlas::Glyph* glyph = glyphs.Find(ttf, codepoint);
    if (!glyph) continue;
    pen += kerning;
    previous = codepoint;
    // A glyph with no image, such as a space, only advances the pen.
    if (glyph->source.w > 0) {
      const float x = left + (piece.x + static_cast<float>(pen + glyph->offsetX)) / scale;
      const float w = static_cast<float>(glyph->source.w) / scale, h = static_cast<float>(glyph->source.h) / scale;
      const Rect local{x, top - piece.y / scale - h, w, h};
      // Asked each time: finding a glyph may have made the texture anew.
      UiPainter::DrawTexture(renderer, t, local, glyphs.Texture(), &glyph->source, tint);
    }
    pen += glyph->advance;
  }
}

bool Label::DrawBounds(Rect& canvasBounds) const {
  Rect bounds = Owner().Transform().WorldRect();
  const Renderer* renderer = Renderer::Current();
  const float scale = renderer ? renderer->CanvasScale() : 0;
  if (!layoutValid || scale <= 0) return false;  // not laid out yet: its size is unknown
  // Text wider or taller than the rectangle spreads to both sides at most (any alignment).
  const Affine2D m = Owner().Transform().WorldMatrix();
  // Bounds how far a length can reach along either axis after rotation and scale: turned by 45
  // degrees it is about 0.71 + 0.71 = 1.41. Applied to the block's longer side, it covers both
  // axes.
  const float stretch = std::max(std::abs(m.a) + std::abs(m.c), std::abs(m.b) + std::abs(m.d));
  const float extent = std::max(blockWidth, blockHeight) / scale * stretch;
  const float extraX = std::max(0.0f, extent - bounds.width);
  const float extraY = std::max(0.0f, extent - bounds.height);
  // The whole excess goes on both sides, since aligned text may spill over just one. With bounds
  // 100 wide and an extent of 160, 60 is added left and right, giving 220.
  canvasBounds = {bounds.x - extraX, bounds.y - extraY, bounds.width + 2 * extraX, bounds.height + 2 * extraY};
  return true;
}
