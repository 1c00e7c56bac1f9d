// board_scene.cpp: the board drawing as primitives.
#include "look/board_scene.h"

#include "look/board_geometry.h"

namespace varnik {

namespace {

constexpr Font kDigitFont{kBoardFontFamily, 30, false};
constexpr Font kHighlightDigitFont{kBoardFontFamily, 35, true};
constexpr Font kMarkFont{kBoardFontFamily, 10, false};
constexpr Font kHighlightMarkFont{kBoardFontFamily, 12, true};

const char* const kDigitTexts[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

Rect cellRect(int k) {
  return {gridOrigin(columnOfCell(k)), gridOrigin(rowOfCell(k)), kCellPixels, kCellPixels};
}

Rect markRect(int k, int digit) {
  const Rect cell = cellRect(k);
  return {cell.x + (digit - 1) % 3 * kMarkPixels, cell.y + (digit - 1) / 3 * kMarkPixels,
          kMarkPixels, kMarkPixels};
}

Rect hintFrameRect(int k) {
  const Rect cell = cellRect(k);
  return {cell.x + kHintFrameInset, cell.y + kHintFrameInset, kCellPixels - 2 * kHintFrameInset,
          kCellPixels - 2 * kHintFrameInset};
}

void addCell(const BoardState& state, int k, std::vector<Primitive>& out) {
  const Cell& cell = state.board.cell(k);
  const ThemeColours& theme = state.theme;
  if (cell.value != 0) {
    Colour colour = cell.given ? theme.givenDigitColour : theme.userDigitColour;
    if (state.wrong.test(static_cast<std::size_t>(k))) colour = kWrongDigitColour;
    const Font& font = cell.value == state.highlightDigit ? kHighlightDigitFont : kDigitFont;
    out.emplace_back(TextRun{kDigitTexts[cell.value], font, colour, cellRect(k)});
    return;
  }
  for (int digit = 1; digit <= 9; ++digit) {
    if (!cell.marks.has(digit)) continue;
    const Font& font = digit == state.highlightDigit ? kHighlightMarkFont : kMarkFont;
    out.emplace_back(TextRun{kDigitTexts[digit], font, theme.markColour, markRect(k, digit)});
  }
}

// Drawn last, over digits and marks; a board without a hint gets nothing from here.
void addHintMarks(const HintMarks& hint, std::vector<Primitive>& out) {
  for (int k = 0; k < 81; ++k) {
    if (hint.restsOn.test(static_cast<std::size_t>(k))) {
      out.emplace_back(Frame{hintFrameRect(k), kHintFrameWidth, kHintFrameColour});
    }
  }
  for (int k = 0; k < 81; ++k) {
    if (hint.targets.test(static_cast<std::size_t>(k))) {
      out.emplace_back(Frame{hintFrameRect(k), kHintFrameWidth, kHintTargetColour});
    }
  }
  // A removed candidate shows as its mark in red, struck through.
  for (const RemovedCandidate& removed : hint.removed) {
    if (removed.cell < 0 || removed.cell >= 81 || removed.digit < 1 || removed.digit > 9) continue;
    const Rect square = markRect(removed.cell, removed.digit);
    out.emplace_back(TextRun{kDigitTexts[removed.digit], kMarkFont, kHintRemovedColour, square});
    const int middle = square.y + square.height / 2;
    out.emplace_back(
        Line{square.x + 3, middle, square.x + square.width - 3, middle, 1, kHintRemovedColour});
  }
}

}  // namespace

BoardState BoardState::of(const Game& game, const PlaySettings& settings, double ratio) {
  BoardState state{game.board(),
                   game.selectedCell(),
                   game.highlightDigit(),
                   themeColours(settings.theme),
                   {},
                   game.hintMarks(),
                   ratio};
  if (settings.showWrongDigits) {
    for (int k = 0; k < 81; ++k) {
      if (state.board.cell(k).value != 0 && game.isWrong(rowOfCell(k), columnOfCell(k))) {
        state.wrong.set(static_cast<std::size_t>(k));
      }
    }
  }
  return state;
}

void buildBoardScene(const BoardState& state, Scene& scene) {
  constexpr int W = kBoardPixels;
  constexpr int H = kBoardPixels;
  scene.width = W;
  scene.height = H;
  scene.background = rgb(255, 255, 255);
  scene.ratio = state.ratio > 0 ? state.ratio : 1.0;
  std::vector<Primitive>& out = scene.primitives;
  out.clear();
  const ThemeColours& theme = state.theme;

  // The selected cell is simply where the two bands cross.
  if (state.selected.any()) {
    const int top = gridOrigin(state.selected.row);
    const int left = gridOrigin(state.selected.column);
    out.emplace_back(FillRect{{0, top, W, kCellPixels}, theme.bandColour});
    out.emplace_back(FillRect{{left, 0, kCellPixels, H}, theme.bandColour});
  }
  for (int p : CellLineOffsets) {
    out.emplace_back(Line{p, 1, p, H, 1, theme.cellLineColour});
    out.emplace_back(Line{1, p, W, p, 1, theme.cellLineColour});
  }
  // Over the thin lines and the bands, the full length, so the outer ones frame the board on all
  // four sides right into its corners.
  for (int i = 0; i < 4; ++i) {
    const int q = boxLineOffset(i);
    out.emplace_back(Line{q, 0, q, H, 4, theme.boxLineColour});
    out.emplace_back(Line{0, q, W, q, 4, theme.boxLineColour});
  }
  for (int k = 0; k < 81; ++k) addCell(state, k, out);
  addHintMarks(state.hint, out);
}

Scene boardScene(const BoardState& state) {
  Scene scene;
  buildBoardScene(state, scene);
  return scene;
}

}  // namespace varnik
