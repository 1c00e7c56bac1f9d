// clipboard.cpp: CF_UNICODETEXT in and out.
#include "win/clipboard.h"

#include <cstring>

#include "platform/win32/wide_text.h"

namespace varnik {
namespace {

// Open for as long as it lives.
class OpenClipboard {
 public:
  explicit OpenClipboard(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
  ~OpenClipboard() {
    if (m_open) CloseClipboard();
  }
  OpenClipboard(const OpenClipboard&) = delete;
  OpenClipboard& operator=(const OpenClipboard&) = delete;
  bool open() const { return m_open; }

 private:
  bool m_open;
};

}  // namespace

std::string clipboardText(HWND owner) {
  OpenClipboard clipboard(owner);
  if (!clipboard.open()) return {};
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return {};
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (text == nullptr) return {};
  // The block may be larger than its text; the text ends at its first null.
  const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
  std::size_t length = 0;
  while (length < limit && text[length] != L'\0') ++length;
  std::string utf8 = toUtf8(std::wstring_view(text, length));
  GlobalUnlock(data);
  return utf8;
}

bool setClipboardText(HWND owner, std::string_view text) {
  const std::wstring wide = toWide(text);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  if (block == nullptr) return false;
  auto* target = static_cast<wchar_t*>(GlobalLock(block));
  std::memcpy(target, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(block);
  OpenClipboard clipboard(owner);
  if (!clipboard.open() || EmptyClipboard() == FALSE ||
      SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
    GlobalFree(block);
    return false;
  }
  return true;  // the clipboard owns the block now
}

}  // namespace varnik
