#pragma once

#include <QByteArrayView>
#include <QString>

namespace bilan {

// Windows-1252 bytes as text; the five bytes the code page leaves unassigned become U+FFFD.
QString fromWindows1252(QByteArrayView bytes);

} // namespace bilan
