// shell_image.h: the images of the windows' shell, for any face: the application icon and the
// title-bar glyphs in their two states. Each face brings the PNG files (app/resources/) its own
// way.
#pragma once

namespace varnik {

enum class ShellImage {
  AppIcon,        // 32 x 32 application icon
  Menu,           // three bars, white
  MenuHover,      // three bars, (128,224,0)
  Minimise,       // minimise bar, white
  MinimiseHover,  // minimise bar, (128,224,0)
  Close,          // cross, white
  CloseHover,     // cross, (128,224,0)
};

}  // namespace varnik
