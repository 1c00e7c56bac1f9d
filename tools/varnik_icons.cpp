// varnik_icons.cpp: draws the application icon and the title-bar glyphs and writes them as PNG
// files into the folder given on the command line. Everything is drawn from shapes, no fonts,
// so the same program writes the same files on every machine.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSize = 32;
const QColor kGlyphNormal(255, 255, 255);
const QColor kGlyphHover(128, 224, 0);

QImage canvas() {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// A white rounded tile with a 3 x 3 grid and a blue 9 over it.
QImage appIcon() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(182, 208, 250), 1));
  for (int i : {11, 20}) {
    p.drawLine(i, 4, i, 27);
    p.drawLine(4, i, 27, i);
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 114, 168), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawEllipse(QPointF(15.5, 12.0), 5.5, 5.5);
  QPainterPath tail;
  tail.moveTo(21.0, 12.0);
  tail.cubicTo(21.0, 21.0, 18.0, 25.5, 11.5, 25.5);
  p.drawPath(tail);
  return image;
}

QImage glyph(const QColor& colour, const std::function<void(QPainter&)>& draw) {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(colour);
  draw(p);
  return image;
}

void threeBars(QPainter& p) {
  p.setPen(Qt::NoPen);
  for (int y : {10, 15, 20}) p.drawRect(8, y, 16, 2);
}

void minimiseBar(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.drawRect(8, 16, 16, 2);
}

void cross(QPainter& p) {
  p.drawLine(QPointF(9, 9), QPointF(23, 23));
  p.drawLine(QPointF(23, 9), QPointF(9, 23));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: varnik-icons FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "varnik-icons: cannot create %s\n", argv[1]);
    return 1;
  }
  struct Output {
    const char* name;
    QImage image;
  };
  const Output outputs[] = {
      {"app_icon.png", appIcon()},
      {"menu.png", glyph(kGlyphNormal, threeBars)},
      {"menu_hover.png", glyph(kGlyphHover, threeBars)},
      {"minimise.png", glyph(kGlyphNormal, minimiseBar)},
      {"minimise_hover.png", glyph(kGlyphHover, minimiseBar)},
      {"close.png", glyph(kGlyphNormal, cross)},
      {"close_hover.png", glyph(kGlyphHover, cross)},
  };
  for (const Output& out : outputs) {
    const QString path = folder.filePath(QString::fromLatin1(out.name));
    if (!out.image.save(path, "PNG")) {
      std::fprintf(stderr, "varnik-icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s\n", qPrintable(path));
  }
  return 0;
}
