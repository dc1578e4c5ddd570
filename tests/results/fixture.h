// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resultsfile.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

// Files, lines and child processes shared by the results file tests.
namespace fixture {

extern const QLocale french;
extern const QByteArray header;
extern const QByteArray firstLine;  // the first example line, with its CR LF
extern const QByteArray secondLine; // the second example line, with its CR LF

// A fresh home folder; the results folder and file in it are not made.
struct TemporaryHome {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("Clavorine"));
    QString path = folder + QString::fromUtf8("/Résultats.txt");
};

void appendFirst(const results::ResultsFile& file);
void appendSecond(const results::ResultsFile& file);

// The line that results_append_helper writes for level text `niveau`, with its CR LF.
QByteArray helperLine(const QByteArray& niveau);

QByteArray bytesOf(const QString& path); // "<unreadable>" when it cannot be read
void writeBytes(const QString& path, const QByteArray& bytes);
struct stat statOf(const QString& path);              // through links; zeroed when there is nothing
QString errorOf(const std::function<void()>& action); // "<no error>" when none is thrown
QStringList entriesOf(const QString& folder);

struct HelperRun {
    int exitCode; // -1 when it did not end by itself within 30 s
    QString output;
};
HelperRun runHelper(const QStringList& arguments);

} // namespace fixture
