// shell_images.cpp: reads the embedded PNG images from the program's resources.
#include "app/shell_images.h"

#include <QFile>
#include <QSize>
#include <QString>

// Resources of a static library are linked in only when something refers to them.
static void initShellResources() {
  Q_INIT_RESOURCE(shell);
  Q_INIT_RESOURCE(app_icons);
}

namespace varnik {
namespace {

const char* resourcePath(ShellImage image) {
  switch (image) {
    case ShellImage::AppIcon:
      return ":/varnik/app_icon.png";
    case ShellImage::Menu:
      return ":/varnik/menu.png";
    case ShellImage::MenuHover:
      return ":/varnik/menu_hover.png";
    case ShellImage::Minimise:
      return ":/varnik/minimise.png";
    case ShellImage::MinimiseHover:
      return ":/varnik/minimise_hover.png";
    case ShellImage::Close:
      return ":/varnik/close.png";
    case ShellImage::CloseHover:
      return ":/varnik/close_hover.png";
  }
  return "";
}

void ensureResources() {
  static const bool ready = (initShellResources(), true);
  (void)ready;
}

}  // namespace

QByteArray shellImage(ShellImage image, int scale) {
  ensureResources();
  QString path = QString::fromLatin1(resourcePath(image));
  if (scale == 2) path.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QIcon appWindowIcon() {
  ensureResources();
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/varnik/icon/%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace varnik
