// png_picture_control.cpp: the picture control and its creating object.
#include "ui/png_picture_control.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace varnik {

PngPicture::PngPicture(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

namespace {

QImage firstFrame(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage frame = reader.read();  // the first frame; a null image when unreadable
  return frame.isNull() ? QImage() : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

void PngPicture::setImage(const QByteArray& bytes) {
  m_image = firstFrame(bytes);
  update();
}

void PngPicture::setSharpImage(const QByteArray& bytes) {
  m_sharpImage = firstFrame(bytes);
  m_sharpImage.setDevicePixelRatio(2);
  update();
}

void PngPicture::setBackType(int type) {
  m_backType = type;
  update();
}

void PngPicture::paintEvent(QPaintEvent*) {
  if (m_image.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // What is painted on decides: the screen's backing store, or an image in a test.
  const bool sharp = painter.device()->devicePixelRatio() > 1 && !m_sharpImage.isNull();
  const QImage& image = sharp ? m_sharpImage : m_image;
  if (m_backType == 1) {
    painter.drawImage(rect(), image);
  } else {
    painter.drawImage(QPoint(0, 0), image);
  }
}

QWidget* PngPictureControl::Create(QWidget* parent, const QByteArray& png, int x, int y, int w,
                                   int h) {
  if (parent == nullptr) return nullptr;
  auto* picture = new PngPicture(parent);
  picture->setGeometry(x, y, w, h);
  if (!Embed(picture)) return picture;
  if (!png.isEmpty()) SetBackImage(png);
  if (parent->isVisible()) picture->show();
  return picture;
}

void PngPictureControl::SetBackImage(const QByteArray& png) {
  if (auto* picture = qobject_cast<PngPicture*>(m_control.data())) picture->setImage(png);
}

void PngPictureControl::SetSharpImage(const QByteArray& png) {
  if (auto* picture = qobject_cast<PngPicture*>(m_control.data())) picture->setSharpImage(png);
}

void PngPictureControl::SetBackType(int type) {
  if (auto* picture = qobject_cast<PngPicture*>(m_control.data())) picture->setBackType(type);
}

bool PngPictureControl::Embed(QWidget* child) {
  if (child == nullptr) return false;
  // A child that fills or claims an opaque background would hide the parent's painting.
  child->setAutoFillBackground(false);
  child->setAttribute(Qt::WA_OpaquePaintEvent, false);
  child->setAttribute(Qt::WA_NoSystemBackground, false);
  m_control = child;
  return true;
}

}  // namespace varnik
