// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xlsxexport.h"

#include "nativepath.h"
#include "summary.h"
#include "tallytext.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <locale.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace bilan {

namespace {

// libxlsxwriter prints numbers with printf, whose decimal separator is the C library's
// LC_NUMERIC: under a French locale 83.33 would be written 83,33, which a spreadsheet reads as
// 83. This thread writes numbers in the C locale while it lives.
class CNumbers {
  public:
    CNumbers() {
        const locale_t current = duplocale(uselocale(nullptr));
        if (current != nullptr) {
            c_ = newlocale(LC_NUMERIC_MASK, "C", current);
            if (c_ == nullptr) {
                freelocale(current);
            }
        }
        if (c_ != nullptr) {
            previous_ = uselocale(c_);
        }
    }
    ~CNumbers() {
        if (c_ != nullptr) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;
    bool held() const { return c_ != nullptr; }

  private:
    locale_t c_ = nullptr;
    locale_t previous_ = nullptr;
};

// Number formats are stored in their English form; a French spreadsheet shows this one as
// jj/mm/aaaa hh:mm:ss.
constexpr const char* momentFormat = "dd/mm/yyyy hh:mm:ss";
constexpr const char* dayFormat = "dd/mm/yyyy";
constexpr int firstSpreadsheetYear = 1900; // no earlier date is a date to a spreadsheet
constexpr double widthMargin = 2;

enum Column {
    Date,
    Eleve,
    Fichier,
    Cle,
    Niveau,
    Exercices,
    Justes,
    Fausses,
    Percent,
    Moyenne,
    ColumnCount
};

// XML 1.0 cannot carry most control characters, U+FFFE and U+FFFF, even escaped: a file name
// holding one would make the sheet ill-formed. Each becomes U+FFFD.
QString xmlText(const QString& text) {
    const auto allowed = [](uint c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    };
    QList<uint> codePoints = text.toUcs4();
    if (std::all_of(codePoints.cbegin(), codePoints.cend(), allowed)) {
        return text;
    }
    std::replace_if(codePoints.begin(), codePoints.end(), std::not_fn(allowed), 0xFFFDu);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()),
                             codePoints.size());
}

struct Formats {
    lxw_format* header;
    lxw_format* moment;
    lxw_format* day;
    lxw_format* count;
    lxw_format* percent;
    lxw_format* average;
};

Formats addFormats(lxw_workbook* workbook) {
    Formats formats{workbook_add_format(workbook), workbook_add_format(workbook),
                    workbook_add_format(workbook), workbook_add_format(workbook),
                    workbook_add_format(workbook), workbook_add_format(workbook)};
    format_set_bold(formats.header);
    format_set_num_format(formats.moment, momentFormat);
    format_set_num_format(formats.day, dayFormat);
    // Thousands grouped as the spreadsheet's language groups them; a French one by a space.
    format_set_num_format(formats.count, "#,##0");
    format_set_num_format(formats.percent, "0.0");
    // Every average with two decimals, so that a column's commas line up.
    format_set_num_format(formats.average, "0.00");
    return formats;
}

// Writes the cells of one sheet and keeps the first error and the widest text per column.
class SheetWriter {
  public:
    SheetWriter(lxw_worksheet* sheet, int columns)
        : sheet_(sheet), widths_(static_cast<std::size_t>(columns), 0) {}

    void text(lxw_row_t row, int column, const QString& value, lxw_format* format = nullptr) {
        check(worksheet_write_string(sheet_, row, to(column), xmlText(value).toUtf8().constData(),
                                     format));
        widen(column, value.size());
    }
    // `decimals` as shown.
    void number(lxw_row_t row, int column, double value, lxw_format* format, int decimals) {
        check(worksheet_write_number(sheet_, row, to(column), value, format));
        widen(column, QString::number(value, 'f', decimals).size());
    }
    // A date, with a time of day when `secondes` is given; as ISO text before spreadsheets' dates.
    void date(lxw_row_t row, int column, QDate day, std::optional<int> secondes,
              lxw_format* format) {
        if (day.year() < firstSpreadsheetYear) {
            text(row, column,
                 secondes ? QDateTime(day, QTime::fromMSecsSinceStartOfDay(*secondes * 1000))
                                .toString(Qt::ISODate)
                          : day.toString(Qt::ISODate));
            return;
        }
        const int s = secondes.value_or(0);
        lxw_datetime value{day.year(), day.month(), day.day(),
                           s / 3600,   s / 60 % 60, static_cast<double>(s % 60)};
        check(worksheet_write_datetime(sheet_, row, to(column), &value, format));
        widen(column, static_cast<qsizetype>(secondes ? std::char_traits<char>::length(momentFormat)
                                                      : std::char_traits<char>::length(dayFormat)));
    }
    void finish(lxw_row_t lastRow) {
        const int columns = static_cast<int>(widths_.size());
        for (int c = 0; c < columns; ++c) {
            check(worksheet_set_column(
                sheet_, to(c), to(c), widths_[static_cast<std::size_t>(c)] + widthMargin, nullptr));
        }
        worksheet_freeze_panes(sheet_, 1, 0);
        check(worksheet_autofilter(sheet_, 0, 0, lastRow, to(columns - 1)));
    }
    bool failed() const { return error_ != LXW_NO_ERROR; }

  private:
    static lxw_col_t to(int column) { return static_cast<lxw_col_t>(column); }
    void check(lxw_error error) {
        if (error_ == LXW_NO_ERROR) {
            error_ = error;
        }
    }
    void widen(int column, qsizetype length) {
        double& width = widths_[static_cast<std::size_t>(column)];
        width = std::max(width, static_cast<double>(length));
    }

    lxw_worksheet* sheet_;
    std::vector<double> widths_;
    lxw_error error_ = LXW_NO_ERROR;
};

bool writeSeances(lxw_workbook* workbook, const Formats& formats, const Snapshot& snapshot,
                  const std::vector<TallyRef>& chosen) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Séances");
    if (sheet == nullptr) {
        return false;
    }
    SheetWriter cells(sheet, ColumnCount);
    const std::array<QString, ColumnCount> titles{
        QStringLiteral("Date"),   QString::fromUtf8("Élève"), QStringLiteral("Fichier"),
        QString::fromUtf8("Clé"), QStringLiteral("Niveau"),   QStringLiteral("Exercices"),
        QStringLiteral("Justes"), QStringLiteral("Fausses"),  QStringLiteral("% justes"),
        QStringLiteral("Moyenne")};
    for (int c = 0; c < ColumnCount; ++c) {
        cells.text(0, c, titles[static_cast<std::size_t>(c)], formats.header);
    }
    lxw_row_t row = 0;
    for (const TallyRef ref : chosen) {
        const Tally& t = snapshot[ref];
        ++row;
        cells.date(row, Date, t.date(), t.secondes, formats.moment);
        cells.text(row, Eleve, displayedPath(snapshot.pupils.value(snapshot.pupilOf(ref.source))));
        cells.text(row, Fichier, displayedPath(snapshot.labels.value(ref.source)));
        cells.text(row, Cle, clefName(t.cle));
        cells.text(row, Niveau, levelName(t.niveau));
        for (const auto& [column, count] :
             {std::pair{Exercices, t.questions}, {Justes, t.justes}, {Fausses, t.fausses}}) {
            cells.number(row, column, count, formats.count, 0);
        }
        if (const auto percent = percentRight(t.justes, t.fausses)) {
            cells.number(row, Percent, *percent, formats.percent, 1);
        }
        if (t.graded()) {
            cells.number(row, Moyenne, t.note, formats.average, 2);
        }
    }
    cells.finish(row);
    return !cells.failed();
}

// One row per pupil, as the overview shows them: its values typed, its shades kept.
bool writeClasse(lxw_workbook* workbook, const Formats& formats, const CellTable& table) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Classe");
    if (sheet == nullptr) {
        return false;
    }
    const auto columns = static_cast<int>(table.titles.size());
    SheetWriter cells(sheet, columns);
    for (int c = 0; c < columns; ++c) {
        cells.text(0, c, table.titles[c], formats.header);
    }
    QHash<uint, lxw_format*> shaded; // a number format per background colour
    lxw_row_t row = 0;
    for (const std::vector<TableCell>& line : table.rows) {
        ++row;
        for (int c = 0; c < columns && c < static_cast<int>(line.size()); ++c) {
            const TableCell& cell = line[static_cast<std::size_t>(c)];
            const QVariant& value = cell.value;
            switch (value.typeId()) {
            case QMetaType::QDate:
                cells.date(row, c, value.toDate(), std::nullopt, formats.day);
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
                cells.number(row, c, value.toDouble(), formats.count, 0);
                break;
            case QMetaType::Double: {
                lxw_format* format = formats.percent;
                if (cell.shade) {
                    lxw_format*& own = shaded[*cell.shade];
                    if (own == nullptr) {
                        own = workbook_add_format(workbook);
                        format_set_num_format(own, "0.0");
                        format_set_bg_color(own, *cell.shade);
                    }
                    format = own;
                }
                cells.number(row, c, value.toDouble(), format, 1);
                break;
            }
            default:
                if (value.isValid()) {
                    cells.text(row, c, value.toString());
                }
            }
        }
    }
    cells.finish(row);
    return !cells.failed();
}

} // namespace

std::optional<QByteArray> xlsxBytes(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                    const CellTable* classe) {
    if (chosen.size() > xlsxMaxTallies) {
        return std::nullopt;
    }
    // libxlsxwriter writes only to a named file: a private one, whose bytes then go to the
    // export's checked writer.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return std::nullopt;
    }
    const CNumbers numbers;
    if (!numbers.held()) {
        return std::nullopt;
    }
    const QString path = folder.filePath(QStringLiteral("bilan.xlsx"));
    lxw_workbook_options options{};
    // Rows go to a file as they are written: a million tallies need not sit in memory.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (workbook == nullptr) {
        return std::nullopt;
    }
    lxw_doc_properties properties{};
    const QByteArray title = QString::fromUtf8("Bilan des résultats").toUtf8();
    properties.title = const_cast<char*>(title.constData());
    workbook_set_properties(workbook, &properties);
    const Formats formats = addFormats(workbook);
    const bool written = writeSeances(workbook, formats, snapshot, chosen) &&
                         (classe == nullptr || writeClasse(workbook, formats, *classe));
    if (workbook_close(workbook) != LXW_NO_ERROR || !written) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace bilan
