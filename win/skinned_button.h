// skinned_button.h: the flat, self-painted buttons of the windows: command buttons with a
// caption, title-bar buttons with state images drawn over their colour with true transparency.
#pragma once

#include <windows.h>

#include <string>

#include "core/colour.h"

namespace Gdiplus {
class Image;
}

namespace varnik {

struct ButtonColours {
  Colour text = 0;
  Colour background = 0;
};

// One (text, background) pair per state: normal, under the mouse, pressed (pressed wins). With
// images the second one shows under the mouse while not pressed, the first otherwise; without,
// the caption is centred in the state's text colour. Hand cursor; a click sends the parent
// WM_COMMAND with the button's id and BN_CLICKED; it never takes the keyboard focus.
class SkinnedButton {
 public:
  SkinnedButton(HWND parent, int id, const RECT& rect);
  ~SkinnedButton();
  SkinnedButton(const SkinnedButton&) = delete;
  SkinnedButton& operator=(const SkinnedButton&) = delete;

  HWND handle() const { return m_window; }

  void setColours(const ButtonColours& normal, const ButtonColours& hover,
                  const ButtonColours& pressed);
  // The clock button changes only its normal look while it runs.
  void setNormalColours(const ButtonColours& normal);
  const ButtonColours& normalColours() const { return m_normal; }
  void setCaption(const std::wstring& caption);
  const std::wstring& caption() const { return m_caption; }
  // Not owned; they must outlive the button.
  void setFont(HFONT font);
  void setImages(Gdiplus::Image* normal, Gdiplus::Image* hover);
  // Clips the button to a rounded rectangle whose corner ellipse is radius x radius pixels;
  // 0 keeps square corners. The shape is fixed at the button's current size.
  void roundCorners(int radius);
  // The state the button is painted in.
  const ButtonColours& currentColours() const;
  bool hovered() const { return m_hovered; }

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void paint(HDC target);
  void redraw();

  HWND m_window = nullptr;
  int m_id = 0;
  ButtonColours m_normal;
  ButtonColours m_hover;
  ButtonColours m_pressed;
  std::wstring m_caption;
  HFONT m_font = nullptr;
  Gdiplus::Image* m_normalImage = nullptr;
  Gdiplus::Image* m_hoverImage = nullptr;
  bool m_hovered = false;
  bool m_down = false;
};

}  // namespace varnik
