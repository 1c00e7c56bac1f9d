// game.cpp: the game operations.
#include "game/game.h"

#include <algorithm>

#include "core/clearing.h"
#include "core/generator.h"
#include "core/rules.h"

namespace varnik {

Game::Game(const TickClock& clock, GameEvents* events) : m_events(events), m_random(clock) {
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

bool Game::selectedEditable() const {
  return m_selected.any() && !m_board.at(m_selected.row, m_selected.column).given;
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
  markGivens(m_board);
  m_history.reset(m_board);
  redraw();
}

void Game::selectCell(int row, int column) {
  m_selected = {row, column};
  if (!m_selected.any()) return;
  m_highlight = m_board.at(row, column).value;
  redraw();
}

void Game::enterDigit(int digit) {
  if (!selectedEditable() || digit < 0 || digit > 9) return;
  m_board.at(m_selected.row, m_selected.column).value = digit;
  m_highlight = digit;
  markCandidates(m_board, false);
  redraw();
  if (isSolved() && m_events != nullptr) m_events->showMessage(GameMessage::Solved);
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
  for (int k = 0; k < 81; ++k) {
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
  if (hint.cell >= 0) {
    m_selected = {rowOfCell(hint.cell), columnOfCell(hint.cell)};
    m_highlight = m_board.cell(hint.cell).value;
  }
  m_hintMarks = {hint.framed, {}, {}};
  if (m_events != nullptr) {
    m_events->boardChanged();
    m_events->showHint(hint);
  }
  return hint;
}

void Game::redraw() {
  m_hintMarks = {};
  if (m_events != nullptr) m_events->boardChanged();
}

void Game::clockChanged() {
  if (m_events != nullptr) m_events->clockChanged(m_clock);
}

void Game::recordMove() {
  m_history.record(m_board);
}

void Game::stepBack() {
  if (const Grid* previous = m_history.stepBack()) {
    m_board = *previous;
    redraw();
  }
}

void Game::manualSetting() {
  newGame(0);
  if (m_events != nullptr) m_events->showMessage(GameMessage::ManualSetting);
}

void Game::toggleTimer() {
  m_clock.running = !m_clock.running;
  clockChanged();
}

void Game::timerTick() {
  ++m_clock.elapsedSeconds;
  clockChanged();
}

void Game::resetTimer() {
  m_clock = {};
  clockChanged();
}

}  // namespace varnik
