// png_picture_control.h: a control that shows a PNG over whatever its parent painted, with true
// alpha, and the small object that creates such controls and remembers the last one.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace varnik {

// The picture itself. It never fills its own background, so Qt's backing store composites it
// over the parent's painting; the whole window is composed off screen and reaches the screen in
// one flush, so the picture never flickers against the title bar.
class PngPicture : public QWidget {
  Q_OBJECT

 public:
  explicit PngPicture(QWidget* parent = nullptr);

  // Decodes the bytes (PNG or any format Qt reads; the first frame of an animation). Unreadable
  // bytes leave no image: only the parent's background shows.
  void setImage(const QByteArray& bytes);
  const QImage& image() const { return m_image; }
  // The same picture at twice the size, shown instead on a screen scaled above 1; empty bytes
  // remove it.
  void setSharpImage(const QByteArray& bytes);

  // 1: stretched to the control's size; anything else: natural size at the top-left corner.
  void setBackType(int type);
  int backType() const { return m_backType; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
  QImage m_sharpImage;  // device pixel ratio 2
  int m_backType = 0;
};

// Creates picture controls and remembers the last one; later calls act on that one. Earlier
// controls stay on their windows, which own them.
class PngPictureControl {
 public:
  // Creates a picture control at (x, y) with the given size under the parent and shows the
  // image when the bytes are not empty. Returns the control (null only for a null parent).
  QWidget* Create(QWidget* parent, const QByteArray& png, int x, int y, int w, int h);

  // Replaces the image of the remembered control and repaints it.
  void SetBackImage(const QByteArray& png);
  // Gives the remembered control its image at twice the size (PngPicture::setSharpImage).
  void SetSharpImage(const QByteArray& png);

  // Sets how the remembered control places its image (see PngPicture::setBackType).
  void SetBackType(int type);

  // Makes the child draw over its parent's painting and remembers it. False for a null child.
  bool Embed(QWidget* child);

  // The remembered control, null before the first Create or once it is destroyed.
  QWidget* control() const { return m_control; }

 private:
  QPointer<QWidget> m_control;
};

}  // namespace varnik
