// The floor the program's start-up is measured against: a bare Qt window of
// the same size with a Chinese title, a label, a combo box and an edit box.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("启动基准窗口"));
  window.resize(333, 201);
  auto* label = new QLabel(QStringLiteral("图片编号"), &window);
  label->setGeometry(10, 10, 100, 20);
  auto* combo = new QComboBox(&window);
  combo->addItems({QStringLiteral("Weapon.wzl"), QStringLiteral("Weapon2.wzl")});
  combo->setGeometry(120, 10, 100, 22);
  auto* edit = new QLineEdit(QStringLiteral("0"), &window);
  edit->setGeometry(120, 40, 100, 22);
  window.show();
  return application.exec();
}
