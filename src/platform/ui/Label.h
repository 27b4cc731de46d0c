#pragma once
// Text in its rectangle: font, size (canvas units), colour, alignment, wrapping, shrinking to fit
// and the rich-text subset of RichText. The layout is worked out again only when the text, font,
// size or rectangle changes. Text is measured and drawn glyph by glyph from the renderer's glyph
// texture, so labels batch together and changing text costs no new texture.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"

class GlyphAtlas;
class Renderer;
struct _TTF_Font;

class Label : public Graphic {
 public:
  enum class HorizontalAlign { Left, Centre, Right };
  enum class VerticalAlign { Top, Middle, Bottom };
  static constexpr const char* DefaultFont = "Quicksand-Bold";

  Label();

  const std::string& Text() const { return text; }
  // Copies into the label's own buffer, which keeps its capacity: text formatted into a reused
  // buffer by the caller costs no allocation, and unchanged text costs only the comparison.
  void SetText(std::string_view value);
  const std::string& Font() const { return font; }
  void SetFont(std::string value);
  float FontSize() const { return fontSize; }
  void SetFontSize(float canvasUnits);
  HorizontalAlign GetHorizontalAlign() const { return horizontalAlign; }
  VerticalAlign GetVerticalAlign() const { return verticalAlign; }
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical = VerticalAlign::Middle);
  bool Wrap() const { return wrap; }
  void SetWrap(bool value);
  bool RichTextEnabled() const { return richText; }
  void SetRichText(bool value);
  // Text that would run past the rectangle (wider, or taller when it takes several lines) is drawn
  // smaller, down to a quarter of the font size, so that it fits; text that fits keeps its size.
  bool ShrinkToFit() const { return shrinkToFit; }
  void SetShrinkToFit(bool value);
  // Text that changes every frame (a counter, a floating number): shrunk to fit, it takes the
  // largest size of a fixed ladder that fits (ShrinkLadderSize), and from its first drawing on
  // it prepares the figures of one size of that ladder a frame, so that no later frame meets a
  // size the first time (a font opened, glyphs rasterised and pairs shaped: the heap's work).
  bool ChangesOften() const { return changesOften; }
  void SetChangesOften(bool value);
  // The ladder: sixteenths of the font's pixel size, from the whole down to a quarter; `size` is
  // taken down to the largest step of it at most `size`.
  static int ShrinkLadderSize(int pixelSize, int size);
  static constexpr int LadderSteps = 16;
  // Sizes of the ladder not prepared yet (for tests).
  int ShrinkSizesLeft() const;
  // The size the text is drawn at (canvas units): the font size, or less when shrunk to fit.
  float DrawnFontSize();

  // The text as drawn, tags taken out.
  std::string PlainText() const;
  // How many times the layout was worked out (an unchanged label keeps it).
  int LayoutCount() const { return layoutCount; }
  // Number of lines of the current layout (after wrapping).
  int LineCount() const { return lineCount; }
  // Width and height of the laid-out text in canvas units (zero without a renderer).
  Vec2 PreferredSize();

  void Draw(UiDrawContext& context) override;
  // Its rectangle, grown to the laid-out text where the text overflows it.
  bool DrawBounds(Rect& canvasBounds) const override;

 private:
  struct Piece {
    std::string text;  // empty for a sprite
    std::string sprite;
    std::optional<Color> color;                 // a colour tag; none: the label's colour
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the block's top
  };
  void Invalidate() { layoutValid = false; }
  void BuildLayout(Renderer& renderer, int pixelSize, float wrapWidthPixels);
  bool LayOutOneLine(_TTF_Font* font, GlyphAtlas& glyphs, float lineHeight, float wrapWidthPixels);
  void ClearPieces();
  // One piece's text, glyph by glyph from the renderer's glyph texture.
  void DrawRun(Renderer& renderer, _TTF_Font* font, const Piece& piece, float left, float top, Color tint);
  // Lays the text out smaller until the block fits `box` (pixels), or the smallest size is reached.
  void ShrinkInto(Renderer& renderer, int pixelSize, float wrapWidthPixels, Vec2 box);
  // Lays the text out again if anything it depends on changed.
  void EnsureLayout(Renderer& renderer);
  // Prepares the figures of the next size of the ladder, if any is left.
  void PrepareNextShrinkSize(Renderer& renderer);
  // The ladder's step of `sixteenths` of `pixelSize`, at least a pixel.
  static int LadderSize(int pixelSize, int sixteenths);

  std::string text;
  std::string font = DefaultFont;
  float fontSize = 40;
  HorizontalAlign horizontalAlign = HorizontalAlign::Centre;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;
  bool richText = true;
  bool shrinkToFit = false;
  bool changesOften = false;
  int ladderPixelSize = 0;  // the pixel size whose ladder is being prepared
  int ladderStep = 0;       // the next step to prepare, in sixteenths; below a quarter: all done

  bool layoutValid = false;
  int layoutPixelSize = 0;      // drawn
  int layoutRequestedSize = 0;  // asked for, before any shrinking
  float layoutWrapWidth = 0;
  Vec2 layoutFitBox;
  std::vector<Piece> pieces;
  std::string spareText;                  // a one-line piece's buffer while the label has no pieces
  float blockWidth = 0, blockHeight = 0;  // pixels
  int layoutCount = 0;
  int lineCount = 0;
};
