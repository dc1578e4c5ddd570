// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filedialogs.h"

#include "exportname.h"
#include "settingsfile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace bilan {

namespace {

// The last folder is kept under this key in the application's QSettings, so it lasts between
// launches.
const QString lastFolderKey = QStringLiteral("dialogs/lastFolder");

void rememberFolderOf(const QString& path) {
    // Nothing is written unless settingsWithinReason() holds; rememberedFolder then returns empty,
    // and startFolder moves on to its next choice.
    if (settingsWithinReason()) {
        QSettings().setValue(lastFolderKey, QFileInfo(path).absolutePath());
    }
}

QString rememberedFolder() {
    return settingsWithinReason() ? QSettings().value(lastFolderKey).toString() : QString();
}

} // namespace

QString startFolder(const QString& fallback) {
    // Candidates are tried in order: the remembered folder, then fallback, then Documents. An
    // empty or no-longer-existing folder is skipped, and the home folder is the last resort.
    const QStringList candidates{
        rememberedFolder(), fallback,
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

QString askSavePath(QWidget* parent, const DocumentName& kind, const QString& suggestedName) {
    const QString format = QString::fromUtf8(kind.format);
    const QString extension = QString::fromUtf8(kind.extension);
    QString filterName = format;
    filterName[0] = filterName[0].toUpper(); // a list's item: "Classeur (*.xlsx)"
    QFileDialog dialog(parent, QStringLiteral("Exporter en %1").arg(format), startFolder(),
                       QStringLiteral("%1 (*.%2)").arg(filterName, extension));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A link chosen stays the name given to the export, which refuses it rather than write
    // through it.
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    // The dialog adds the suffix only when the typed name has none.
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    const QString path = withExtension(chosen, kind.extension);
    // The dialog asked about replacing the name typed, not about this one.
    if (path != chosen && QFileInfo::exists(path) &&
        QMessageBox::question(parent, dialog.windowTitle(),
                              QString::fromUtf8("%1 existe déjà. Voulez-vous le remplacer\u202f?")
                                  .arg(QDir::toNativeSeparators(path))) != QMessageBox::Yes) {
        return {};
    }
    // The folder is remembered only once a path is accepted, and not when the teacher cancels or
    // declines to replace a file.
    rememberFolderOf(path);
    return path;
}

QStringList askOpenPaths(QWidget* parent, const QString& title, const QString& filter,
                         const QString& fallback) {
    const QStringList paths =
        QFileDialog::getOpenFileNames(parent, title, startFolder(fallback), filter);
    // Cancelling returns an empty list and remembers nothing; otherwise the first file's folder is
    // kept.
    if (!paths.isEmpty()) {
        rememberFolderOf(paths.constFirst());
    }
    return paths;
}

} // namespace bilan
