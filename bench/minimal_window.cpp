// The smallest Qt Widgets program that shows a window: the yardstick for the desktop
// program's start-up time.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hello"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
