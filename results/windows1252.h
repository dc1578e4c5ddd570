#pragma once

#include <QByteArray>
#include <QString>

namespace results {

// `text` in the Windows-1252 code page, one byte per character; a character the code page
// lacks becomes "?".
QByteArray toWindows1252(const QString& text);

} // namespace results
