// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "savequestion.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace bilan {

SaveAnswer askToSave(QWidget* parent, const QString& name) {
    // NoButton leaves the box with just the three buttons added below.
    QMessageBox box(
        QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
        QString::fromUtf8("Enregistrer les modifications de la classe «\u202f%1\u202f»\u202f?")
            .arg(name),
        QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("saveQuestion"));
    box.setInformativeText(
        QString::fromUtf8("Sans enregistrement, les modifications seront perdues."));
    QPushButton* save = box.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("Ne pas enregistrer"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    // Enter saves and Escape cancels, so the keyboard's quick answers never discard changes.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveAnswer::Save;
    }
    // Closing the box any other way yields the escape button or none, and both give Cancel.
    return box.clickedButton() == discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
}

} // namespace bilan
