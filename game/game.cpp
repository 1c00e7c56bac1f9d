// game.cpp: the game operations.
#include "game/game.h"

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
  return varnik::isWrong(m_board, m_solution, row, column);
}

bool Game::isSolved() const {
  if (m_ownPuzzle) return isFilledWithoutConflict(m_board);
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
  m_screen.redrawBoard();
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
  m_screen.redrawBoard();
}

void Game::enterDigit(int digit) {
  if (!selectedEditable() || digit < 0 || digit > 9) return;
  m_board.at(m_selected.row, m_selected.column).value = digit;
  m_highlight = digit;
  markCandidates(m_board, false);
  m_screen.redrawBoard();
  if (isSolved()) m_screen.showMessage({std::string(kSolvedText), std::string(kInfoTitle)});
  recordMove();
}

void Game::toggleMark(int digit) {
  if (!selectedEditable() || digit < 1 || digit > 9) return;
  m_board.at(m_selected.row, m_selected.column).marks.toggle(digit);
  m_screen.redrawBoard();
  recordMove();
}

void Game::showCandidates() {
  markCandidates(m_board, true);
  m_screen.redrawBoard();
}

void Game::recordMove() {
  m_history.record(m_board);
}

void Game::stepBack() {
  if (const Grid* previous = m_history.stepBack()) {
    m_board = *previous;
    m_screen.redrawBoard();
  }
  m_screen.focusBoard();
}

void Game::manualSetting() {
  newGame(0);
  m_screen.showMessage({std::string(kManualSettingText), std::string(kManualSettingTitle),
                        MessageIcon::Information});
}

void Game::toggleTimer() {
  if (!m_clock.running()) {
    m_clock.intervalMs = kTimerIntervalMs;
    m_screen.setTimerInterval(m_clock.intervalMs);
    m_screen.setTimerButton(std::string(kPauseCaption), kTimerRunningColour);
  } else {
    m_clock.intervalMs = 0;
    m_screen.setTimerInterval(0);
    m_screen.setTimerButton(std::string(kStartCaption), kTimerStoppedColour);
  }
}

void Game::timerTick() {
  ++m_clock.elapsedSeconds;
  m_screen.setClockLabel(clockLabel(m_clock.elapsedSeconds));
}

void Game::resetTimer() {
  m_clock.intervalMs = 0;
  m_screen.setTimerInterval(0);
  m_clock.elapsedSeconds = 0;
  // The caption goes back; the background keeps its colour until the button is pressed.
  m_screen.setTimerButton(std::string(kStartCaption), std::nullopt);
  m_screen.setClockLabel("");
}

}  // namespace varnik
