#include "resultline.h"

#include "nombres.h"
#include "tables.h"
#include "timestamp.h"

namespace results {

namespace {

QString moyenneText(double moyenne, const QLocale& locale) {
    if (moyenne == drill::SANS_MOYENNE) {
        return QStringLiteral(", Pas de notation");
    }
    const std::string texte = drill::reeltexte(moyenne, 5, locale.decimalPoint().toStdString());
    return QStringLiteral(", Note: ") + QString::fromStdString(texte);
}

} // namespace

QString resultLine(const drill::Etat& etat, const QString& texteNiveau, const QLocale& locale,
                   const QDateTime& now) {
    return timestamp(locale, now) + QString::fromUtf8(" Lecture de clés ") +
           QString::fromUtf8(QByteArrayView(drill::cleRow(etat.cle).phrase)) + texteNiveau + u' ' +
           QStringLiteral(", Questions: ") + QString::number(etat.questions) +
           QStringLiteral(", Justes: ") + QString::number(etat.justes) +
           QStringLiteral(", Fausses: ") + QString::number(etat.fausses) +
           moyenneText(etat.moyenne, locale);
}

} // namespace results
