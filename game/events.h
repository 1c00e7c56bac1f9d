// events.h: what a game tells the face that shows it. The game keeps no texts, colours or
// timings: it says that something happened, and the face decides how it looks. Every call is
// made on the user-interface thread, inside the operation that caused it.
#pragma once

#include <string>

#include "game/clock.h"

namespace varnik {

// A message the player is to read; the face has its text.
enum class GameMessage {
  Solved,         // the board was just solved
  ManualSetting,  // an empty board waits for the player's own puzzle
  Hint,           // the next step (下一步提示); its text comes with it
};

class GameEvents {
 public:
  virtual ~GameEvents() = default;

  // The board, the selection, the highlight or the hint's frames changed: draw it anew.
  virtual void boardChanged() = 0;
  // Show the message and return when the player has read it. detail is the hint's text (UTF-8)
  // and empty for the other messages.
  virtual void showMessage(GameMessage message, const std::string& detail) = 0;
  // The clock started, stopped, was reset or counted a second.
  virtual void clockChanged(const GameClock& clock) = 0;
};

}  // namespace varnik
