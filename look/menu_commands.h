// menu_commands.h: what the menus' commands do, for any face. The game's and the settings'
// commands are carried out here; the face is asked for what only it can do (the clipboard,
// web pages).
#pragma once

#include "game/game.h"
#include "look/board_scene.h"
#include "look/layout.h"

namespace varnik {

class MenuFace {
 public:
  virtual ~MenuFace() = default;
  virtual void pastePuzzle() = 0;
  virtual void copyPuzzle() = 0;
  // HelpPage, FeedbackPage or HomePage.
  virtual void openPage(MenuCommand page) = 0;
};

// Performs the item's command. A theme takes effect with the next redraw.
void runMenuCommand(MenuCommand command, int argument, Game& game, PlaySettings& settings,
                    MenuFace& face);

// The start button's background: it changes only when the button is pressed, so a new game
// that stops the clock leaves it as it was.
constexpr Colour clockButtonColour(bool running) {
  return running ? kClockRunningColour : kCommandBlue;
}

}  // namespace varnik
