// board_widgets.cpp: the drawing surface and the display panel of the board.
#include "view/board_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "game/game.h"
#include "look/board_geometry.h"
#include "look/keys.h"
#include "look/main_layout.h"
#include "view/qt_text.h"

namespace varnik {

DrawingSurface::DrawingSurface(Game& game, const PlaySettings& settings, QWidget* parent)
    : QWidget(parent), m_game(game), m_settings(settings) {
  setObjectName(qtText(mainLayout::kDrawingSurface.name));
  setFixedSize(kBoardPixels, kBoardPixels);
  setFocusPolicy(Qt::StrongFocus);
}

namespace {

NamedKey namedKey(int key) {
  switch (key) {
    case Qt::Key_Left:
      return NamedKey::Left;
    case Qt::Key_Right:
      return NamedKey::Right;
    case Qt::Key_Up:
      return NamedKey::Up;
    case Qt::Key_Down:
      return NamedKey::Down;
    case Qt::Key_Delete:
      return NamedKey::Delete;
    case Qt::Key_Backspace:
      return NamedKey::Backspace;
    case Qt::Key_Z:
      return NamedKey::Z;
    default:
      return NamedKey::None;
  }
}

// A press on the board selects the cell under it.
void pressAt(Game& game, const QPoint& at) {
  const SelectedCell cell = cellAt(at.x(), at.y(), game.selectedCell());
  game.selectCell(cell.row, cell.column);
}

}  // namespace

void DrawingSurface::keyPressEvent(QKeyEvent* event) {
  const KeyPress named{namedKey(event->key()), 0, event->modifiers().testFlag(Qt::ControlModifier)};
  if (const std::optional<BoardCommand> command = commandForKey(named)) {
    perform(m_game, *command, m_settings.pencilMode);
    return;
  }
  // Keypad digits carry the same text as the digit row.
  const QString text = event->text();
  for (const QChar ch : text) {
    if (const std::optional<BoardCommand> command = commandForCharacter(ch.unicode())) {
      perform(m_game, *command, m_settings.pencilMode);
    }
  }
}

bool DrawingSurface::focusNextPrevChild(bool) {
  return false;
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  pressAt(m_game, event->position().toPoint());
}

void DrawingSurface::paintEvent(QPaintEvent*) {
  if (m_image.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, m_image);
}

BoardPanel::BoardPanel(Game& game, QWidget* parent) : QWidget(parent), m_game(game) {
  setObjectName(qtText(mainLayout::kBoardPanel.name));
  setFixedSize(kBoardPixels, kBoardPixels);
  // Every repaint covers the panel with the last drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardPanel::present(const QImage& image) {
  m_shown = image;
  update();
}

void BoardPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressAt(m_game, event->position().toPoint());
}

void BoardPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_shown.isNull()) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  painter.drawImage(0, 0, m_shown);
}

}  // namespace varnik
