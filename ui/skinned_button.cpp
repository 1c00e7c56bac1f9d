// skinned_button.cpp: painting and state of the skinned button; the rounded-corner mask.
#include "ui/skinned_button.h"

#include "ui/text_font.h"

#include <QEnterEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace varnik {

SkinnedButton::SkinnedButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);  // the board keeps the keyboard focus
  setFont(textFont(14));
}

void SkinnedButton::setColours(const ButtonColours& normal, const ButtonColours& hover,
                               const ButtonColours& pressed) {
  m_normal = normal;
  m_hover = hover;
  m_pressed = pressed;
  update();
}

void SkinnedButton::setNormalColours(const ButtonColours& normal) {
  m_normal = normal;
  update();
}

void SkinnedButton::setStateImages(const QByteArray& normal, const QByteArray& hover,
                                   const QByteArray& sharpNormal, const QByteArray& sharpHover) {
  m_normalImage = StateImage(normal, 1);
  m_hoverImage = StateImage(hover, 1);
  m_sharpNormalImage = StateImage(sharpNormal, 2);
  m_sharpHoverImage = StateImage(sharpHover, 2);
  update();
}

const QImage& SkinnedButton::StateImage::image() {
  if (!m_png.isEmpty()) {
    m_image = QImage::fromData(m_png);
    m_image.setDevicePixelRatio(m_ratio);
    m_png.clear();
  }
  return m_image;
}

const QImage& SkinnedButton::stateImage(StateImage& normal, StateImage& hover, bool hovered) {
  return hovered && !hover.image().isNull() ? hover.image() : normal.image();
}

const ButtonColours& SkinnedButton::currentColours() const {
  if (isDown()) return m_pressed;
  if (m_hovered) return m_hover;
  return m_normal;
}

void SkinnedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const ButtonColours& colours = currentColours();
  painter.fillRect(rect(), colours.background);
  if (!m_normalImage.image().isNull()) {
    const bool hover = m_hovered && !isDown();
    // The device painted on decides: the screen's backing store, or a grab's pixmap.
    const bool sharp =
        painter.device()->devicePixelRatio() > 1 && !m_sharpNormalImage.image().isNull();
    const QImage& image = sharp ? stateImage(m_sharpNormalImage, m_sharpHoverImage, hover)
                                : stateImage(m_normalImage, m_hoverImage, hover);
    QRect target(QPoint(0, 0), image.deviceIndependentSize().toSize());
    target.moveCenter(rect().center());
    // Between 1 and 2 the sharp image is scaled down, smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sharp);
    painter.drawImage(target, image);
    return;
  }
  painter.setPen(colours.text);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter, text());
}

void SkinnedButton::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void SkinnedButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void roundCorners(QWidget* control, int radius) {
  if (control == nullptr) return;
  const int w = control->width();
  const int h = control->height();
  const int r = std::max(0, std::min({radius, w, h}));
  if (r < 2) {
    control->setMask(QRegion(0, 0, w, h));
    return;
  }
  // A cross of two rectangles plus one corner ellipse in each corner.
  const int half = r / 2;
  QRegion shape(half, 0, w - 2 * half, h);
  shape += QRegion(0, half, w, h - 2 * half);
  shape += QRegion(0, 0, r, r, QRegion::Ellipse);
  shape += QRegion(w - r, 0, r, r, QRegion::Ellipse);
  shape += QRegion(0, h - r, r, r, QRegion::Ellipse);
  shape += QRegion(w - r, h - r, r, r, QRegion::Ellipse);
  control->setMask(shape);
}

}  // namespace varnik
