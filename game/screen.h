// screen.h: what the game asks of a screen. The main window implements it; tests use a
// recording fake. Every call is made on the user-interface thread.
#pragma once

#include <string>

namespace varnik {

enum class MessageIcon { None, Information, Question };

struct Message {
  std::string text;
  std::string title;  // "信息：" is what a box without a title of its own shows
  MessageIcon icon = MessageIcon::None;
  int autoCloseMs = 0;  // closes by itself after this long; 0 = waits for the player
  friend bool operator==(const Message&, const Message&) = default;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // Draws the whole board from the game's state, shows it, updates the status line and gives
  // the keyboard focus back to the board.
  virtual void redrawBoard() = 0;
  // Shows a message box with an OK button and returns when it is closed.
  virtual void showMessage(const Message& message) = 0;
  // The clock line under the board.
  virtual void setClockLabel(const std::string& text) = 0;
  // The game clock started or stopped: the window timer ticks every kTimerIntervalMs while it
  // runs, and the start button shows what a press would do next.
  virtual void setClockRunning(bool running) = 0;
  virtual void focusBoard() = 0;
  // The two check boxes: "待确认模式" and "错误红色提示".
  virtual bool tentativeMode() const = 0;
  virtual bool showWrongDigits() const = 0;
};

// A screen that shows nothing, for tools and benchmarks.
class NullScreen final : public Screen {
 public:
  void redrawBoard() override {}
  void showMessage(const Message&) override {}
  void setClockLabel(const std::string&) override {}
  void setClockRunning(bool) override {}
  void focusBoard() override {}
  bool tentativeMode() const override { return false; }
  bool showWrongDigits() const override { return false; }
};

}  // namespace varnik
