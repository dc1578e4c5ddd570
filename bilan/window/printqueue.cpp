// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printqueue.h"

#include <cups/cups.h>

#include <QByteArray>

namespace bilan {

namespace {

QString quoted(const QString& printer) {
    // Narrow no-break spaces keep the guillemets on the same line as the printer's name.
    return QString::fromUtf8("«\u202f%1\u202f»").arg(printer);
}

// CUPS names a printer without the instance that follows its slash.
QByteArray queueName(const QString& printer) {
    // "Bureau/recto" gives "Bureau"; a name without a slash is kept whole.
    return printer.section(u'/', 0, 0).toLocal8Bit();
}

} // namespace

QString printerRefusal(const QString& printer) {
    const QByteArray queue = queueName(printer);
    // The part after the slash, or empty without one; empty asks CUPS for the queue's default
    // instance.
    const QByteArray instance = printer.section(u'/', 1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (dest == nullptr) {
        return QString::fromUtf8("L'imprimante %1 est introuvable (%2).")
            .arg(quoted(printer), QString::fromLocal8Bit(cupsLastErrorString()));
    }
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const QString refusal =
        accepting != nullptr && qstrcmp(accepting, "false") == 0
            ? QString::fromUtf8("L'imprimante %1 refuse les impressions pour l'instant.")
                  .arg(quoted(printer))
            : QString();
    // The sentence is built before the destination is freed, on both paths that reach here.
    cupsFreeDests(1, dest);
    return refusal;
}

QString jobRefusal(const QString& printer) {
    // IPP status codes up to this one are the successful ones, so anything above is CUPS's refusal
    // of the job.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        return {};
    }
    return QString::fromUtf8("L'imprimante %1 n'a pas pris le document (%2).")
        .arg(quoted(printer), QString::fromLocal8Bit(cupsLastErrorString()));
}

} // namespace bilan
