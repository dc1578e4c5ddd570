// Writes a long results file, then times `wc -l` on it and the opening of the view up to its
// chart on the screen, and reports the peak memory against the file's size.
#include "bilanwindow.h"
#include "tallymodel.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Written in pieces, so that the file never sits whole in this process's memory.
bool writeLongFile(QFile& file, int lines) {
    static const char* const phrases[] = {"en cl\xE9 de SOL ", "en cl\xE9 de FA4 ",
                                          "en cl\xE9 d'UT3 "};
    static const char* const levels[] = {"Facile", "Difficult\xE9 moyenne ", "Tr\xE8s facile"};
    QByteArray data("R\xE9sultat des tests\r\n");
    const QDate start(2021, 9, 1);
    for (int i = 0; i < lines; ++i) {
        const QDate day = start.addDays(i / 1000);
        const int second = (i % 1000) * 50 + 8 * 3600;
        const int justes = 8 * (1 + i % 10) - i % 7;
        const int fausses = 8 * (1 + i % 10) - justes;
        char line[200];
        std::snprintf(line, sizeof line,
                      "%02d/%02d/%04d %02d:%02d:%02d Lecture de cl\xE9s %s%s , Questions: %d, "
                      "Justes: %d, Fausses: %d, Note: %d,%02d\r\n",
                      day.day(), day.month(), day.year(), second / 3600, second / 60 % 60,
                      second % 60, phrases[i % 3], levels[i / 3 % 3], 1 + i % 10, justes, fausses,
                      20 * justes / (justes + fausses), (2000 * justes / (justes + fausses)) % 100);
        data += line;
        if (data.size() > (1 << 20) || i + 1 == lines) {
            if (file.write(data) != data.size()) {
                return false;
            }
            data.clear();
        }
    }
    return true;
}

double seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[]) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication application(argc, argv);
    // Either the number of lines to write, or a results file to open as it is.
    const QString given = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool existing = QFile::exists(given);
    const int lines = !existing && argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir folder;
    const QString path = existing ? given : folder.filePath(QStringLiteral("results.txt"));
    if (!existing) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !writeLongFile(file, lines)) {
            std::fputs("cannot write the long file\n", stderr);
            return 1;
        }
    }
    const double size = static_cast<double>(QFile(path).size());

    QElapsedTimer timer;
    QProcess wc;
    wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path}); // once to warm the cache
    wc.waitForFinished();
    timer.start();
    wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
    wc.waitForFinished();
    const double wcTime = seconds(timer);

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    timer.start();
    bilan::BilanWindow window;
    window.open({path});
    window.show();
    window.averageView()->grab(); // the chart painted once
    const double openTime = seconds(timer);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);

    const double peakMb = static_cast<double>(after.ru_maxrss) / 1024;
    std::printf("lines %d, file %.1f MB, tallies shown %d\n", lines, size / 1e6,
                window.model()->rowCount());
    std::printf("wc -l %.3f s; open and chart %.3f s; allowed %.3f s\n", wcTime, openTime,
                3 * wcTime + 1);
    std::printf("peak memory %.1f MB (%.1f MB before opening); allowed %.1f MB\n", peakMb,
                static_cast<double>(before.ru_maxrss) / 1024, 3 * size / (1024 * 1024));
    return 0;
}
