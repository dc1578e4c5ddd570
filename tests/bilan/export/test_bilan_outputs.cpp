// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputfile.h"
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using Kind = bilan::ExportFailure::Kind;

namespace {

// What lies at the output's name before the export, as a pupil or the teacher left it.
enum class Planted {
    Nothing,
    TeachersFile,  // a regular file of the teacher's
    LinkOutside,   // a symbolic link to a file outside the folder (a ~/.bashrc)
    DanglingLink,  // a symbolic link to a name not there yet
    PipeNoReader,  // a FIFO that nobody has open
    PipeStalled,   // a FIFO whose reader never reads
    Socket,        // a listening socket
    Folder,        // a folder
    TwoFilesTaken, // the name and its copy " (2)" both the teacher's files
};

const QByteArray teachersOwn = "à moi\n";
const QByteArray exported = QByteArray(200000, 'x'); // more than a pipe holds

// A shared folder, « partage », with the teacher's ~/.bashrc outside it.
struct SharedFolder {
    QTemporaryDir place;
    QString folder = place.filePath(QStringLiteral("partage"));
    QString outside = place.filePath(QStringLiteral(".bashrc"));

    bool made() const { return place.isValid() && QDir().mkdir(folder); }
    // Temporary files left behind, hidden ones included.
    QStringList leftovers() const {
        return QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
    }
};

// What the test holds open while the export runs, closed at its end.
struct Held {
    int fd = -1;
    ~Held() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Puts `planted` at `name`; `outside` is the file a link points to.
bool plant(Planted planted, const QString& name, const QString& outside, Held& held) {
    const QByteArray path = QFile::encodeName(name);
    switch (planted) {
    case Planted::Nothing:
        return true;
    case Planted::TeachersFile:
        return writeFile(name, teachersOwn);
    case Planted::TwoFilesTaken:
        return writeFile(name, teachersOwn) &&
               writeFile(name.chopped(4) + QStringLiteral(" (2).pdf"), teachersOwn);
    case Planted::LinkOutside:
        return writeFile(outside, teachersOwn) && QFile::link(outside, name);
    case Planted::DanglingLink:
        return QFile::link(outside, name);
    case Planted::PipeNoReader:
        return ::mkfifo(path.constData(), 0600) == 0;
    case Planted::PipeStalled:
        held.fd = ::mkfifo(path.constData(), 0600) == 0
                      ? ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                      : -1;
        return held.fd >= 0;
    case Planted::Socket: {
        held.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        return held.fd >= 0 &&
               ::bind(held.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    case Planted::Folder:
        return QDir().mkdir(name);
    }
    return false;
}

// Whatever was planted is as it was: nothing written into it or through it.
void checkUntouched(Planted planted, const QString& name, const QString& outside) {
    switch (planted) {
    case Planted::Nothing:
    case Planted::PipeStalled:
        break;
    case Planted::TeachersFile:
    case Planted::TwoFilesTaken:
        QCOMPARE(contentOf(name), teachersOwn);
        break;
    case Planted::LinkOutside:
        QCOMPARE(typeOf(name), mode_t(S_IFLNK));
        QCOMPARE(contentOf(outside), teachersOwn);
        break;
    case Planted::DanglingLink:
        QCOMPARE(typeOf(name), mode_t(S_IFLNK));
        QVERIFY(!QFile::exists(outside));
        break;
    case Planted::PipeNoReader:
        QCOMPARE(typeOf(name), mode_t(S_IFIFO));
        break;
    case Planted::Socket:
        QCOMPARE(typeOf(name), mode_t(S_IFSOCK));
        break;
    case Planted::Folder:
        QCOMPARE(typeOf(name), mode_t(S_IFDIR));
        break;
    }
}

} // namespace

class TestBilanOutputs : public QObject {
    Q_OBJECT
  private slots:
    void namedOutput_data();
    void namedOutput();
    void descriptorName();
    void newOutput_data();
    void newOutput();
};

void TestBilanOutputs::namedOutput_data() {
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("seconds"); // the longest the export may take

    QTest::newRow("a new name") << Planted::Nothing << Kind::None << 2;
    // The user chose it in a save dialog, which asked before replacing it.
    QTest::newRow("the teacher's file, replaced") << Planted::TeachersFile << Kind::None << 2;
    QTest::newRow("a link to a file outside") << Planted::LinkOutside << Kind::Link << 2;
    QTest::newRow("a link to a name not there") << Planted::DanglingLink << Kind::Link << 2;
    QTest::newRow("a pipe nobody reads") << Planted::PipeNoReader << Kind::NoReader << 2;
    QTest::newRow("a pipe whose reader never reads")
        << Planted::PipeStalled << Kind::Stalled << bilan::stallSeconds + 3;
    QTest::newRow("a socket") << Planted::Socket << Kind::NotAFile << 2;
    QTest::newRow("a folder") << Planted::Folder << Kind::System << 2;
}

// Guards against an export named by the user (the window's save dialog, --csv FILE) that
// writes through a planted link, waits for ever on a pipe, or replaces what is not a file.
void TestBilanOutputs::namedOutput() {
    QFETCH(Planted, planted);
    QFETCH(Kind, kind);
    QFETCH(int, seconds);

    const SharedFolder shared;
    QVERIFY(shared.made());
    const QString output = shared.folder + QStringLiteral("/bilan.csv");
    const QString& outside = shared.outside;
    Held held;
    QVERIFY(plant(planted, output, outside, held));

    QElapsedTimer clock;
    clock.start();
    const bilan::ExportFailure failure = bilan::writeOutput(output, exported, {});
    QVERIFY2(clock.elapsed() < seconds * 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.path, output);
    if (kind == Kind::None) {
        QCOMPARE(typeOf(output), mode_t(S_IFREG));
        QCOMPARE(contentOf(output), exported);
    } else {
        checkUntouched(planted, output, outside);
    }
    QCOMPARE(shared.leftovers(), QStringList());
}

// Guards against refusing the names the system gives the program's own descriptors, as a
// shell's `--csv >(gzip > bilan.csv.gz)` passes: those links are not planted.
void TestBilanOutputs::descriptorName() {
    int ends[2];
    QVERIFY(::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0);
    const QString name = QStringLiteral("/dev/fd/%1").arg(ends[1]);
    const bilan::ExportFailure failure = bilan::writeOutput(name, "bilan\n", {});
    char read[16] = {};
    const ssize_t got = ::read(ends[0], read, sizeof read);
    ::close(ends[0]);
    ::close(ends[1]);
    QCOMPARE(failure.kind, Kind::None);
    QCOMPARE(QByteArray(read, std::max<ssize_t>(got, 0)), QByteArray("bilan\n"));
}

void TestBilanOutputs::newOutput_data() {
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<QString>("written"); // the name the bulletin gets

    const QString own = QString::fromUtf8("Bulletin Léa Martin.pdf");
    const QString second = QString::fromUtf8("Bulletin Léa Martin (2).pdf");
    QTest::newRow("a free name") << Planted::Nothing << own;
    QTest::newRow("the teacher's file") << Planted::TeachersFile << second;
    QTest::newRow("a link to a file outside") << Planted::LinkOutside << second;
    QTest::newRow("a link to a name not there") << Planted::DanglingLink << second;
    QTest::newRow("a pipe nobody reads") << Planted::PipeNoReader << second;
    QTest::newRow("a socket") << Planted::Socket << second;
    QTest::newRow("a folder") << Planted::Folder << second;
    QTest::newRow("the name and its copy")
        << Planted::TwoFilesTaken << QString::fromUtf8("Bulletin Léa Martin (3).pdf");
}

// Guards against a bulletin written over or through anything already at its name (the
// teacher's own file, a link a pupil planted, a pipe that would block), or a batch that
// stops instead of taking the next number.
void TestBilanOutputs::newOutput() {
    QFETCH(Planted, planted);
    QFETCH(QString, written);

    const SharedFolder shared;
    QVERIFY(shared.made());
    const QString& folder = shared.folder;
    const QString own = folder + QString::fromUtf8("/Bulletin Léa Martin.pdf");
    const QString& outside = shared.outside;
    Held held;
    QVERIFY(plant(planted, own, outside, held));

    const auto name = [&](int copy) {
        return copy == 1 ? own
                         : folder + QString::fromUtf8("/Bulletin Léa Martin (%1).pdf").arg(copy);
    };
    QElapsedTimer clock;
    clock.start();
    QString used;
    const bilan::ExportFailure failure = bilan::writeNewOutput(name, exported, used);
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(failure.kind, Kind::None);
    QCOMPARE(used, folder + u'/' + written);
    QCOMPARE(typeOf(used), mode_t(S_IFREG));
    QCOMPARE(contentOf(used), exported);
    checkUntouched(planted, own, outside);
    QCOMPARE(shared.leftovers(), QStringList());
}

QTEST_GUILESS_MAIN(TestBilanOutputs)
#include "test_bilan_outputs.moc"
