// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times the teacher's view on large inputs and reports the figures:
//   bilan_bench [LINES | FILE]   a long file: `wc -l` against opening it up to its chart, and
//                                the peak memory against the file's size
//   bilan_bench files            100, 1000 and 10,000 small files opened in the window
//   bilan_bench longline         one line of 200 MB
//   bilan_bench csv              a 1M-line file: its CSV export against opening it
//   bilan_bench append [LINES]   an open view of 5M lines: lines appended, header clicks
//   bilan_bench classe           a class folder of 30 pupils x 2,000 lines opened, then one
//                                where each has a key's copy too, then 300 pupils x 3,000
//                                lines against `wc -l` and their size
#include "bilanwindow.h"
#include "commandline.h"
#include "exportcommand.h"
#include "sourceset.h"
#include "tallymodel.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <functional>

namespace {

// One results line of a day of lines `i / 1000` after 1 September 2021.
QByteArray resultsLine(int i) {
    static const char* const phrases[] = {"en cl\xE9 de SOL ", "en cl\xE9 de FA4 ",
                                          "en cl\xE9 d'UT3 "};
    static const char* const levels[] = {"Facile", "Difficult\xE9 moyenne ", "Tr\xE8s facile"};
    const QDate day = QDate(2021, 9, 1).addDays(i / 1000);
    const int second = (i % 1000) * 50 + 8 * 3600;
    const int justes = 8 * (1 + i % 10) - i % 7;
    const int fausses = 8 * (1 + i % 10) - justes;
    char line[200];
    const int length =
        std::snprintf(line, sizeof line,
                      "%02d/%02d/%04d %02d:%02d:%02d Lecture de cl\xE9s %s%s , Questions: %d, "
                      "Justes: %d, Fausses: %d, Note: %d,%02d\r\n",
                      day.day(), day.month(), day.year(), second / 3600, second / 60 % 60,
                      second % 60, phrases[i % 3], levels[i / 3 % 3], 1 + i % 10, justes, fausses,
                      20 * justes / (justes + fausses), (2000 * justes / (justes + fausses)) % 100);
    return QByteArray(line, length);
}

// Lines `first` to `first + lines`, after the header in a new file, written in pieces so that
// the file never sits whole in this process's memory.
bool writeLines(const QString& path, int first, int lines, QIODevice::OpenMode mode) {
    QFile file(path);
    if (!file.open(mode)) {
        return false;
    }
    QByteArray data(mode & QIODevice::Append ? "" : "R\xE9sultat des tests\r\n");
    for (int i = first; i < first + lines; ++i) {
        data += resultsLine(i);
        if (data.size() > (1 << 20) || i + 1 == first + lines) {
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

double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return seconds(timer);
}

double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Opened in the window up to its chart on the screen.
double openWindow(bilan::BilanWindow& window, const QStringList& paths) {
    return timed([&] {
        window.open(paths);
        window.show();
        window.progressView()->grab();
    });
}

int longFile(const QString& given) {
    const bool existing = QFile::exists(given);
    const int lines = !existing && !given.isEmpty() ? given.toInt() : 1000000;
    QTemporaryDir folder;
    const QString path = existing ? given : folder.filePath(QStringLiteral("results.txt"));
    if (!existing && !writeLines(path, 0, lines, QIODevice::WriteOnly)) {
        std::fputs("cannot write the long file\n", stderr);
        return 1;
    }
    const double size = static_cast<double>(QFile(path).size());
    QProcess wc;
    const auto countLines = [&] {
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
        wc.waitForFinished();
    };
    countLines(); // once to warm the cache
    const double wcTime = timed(countLines);
    const double before = peakMb();
    bilan::BilanWindow window;
    const double openTime = openWindow(window, {path});
    std::printf("lines %d, file %.1f MB, tallies shown %d\n", lines, size / 1e6,
                window.model()->rowCount());
    std::printf("wc -l %.3f s; open and chart %.3f s; allowed %.3f s\n", wcTime, openTime,
                3 * wcTime + 1);
    std::printf("peak memory %.1f MB (%.1f MB before opening); allowed %.1f MB\n", peakMb(), before,
                3 * size / (1024 * 1024));
    return 0;
}

int manyFiles() {
    for (const int count : {100, 1000, 10000}) {
        QTemporaryDir folder;
        QStringList paths;
        for (int f = 0; f < count; ++f) {
            // Every file named alike, in a folder of its own, as in pupils' accounts.
            const QString dir = folder.filePath(QStringLiteral("eleve%1/Clavorine").arg(f));
            QDir().mkpath(dir);
            paths << dir + QString::fromUtf8("/Résultats.txt");
            if (!writeLines(paths.back(), 0, 20, QIODevice::WriteOnly)) {
                std::fputs("cannot write the small files\n", stderr);
                return 1;
            }
        }
        bilan::BilanWindow window;
        const double openTime = openWindow(window, paths);
        std::printf("%5d files of 20 lines: open and chart %.3f s, %d tallies\n", count, openTime,
                    window.model()->rowCount());
    }
    return 0;
}

int longLine() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.txt"));
    {
        QFile file(path);
        const QByteArray piece(1 << 20, 'x');
        if (!file.open(QIODevice::WriteOnly)) {
            return 1;
        }
        for (int i = 0; i < 200; ++i) {
            file.write(piece);
        }
        file.write("\r\n" + resultsLine(0));
    }
    const double before = peakMb();
    bilan::SourceSet sources(QLocale(), bilan::SourceSet::Mode::Once);
    const double openTime = timed([&] { sources.add({path}); });
    std::printf("one line of 200 MB, then a tally: read in %.3f s, %zu tally, %d unread; peak "
                "memory %.1f MB (%.1f MB before)\n",
                openTime, sources.snapshot()->tallyCount(), sources.snapshot()->unreadCount(),
                peakMb(), before);
    return 0;
}

// The processor time this thread has used, in seconds: the window's thread, busy or not.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The least wall time and processor time of this thread that some work took over several
// tries: the machine's other work then counts the least.
struct BestTime {
    double wall = 1e9;
    double processor = 1e9;

    void time(const std::function<void()>& work) {
        const double before = threadSeconds();
        wall = std::min(wall, timed(work));
        processor = std::min(processor, threadSeconds() - before);
    }
};

int csvExport() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.txt"));
    if (!writeLines(path, 0, 1000000, QIODevice::WriteOnly)) {
        return 1;
    }
    bilan::CommandLine line;
    const QString csv = folder.filePath(QStringLiteral("bilan.csv"));
    line.exports = {{bilan::ExportFormat::Csv, csv}};
    line.files = {path};
    int status = 0;
    BestTime opening;
    BestTime exporting;
    // In turn, so that both meet the same state of the machine, its caches and the heap.
    for (int i = 0; i < 5; ++i) {
        opening.time([&] {
            bilan::SourceSet sources(QLocale(), bilan::SourceSet::Mode::Once);
            sources.add({path});
        });
        // To a new file: replacing an old one adds the freeing of its blocks to the rename.
        QFile::remove(csv);
        exporting.time([&] { status = bilan::runExports(line); });
    }
    std::printf("1M lines (%.1f MB), best of five: opened in %.3f s (processor %.3f s); opened "
                "and exported as CSV in %.3f s (processor %.3f s): %.2fx the opening (processor "
                "%.2fx); status %d, CSV %.1f MB\n",
                static_cast<double>(QFile(path).size()) / 1e6, opening.wall, opening.processor,
                exporting.wall, exporting.processor, exporting.wall / opening.wall,
                exporting.processor / opening.processor, status,
                static_cast<double>(QFile(csv).size()) / 1e6);
    return 0;
}

// Appends `count` lines after the first `lines` and waits until the table shows them.
void appendAndWait(bilan::BilanWindow& window, const QString& path, int lines, int count,
                   const char* what) {
    bilan::TallyModel* model = window.model();
    const int rows = model->rowCount();
    QElapsedTimer wall;
    const double busyBefore = threadSeconds();
    wall.start();
    writeLines(path, lines, count, QIODevice::Append);
    while (model->rowCount() < rows + count) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    QCoreApplication::processEvents(); // the table and charts painted
    std::printf("%s: shown after %.3f s, of which the window's thread was busy %.3f s (the rest "
                "waits up to 0.05 s for more writes)\n",
                what, seconds(wall), threadSeconds() - busyBefore);
}

int appendAndSort(int lines) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.txt"));
    if (!writeLines(path, 0, lines, QIODevice::WriteOnly)) {
        return 1;
    }
    bilan::BilanWindow window;
    const double openTime = openWindow(window, {path});
    bilan::TallyModel* model = window.model();
    std::printf("%d lines: open and chart %.3f s\n", lines, openTime);
    int written = lines;
    for (int i = 0; i < 3; ++i) {
        appendAndWait(window, path, written++, 1, "one line appended, sorted by date");
    }
    appendAndWait(window, path, written, 1000, "1000 lines appended at once, sorted by date");
    written += 1000;
    using Column = bilan::TallyModel::Column;
    for (const auto& click : {std::pair{Column::Justes, Qt::AscendingOrder},
                              {Column::Justes, Qt::DescendingOrder},
                              {Column::Moyenne, Qt::AscendingOrder},
                              {Column::Date, Qt::DescendingOrder}}) {
        const double busyBefore = threadSeconds();
        const double clickTime = timed([&] {
            model->sort(click.first, click.second);
            QCoreApplication::processEvents();
        });
        std::printf("header click on \"%s\", %s: %.3f s, of which the window's thread was busy "
                    "%.3f s\n",
                    qUtf8Printable(
                        model->headerData(click.first, Qt::Horizontal, Qt::DisplayRole).toString()),
                    click.second == Qt::AscendingOrder ? "ascending" : "descending", clickTime,
                    threadSeconds() - busyBefore);
    }
    appendAndWait(window, path, written++, 1, "one line appended, sorted by date descending");
    model->sort(Column::Justes, Qt::AscendingOrder);
    appendAndWait(window, path, written++, 1, "one line appended, sorted by right answers");
    return 0;
}

// A class folder of `pupils` accounts of `lines` lines each, and with `copied` > 0 a key's
// copy of each pupil's first `copied` lines in a folder of its own; the files written.
QStringList writeClass(const QString& folder, int pupils, int lines, int copied) {
    QStringList files;
    for (int p = 0; p < pupils; ++p) {
        const QString login = QStringLiteral("eleve%1").arg(p, 3, 10, QLatin1Char('0'));
        const QString account = folder + QStringLiteral("/comptes/%1/Clavorine").arg(login);
        QDir().mkpath(account);
        files << account + QString::fromUtf8("/Résultats.txt");
        if (!writeLines(files.back(), p * lines, lines, QIODevice::WriteOnly)) {
            return {};
        }
        if (copied > 0) {
            QDir().mkpath(folder + QStringLiteral("/cles"));
            files << folder + QStringLiteral("/cles/%1.txt").arg(login);
            if (!writeLines(files.back(), p * lines, copied, QIODevice::WriteOnly)) {
                return {};
            }
        }
    }
    return files;
}

int classFolder() {
    for (const int copied : {0, 1000}) {
        QTemporaryDir folder;
        if (writeClass(folder.path(), 30, 2000, copied).isEmpty()) {
            std::fputs("cannot write the class\n", stderr);
            return 1;
        }
        bilan::BilanWindow window;
        const double openTime = openWindow(window, {folder.path()});
        const std::shared_ptr<const bilan::Snapshot> snapshot = window.model()->snapshot();
        std::printf("30 pupils x 2,000 lines%s: open and chart %.3f s (goal 0.5 s), %lld pupils, "
                    "%d tallies, %lld set aside\n",
                    copied > 0 ? ", each with a key's copy of 1,000" : "", openTime,
                    static_cast<long long>(snapshot->pupils.size()), window.model()->rowCount(),
                    static_cast<long long>(snapshot->setAside));
    }
    QTemporaryDir folder;
    const QStringList files = writeClass(folder.path(), 300, 3000, 0);
    if (files.isEmpty()) {
        std::fputs("cannot write the class\n", stderr);
        return 1;
    }
    double size = 0;
    for (const QString& file : files) {
        size += static_cast<double>(QFile(file).size());
    }
    QProcess wc;
    const auto countLines = [&] {
        wc.start(QStringLiteral("wc"), QStringList{QStringLiteral("-l")} + files);
        wc.waitForFinished();
    };
    countLines(); // once to warm the cache
    const double wcTime = timed(countLines);
    const double readTime = timed([&] {
        bilan::SourceSet sources(QLocale(), bilan::SourceSet::Mode::Once);
        sources.add({folder.path()});
    });
    const double before = peakMb();
    bilan::BilanWindow window;
    const double openTime = openWindow(window, {folder.path()});
    std::printf("300 pupils x 3,000 lines, %.1f MB: wc -l %.3f s; read alone %.3f s; open and "
                "chart %.3f s; allowed %.3f s\n",
                size / 1e6, wcTime, readTime, openTime, 3 * wcTime + 1);
    std::printf("peak memory %.1f MB (%.1f MB before opening); allowed %.1f MB more\n", peakMb(),
                before, 3 * size / (1024 * 1024));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication application(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (what == QStringLiteral("files")) {
        return manyFiles();
    }
    if (what == QStringLiteral("longline")) {
        return longLine();
    }
    if (what == QStringLiteral("csv")) {
        return csvExport();
    }
    if (what == QStringLiteral("classe")) {
        return classFolder();
    }
    if (what == QStringLiteral("append")) {
        return appendAndSort(argc > 2 ? std::atoi(argv[2]) : 5000000);
    }
    return longFile(what);
}
