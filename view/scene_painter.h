// scene_painter.h: draws a scene (look/board_scene.h) with QPainter.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRgb>

#include <string>
#include <unordered_map>
#include <vector>

#include "look/board_scene.h"

namespace varnik {

// Keeps every font it has used and every text it has drawn as a small pre-rendered image, so a
// repaint of the board lays out no text.
class ScenePainter {
 public:
  // Paints the scene onto the surface, which becomes an RGB32 image of the scene's size times
  // its ratio, with that device pixel ratio, if it is not one. Coordinates stay in scene pixels:
  // lines and rectangles are scaled, text is rasterised at the device's own size and put on the
  // device pixel its scene position falls on, so it keeps its place at every ratio. At ratio 1
  // this is the plain drawing.
  void paint(QImage& surface, const Scene& scene);

 private:
  struct Glyph {
    QRgb colour;
    QImage image;   // premultiplied ARGB: the text in its colour over transparency
    QPoint offset;  // from the top-left of the text to the image's top-left, in device pixels
  };
  struct TextData {
    int width = 0;              // measured at scene size
    std::vector<Glyph> glyphs;  // one per colour drawn so far
  };
  struct FontData {
    std::string family;
    int points = 0;
    bool bold = false;
    QFont font;        // scene size; it places the text
    int height = 0;    // its line height
    QFont deviceFont;  // the font at the current ratio; it draws the text
    int deviceAscent = 0;
    std::unordered_map<std::string, TextData> texts;
  };

  // Glyphs drawn for another ratio are dropped.
  void useRatio(double ratio);
  FontData& fontData(const Font& font);
  const Glyph& glyph(FontData& font, TextData& text, const std::string& utf8, QRgb colour);

  std::vector<FontData> m_fonts;
  double m_ratio = 1.0;
};

}  // namespace varnik
