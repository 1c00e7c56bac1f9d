// paint_bench_win32.cpp: milliseconds per board paint with the GDI+ painter (run under Wine:
// bench/paint_windows.sh). The scene is made once; each round paints it into the same surface,
// as a redraw of the panel does. Prints the median and the fastest round for each board, and a
// digest of its pixels: a faster painter must paint the same.
//
//   paint_bench [rounds]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/tick_clock.h"
#include "game/game.h"
#include "look/board_scene.h"
#include "win/gdiplus_session.h"
#include "win/scene_painter.h"

namespace varnik {
namespace {

// Selects a cell holding a digit, so that bands, large bold digits and bold marks are drawn.
void selectSomeDigit(Game& game) {
  for (int k = 0; k < 81; ++k) {
    if (game.board().cell(k).value != 0) {
      game.selectCell(rowOfCell(k), columnOfCell(k));
      return;
    }
  }
}

void run(const char* name, const Game& game, double ratio, int rounds) {
  const Scene scene = boardScene(BoardState::of(game, PlaySettings{}, ratio));
  win::ScenePainter painter;
  win::Surface surface;
  // The first paint makes the fonts and the texts' coverage: part of the first window's cost.
  const auto first = std::chrono::steady_clock::now();
  painter.paint(surface, scene);
  const double firstMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    painter.paint(surface, scene);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  // FNV-1a over the pixels.
  std::uint64_t digest = 14695981039346656037ull;
  const std::size_t count = static_cast<std::size_t>(surface.width()) * surface.height();
  for (std::size_t i = 0; i < count; ++i)
    digest = (digest ^ (surface.bits()[i] & 0xFFFFFF)) * 1099511628211ull;
  std::printf(
      "%-28s ratio %.1f: %6.2f ms per paint (median of %d), fastest %.2f ms, first %.1f ms, pixels "
      "%016llx\n",
      name, ratio, ms[ms.size() / 2], rounds, ms.front(), firstMs,
      static_cast<unsigned long long>(digest));
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const win::GdiplusSession gdiplus;
  FixedTickClock clock(42);

  Game start(clock);
  start.startGrade(5);
  selectSomeDigit(start);
  Game candidates(clock);
  candidates.startGrade(5);
  candidates.showCandidates();
  selectSomeDigit(candidates);
  Game allMarks(clock);
  allMarks.manualSetting();
  allMarks.showCandidates();
  allMarks.selectCell(1, 1);

  run("grade 5, a digit selected", start, 1.0, rounds);
  run("grade 5 with candidates", candidates, 1.0, rounds);
  run("all marks in every cell", allMarks, 1.0, rounds);
  run("grade 5 with candidates", candidates, 1.5, rounds);
  return 0;
}
