// game.h: one game of Varnik and every operation the player can start.
//
// A Game owns the board being played, the solution of the current game, the move history, the
// selected cell, the highlighted digit, the game clock and the board's colour theme. Whatever it
// needs from a screen goes through the Screen it is given (game/screen.h), so the whole game runs
// and is tested without one. Operations are called on the user-interface thread, one at a time.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/random.h"
#include "game/clock.h"
#include "game/hint.h"
#include "game/history.h"
#include "game/screen.h"
#include "game/theme.h"

namespace varnik {

struct SelectedCell {
  int column = 0;  // 1-9, 0 = none
  int row = 0;     // 1-9, 0 = none
  bool any() const { return column != 0 && row != 0; }
  friend bool operator==(const SelectedCell&, const SelectedCell&) = default;
};

struct GradeRange {
  int low;
  int high;
};

// Grade g (1-9) clears between 8g - 3 and 8g + 5 cells by independent draws.
constexpr GradeRange gradeRange(int grade) {
  return {8 * grade - 3, 8 * grade + 5};
}

inline constexpr std::string_view kSolvedText = "恭喜通关!";
inline constexpr std::string_view kInfoTitle = "信息：";
inline constexpr std::string_view kManualSettingText =
    "此功能针对用户自己设定棋谱的需要\r\n直接在对应的格子里输入需要的数字即可";
inline constexpr std::string_view kManualSettingTitle = "提示";

// "数字：D    已填：n个    还剩：(9-n)个"; the remainder goes negative when a digit is over-placed.
std::string statusLineText(int digit, int count);

class Game {
 public:
  // The screen and the clock must outlive the game.
  Game(Screen& screen, const TickClock& clock);

  // -- state, read by the board view --
  const Grid& board() const { return m_board; }
  const Grid& solution() const { return m_solution; }
  const History& history() const { return m_history; }
  SelectedCell selectedCell() const { return m_selected; }
  int highlightDigit() const { return m_highlight; }
  const GameClock& clock() const { return m_clock; }
  const ThemeColours& theme() const { return m_theme; }
  // Cells the last hint framed (by flat index - 1); cleared by the next redraw of any other
  // operation.
  const std::bitset<81>& hintFrames() const { return m_hintFrames; }
  // True while the board holds a puzzle the player typed in (manual setting).
  bool ownPuzzle() const { return m_ownPuzzle; }
  Random& random() { return m_random; }

  // Whether the digit at (row, column) counts as wrong: it differs from the solution of a
  // generated game, or repeats a digit of its row, column or box in the player's own puzzle. A
  // solved board has no wrong digit.
  bool isWrong(int row, int column) const;
  // Whether the board is solved: full, no digit repeated in a row, column or box, and every
  // given kept. Only the givens are compared with the stored solution: any such board is one.
  bool isSolved() const;
  // How many cells hold the digit.
  int countDigit(int digit) const;
  // The status line for the highlighted digit; nothing while no digit is highlighted (the
  // label then keeps its text).
  std::optional<std::string> statusLine() const;

  // Whether a cell is selected and the player may change it.
  bool selectedEditable() const;

  // -- new games and digit entry --
  void seedFromClock() { m_random.reseed(); }
  void startGrade(int grade);
  void newGame(int clearDraws);
  void selectCell(int x, int y);
  // Entry and marks act only on a selected editable cell; anything else is ignored.
  void enterDigit(int digit);

  // -- pencil marks and hints --
  void toggleMark(int digit);
  void showCandidates();
  // 下一步提示: selects the cell the hint points at, frames the cells it rests on until the
  // next redraw and shows its text. Fills nothing in. Returns the hint shown.
  Hint showHint();

  // -- history and manual setting --
  void recordMove();
  void stepBack();
  void manualSetting();

  // -- clock --
  void toggleTimer();
  void timerTick();
  void resetTimer();

  // -- theme: takes effect with the next redraw --
  void applyTheme(Theme theme) { m_theme = themeColours(theme); }

 private:
  // Every operation's redraw; it ends the frames of the last hint.
  void redraw();
  // Filled cells, the most recently entered digit first, as the history tells.
  std::vector<int> cellsNewestFirst() const;

  Screen& m_screen;
  Random m_random;
  Grid m_board;
  Grid m_solution;
  History m_history;
  SelectedCell m_selected;
  int m_highlight = 0;
  GameClock m_clock;
  ThemeColours m_theme;
  bool m_ownPuzzle = false;
  std::bitset<81> m_hintFrames;
};

}  // namespace varnik
