// empty_window.cpp: the floor of the start-up bench: a Qt program that shows one empty window,
// nothing else. bench/startup.sh takes what the game costs beyond it as the game's own start.
//
//   empty_window [WIDTH HEIGHT]
#include <QApplication>
#include <QWidget>
#include <string>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  if (argc == 3) window.resize(std::stoi(argv[1]), std::stoi(argv[2]));
  window.show();
  return QApplication::exec();
}
