// board_renderer.cpp: the board drawing: background, bands, grid lines, digits and marks.
#include "view/board_renderer.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>

#include "view/fonts.h"
#include "view/qt_colour.h"

namespace varnik {

namespace {

// Font pixel height for a size in points on a 96-dpi surface: -(size x 96 / 72) rounded, the
// minus meaning the height of the letters themselves, as QFont's pixel size is.
int pixelsForPoints(int points) {
  return (points * 96 + 36) / 72;
}

QFont boardFont(int points, bool bold) {
  QFont font(QString::fromUtf8(kBoardFontFamily));
  font.setPixelSize(pixelsForPoints(points));
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

// Centres a text of the measured size in a square; truncated toward zero as the positions are
// never negative.
QPoint centred(int left, int top, int square, int width, int height) {
  return {static_cast<int>(left + (square - width) / 2.0),
          static_cast<int>(top + (square - height) / 2.0)};
}

// Drawn last, over digits and marks; a board without a hint gets no pixel from here.
void drawHintFrames(QPainter& painter, const Grid& board, const std::bitset<81>& framed) {
  if (framed.none()) return;
  const QColor colour = toQColor(kHintFrameColour);
  constexpr int side = kCellPixels - 2 * kHintFrameInset;
  constexpr int w = kHintFrameWidth;
  for (int k = 1; k <= 81; ++k) {
    if (!framed.test(static_cast<std::size_t>(k - 1))) continue;
    const CellOrigin& origin = board.cell(k).origin;
    const int left = origin.left + kHintFrameInset;
    const int top = origin.top + kHintFrameInset;
    painter.fillRect(QRect(left, top, side, w), colour);
    painter.fillRect(QRect(left, top + side - w, side, w), colour);
    painter.fillRect(QRect(left, top + w, w, side - 2 * w), colour);
    painter.fillRect(QRect(left + side - w, top + w, w, side - 2 * w), colour);
  }
}

}  // namespace

BoardFrame BoardFrame::of(const Game& game, bool showWrongDigits) {
  BoardFrame frame{game.board(), game.selectedCell(), game.highlightDigit(), game.theme(),
                   {},           game.hintFrames()};
  if (showWrongDigits) {
    for (int k = 1; k <= 81; ++k) {
      if (frame.board.cell(k).value != 0 && game.isWrong(rowOfFlat(k), columnOfFlat(k))) {
        frame.wrong.set(static_cast<std::size_t>(k - 1));
      }
    }
  }
  return frame;
}

BoardRenderer::BoardRenderer() {
  const std::array<QFont, kFaceCount> fonts{boardFont(30, false), boardFont(35, true),
                                            boardFont(10, false), boardFont(12, true)};
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    FaceData& face = m_faces[f];
    face.font = fonts[f];
    const QFontMetrics metrics(face.font);
    face.height = metrics.height();
    for (int d = 1; d <= 9; ++d) {
      face.width[static_cast<std::size_t>(d)] = metrics.horizontalAdvance(QString::number(d));
    }
  }
  useRatio(1.0);
}

void BoardRenderer::useRatio(qreal ratio) {
  if (ratio == m_ratio) return;
  m_ratio = ratio;
  for (FaceData& face : m_faces) {
    face.deviceFont = face.font;
    face.deviceFont.setPixelSize(qRound(face.font.pixelSize() * ratio));
    face.deviceAscent = QFontMetrics(face.deviceFont).ascent();
    for (std::vector<Glyph>& drawn : face.glyphs) drawn.clear();
  }
}

const BoardRenderer::Glyph& BoardRenderer::glyph(Face face, int digit, QRgb colour) {
  FaceData& data = m_faces[face];
  std::vector<Glyph>& drawn = data.glyphs[static_cast<std::size_t>(digit)];
  for (const Glyph& g : drawn) {
    if (g.colour == colour) return g;
  }
  // The ink box with a margin for anti-aliased edges.
  const QString text = QString::number(digit);
  const QRect ink = QFontMetrics(data.deviceFont).boundingRect(text).adjusted(-2, -2, 2, 2);
  QImage image(ink.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setFont(data.deviceFont);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(QPoint(-ink.left(), -ink.top()), text);
  }
  image.setDevicePixelRatio(m_ratio);
  drawn.push_back({colour, image, QPoint(ink.left(), ink.top() + data.deviceAscent)});
  return drawn.back();
}

int BoardRenderer::render(QImage& surface, const BoardFrame& frame, qreal ratio) {
  if (!(ratio > 0)) ratio = 1.0;
  useRatio(ratio);
  // Every pixel is drawn anew, so a surface still shared with the panel that shows the last
  // frame is replaced rather than copied.
  const int side = qRound(kBoardPixels * ratio);
  if (surface.width() != side || surface.height() != side ||
      surface.format() != QImage::Format_RGB32 || !surface.isDetached()) {
    surface = QImage(side, side, QImage::Format_RGB32);
  }
  surface.setDevicePixelRatio(ratio);
  const ThemeColours& theme = frame.theme;
  constexpr int W = kBoardPixels;
  constexpr int H = kBoardPixels;

  // From here on in board coordinates; the painter scales them to the surface's pixels.
  surface.fill(Qt::white);
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A glyph goes to the device pixel its board position falls on, so digits keep the same
  // place in their cells at every ratio.
  const auto drawGlyph = [&painter, ratio](QPoint at, const Glyph& g) {
    const QPoint device(qRound(at.x() * ratio), qRound(at.y() * ratio));
    painter.drawImage(QPointF(device + g.offset) / ratio, g.image);
  };

  if (frame.selected.any()) {
    const QColor band = toQColor(theme.bandColour);
    const int top = gridOrigin(frame.selected.row);
    const int left = gridOrigin(frame.selected.column);
    painter.fillRect(QRect(0, top, W, kCellPixels), band);
    painter.fillRect(QRect(left, 0, kCellPixels, H), band);
  }

  // A line from (p, 1) to (p, H) leaves out its end point.
  const QColor cellLine = toQColor(theme.cellLineColour);
  for (int p : CellLineOffsets) {
    painter.fillRect(QRect(p, 1, 1, H - 1), cellLine);
    painter.fillRect(QRect(1, p, W - 1, 1), cellLine);
  }
  // Box lines cover the two pixels before their offset and the two from it, over the full
  // length, so the outer ones frame the board on all four sides.
  const QColor boxLine = toQColor(theme.boxLineColour);
  for (int i = 1; i <= 4; ++i) {
    const int q = boxLineOffset(i);
    painter.fillRect(QRect(q - 2, 0, 4, H), boxLine);
    painter.fillRect(QRect(0, q - 2, W, 4), boxLine);
  }

  const QRgb given = toQColor(theme.givenDigitColour).rgb();
  const QRgb user = toQColor(theme.userDigitColour).rgb();
  const QRgb mark = toQColor(theme.markColour).rgb();
  const QRgb wrong = toQColor(kWrongDigitColour).rgb();
  int highlighted = 0;
  for (int k = 1; k <= 81; ++k) {
    const Cell& cell = frame.board.cell(k);
    const int left = cell.origin.left;
    const int top = cell.origin.top;
    if (cell.value != 0) {
      QRgb colour = cell.editable != 0 ? user : given;
      Face face = kDigit;
      if (cell.value == frame.highlightDigit) {
        ++highlighted;
        face = kHighlightDigit;
      }
      if (frame.wrong.test(static_cast<std::size_t>(k - 1))) colour = wrong;
      const FaceData& data = m_faces[face];
      const QPoint at = centred(left, top, kCellPixels,
                                data.width[static_cast<std::size_t>(cell.value)], data.height);
      drawGlyph(at, glyph(face, cell.value, colour));
      continue;
    }
    for (int j = 1; j <= 3; ++j) {
      for (int c = 1; c <= 3; ++c) {
        if (!cell.marks.at(j, c)) continue;
        const int digit = (j - 1) * 3 + c;
        const Face face = digit == frame.highlightDigit ? kHighlightMark : kMark;
        const FaceData& data = m_faces[face];
        const QPoint at =
            centred(left + (c - 1) * kMarkPixels, top + (j - 1) * kMarkPixels, kMarkPixels,
                    data.width[static_cast<std::size_t>(digit)], data.height);
        drawGlyph(at, glyph(face, digit, mark));
      }
    }
  }
  drawHintFrames(painter, frame.board, frame.hintFrames);
  return highlighted;
}

}  // namespace varnik
