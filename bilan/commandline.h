#pragma once

#include <QString>
#include <QStringList>

namespace bilan {

// What the command line asks for: the window, or exports written without one.
struct CommandLine {
    QString csv;       // --csv OUT.csv
    QString pdf;       // --pdf OUT.pdf
    QStringList files; // results files; none means the user's own
    QString error;     // a sentence for the user when the line cannot be followed
    bool help = false;

    bool exports() const { return !csv.isEmpty() || !pdf.isEmpty(); }
};

CommandLine parseCommandLine(const QStringList& arguments); // arguments without the program
QString usage();

} // namespace bilan
