// controls.h: the controls both of the program's windows are built from, in their common look:
// the title-bar blue, 微软雅黑 texts at character heights, the command-button colours.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string_view>

#include "app/shell_images.h"

class QLabel;
class QWidget;

namespace varnik {

class SkinnedButton;

inline const QColor kTitleBlue(64, 133, 247);
inline const QColor kCommandBlue(0, 114, 168);
inline const QColor kCommandHover(107, 182, 182);
inline const QColor kGlyphHover(128, 224, 0);

// UTF-8 text for Qt.
QString qtText(std::string_view utf8);

// Makes the widget paint its whole area in the colour.
void fillBackground(QWidget* widget, const QColor& colour);

// A plain area in one colour: title bars, panels, backdrops.
QWidget* makePanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour);

// A label in 微软雅黑 with a character height in pixels.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, int characterHeight,
                  const QColor& textColour,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                  const QString& caption = {});

// A command button: its name as caption, white text on kCommandBlue, kCommandHover under the
// mouse and while pressed.
SkinnedButton* makeCommandButton(QWidget* parent, const char* name, const QRect& geometry,
                                 int characterHeight);

// A title-bar button showing a glyph in two states on the title-bar blue.
SkinnedButton* makeGlyphButton(QWidget* titleBar, const char* name, const QRect& geometry,
                               ShellImage normal, ShellImage hover);

}  // namespace varnik
