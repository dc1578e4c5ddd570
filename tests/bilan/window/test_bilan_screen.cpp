// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilanwindow.h"
#include "filterbar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The widget's rectangle in its window's coordinates.
QRect inWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

bool framed(const QWidget& window) {
    return window.frameGeometry().top() < window.geometry().top();
}

} // namespace

// Run under xvfb-run with the screen size of each school machine to try; SCREEN_SIZE names the
// screen the window should see, in the program's pixels (half the X screen at a scale of 2).
class TestBilanScreen : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void fitsScreen();

  private:
    QProcess windowManager_;
    QTemporaryDir folder_;
};

void TestBilanScreen::initTestCase() {
    // What a window remembers stays in the test's own folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.filePath(QStringLiteral("config"))));
    windowManager_.setProcessChannelMode(QProcess::ForwardedChannels);
    windowManager_.start(QStringLiteral(OPENBOX), {QStringLiteral("--sm-disable")});
    QVERIFY2(windowManager_.waitForStarted(), qPrintable(windowManager_.errorString()));
    // A window shown once the window manager runs gets a title bar.
    QWidget probe;
    probe.resize(200, 100);
    QDeadlineTimer deadline(10000);
    while (!framed(probe) && !deadline.hasExpired()) {
        probe.hide();
        probe.show();
        QTest::qWait(200);
    }
    QVERIFY2(framed(probe), "the window manager frames no window");
}

void TestBilanScreen::cleanupTestCase() {
    windowManager_.terminate();
    if (!windowManager_.waitForFinished(5000)) {
        windowManager_.kill();
        windowManager_.waitForFinished();
    }
}

// Guards against a window that lies partly off a small or scaled screen, frame included, or
// whose charts, table or filters are cut off inside it.
void TestBilanScreen::fitsScreen() {
    const QStringList expected = qEnvironmentVariable("SCREEN_SIZE").split(u'x');
    QCOMPARE(expected.size(), 2);
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->size(), QSize(expected[0].toInt(), expected[1].toInt()));

    // A long file name, as copies from USB keys have, widens the source filter.
    const QString copy =
        folder_.filePath(QString::fromUtf8("anais.leroy - Clavorine - Résultats (3).txt"));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste1.txt"), copy));
    bilan::BilanWindow window;
    window.open(
        {QStringLiteral(FIXTURES "/poste1.txt"), QStringLiteral(FIXTURES "/poste2.txt"), copy});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // At a scale of 2 an odd number of screen pixels, such as a title bar's 19, rounds up by one.
    const int rounding = screen->devicePixelRatio() > 1 ? 1 : 0;
    const QRect free = screen->availableGeometry().adjusted(0, 0, rounding, rounding);
    QTRY_VERIFY_WITH_TIMEOUT(framed(window), 5000);
    // The window manager may still move or resize the window after it first shows.
    QTest::qWait(500);
    QVERIFY2(free.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a free area of %5x%6")
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(free.width())
                            .arg(free.height())));

    // Three files are three pupils: the class overview shows above the charts.
    QVERIFY(window.overviewTable()->isVisible());
    // Every page, each part of it whole.
    for (int page = 0; page < window.pages()->count(); ++page) {
        window.pages()->setCurrentIndex(page);
        QTest::qWait(100);
        const QString pageName = window.pages()->tabText(page);
        QList<QWidget*> parts;
        for (QWidget* part : window.pages()->currentWidget()->findChildren<QWidget*>()) {
            // A table's header scrolls with it, wider than it.
            if (part->isVisible() && !qobject_cast<QHeaderView*>(part) &&
                (qobject_cast<QAbstractScrollArea*>(part) || qobject_cast<QAbstractButton*>(part) ||
                 qobject_cast<QComboBox*>(part))) {
                parts << part;
            }
        }
        QVERIFY2(parts.size() >= 1, qPrintable(pageName));
        const auto* filters = window.findChild<bilan::FilterBar*>();
        for (QWidget* child : filters->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                parts << child;
            }
        }
        for (const QWidget* part : parts) {
            const QString name =
                pageName + u' ' + QString::fromLatin1(part->metaObject()->className());
            // What a scroll area holds may lie beyond it: the area itself must not.
            const QWidget* scrolled = part->parentWidget();
            while (scrolled && !qobject_cast<const QScrollArea*>(scrolled)) {
                scrolled = scrolled->parentWidget();
            }
            QVERIFY2(scrolled || window.rect().contains(inWindow(part)), qPrintable(name));
            // Squeezed below the size it asks for, a widget is cut off by its neighbours.
            const QSize least = part->minimumSizeHint().boundedTo(part->maximumSize());
            QVERIFY2(part->width() >= least.width() && part->height() >= least.height(),
                     qPrintable(name));
        }
    }

    // The print preview and the manual fit the screen too, their buttons in sight.
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Print), QKeySequence(QKeySequence::HelpContents)}) {
        QAction* action = nullptr;
        for (QAction* candidate : window.findChildren<QAction*>()) {
            if (candidate->shortcut() == keys) {
                action = candidate;
            }
        }
        QVERIFY(action);
        action->trigger();
        QWidget* opened = QApplication::activeWindow();
        QTRY_VERIFY_WITH_TIMEOUT(
            (opened = QApplication::activeWindow()) && opened != &window && framed(*opened), 5000);
        QTest::qWait(500);
        const QString name = action->text();
        QVERIFY2(free.contains(opened->frameGeometry()), qPrintable(name));
        for (const QAbstractButton* button : opened->findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                QVERIFY2(opened->rect().contains(inWindow(button)),
                         qPrintable(name + u' ' + button->text()));
            }
        }
        opened->close();
    }
}

QTEST_MAIN(TestBilanScreen)
#include "test_bilan_screen.moc"
