// message.h: a message box as the program shows it: text, title, icon, and how it closes.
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

}  // namespace varnik
