#pragma once

#include <cstdint>
#include <vector>

namespace runtime {

// A colour as 0x00BBGGRR (red in the low byte), or a system colour.
using Color = std::uint32_t;
constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x000080;
// The button-face system colour. Stored in the pixel buffer as this value; the window maps it
// to its palette when it shows the picture.
constexpr Color clBtnFace = 0xFF00000F;

enum class BrushStyle { Solid, Clear };

// A raster drawing surface with the drawing calls of the original desktop's canvas:
// a 1-pixel solid pen, a solid or clear brush, ellipses whose bounding rectangle excludes its
// right and bottom edges, lines that stop short of their end point, and a 4-neighbour flood
// fill to a border colour. Everything is clipped to the surface.
class Canvas {
  public:
    Canvas(int width, int height, Color background = clBtnFace);

    int width() const { return width_; }
    int height() const { return height_; }
    Color pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Row-major, width() pixels per row.
    const std::vector<Color>& pixels() const { return pixels_; }
    void clear(Color background);

    // Setting a brush colour also makes the brush solid.
    void setBrushColor(Color color);
    void setBrushStyle(BrushStyle style);
    void setPenColor(Color color);
    Color brushColor() const { return brushColor_; }
    BrushStyle brushStyle() const { return brushStyle_; }
    Color penColor() const { return penColor_; }

    // The ellipse inscribed in columns left..right-1 and rows top..bottom-1: the interior
    // filled with the brush unless it is clear, then the outline in the pen colour.
    // Exactly symmetric about ((left+right-1)/2, (top+bottom-1)/2) and 4-connected.
    void ellipse(int left, int top, int right, int bottom);
    void moveTo(int x, int y);
    // From the current position up to, not including, (x, y); the position moves to (x, y).
    void lineTo(int x, int y);
    // Fills with the brush colour every pixel 4-connected to (x, y) that is not `border`.
    void floodFill(int x, int y, Color border);

  private:
    int width_;
    int height_;
    std::vector<Color> pixels_;
    Color brushColor_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    Color penColor_ = clBlack;
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace runtime
