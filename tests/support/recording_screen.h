// recording_screen.h: a Screen that records what the game asked of it, for game, view and
// window tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/screen.h"

namespace varnik::testing {

class RecordingScreen final : public Screen {
 public:
  void redrawBoard() override {
    ++redraws;
    if (onRedraw) onRedraw();
  }
  void showMessage(const Message& message) override { messages.push_back(message); }
  void setClockLabel(const std::string& text) override { clockLabel = text; }
  void setClockRunning(bool running) override { clockRunning = running; }
  void focusBoard() override { ++focusRequests; }
  bool tentativeMode() const override { return tentative; }
  bool showWrongDigits() const override { return showWrong; }

  int redraws = 0;
  int focusRequests = 0;
  std::vector<Message> messages;
  std::string clockLabel = "unset";
  bool clockRunning = true;  // the window timer runs as laid out
  bool tentative = false;
  bool showWrong = true;
  std::function<void()> onRedraw;  // e.g. to draw the board as a window would
};

}  // namespace varnik::testing
