// after_first_frame.cpp: the window's first expose, watched on its QWindow. Qt paints and
// flushes a widget window while it handles the expose, so a zero timer posted then runs after
// the frame is on the screen.
#include "app/after_first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace varnik {
namespace {

class FirstFrameWatch : public QObject {
 public:
  FirstFrameWatch(QWidget* window, std::function<void()> work)
      : QObject(window), m_window(window), m_work(std::move(work)) {
    if (QWindow* handle = window->windowHandle()) {
      handle->installEventFilter(this);
    } else {
      window->installEventFilter(this);  // its QWindow exists once it is shown
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_window && event->type() == QEvent::Show) {
      m_window->removeEventFilter(this);
      if (QWindow* handle = m_window->windowHandle()) handle->installEventFilter(this);
    } else if (watched != m_window && event->type() == QEvent::Expose &&
               static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        m_work();
        deleteLater();
      });
    }
    return false;
  }

 private:
  QWidget* m_window;
  std::function<void()> m_work;
};

}  // namespace

void afterFirstFrame(QWidget* window, std::function<void()> work) {
  new FirstFrameWatch(window, std::move(work));  // owned by the window
}

}  // namespace varnik
