// shell_images.h: the PNG images built into the program (application icon, title-bar glyphs).
#pragma once

#include <QByteArray>
#include <QIcon>

#include "look/shell_image.h"

namespace varnik {

// The image's PNG bytes, as embedded in the program; empty only if the build lost them.
// Scale 2 gives the same image at twice the size, for scaled screens.
QByteArray shellImage(ShellImage image, int scale = 1);

// The application icon at every size the desktop's icon theme gets (16 to 256 pixels), for
// the windows' icon that task bars and window switchers show.
QIcon appWindowIcon();

}  // namespace varnik
