// skinned_button.h: the flat, self-painted button of the main window (command buttons with a
// caption, title-bar buttons with state images) and the rounded-corner mask for controls.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>

namespace varnik {

struct ButtonColours {
  QColor text;
  QColor background;
};

// A button that paints one (text colour, background colour) pair per state:
// normal, mouse-over (the second pair) and pressed (the third pair; pressed wins over
// mouse-over). With images it paints, centred on the background, the second image while the
// mouse is over it and not pressed, the first image otherwise; without images it paints its
// caption centred in the state's text colour. Hand cursor; clicks arrive as clicked(); it never
// takes the keyboard focus. A new button has the command-button look: white text on
// (0,114,168), (107,182,182) under the mouse and while pressed, in 微软雅黑 14 pixels high
// (ui/text_font.h); setFont() changes the caption's font.
class SkinnedButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SkinnedButton(QWidget* parent = nullptr);

  void setColours(const ButtonColours& normal, const ButtonColours& hover,
                  const ButtonColours& pressed);
  // The clock button changes only its normal look while it runs.
  void setNormalColours(const ButtonColours& normal);
  const ButtonColours& normalColours() const { return m_normal; }

  // Up to two state images (PNG bytes); an empty or unreadable second image repeats the first.
  // The sharp pair, at twice the size, is shown instead on a screen scaled above 1.
  void setStateImages(const QByteArray& normal, const QByteArray& hover = {},
                      const QByteArray& sharpNormal = {}, const QByteArray& sharpHover = {});

  bool hovered() const { return m_hovered; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const ButtonColours& currentColours() const;

  ButtonColours m_normal{Qt::white, QColor(0, 114, 168)};
  ButtonColours m_hover{Qt::white, QColor(107, 182, 182)};
  ButtonColours m_pressed{Qt::white, QColor(107, 182, 182)};
  QImage m_normalImage;
  QImage m_hoverImage;
  QImage m_sharpNormalImage;  // device pixel ratio 2
  QImage m_sharpHoverImage;
  bool m_hovered = false;
};

// Clips the control to the rounded rectangle (0, 0, width, height) whose corner ellipse is
// radius x radius pixels; the shape is fixed at the control's current size.
void roundCorners(QWidget* control, int radius);

}  // namespace varnik
