// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"
#include "qtfrench.h"
#include "services.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

namespace {
// A theme that puts its icons on the standard buttons of dialogs, as some desktops' do.
class IconsOnDialogButtons : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
} // namespace

class TestErrorBox : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void pathOnOneLinePlainOkButton();
};

// The box is checked with Qt's French texts loaded, as the program loads them.
void TestErrorBox::initTestCase() {
    QVERIFY2(display::loadQtFrench(), "Qt's French translation is missing (qt6-translations-l10n)");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

// Guards against the real error box wrapping a long results path across lines, losing or
// mangling any character of the message, putting a theme icon on its OK button, or showing
// any other text of Qt's, in English or in French.
void TestErrorBox::pathOnOneLinePlainOkButton() {
    QApplication::setStyle(new IconsOnDialogButtons);
    TickingClock clock;
    const app::Services services = app::realServices(clock);
    const QString message = QStringLiteral(
        "Ne peut créer le fichier /home/élève-de-la-classe-de-solfège/Documents/<cours> & "
        "exercices/Clavorine/Résultats.txt.");

    QString shownText;
    int textLines = 0;
    QStringList buttons;
    QStringList otherTexts;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QApplication::closeAllWindows();
            return;
        }
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("Clavorine"))) {
                // The text laid out as the label lays it out, at the width the box gave it.
                QTextDocument document;
                document.setDefaultFont(label->font());
                document.setDocumentMargin(0);
                if (label->textFormat() == Qt::PlainText) {
                    document.setPlainText(label->text());
                } else {
                    document.setHtml(label->text());
                }
                document.setTextWidth(label->contentsRect().width());
                document.size(); // lays the text out
                shownText = document.toPlainText();
                textLines = document.firstBlock().layout()->lineCount();
            } else if (label->isVisible() && !label->text().isEmpty()) {
                otherTexts << label->text();
            }
        }
        for (const QAbstractButton* button : box->buttons()) {
            buttons << button->text() + (button->icon().isNull() ? "" : " with an icon");
        }
        box->accept();
    });
    services.errorBox(QStringLiteral("Lecture-cles"), message);

    QCOMPARE(shownText, message);
    QCOMPARE(textLines, 1);
    QCOMPARE(buttons, QStringList{"OK"});
    QCOMPARE(otherTexts, QStringList());
}

QTEST_MAIN(TestErrorBox)
#include "test_error_box.moc"
