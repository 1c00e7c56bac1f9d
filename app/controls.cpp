// controls.cpp: the windows' common controls.
#include "app/controls.h"

#include <QLabel>
#include <QWidget>

#include "ui/skinned_button.h"
#include "ui/text_font.h"

namespace varnik {

QString qtText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void fillBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QWidget* makePanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromUtf8(name));
  panel->setGeometry(geometry);
  fillBackground(panel, colour);
  return panel;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, int characterHeight,
                  const QColor& textColour, Qt::Alignment alignment, const QString& caption) {
  auto* label = new QLabel(parent);
  // Captions can come from the network (the offered version): never read them as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(caption);
  label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(geometry);
  label->setFont(textFont(characterHeight));
  label->setAlignment(alignment);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, textColour);
  label->setPalette(palette);
  return label;
}

SkinnedButton* makeCommandButton(QWidget* parent, const char* name, const QRect& geometry,
                                 int characterHeight) {
  auto* button = new SkinnedButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setText(QString::fromUtf8(name));
  button->setGeometry(geometry);
  button->setFont(textFont(characterHeight));
  button->setColours({Qt::white, kCommandBlue}, {Qt::white, kCommandHover},
                     {Qt::white, kCommandHover});
  return button;
}

SkinnedButton* makeGlyphButton(QWidget* titleBar, const char* name, const QRect& geometry,
                               ShellImage normal, ShellImage hover) {
  auto* button = new SkinnedButton(titleBar);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(geometry);
  button->setStateImages(shellImage(normal), shellImage(hover), shellImage(normal, 2),
                         shellImage(hover, 2));
  button->setColours({Qt::white, kTitleBlue}, {kGlyphHover, kTitleBlue}, {Qt::white, kTitleBlue});
  return button;
}

}  // namespace varnik
