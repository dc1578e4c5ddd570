// Time of one append to results files of growing length, next to a plain copy of the same
// file: an append reads and writes the whole file, so a copy is the floor it is measured by.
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

void writeSample(const QString& path, int lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    file.write("R\xe9sultat des tests\r\n");
    for (int i = 0; i < lines; ++i) {
        file.write(sampleLine);
    }
}

// Read whole, write whole to another file; with `sync`, flushed to disk as an append is.
double copyMs(const QString& from, const QString& to, bool sync) {
    QElapsedTimer timer;
    timer.start();
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::exit(1);
    }
    out.write(in.readAll());
    out.flush();
    if (sync) {
        ::fsync(out.handle());
    }
    out.close();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The folder to measure in: by default a temporary one under the current folder, so
    // that the disk measured is the one named, not a memory file system.
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir dir(base + QStringLiteral("/appendbench-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(base));
        return 1;
    }
    drill::Etat etat;
    etat.cle = 2;
    etat.questions = 3;
    etat.justes = 20;
    etat.fausses = 4;
    etat.moyenne = 12.5;
    const QLocale locale(QLocale::French, QLocale::France);
    const QDateTime now(QDate(2024, 12, 14), QTime(16, 5, 31));

    std::printf("%10s %10s %12s %12s %12s %8s %8s\n", "lines", "MB", "append ms", "copy ms",
                "copy+sync", "ratio", "ratio+s");
    for (const int lines : {1'000, 100'000, 1'000'000}) {
        const results::ResultsFile file(dir.filePath(QStringLiteral("Clavorine")));
        QDir().mkpath(dir.filePath(QStringLiteral("Clavorine")));
        writeSample(file.path(), lines);
        const int rounds = lines >= 1'000'000 ? 3 : 10;

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rounds; ++i) {
            file.append(etat, QStringLiteral("Difficile "), locale, now);
        }
        const double appendMs = static_cast<double>(timer.nsecsElapsed()) / 1e6 / rounds;

        const QString copy = dir.filePath(QStringLiteral("copy.txt"));
        double plain = 0;
        double synced = 0;
        for (int i = 0; i < rounds; ++i) {
            plain += copyMs(file.path(), copy, false) / rounds;
            synced += copyMs(file.path(), copy, true) / rounds;
        }
        const double megabytes = static_cast<double>(QFileInfo(file.path()).size()) / 1e6;
        std::printf("%10d %10.1f %12.2f %12.2f %12.2f %8.2f %8.2f\n", lines, megabytes, appendMs,
                    plain, synced, appendMs / plain, appendMs / synced);
        QFile::remove(file.path());
    }
    return 0;
}
