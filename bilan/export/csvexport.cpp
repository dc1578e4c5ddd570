// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvexport.h"

#include "nativepath.h"
#include "summary.h"
#include "tallytext.h"

#include "tables.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace bilan {

namespace {

// A cell that a spreadsheet would run as a formula ("=HYPERLINK(…)" in a file's name) is
// made text by a leading quote, inside the quoted field.
bool startsLikeFormula(const QString& field) {
    return !field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front());
}

// Quoted whenever a spreadsheet's import could split it: LibreOffice's dialog ticks tab, comma
// and semicolon at once, so a decimal comma must be quoted even where ';' separates fields.
// A number written by the program (`number`) is never taken for a formula: "-0,4" stays a
// number.
QString quoted(const QString& field, bool number = false) {
    const bool formula = !number && startsLikeFormula(field);
    const auto splits = [](QChar c) { return QStringView(u",;\t\"\r\n").contains(c); };
    if (!formula && std::none_of(field.begin(), field.end(), splits)) {
        return field;
    }
    QString text = formula ? u'\'' + field : field;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Filling a large buffer a small page at a time costs a fault per page, as much as making the
// rows themselves: the kernel is asked for huge pages where it gives them.
void askHugePages(char* data, qsizetype size) {
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + pageSize - 1) & ~(pageSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(data) + static_cast<std::uintptr_t>(size);
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

QByteArray cellBytes(const QString& field) {
    return quoted(field).toUtf8();
}

// The cells of a column of numbers, each value's made once: a million rows hold few values.
// A value whose slot another one holds is made again, which costs time, never a wrong cell.
class DecimalCells {
  public:
    DecimalCells(const QLocale& locale, int decimals)
        : locale_(locale), decimals_(decimals), slots_(std::size_t{1} << slotBits) {}

    const QByteArray& operator()(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        Slot& slot = slots_[(bits * 0x9E3779B97F4A7C15u) >> (64 - slotBits)];
        if (!slot.filled || slot.bits != bits) {
            slot = {bits, true, cellBytes(decimalText(value, locale_, decimals_))};
        }
        return slot.cell;
    }

  private:
    static constexpr int slotBits = 12;
    struct Slot {
        std::uint64_t bits = 0;
        bool filled = false;
        QByteArray cell;
    };
    QLocale locale_;
    int decimals_;
    std::vector<Slot> slots_;
};

} // namespace

QByteArray csvBytes(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                    const QLocale& locale) {
    const char separator = locale.decimalPoint() == QStringLiteral(",") ? ';' : ',';
    // The cells that come back row after row are made once: a million rows cost their bytes.
    std::vector<QByteArray> labels; // a name's bytes that are not UTF-8 shown as U+FFFD, not "?"
    for (const QString& label : snapshot.labels) {
        labels.push_back(cellBytes(displayedPath(label)));
    }
    std::vector<QByteArray> pupils;
    for (const QString& pupil : snapshot.pupils) {
        pupils.push_back(cellBytes(displayedPath(pupil)));
    }
    std::vector<QByteArray> clefs;
    for (std::size_t cle = 0; cle < drill::cles.size(); ++cle) {
        clefs.push_back(cellBytes(clefName(static_cast<int>(cle))));
    }
    std::vector<QByteArray> levels;
    for (const drill::Niveau& niveau : drill::niveaux) {
        levels.push_back(cellBytes(levelName(niveau.niveau)));
    }
    DecimalCells percents(locale, 1);
    DecimalCells notes(locale, -1);
    const QByteArray none;
    const auto valueOr = [&none](const std::vector<QByteArray>& cells,
                                 std::size_t i) -> const QByteArray& {
        return i < cells.size() ? cells[i] : none;
    };

    QByteArray csv("\xEF\xBB\xBF");
    csv.reserve(static_cast<qsizetype>(chosen.size()) * 96);
    askHugePages(csv.data(), csv.capacity());
    QStringList titles{
        QStringLiteral("Date"),      QStringLiteral("Heure"),  QString::fromUtf8("Élève"),
        QStringLiteral("Fichier"),   QString::fromUtf8("Clé"), QStringLiteral("Niveau"),
        QStringLiteral("Exercices"), QStringLiteral("Justes"), QStringLiteral("Fausses"),
        QStringLiteral("% justes"),  QStringLiteral("Moyenne")};
    for (QString& title : titles) {
        title = quoted(title);
    }
    csv += titles.join(QChar::fromLatin1(separator)).toUtf8() + "\r\n";
    // Each row is put together apart and added whole: a million rows are ten million cells,
    // each too small to be worth a call that grows the CSV.
    std::string row;
    const auto put = [&row](const QByteArray& bytes) {
        row.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    // Rows in date order mostly share their day with the row before.
    int datedJour = 0;
    std::array<char, 10> date = isoDateChars(datedJour);
    for (const TallyRef ref : chosen) {
        const Tally& t = snapshot[ref];
        row.clear();
        // A date alone in ISO form is a date to LibreOffice's default import and to Excel
        // alike; neither reads both halves of one date-and-time text the same way.
        if (t.jour != datedJour) {
            date = isoDateChars(t.jour);
            datedJour = t.jour;
        }
        const std::array<char, 8> time = isoTimeChars(t.secondes);
        row.append(date.data(), date.size()).push_back(separator);
        row.append(time.data(), time.size()).push_back(separator);
        put(valueOr(pupils, static_cast<std::size_t>(snapshot.pupilOf(ref.source))));
        row.push_back(separator);
        put(valueOr(labels, ref.source));
        row.push_back(separator);
        put(valueOr(clefs, t.cle));
        row.push_back(separator);
        put(valueOr(levels, drill::levelIndex(t.niveau)));
        row.push_back(separator);
        for (const int count : {t.questions, t.justes, t.fausses}) {
            std::array<char, 12> digits{};
            const auto end = std::to_chars(digits.begin(), digits.end(), count).ptr;
            row.append(digits.data(), static_cast<std::size_t>(end - digits.data()))
                .push_back(separator);
        }
        if (const auto percent = percentRight(t.justes, t.fausses)) {
            put(percents(*percent));
        }
        row.push_back(separator);
        if (t.graded()) {
            put(notes(t.note));
        }
        row.append("\r\n");
        csv.append(row.data(), static_cast<qsizetype>(row.size()));
    }
    return csv;
}

QByteArray cellTableCsv(const CellTable& table, const QLocale& locale) {
    const QChar separator = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    const auto line = [&separator](const QStringList& quotedFields) {
        return quotedFields.join(separator).toUtf8() + "\r\n";
    };
    QStringList titles;
    for (const QString& title : table.titles) {
        titles << quoted(title);
    }
    QByteArray csv("\xEF\xBB\xBF");
    csv += line(titles);
    for (const std::vector<TableCell>& row : table.rows) {
        QStringList fields;
        for (const TableCell& cell : row) {
            const QVariant& value = cell.value;
            switch (value.typeId()) {
            case QMetaType::QDate:
                fields << value.toDate().toString(Qt::ISODate);
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
                fields << quoted(QString::number(value.toLongLong()), true);
                break;
            case QMetaType::Double:
                fields << quoted(decimalText(value.toDouble(), locale, 1), true);
                break;
            default:
                fields << quoted(displayedPath(value.toString()));
            }
        }
        csv += line(fields);
    }
    return csv;
}

} // namespace bilan
