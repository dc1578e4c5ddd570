// Time of one append to results files of growing length. In place (every line ended by CR LF)
// it is measured against its floor, reading the file once and appending one line flushed to
// disk; the rewrite of a file whose line ends need mending, against a plain copy with a flush.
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
// At a million lines an append in place may cost this many times its floor.
constexpr double inPlaceBound = 1.5;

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

// A last line without an end, so that the next append must rewrite the file.
void leaveLastLineOpen(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::Append)) {
        die("append to", path);
    }
    file.write("edited by hand");
}

double msSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Read whole in pieces, then one line appended and flushed to disk.
double readOnceAndAppendMs(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    const QByteArray name = QFile::encodeName(path);
    const int in = ::open(name.constData(), O_RDONLY);
    static char piece[1 << 20];
    while (in >= 0 && ::read(in, piece, sizeof piece) > 0) {
    }
    const int out = ::open(name.constData(), O_WRONLY | O_APPEND);
    if (in < 0 || out < 0 || ::write(out, sampleLine, sizeof sampleLine - 1) < 0 ||
        ::fsync(out) != 0) {
        die("read and append to", path);
    }
    ::close(in);
    ::close(out);
    return msSince(timer);
}

// Read whole, write whole to another file, flushed to disk as a rewrite is.
double copyMs(const QString& from, const QString& to) {
    QElapsedTimer timer;
    timer.start();
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        die("copy", from);
    }
    out.write(in.readAll());
    out.flush();
    ::fsync(out.handle());
    out.close();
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
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));

    std::printf("%9s %7s | %10s %10s %6s | %10s %10s %6s\n", "lines", "MB", "in place", "floor",
                "ratio", "rewrite", "copy+sync", "ratio");
    bool withinBound = true;
    for (const int lines : {1'000, 100'000, 1'000'000}) {
        writeSample(file.path(), lines);
        const int rounds = lines >= 1'000'000 ? 5 : 20;
        double inPlace = 0;
        double floor = 0;
        double rewrite = 0;
        double copied = 0;
        // Pairs interleaved, so that a burst of load on the machine weighs on both sides alike,
        // each kind of pair on its own after a flush, so that none pays for another's writes.
        ::sync();
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            file.append(etat, QStringLiteral("Difficile "), locale, now);
            inPlace += msSince(timer) / rounds;
            floor += readOnceAndAppendMs(file.path()) / rounds;
        }
        ::sync();
        for (int i = 0; i < rounds; ++i) {
            leaveLastLineOpen(file.path());
            QElapsedTimer timer;
            timer.start();
            file.append(etat, QStringLiteral("Difficile "), locale, now);
            rewrite += msSince(timer) / rounds;
            copied += copyMs(file.path(), copy) / rounds;
        }
        const double megabytes = static_cast<double>(QFileInfo(file.path()).size()) / 1e6;
        std::printf("%9d %7.1f | %10.2f %10.2f %6.2f | %10.2f %10.2f %6.2f\n", lines, megabytes,
                    inPlace, floor, inPlace / floor, rewrite, copied, rewrite / copied);
        if (lines >= 1'000'000 && inPlace > inPlaceBound * floor) {
            withinBound = false;
        }
        QFile::remove(file.path());
    }
    std::printf("in place at 1,000,000 lines: %s %.1f times its floor\n",
                withinBound ? "within" : "OVER", inPlaceBound);
    return withinBound ? 0 : 1;
}
