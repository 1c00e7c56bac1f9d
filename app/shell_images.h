// shell_images.h: the PNG images built into the program (application icon, title-bar glyphs).
#pragma once

#include <QByteArray>
#include <QIcon>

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

// The image's PNG bytes, as embedded in the program; empty only if the build lost them.
// Scale 2 gives the same image at twice the size, for scaled screens.
QByteArray shellImage(ShellImage image, int scale = 1);

// The application icon at every size the desktop's icon theme gets (16 to 256 pixels), for
// the windows' icon that task bars and window switchers show.
QIcon appWindowIcon();

}  // namespace varnik
