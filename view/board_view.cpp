// board_view.cpp: the one path by which the board reaches the screen.
#include "view/board_view.h"

#include "game/game.h"

namespace varnik {

BoardView::BoardView(const Game& game, DrawingSurface& surface, BoardPanel& panel, QLabel* status)
    : m_game(game), m_surface(surface), m_panel(panel), m_status(status) {}

int BoardView::redrawBoard(bool showWrongDigits) {
  // The surface is never on screen, so only the panel is repainted. The drawing has as many
  // pixels as the panel shows on its screen.
  const int highlighted =
      m_renderer.render(m_surface.image(), m_game, showWrongDigits, m_panel.devicePixelRatioF());
  m_panel.present(m_surface.image());
  if (m_status != nullptr) {
    if (const auto line = m_game.statusLine()) m_status->setText(QString::fromStdString(*line));
  }
  focusBoard();
  return highlighted;
}

void BoardView::focusBoard() {
  m_surface.setFocus(Qt::OtherFocusReason);
}

}  // namespace varnik
