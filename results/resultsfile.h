// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "etat.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <chrono>
#include <stdexcept>

namespace results {

enum class WriteOutcome;

// What the window shows in its error box (message without the final full stop); what() is UTF-8.
class ResultsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The results log: one tally line appended per call, earlier lines kept byte for byte.
class ResultsFile {
  public:
    // How long an append waits for another process to let go of the file.
    static constexpr std::chrono::milliseconds defaultLockLimit{10'000};

    // `folder` as the file system names it: its bytes need not be UTF-8.
    explicit ResultsFile(QByteArray folder = defaultFolder(),
                         std::chrono::milliseconds lockLimit = defaultLockLimit);
    explicit ResultsFile(const QString& folder,
                         std::chrono::milliseconds lockLimit = defaultLockLimit);

    // The folder "Clavorine" in the home folder ($HOME, or the user's entry in the password
    // database when it is unset or empty), as bytes.
    static QByteArray defaultFolder();
    QByteArray nativePath() const; // folder + "/Résultats.txt", the name's "é" in UTF-8
    QString path() const;          // as shown in messages

    // Appends one tally line (level text = current Label12 text); throws ResultsError.
    // Appends from several processes are serialised, and a failure leaves the old file whole.
    void append(const drill::Etat& etat, const QString& texteNiveau, const QLocale& locale,
                const QDateTime& now) const;

  private:
    void makeFolder() const;
    void createWithHeader() const;
    void failOn(WriteOutcome outcome) const;     // throws unless the write was made
    QString withPath(const char* message) const; // %1 = the file's path

    QByteArray folder_;
    std::chrono::milliseconds lockLimit_;
};

} // namespace results
