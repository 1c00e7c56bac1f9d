// url_catcher.h: takes the place of the desktop's browser in tests and notes every address the
// program asks it to open.
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <vector>

namespace varnik::testing {

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Catches http and https addresses for as long as the object lives.
  UrlCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handle");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "handle");
  }
  ~UrlCatcher() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }

  std::vector<QUrl> seen;

 public slots:
  void handle(const QUrl& url) { seen.push_back(url); }
};

}  // namespace varnik::testing
