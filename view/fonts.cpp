// fonts.cpp: font substitutions and the application font.
#include "view/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include "view/qt_text.h"

namespace varnik {

namespace {

bool resolvesTo(const QString& family, const QString& wanted, const QString& substitute) {
  const QString found = QFontInfo(QFont(family)).family();
  return found.startsWith(wanted) || found.startsWith(substitute);
}

}  // namespace

bool pinFonts() {
  const QString board = qtText(kBoardFontFamily);
  const QString text = qtText(kTextFontFamily);
  const QString boardSubstitute = QStringLiteral("URW Gothic");
  const QString textSubstitute = QStringLiteral("Noto Sans CJK SC");
  // Substitutions only apply where the named face itself is not installed.
  QFont::insertSubstitution(board, boardSubstitute);
  QFont::insertSubstitution(text, textSubstitute);

  QFont appFont(text);
  appFont.setPixelSize(kTextFontPixels);
  QGuiApplication::setFont(appFont);

  return resolvesTo(board, board, boardSubstitute) && resolvesTo(text, text, textSubstitute);
}

}  // namespace varnik
