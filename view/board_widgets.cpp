// board_widgets.cpp: the drawing surface and the display panel of the board.
#include "view/board_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <optional>
#include <utility>

#include "game/game.h"
#include "view/board_input.h"
#include "view/board_renderer.h"

namespace varnik {

DrawingSurface::DrawingSurface(Game& game, std::function<bool()> tentativeMode, QWidget* parent)
    : QWidget(parent), m_game(game), m_tentativeMode(std::move(tentativeMode)) {
  setObjectName(QStringLiteral("画板1"));
  setFixedSize(kBoardPixels, kBoardPixels);
  setFocusPolicy(Qt::StrongFocus);
}

namespace {

std::optional<BoardKey> boardKey(const QKeyEvent& event) {
  if (event.matches(QKeySequence::Undo)) return BoardKey::StepBack;
  switch (event.key()) {
    case Qt::Key_Left:
      return BoardKey::Left;
    case Qt::Key_Right:
      return BoardKey::Right;
    case Qt::Key_Up:
      return BoardKey::Up;
    case Qt::Key_Down:
      return BoardKey::Down;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      return BoardKey::Clear;
    default:
      return std::nullopt;
  }
}

}  // namespace

void DrawingSurface::keyPressEvent(QKeyEvent* event) {
  const bool tentative = m_tentativeMode ? m_tentativeMode() : false;
  if (const std::optional<BoardKey> key = boardKey(*event)) {
    handleBoardKey(m_game, *key, tentative);
    return;
  }
  // Keypad digits carry the same text as the digit row.
  const QString text = event->text();
  for (const QChar ch : text) {
    handleDigitKey(m_game, ch.unicode(), tentative);
  }
}

bool DrawingSurface::focusNextPrevChild(bool) {
  return false;
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  m_game.selectCell(at.x(), at.y());
}

void DrawingSurface::paintEvent(QPaintEvent*) {
  if (m_image.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, m_image);
}

BoardPanel::BoardPanel(Game& game, QWidget* parent) : QWidget(parent), m_game(game) {
  setObjectName(QStringLiteral("画板2"));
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
  const QPoint at = event->position().toPoint();
  m_game.selectCell(at.x(), at.y());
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
