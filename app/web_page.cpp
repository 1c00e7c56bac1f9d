// web_page.cpp: openWebPage through the desktop services.
#include "app/web_page.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace varnik {

void openWebPage(std::string_view address) {
  const QString text = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
  QDesktopServices::openUrl(QUrl(text, QUrl::StrictMode));
}

}  // namespace varnik
