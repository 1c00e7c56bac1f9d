// main_window.cpp: builds the main window's controls and binds them to the game.
#include "app/main_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QTimer>

#include "app/controls.h"
#include "app/shell_images.h"
#include "app/web_page.h"
#include "app/window_shell.h"
#include "ui/skinned_button.h"
#include "ui/text_font.h"
#include "update/machine_id.h"
#include "update/site_links.h"
#include "view/board_view.h"
#include "view/board_widgets.h"
#include "view/qt_colour.h"

namespace varnik {
namespace {

// The start button says what a press does next. Its colour changes only when it is pressed: a
// new game stops the clock and puts the caption back, but leaves the colour as it was.
const char* const kStartCaption = "开始计时";
const char* const kPauseCaption = "暂停计时";
constexpr Colour kTimerRunningColour = rgb(188, 0, 0);
constexpr Colour kTimerStoppedColour = rgb(0, 114, 168);

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* caption,
                        const QRect& geometry) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(geometry);
  box->setFont(textFont(14));
  return box;
}

}  // namespace

MainWindow::MainWindow(const Identity& identity, const TickClock& clock, QWidget* parent)
    : QWidget(parent), m_identity(identity), m_game(*this, clock) {
  setObjectName(QStringLiteral("VarnikUi"));
  setWindowTitle(QStringLiteral("Varnik数独游戏辅助器"));
  setFixedSize(kWidth, kHeight);
  fillBackground(this, Qt::white);
  buildControls();
  buildMenus();
  connectControls();
  layoutTitleBar();
  createMainWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
  m_backdrop = makeBackdrop(this, {0, 24, 40, 40});

  m_titleBar = makePanel(this, "图片框_标题栏", {0, 0, 760, 54}, kTitleBlue);

  m_title = makeLabel(m_titleBar, "标签_标题", {18, 14, 182, 26}, 19, Qt::white,
                      Qt::AlignLeft | Qt::AlignVCenter);
  m_title->setText(qtText(m_identity.productName));
  m_version = makeLabel(m_titleBar, "当前版本", {200, 20, 48, 16}, 14, QColor(125, 190, 255),
                        Qt::AlignLeft | Qt::AlignVCenter);

  m_menuButton = makeGlyphButton(m_titleBar, "菜单", {600, 10, 32, 34}, ShellImage::Menu,
                                 ShellImage::MenuHover);
  m_minimiseButton = makeGlyphButton(m_titleBar, "最小化", {648, 10, 32, 34}, ShellImage::Minimise,
                                     ShellImage::MinimiseHover);
  m_closeButton = makeGlyphButton(m_titleBar, "关闭", {696, 10, 32, 34}, ShellImage::Close,
                                  ShellImage::CloseHover);

  m_gradeButton = makeCommandButton(this, "选择难度", {625, 86, 96, 38}, 14);
  m_manualButton = makeCommandButton(this, "手动设定", {625, 142, 96, 38}, 14);
  m_hintButton = makeCommandButton(this, "辅助提示", {625, 198, 96, 38}, 14);
  m_backButton = makeCommandButton(this, "返回上一步", {625, 254, 96, 38}, 14);
  m_timerButton = makeCommandButton(this, "开始计时", {625, 312, 96, 38}, 14);

  m_panel = new BoardPanel(m_game, this);
  m_panel->move(36, 86);
  // The drawing surface sits below the window's visible area: it exists to hold the drawing
  // and the keyboard focus, and is never seen.
  m_surface = new DrawingSurface(
      m_game, [this] { return tentativeMode(); }, this);
  m_surface->move(9, 1000);

  m_status = makeLabel(this, "数独提示", {36, 652, 268, 32}, 16, kCommandBlue,
                       Qt::AlignLeft | Qt::AlignVCenter);
  m_clockLabel = makeLabel(this, "计时器", {390, 652, 204, 32}, 16, QColor(128, 0, 0),
                           Qt::AlignRight | Qt::AlignVCenter);
  m_tentativeBox = makeCheckBox(this, "选择框_不确定模式", "待确认模式", {620, 586, 96, 24});
  m_wrongBox = makeCheckBox(this, "选择框_错误提示", "错误红色提示", {620, 619, 112, 24});
  m_wrongBox->setChecked(true);

  m_timer = new QTimer(this);
  m_timer->setObjectName(QStringLiteral("时钟1"));
  m_timer->setInterval(1000);
  m_timer->start();

  m_boardView = std::make_unique<BoardView>(m_game, *m_surface, *m_panel, m_status);
}

void MainWindow::buildMenus() {
  m_gradeMenu = new QMenu(this);
  m_gradeMenu->setObjectName(QStringLiteral("menu1"));
  const char* grades[] = {"一级", "二级", "三级", "四级", "五级", "六级", "七级", "八级", "九级"};
  for (int grade = 1; grade <= 9; ++grade) {
    m_gradeMenu->addAction(QString::fromUtf8(grades[grade - 1]), this,
                           [this, grade] { m_game.startGrade(grade); });
  }

  m_mainMenu = new QMenu(this);
  m_mainMenu->setObjectName(QStringLiteral("menu2"));
  m_mainMenu->addAction(QStringLiteral("下一步提示"), this, [this] { m_game.showHint(); });
  QMenu* themes = m_mainMenu->addMenu(QStringLiteral("主题颜色"));
  themes->setObjectName(QStringLiteral("主题颜色"));
  for (const Theme theme : kThemes) {
    themes->addAction(qtText(themeName(theme)), this, [this, theme] { m_game.applyTheme(theme); });
  }
  m_mainMenu->addAction(QStringLiteral("使用教程"), this,
                        [this] { openWebPage(helpPageLink(m_identity.productPage)); });
  m_mainMenu->addSeparator();
  m_mainMenu->addAction(QStringLiteral("问题反馈"), this, [this] { openFeedbackPage(); });
  m_mainMenu->addSeparator();
  m_mainMenu->addAction(QStringLiteral("官方网站"), this,
                        [this] { openWebPage(homePageLink(m_identity.productPage)); });
}

void MainWindow::connectControls() {
  connect(m_menuButton, &QAbstractButton::clicked, this,
          [this] { popupBelow(m_menuButton, m_mainMenu); });
  connect(m_minimiseButton, &QAbstractButton::clicked, this, &QWidget::showMinimized);
  connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
  connect(m_gradeButton, &QAbstractButton::clicked, this,
          [this] { popupBelow(m_gradeButton, m_gradeMenu); });
  connect(m_manualButton, &QAbstractButton::clicked, this, [this] { m_game.manualSetting(); });
  connect(m_hintButton, &QAbstractButton::clicked, this, [this] { m_game.showCandidates(); });
  connect(m_backButton, &QAbstractButton::clicked, this, [this] { m_game.stepBack(); });
  connect(m_timerButton, &QAbstractButton::clicked, this, [this] { pressTimerButton(); });
  connect(m_timer, &QTimer::timeout, this, [this] { m_game.timerTick(); });
  // Ticking the tentative mode must not keep the focus from the board; the other box has no
  // handler and takes the focus like any check box.
  connect(m_tentativeBox, &QAbstractButton::clicked, this, [this] { focusBoard(); });
}

void MainWindow::createMainWindow() {
  // The title bar drags the window only where none of its controls lie: a press on the icon or
  // a label stays with it.
  installWindowShell(this, m_titleBar, m_pictures, {12, 12, 32, 32}, {m_title, m_version});
  m_title->move(50, m_title->y());
  m_version->move(m_title->x() + m_title->width(), m_version->y());
  for (QWidget* button :
       {static_cast<QWidget*>(m_gradeButton), static_cast<QWidget*>(m_hintButton),
        static_cast<QWidget*>(m_backButton), static_cast<QWidget*>(m_timerButton)}) {
    roundCorners(button, 4);
  }
  m_game.seedFromClock();
  m_game.applyTheme(Theme::Green);
  m_game.startGrade(5);
  m_version->setText(qtText(m_identity.appVersion) + QStringLiteral(" 版"));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutTitleBar();
}

void MainWindow::layoutTitleBar() {
  if (m_titleBar == nullptr) return;
  const int w = width();
  m_backdrop->setGeometry(-1, -1, w + 2, height() + 2);
  m_backdrop->lower();
  m_titleBar->resize(w, m_titleBar->height());
  m_closeButton->move(w - m_closeButton->width() - 10, m_closeButton->y());
  m_minimiseButton->move(m_closeButton->x() - m_minimiseButton->width() - 5, m_minimiseButton->y());
  m_menuButton->move(m_minimiseButton->x() - m_menuButton->width() - 5, m_menuButton->y());
}

QPoint MainWindow::popupPoint(const QWidget* button) const {
  // The button's position is relative to its parent; 菜单's parent, the title bar, lies at the
  // window's origin, so one rule serves both buttons.
  const QPoint window = frameGeometry().topLeft();
  return {window.x() + button->x() + 5, window.y() + button->y() + button->height() + 2};
}

void MainWindow::popupBelow(QWidget* button, QMenu* menu) {
  menu->popup(popupPoint(button));
}

void MainWindow::openFeedbackPage() const {
  // The identifier is read afresh at every use.
  openWebPage(feedbackPageLink(m_identity.siteBase, m_identity.appKey, machineId()));
}

void MainWindow::redrawBoard() {
  m_boardView->redrawBoard(showWrongDigits());
}

void MainWindow::showMessage(const Message& message) {
  m_messageBox(this, message);
}

void MainWindow::setClockLabel(const std::string& label) {
  m_clockLabel->setText(QString::fromStdString(label));
}

void MainWindow::pressTimerButton() {
  m_game.toggleTimer();
  const Colour background = m_game.clock().running() ? kTimerRunningColour : kTimerStoppedColour;
  m_timerButton->setNormalColours({Qt::white, toQColor(background)});
  m_timerButton->repaint();
}

void MainWindow::setClockRunning(bool running) {
  m_timerButton->setText(QString::fromUtf8(running ? kPauseCaption : kStartCaption));
  m_timerButton->repaint();
  if (running) {
    m_timer->start(kTimerIntervalMs);
  } else {
    m_timer->stop();
  }
}

void MainWindow::focusBoard() {
  m_boardView->focusBoard();
}

bool MainWindow::tentativeMode() const {
  return m_tentativeBox->isChecked();
}

bool MainWindow::showWrongDigits() const {
  return m_wrongBox->isChecked();
}

}  // namespace varnik
