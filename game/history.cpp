// history.cpp: recording and taking back moves.
#include "game/history.h"

namespace varnik {

namespace {
bool sameDigits(const Grid& a, const Grid& b) {
  for (int k = 0; k < 81; ++k) {
    if (a.cell(k).value != b.cell(k).value) return false;
  }
  return true;
}
}  // namespace

void History::reset(const Grid& board) {
  m_snapshots.clear();
  m_snapshots.push_back(Snapshot{board});
}

bool History::record(const Grid& board) {
  // Same test as comparing the two boards' signatures, without building the texts.
  if (!m_snapshots.empty() && sameDigits(m_snapshots.back().grid, board)) return false;
  m_snapshots.push_back(Snapshot{board});
  return true;
}

const Grid* History::stepBack() {
  if (m_snapshots.size() <= 1) return nullptr;
  m_snapshots.pop_back();
  return &m_snapshots.back().grid;
}

}  // namespace varnik
