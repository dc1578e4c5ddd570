// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilanwindow.h"
#include "commandline.h"
#include "helpwindow.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <set>

namespace {

QString textOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The options a text names: "--csv", "-h"…; in a manual page, its escaped "\-" as "-".
std::set<QString> optionsIn(QString text) {
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)\\b"));
    std::set<QString> found;
    for (const QRegularExpressionMatch& match : option.globalMatch(text)) {
        found.insert(match.captured(1));
    }
    return found;
}

// The text of every document that must name each option of --help, and no other.
QString documentText(const QString& name) {
    if (name == QStringLiteral("help")) {
        return textOf(QStringLiteral(":/aide/aide.html"));
    }
    return textOf(name == QStringLiteral("en") ? QStringLiteral(MANUAL_EN)
                                               : QStringLiteral(MANUAL_FR));
}

} // namespace

class TestBilanHelp : public QObject {
    Q_OBJECT
  private slots:
    void f1OpensTheManual();
    void optionsInStep_data();
    void optionsInStep();
};

// Guards against F1 doing nothing, a manual that is not the French one, or its pictures
// missing from the resources (a blank square where the window should be).
void TestBilanHelp::f1OpensTheManual() {
    bilan::BilanWindow window;
    window.show();
    QAction* f1 = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(Qt::Key_F1)) {
            f1 = action;
        }
    }
    QVERIFY(f1 != nullptr);
    f1->trigger();
    f1->trigger(); // a second F1 brings the same window forward
    QCOMPARE(window.findChildren<bilan::HelpWindow*>().size(), 1);
    QTextBrowser* browser = window.findChild<bilan::HelpWindow*>()->browser();
    QTextDocument* manual = browser->document();
    const QString text = manual->toPlainText();
    for (const char* words : {"Ouvrir une classe", "Lire la vue de la classe", "Exporter",
                              "Imprimer", "Les bulletins", "Où sont les fichiers des élèves",
                              "Clavorine/Résultats.txt", "Voir la page de l'élève"}) {
        QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    }
    QStringList pictures;
    for (QTextBlock block = manual->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                pictures << format.toImageFormat().name();
            }
        }
    }
    QCOMPARE(pictures.size(), 4);
    for (const QString& name : pictures) {
        // The browser gives a picture's bytes, which the document decodes.
        const QImage picture = QImage::fromData(
            browser
                ->loadResource(QTextDocument::ImageResource, manual->baseUrl().resolved(QUrl(name)))
                .toByteArray());
        QVERIFY2(picture.width() > 200 && picture.height() > 200, qPrintable(name));
    }
}

void TestBilanHelp::optionsInStep_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("manual page in English") << QStringLiteral("en");
    QTest::newRow("manual page in French") << QStringLiteral("fr");
    QTest::newRow("manual on F1") << QStringLiteral("help");
}

// Guards against an option added to --help and forgotten in a manual, or one a manual still
// describes after --help dropped it.
void TestBilanHelp::optionsInStep() {
    QFETCH(QString, document);
    const std::set<QString> options = optionsIn(bilan::usage());
    QVERIFY(options.count(QStringLiteral("--pdf")) == 1 &&
            options.count(QStringLiteral("-h")) == 1);
    const QString text = documentText(document);
    QVERIFY(!text.isEmpty());
    QCOMPARE(optionsIn(text), options);
}

QTEST_MAIN(TestBilanHelp)
#include "test_bilan_help.moc"
