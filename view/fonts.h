// fonts.h: pins the fonts of the board and of the window's texts, so that the same board gives
// the same pixels on every machine.
#pragma once

namespace varnik {

// The faces the drawing and the window ask for; on Linux they resolve to the substitutes that
// pinFonts() installs.
inline constexpr const char* kBoardFontFamily = "Century Gothic";
inline constexpr const char* kTextFontFamily = "微软雅黑";
// Pixel size of the application font (9 points at 96 dots per inch).
inline constexpr int kTextFontPixels = 12;

// Call once after the QGuiApplication exists and before any font is used. Maps "Century
// Gothic" to URW Gothic (same letter widths) and "微软雅黑" to Noto Sans CJK SC, and sets the
// application font to the latter, so no machine falls back to a sans font of its own choice.
// Returns false when either face is missing (text is then drawn in a fallback face).
bool pinFonts();

}  // namespace varnik
