// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window remembers of itself between launches.
#include "bilanwindow.h"
#include "pupilpage.h"
#include "settingsfile.h"

#include <QMap>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>

namespace bilan {

namespace {

const QString geometryKey = QStringLiteral("fenetre/geometrie");
const QString pageKey = QStringLiteral("fenetre/page");

QString splitterKey(const QSplitter* splitter) {
    return QStringLiteral("fenetre/") + splitter->objectName();
}

// Each part's share of its splitter the first time: the class before its charts, the progress
// chart wider than the bars, the pupil's words wide enough for their table.
QList<int> firstShares(const QString& splitter) {
    static const QMap<QString, QList<int>> shares{
        {QStringLiteral("classSplit"), {60, 40}},
        {QStringLiteral("classChartsSplit"), {60, 40}},
        {QStringLiteral("pupilSplit"), {40, 60}},
        {QStringLiteral("pupilDetailSplit"), {55, 45}},
    };
    return shares.value(splitter);
}

} // namespace

QList<QSplitter*> BilanWindow::splitters() const {
    return {classSplit_, classCharts_, pupilPage_->split(), pupilPage_->detailSplit()};
}

// Qt puts a window saved on a screen since gone back on one that is there, and a part saved
// smaller than it may be at its least.
void BilanWindow::restoreLayout() {
    for (QSplitter* splitter : splitters()) {
        // Scaled to the splitter's size as it is laid out.
        QList<int> sizes;
        for (const int share : firstShares(splitter->objectName())) {
            sizes << share * 100;
        }
        splitter->setSizes(sizes);
    }
    if (!settingsWithinReason()) {
        return;
    }
    const QSettings settings;
    restoreGeometry(settings.value(geometryKey).toByteArray());
    for (QSplitter* splitter : splitters()) {
        splitter->restoreState(settings.value(splitterKey(splitter)).toByteArray());
    }
    pages_->setCurrentIndex(std::clamp(settings.value(pageKey).toInt(), 0, pages_->count() - 1));
}

void BilanWindow::saveLayout() const {
    if (!settingsWithinReason()) {
        return;
    }
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    for (const QSplitter* splitter : splitters()) {
        settings.setValue(splitterKey(splitter), splitter->saveState());
    }
    settings.setValue(pageKey, pages_->currentIndex());
}

} // namespace bilan
