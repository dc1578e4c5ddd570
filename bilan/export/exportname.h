// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace bilan {

// A kind of file written for the teacher: the word its name starts with and its format.
struct DocumentName {
    const char* word;      // "Bilan" or "Bulletin"
    const char* extension; // without its dot
    const char* format;    // the format's name, as it reads after "Exporter en"
};

inline constexpr DocumentName bilanCsv{"Bilan", "csv", "CSV"};
inline constexpr DocumentName bilanPdf{"Bilan", "pdf", "PDF"};
inline constexpr DocumentName bilanXlsx{"Bilan", "xlsx", "classeur"};
inline constexpr DocumentName bulletinPdf{"Bulletin", "pdf", "PDF"};

// The name a save dialog suggests, such as "Bilan 6B 2025-06.csv" or "Bulletin Léa Martin.pdf".
// An empty class or pupil name is left out, and so is the period when both dates are invalid;
// the period reads as a day, a month, or its first and last months. Characters that some file
// systems refuse (a USB key's among them) become '-'.
QString exportFileName(const DocumentName& kind, const QString& className, const QString& pupilName,
                       QDate first, QDate last);

// The longest name a file may have, in bytes.
inline constexpr int fileNameBytes = 255;

// `name` ("Bulletin Léa Martin.pdf") as its copy number `copy`: itself for 1, "Bulletin Léa
// Martin (2).pdf" for 2. A name whose bytes would not fit in fileNameBytes loses characters
// from the end of its stem, never part of one, and keeps its number and extension.
QString numberedFileName(const QString& name, int copy);

// `path` with ".extension" added, unless it already ends with it in any letter case.
QString withExtension(const QString& path, const char* extension);

} // namespace bilan
