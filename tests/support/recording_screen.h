// recording_screen.h: a Screen that records what the game asked of it, for game, view and
// window tests.
#pragma once

#include <functional>
#include <optional>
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
  void setTimerButton(const std::string& text, std::optional<Colour> colour) override {
    caption = text;
    if (colour) background = *colour;
  }
  void setTimerInterval(int ms) override { intervalMs = ms; }
  void focusBoard() override { ++focusRequests; }
  bool tentativeMode() const override { return tentative; }
  bool showWrongDigits() const override { return showWrong; }

  int redraws = 0;
  int focusRequests = 0;
  std::vector<Message> messages;
  std::string clockLabel = "unset";
  std::string caption = "开始计时";
  Colour background = rgb(0, 114, 168);  // the button's colour as laid out
  int intervalMs = 1000;                 // the window timer's interval as laid out
  bool tentative = false;
  bool showWrong = true;
  std::function<void()> onRedraw;  // e.g. to draw the board as a window would
};

}  // namespace varnik::testing
