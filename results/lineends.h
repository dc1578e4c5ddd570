#pragma once

#include <QByteArray>

namespace results {

// The lines of `content`, each ended by CR LF, CR alone or LF alone, written back each
// followed by CR LF: empty lines stay, a last line without an end gets one, a final end adds
// no empty line, and the bytes of every line stay as they were.
QByteArray withCrLfEnds(const QByteArray& content);

} // namespace results
