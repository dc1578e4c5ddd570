// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilname.h"

#include <QRegularExpression>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace bilan {

namespace {

const QString clavorine = QStringLiteral("Clavorine");

// What file managers and systems add to a copy's name, at its end: " (3)", "(1)", " - Copie",
// " - Copy (2)", " (copie)", " (autre copie)", " (3e copie)", " (another copy)", " copie 2",
// " copy"; or at its start: "Copie de ", "Copy of ", "Copie (2) de ".
const QRegularExpression
    copyEnd(QStringLiteral(
                R"(\s*(?:\(\d+\)|-\s*cop(?:ie|y)(?:\s*\(\d+\))?|)"
                R"(\((?:(?:autre|another|\d+(?:e|ème|st|nd|rd|th))\s+)?cop(?:ie|y)(?:\s+\d+)?\)|)"
                R"(\s+cop(?:ie|y)(?:\s+\d+)?)$)"),
            QRegularExpression::CaseInsensitiveOption);
const QRegularExpression copyStart(QStringLiteral(R"(^cop(?:ie|y)(?:\s*\(\d+\))?\s+(?:de|of)\s+)"),
                                   QRegularExpression::CaseInsensitiveOption);

// The drill's file name; accents may be lost or decomposed on the way from a key.
const QRegularExpression bareResults(QStringLiteral(R"(^r[eé]sultats$)"),
                                     QRegularExpression::CaseInsensitiveOption);

// `stem` without the marks of copies of copies; a name that is nothing but a mark stays whole.
QString withoutCopyMarks(QString stem) {
    for (;;) {
        QString shorter = stem;
        shorter.remove(copyEnd).remove(copyStart);
        if (shorter == stem || shorter.trimmed().isEmpty()) {
            return stem;
        }
        stem = shorter;
    }
}

} // namespace

QString accountFullName(const QString& login) {
    const QByteArray name = login.toLocal8Bit();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_gecos == nullptr) {
        return {};
    }
    return QString::fromLocal8Bit(found->pw_gecos).section(u',', 0, 0).trimmed();
}

QString pupilName(const QString& path, const AccountNames& accountNames) {
    const QString normalized = path.normalized(QString::NormalizationForm_C);
    QStringList parts = normalized.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return normalized;
    }
    const QString fileName = parts.takeLast();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = withoutCopyMarks(dot > 0 ? fileName.left(dot) : fileName);
    if (!bareResults.match(stem).hasMatch()) {
        return stem;
    }
    const bool inClavorine =
        !parts.isEmpty() && parts.last().compare(clavorine, Qt::CaseInsensitive) == 0;
    if (inClavorine) {
        parts.removeLast();
    }
    if (parts.isEmpty()) {
        return stem;
    }
    QString folder = parts.last();
    if (inClavorine) {
        const QString fullName = accountNames(folder);
        if (!fullName.isEmpty()) {
            folder = fullName;
        }
    }
    return folder;
}

} // namespace bilan
