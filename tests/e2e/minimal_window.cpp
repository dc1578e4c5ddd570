// The smallest Qt Widgets window of the same size and colour: the yardstick for start-up time
// and memory of the real program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(640, 480);
    window.setStyleSheet("background: #EFFFD7");
    window.move(192, 144);
    window.show();
    return application.exec();
}
