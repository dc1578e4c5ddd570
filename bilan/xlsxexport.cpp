/*
 * Writes the chosen tallies as an xlsx workbook with libxlsxwriter and returns the workbook's
 * bytes. xlsxBytes creates the workbook in a temporary folder and adds four cell formats.
 * writeSeances then fills one sheet through a SheetWriter: a header row, then one row per tally in
 * the order of chosen. SheetWriter keeps the first libxlsxwriter error and each column's widest
 * text, and its finish sets the widths, freezes the header and adds an autofilter. Any failure, or
 * more tallies than xlsxMaxTallies, yields no bytes rather than a partial file.
 */
#include "xlsxexport.h"

#include "nativepath.h"
#include "summary.h"
#include "tallytext.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>

namespace bilan {

namespace {

// Number formats are stored in their English form; a French spreadsheet shows this one as
// jj/mm/aaaa hh:mm:ss.
constexpr const char* momentFormat = "dd/mm/yyyy hh:mm:ss";
constexpr int firstSpreadsheetYear = 1900; // no earlier date is a date to a spreadsheet
// Added to each column's widest text when finish sets the column widths.
constexpr double widthMargin = 2;

// The sheet's columns, including Fichier for the file's label. ColumnCount sizes the titles and
// the widths.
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

struct Formats {
    lxw_format* header;
    lxw_format* moment;
    lxw_format* count;
    lxw_format* percent;
};

Formats addFormats(lxw_workbook* workbook) {
    Formats formats{workbook_add_format(workbook), workbook_add_format(workbook),
                    workbook_add_format(workbook), workbook_add_format(workbook)};
    format_set_bold(formats.header);
    format_set_num_format(formats.moment, momentFormat);
    format_set_num_format(formats.count, "0");
    format_set_num_format(formats.percent, "0.0");
    return formats;
}

// Writes the cells of one sheet and keeps the first error and the widest text per column.
class SheetWriter {
  public:
    explicit SheetWriter(lxw_worksheet* sheet) : sheet_(sheet) { widths_.fill(0); }

    void text(lxw_row_t row, Column column, const QString& value, lxw_format* format = nullptr) {
        check(worksheet_write_string(sheet_, row, column, value.toUtf8().constData(), format));
        // value.size() counts UTF-16 units, which stands in for the characters shown.
        widen(column, value.size());
    }
    // `decimals` as shown, < 0 for the shortest exact text.
    void number(lxw_row_t row, Column column, double value, lxw_format* format, int decimals) {
        check(worksheet_write_number(sheet_, row, column, value, format));
        // Measures the text a cell shows. For example, 87.5 written with one decimal counts 4, and
        // a mark of 12.25 written with -1 counts 5.
        widen(column, (decimals < 0 ? QString::number(value, 'g', QLocale::FloatingPointShortest)
                                    : QString::number(value, 'f', decimals))
                          .size());
    }
    void moment(lxw_row_t row, const Tally& tally, lxw_format* format) {
        const QDate date = tally.date();
        // Earlier dates are written as ISO text instead, in a string cell measured like any other
        // text.
        if (date.year() < firstSpreadsheetYear) {
            text(row, Date, tally.moment().toString(Qt::ISODate));
            return;
        }
        lxw_datetime value{date.year(),
                           date.month(),
                           date.day(),
                           tally.secondes / 3600,
                           tally.secondes / 60 % 60,
                           static_cast<double>(tally.secondes % 60)};
        check(worksheet_write_datetime(sheet_, row, Date, &value, format));
        // The shown date is as long as its format string, 19 characters.
        widen(Date, static_cast<qsizetype>(std::char_traits<char>::length(momentFormat)));
    }
    void finish(lxw_row_t lastRow) {
        // Called after every row is written, when the widths are known.
        for (int c = 0; c < ColumnCount; ++c) {
            check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                       widths_[c] + widthMargin, nullptr));
        }
        worksheet_freeze_panes(sheet_, 1, 0);
        // The filter spans the header through lastRow. With no tallies lastRow is 0, and it covers
        // the header alone.
        check(worksheet_autofilter(sheet_, 0, 0, lastRow, ColumnCount - 1));
    }
    bool failed() const { return error_ != LXW_NO_ERROR; }

  private:
    void check(lxw_error error) {
        // Only the first error is kept; later results never overwrite it.
        if (error_ == LXW_NO_ERROR) {
            error_ = error;
        }
    }
    void widen(Column column, qsizetype length) {
        widths_[column] = std::max(widths_[column], static_cast<double>(length));
    }

    lxw_worksheet* sheet_;
    std::array<double, ColumnCount> widths_;
    lxw_error error_ = LXW_NO_ERROR;
};

bool writeSeances(lxw_workbook* workbook, const Formats& formats, const Snapshot& snapshot,
                  const std::vector<TallyRef>& chosen) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Séances");
    if (sheet == nullptr) {
        return false;
    }
    SheetWriter cells(sheet);
    const std::array<QString, ColumnCount> titles{
        QStringLiteral("Date"),   QString::fromUtf8("Élève"), QStringLiteral("Fichier"),
        QString::fromUtf8("Clé"), QStringLiteral("Niveau"),   QStringLiteral("Exercices"),
        QStringLiteral("Justes"), QStringLiteral("Fausses"),  QStringLiteral("% justes"),
        QStringLiteral("Moyenne")};
    for (int c = 0; c < ColumnCount; ++c) {
        cells.text(0, static_cast<Column>(c), titles[c], formats.header);
    }
    lxw_row_t row = 0;
    for (const TallyRef ref : chosen) {
        const Tally& t = snapshot[ref];
        // row is incremented before writing, so data starts at row 1 below the header and rows
        // only go upward, as constant-memory mode needs. After the loop, row is the last row
        // written.
        ++row;
        cells.moment(row, t, formats.moment);
        cells.text(row, Eleve, displayedPath(snapshot.pupils.value(snapshot.pupilOf(ref.source))));
        cells.text(row, Fichier, displayedPath(snapshot.labels.value(ref.source)));
        cells.text(row, Cle, clefName(t.cle));
        cells.text(row, Niveau, levelName(t.niveau));
        for (const auto& [column, count] :
             {std::pair{Exercices, t.questions}, {Justes, t.justes}, {Fausses, t.fausses}}) {
            cells.number(row, column, count, formats.count, 0);
        }
        // The Percent cell stays empty when percentRight gives nothing, and the Moyenne cell stays
        // empty for ungraded tallies.
        if (const auto percent = percentRight(t.justes, t.fausses)) {
            cells.number(row, Percent, *percent, formats.percent, 1);
        }
        if (t.graded()) {
            cells.number(row, Moyenne, t.note, nullptr, -1);
        }
    }
    cells.finish(row);
    return !cells.failed();
}

} // namespace

std::optional<QByteArray> xlsxBytes(const Snapshot& snapshot, const std::vector<TallyRef>& chosen) {
    // With too many tallies, no workbook is attempted.
    if (chosen.size() > xlsxMaxTallies) {
        return std::nullopt;
    }
    // libxlsxwriter writes only to a named file: a private one, whose bytes then go to the
    // export's checked writer.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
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
    // The field is a non-const char*. title lives until the function returns, which is past
    // workbook_close.
    properties.title = const_cast<char*>(title.constData());
    workbook_set_properties(workbook, &properties);
    const Formats formats = addFormats(workbook);
    const bool written = writeSeances(workbook, formats, snapshot, chosen);
    // The sheet « Classe », one row per pupil, is written here once the view knows its pupils.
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
