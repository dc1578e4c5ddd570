// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the teacher's view as a results file that grows in up to three
// pieces, cut anywhere, read after each as the live view reads a file the drill appends to:
// what it then holds must be what a reading of the whole file at once gives.
#include "scratch.h"
#include "source.h"

#include <QFile>
#include <QLocale>

#include <cstdint>
#include <utility>

namespace {

bool sameTally(const bilan::Tally& a, const bilan::Tally& b) {
    const bool sameNote = a.graded() ? a.note == b.note : !b.graded();
    return a.jour == b.jour && a.secondes == b.secondes && a.questions == b.questions &&
           a.justes == b.justes && a.fausses == b.fausses && sameNote && a.ligne == b.ligne &&
           a.source == b.source && a.cle == b.cle && a.niveau == b.niveau;
}

void sameReading(const bilan::SourceReading& pieces, const bilan::SourceReading& whole) {
    fuzz::check(pieces.state == whole.state);
    fuzz::check(pieces.tallies.size() == whole.tallies.size());
    for (std::size_t i = 0; i < whole.tallies.size(); ++i) {
        fuzz::check(sameTally(pieces.tallies[i], whole.tallies[i]));
    }
    fuzz::check(pieces.wholeTallies == whole.wholeTallies);
    fuzz::check(pieces.unreadCount == whole.unreadCount);
    const auto listed = [](const bilan::SourceReading& r) {
        return r.unread ? r.unread->size() : std::size_t{0};
    };
    fuzz::check(listed(pieces) == listed(whole));
    for (std::size_t i = 0; i < listed(whole); ++i) {
        fuzz::check((*pieces.unread)[i].ligne == (*whole.unread)[i].ligne);
        fuzz::check((*pieces.unread)[i].texte == (*whole.unread)[i].texte);
    }
    fuzz::check(pieces.dateChoices.size() == whole.dateChoices.size());
    for (std::size_t i = 0; i < whole.dateChoices.size(); ++i) {
        fuzz::check(pieces.dateChoices[i].form == whole.dateChoices[i].form);
    }
}

void write(const QString& path, const char* data, std::size_t size, QIODevice::OpenMode mode) {
    QFile file(path);
    fuzz::check(file.open(mode));
    fuzz::check(file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size));
}

} // namespace

// The first two bytes say where the pieces are cut; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const char* text = reinterpret_cast<const char*>(data) + 2;
    const std::size_t length = size - 2;
    std::size_t first = length == 0 ? 0 : data[0] % (length + 1);
    std::size_t second = length == 0 ? 0 : data[1] % (length + 1);
    if (first > second) {
        std::swap(first, second);
    }
    const QLocale locale(QLocale::French, QLocale::France);
    const QString grown = fuzz::scratchFolder() + QStringLiteral("/grown.txt");
    const QString whole = fuzz::scratchFolder() + QStringLiteral("/whole.txt");

    write(grown, text, first, QIODevice::WriteOnly | QIODevice::Truncate);
    bilan::Source growing(grown, 0, locale);
    growing.load();
    write(grown, text + first, second - first, QIODevice::Append);
    growing.load();
    write(grown, text + second, length - second, QIODevice::Append);
    growing.load();

    write(whole, text, length, QIODevice::WriteOnly | QIODevice::Truncate);
    bilan::Source once(whole, 0, locale);
    once.load();
    sameReading(*growing.reading(), *once.reading());
    return 0;
}
