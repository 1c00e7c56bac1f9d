// fonts.cpp: font substitutions and the application font.
#include "view/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include "view/qt_text.h"

namespace varnik {

namespace {

constexpr QLatin1String kBoardSubstitute("URW Gothic");
constexpr QLatin1String kTextSubstitute("Noto Sans CJK SC");

bool resolvesTo(const QString& family, const QString& wanted, QLatin1String substitute) {
  const QString found = QFontInfo(QFont(family)).family();
  return found.startsWith(wanted) || found.startsWith(substitute);
}

}  // namespace

void installPinnedFonts() {
  // Substitutions only apply where the named face itself is not installed.
  QFont::insertSubstitution(qtText(kBoardFontFamily), kBoardSubstitute);
  QFont::insertSubstitution(qtText(kTextFontFamily), kTextSubstitute);
  QFont appFont(qtText(kTextFontFamily));
  appFont.setPixelSize(kTextFontPixels);
  QGuiApplication::setFont(appFont);
}

bool pinFonts() {
  installPinnedFonts();
  const QString board = qtText(kBoardFontFamily);
  const QString text = qtText(kTextFontFamily);
  return resolvesTo(board, board, kBoardSubstitute) && resolvesTo(text, text, kTextSubstitute);
}

}  // namespace varnik
