// message_box.cpp: message boxes with an OK button.
#include "app/message_box.h"

#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace varnik {

void showMessageBox(QWidget* owner, const Message& message) {
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromStdString(message.title.empty() ? "信息：" : message.title));
  // Messages are written with Windows line ends; Qt wants plain new lines.
  box.setText(
      QString::fromStdString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  switch (message.icon) {
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::None:
      break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  if (message.autoCloseMs > 0) QTimer::singleShot(message.autoCloseMs, &box, &QMessageBox::accept);
  box.exec();
}

}  // namespace varnik
