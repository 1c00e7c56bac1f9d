// game.cpp: the game operations.
#include "game/game.h"

#include <algorithm>

#include "core/clearing.h"
#include "core/generator.h"
#include "core/rules.h"

namespace varnik {

std::string statusLineText(int digit, int count) {
  return "数字：" + std::to_string(digit) + "    已填：" + std::to_string(count) + "个    还剩：" +
         std::to_string(9 - count) + "个";
}

Game::Game(Screen& screen, const TickClock& clock) : m_screen(screen), m_random(clock) {
  // The history holds the empty board until the first game begins.
  m_history.reset(m_board);
}

bool Game::isWrong(int row, int column) const {
  if (m_ownPuzzle) return hasConflict(m_board, row, column);
  // Deals have one solution, so a digit that differs from it cannot stand.
  return varnik::isWrong(m_board, m_solution, row, column);
}

bool Game::isSolved() const {
  // The player's own puzzle has no givens, so its old solution plays no part.
  return varnik::isSolved(m_board, m_solution);
}

int Game::countDigit(int digit) const {
  int count = 0;
  for (const Cell& cell : m_board) count += cell.value == digit ? 1 : 0;
  return count;
}

std::optional<std::string> Game::statusLine() const {
  if (m_highlight == 0) return std::nullopt;
  return statusLineText(m_highlight, countDigit(m_highlight));
}

bool Game::selectedEditable() const {
  return m_selected.any() && m_board.at(m_selected.row, m_selected.column).editable == 1;
}

void Game::startGrade(int grade) {
  m_random.reseed();
  const GradeRange range = gradeRange(grade);
  newGame(m_random.between(range.low, range.high));
}

void Game::newGame(int clearDraws) {
  resetTimer();
  m_highlight = 0;
  if (clearDraws > 0) {
    while (!generateGrid(m_random, m_board, m_solution)) {
    }
    clearKeepingUnique(m_board, m_random, clearDraws);
    m_ownPuzzle = false;
  } else {
    // The player's own puzzle starts from a clean board: no digits and no marks left over from
    // the previous game. The old solution means nothing for it and is left alone.
    for (Cell& cell : m_board) {
      cell.value = 0;
      cell.marks.clear();
    }
    m_ownPuzzle = true;
  }
  layOutCells(m_board);
  m_history.reset(m_board);
  redraw();
}

void Game::selectCell(int x, int y) {
  // The largest origin left of (above) the point wins; a point in the 4-pixel margin keeps
  // that part of the selection as it was.
  for (int i = 9; i >= 1; --i) {
    if (gridOrigin(i) < x) {
      m_selected.column = i;
      break;
    }
  }
  for (int i = 9; i >= 1; --i) {
    if (gridOrigin(i) < y) {
      m_selected.row = i;
      break;
    }
  }
  if (!m_selected.any()) return;
  m_highlight = m_board.at(m_selected.row, m_selected.column).value;
  redraw();
}

void Game::enterDigit(int digit) {
  if (!selectedEditable() || digit < 0 || digit > 9) return;
  m_board.at(m_selected.row, m_selected.column).value = digit;
  m_highlight = digit;
  markCandidates(m_board, false);
  redraw();
  if (isSolved()) m_screen.showMessage({std::string(kSolvedText), std::string(kInfoTitle)});
  recordMove();
}

void Game::toggleMark(int digit) {
  if (!selectedEditable() || digit < 1 || digit > 9) return;
  m_board.at(m_selected.row, m_selected.column).marks.toggle(digit);
  redraw();
  recordMove();
}

void Game::showCandidates() {
  markCandidates(m_board, true);
  redraw();
}

std::vector<int> Game::cellsNewestFirst() const {
  // A cell's digit dates from the oldest snapshot of the unbroken run, up to the last one, that
  // holds it.
  std::vector<std::pair<std::size_t, int>> dated;
  const std::size_t last = m_history.size() - 1;
  for (int k = 1; k <= 81; ++k) {
    const int value = m_board.cell(k).value;
    if (value == 0) continue;
    std::size_t since = last + 1;
    while (since > 0 && m_history.at(since - 1).grid.cell(k).value == value) --since;
    dated.emplace_back(since, k);
  }
  std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<int> cells;
  for (const auto& entry : dated) cells.push_back(entry.second);
  return cells;
}

Hint Game::showHint() {
  Hint hint = computeHint(m_board, m_solution, m_ownPuzzle,
                          m_ownPuzzle ? cellsNewestFirst() : std::vector<int>{});
  if (hint.cell != 0) {
    m_selected = {columnOfFlat(hint.cell), rowOfFlat(hint.cell)};
    m_highlight = m_board.cell(hint.cell).value;
  }
  m_hintFrames = hint.framed;
  m_screen.redrawBoard();
  m_screen.showMessage({hint.text, std::string(kInfoTitle)});
  return hint;
}

void Game::redraw() {
  m_hintFrames.reset();
  m_screen.redrawBoard();
}

void Game::recordMove() {
  m_history.record(m_board);
}

void Game::stepBack() {
  if (const Grid* previous = m_history.stepBack()) {
    m_board = *previous;
    redraw();
  }
  m_screen.focusBoard();
}

void Game::manualSetting() {
  newGame(0);
  m_screen.showMessage({std::string(kManualSettingText), std::string(kManualSettingTitle),
                        MessageIcon::Information});
}

void Game::toggleTimer() {
  m_clock.intervalMs = m_clock.running() ? 0 : kTimerIntervalMs;
  m_screen.setClockRunning(m_clock.running());
}

void Game::timerTick() {
  ++m_clock.elapsedSeconds;
  m_screen.setClockLabel(clockLabel(m_clock.elapsedSeconds));
}

void Game::resetTimer() {
  m_clock.intervalMs = 0;
  m_clock.elapsedSeconds = 0;
  m_screen.setClockRunning(false);
  m_screen.setClockLabel("");
}

}  // namespace varnik
