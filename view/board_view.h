// board_view.h: redrawBoard for the main window: draw, show, status line, focus.
#pragma once

#include <QLabel>

#include "view/board_renderer.h"
#include "view/board_widgets.h"

namespace varnik {

class Game;

// The main window owns the game and the two controls, builds a BoardView over them and calls
// redrawBoard(showWrongDigits()) from Screen::redrawBoard():
//   m_surface = new DrawingSurface(m_game, [this] { return tentativeMode(); }, this);
//   m_panel = new BoardPanel(m_game, this);
//   m_boardView.emplace(m_game, *m_surface, *m_panel, statusLabel);
class BoardView {
 public:
  // The game and the controls must outlive the view; status (数独提示) may be null.
  BoardView(const Game& game, DrawingSurface& surface, BoardPanel& panel, QLabel* status);

  // Draws the whole board on the surface, shows the finished drawing on the panel in one step,
  // rewrites the status line when a digit is highlighted (it keeps its text otherwise) and
  // gives the keyboard focus back to the surface. Returns how many cells show the highlighted
  // digit.
  int redrawBoard(bool showWrongDigits);
  // Sends typed digits to the board again.
  void focusBoard();

 private:
  const Game& m_game;
  DrawingSurface& m_surface;
  BoardPanel& m_panel;
  QLabel* m_status;
  BoardRenderer m_renderer;
};

}  // namespace varnik
