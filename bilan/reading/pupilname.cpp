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

// The drill's file name without its extension, then what file managers add to a copy: " (3)",
// " - Copie", " - Copie (2)", "(1)". Accents may be lost or decomposed on the way from a key.
const QRegularExpression
    bareResults(QStringLiteral(R"(^r[eé]sultats((?:\s*-\s*copie)?(?:\s*\(\d+\))?)$)"),
                QRegularExpression::CaseInsensitiveOption);

} // namespace

QString accountFullName(const QString& login) {
    // The login goes to the password database in the local 8-bit encoding.
    const QByteArray name = login.toLocal8Bit();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // When the system gives no size hint, sysconf returns -1 or 0, and a 16384-byte buffer is used
    // instead.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_gecos == nullptr) {
        return {};
    }
    // The full name is the first comma-separated field of the GECOS entry, trimmed; any failed
    // lookup gives an empty string.
    return QString::fromLocal8Bit(found->pw_gecos).section(u',', 0, 0).trimmed();
}

QString pupilName(const QString& path, const AccountNames& accountNames) {
    // NFC joins a decomposed "é" into one character, so the pattern's [eé] still matches.
    const QString normalized = path.normalized(QString::NormalizationForm_C);
    QStringList parts = normalized.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return normalized;
    }
    const QString fileName = parts.takeLast();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot at position 0, as in a hidden file, is not taken as the start of an extension.
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QRegularExpressionMatch bare = bareResults.match(stem);
    if (!bare.hasMatch()) {
        // A file not named like the drill's results file names the pupil by its own stem.
        return stem;
    }
    const bool inClavorine =
        !parts.isEmpty() && parts.last().compare(clavorine, Qt::CaseInsensitive) == 0;
    if (inClavorine) {
        parts.removeLast();
    }
    if (parts.isEmpty()) {
        // With no folder left above the file, the stem itself is returned.
        return stem;
    }
    QString folder = parts.last();
    if (inClavorine) {
        const QString fullName = accountNames(folder);
        if (!fullName.isEmpty()) {
            folder = fullName;
        }
    }
    return folder + bare.captured(1);
}

} // namespace bilan
