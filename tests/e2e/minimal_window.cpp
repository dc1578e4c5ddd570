// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program that shows some text, in a window of the same size and
// colour: the yardstick for start-up time and memory of the real program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window("Bonjour");
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(640, 480);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(0xef, 0xff, 0xd7)));
    window.move(192, 144);
    window.show();
    return application.exec();
}
