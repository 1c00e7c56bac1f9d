// ico_file.h: a Windows icon file (.ico) holding PNG images, as Windows Vista and later read it.
#pragma once

#include <string>
#include <vector>

namespace varnik {

// One square image of the icon: its side in pixels (1 to 256) and its PNG file's bytes.
struct IcoImage {
  int pixels = 0;
  std::string png;
};

// The bytes of an .ico file with `images` in the given order, each stored as its PNG.
// Empty when there is no image, more than 65535, or a side outside 1 to 256.
std::string icoFile(const std::vector<IcoImage>& images);

}  // namespace varnik
