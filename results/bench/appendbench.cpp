// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one append to results files of growing length, against its floor: opening the file
// and appending one line flushed to disk. An append never reads the file whole, so its cost
// must not grow with the file.
#include "resultsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char sampleLine[] = "14/12/2024 16:05:31 Lecture de cl\xe9s en cl\xe9 de SOL Facile , "
                              "Questions: 3, Justes: 20, Fausses: 4, Note: 16,66\r\n";
// At a million lines an append may cost this many times its floor.
constexpr double bound = 1.5;

[[noreturn]] void die(const char* what, const QString& path) {
    std::fprintf(stderr, "cannot %s %s\n", what, qPrintable(path));
    std::exit(1);
}

void writeSample(const QString& path, int lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        die("write", path);
    }
    file.write("R\xe9sultat des tests\r\n");
    for (int i = 0; i < lines; ++i) {
        file.write(sampleLine);
    }
}

double msSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double bareAppendMs(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    const int out = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
    if (out < 0 || ::write(out, sampleLine, sizeof sampleLine - 1) < 0 || ::fsync(out) != 0) {
        die("append to", path);
    }
    ::close(out);
    return msSince(timer);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The folder to measure in: by default a temporary one under the current folder, so
    // that the disk measured is the one named, not a memory file system.
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir dir(base + QStringLiteral("/appendbench-XXXXXX"));
    if (!dir.isValid()) {
        die("make a folder in", base);
    }
    drill::Etat etat;
    etat.cle = 2;
    etat.questions = 3;
    etat.justes = 20;
    etat.fausses = 4;
    etat.moyenne = 12.5;
    const QLocale locale(QLocale::French, QLocale::France);
    const QDateTime now(QDate(2024, 12, 14), QTime(16, 5, 31));
    const results::ResultsFile file(dir.filePath(QStringLiteral("Clavorine")));
    QDir().mkpath(dir.filePath(QStringLiteral("Clavorine")));

    std::printf("%10s %8s | %10s %10s %6s\n", "lines", "MB", "append", "floor", "ratio");
    bool withinBound = true;
    for (const int lines : {10, 100'000, 1'000'000}) {
        writeSample(file.path(), lines);
        constexpr int rounds = 20;
        double appended = 0;
        double floor = 0;
        // Pairs interleaved, so that a burst of load on the machine weighs on both sides alike.
        ::sync();
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            file.append(etat, QStringLiteral("Difficile "), locale, now);
            appended += msSince(timer) / rounds;
            floor += bareAppendMs(file.path()) / rounds;
        }
        const double megabytes = static_cast<double>(QFileInfo(file.path()).size()) / 1e6;
        std::printf("%10d %8.1f | %10.3f %10.3f %6.2f\n", lines, megabytes, appended, floor,
                    appended / floor);
        if (lines >= 1'000'000 && appended > bound * floor) {
            withinBound = false;
        }
        QFile::remove(file.path());
    }
    std::printf("append at 1,000,000 lines: %s %.1f times its floor\n",
                withinBound ? "within" : "OVER", bound);
    return withinBound ? 0 : 1;
}
