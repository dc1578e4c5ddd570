// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Appends tally lines from a process of its own, for what one test process cannot do alone.
//   results_append_helper FOLDER TAG COUNT [--size-limit BYTES] [--unprivileged] [--wait-for-go]
// Level text of line i is TAG followed by i. Prints the error message and exits 1 on failure,
// exits 77 when it cannot become an unprivileged user. With --wait-for-go it prints "ready"
// and waits for a line on its input before appending, then prints "done", so that a test can
// time a kill.
#include "resultsfile.h"

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

bool becomeUnprivileged() {
    if (::geteuid() != 0) {
        return true; // permission bits already apply
    }
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

// A file size limit stands for a full disk; the signal would kill us before write() fails.
bool limitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s FOLDER TAG COUNT [--size-limit BYTES] [--unprivileged] "
                     "[--wait-for-go]\n",
                     argv[0]);
        return 2;
    }
    bool waitForGo = false;
    for (int i = 4; i < argc; ++i) {
        waitForGo = waitForGo || std::strcmp(argv[i], "--wait-for-go") == 0;
        if (std::strcmp(argv[i], "--unprivileged") == 0 && !becomeUnprivileged()) {
            std::perror("becoming unprivileged");
            return 77;
        }
        if (std::strcmp(argv[i], "--size-limit") == 0 && i + 1 < argc &&
            !limitFileSize(std::strtoull(argv[++i], nullptr, 10))) {
            std::perror("setrlimit");
            return 2;
        }
    }
    const results::ResultsFile file(QString::fromLocal8Bit(argv[1]));
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();

    drill::Etat etat;
    etat.questions = 1;
    etat.moyenne = 21;
    const QLocale locale(QLocale::French, QLocale::France);
    const QDateTime now(QDate(2024, 12, 14), QTime(16, 5, 31));
    if (waitForGo) {
        std::puts("ready");
        std::fflush(stdout);
        char go[8];
        if (!std::fgets(go, sizeof go, stdin)) {
            return 2;
        }
    }
    try {
        for (int i = 0; i < count; ++i) {
            file.append(etat, tag + QString::number(i), locale, now);
        }
    } catch (const results::ResultsError& error) {
        std::fputs(error.what(), stdout);
        return 1;
    }
    if (waitForGo) {
        std::puts("done");
    }
    return 0;
}
