// shell_images.cpp: reads the embedded PNG images from the program's resources.
#include "app/shell_images.h"

#include <QFile>
#include <QString>

// Resources of a static library are linked in only when something refers to them.
static void initShellResources() {
  Q_INIT_RESOURCE(shell);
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

}  // namespace

QByteArray shellImage(ShellImage image) {
  static const bool ready = (initShellResources(), true);
  (void)ready;
  QFile file(QString::fromLatin1(resourcePath(image)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace varnik
