// recording_screen.h: a Screen for view tests that counts redraws and can pass them on to a
// board view.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/screen.h"

namespace varnik::test {

class RecordingScreen final : public Screen {
 public:
  int redraws = 0;
  std::vector<Message> messages;
  bool tentative = false;
  bool showWrong = true;
  std::function<void()> onRedraw;

  void redrawBoard() override {
    ++redraws;
    if (onRedraw) onRedraw();
  }
  void showMessage(const Message& message) override { messages.push_back(message); }
  void setClockLabel(const std::string&) override {}
  void setTimerButton(const std::string&, std::optional<Colour>) override {}
  void setTimerInterval(int) override {}
  void focusBoard() override {}
  bool tentativeMode() const override { return tentative; }
  bool showWrongDigits() const override { return showWrong; }
};

}  // namespace varnik::test
