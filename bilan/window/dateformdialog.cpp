// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateformdialog.h"

#include "snapshot.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace bilan {

// Builds one row per file that has date choices and returns, by path, the form index picked for
// each row moved off its first item. Cancelling, or leaving every row on its first item, returns
// an empty map, and pickDateForms then pushes nothing.
QMap<QString, int> chooseDateForms(const Snapshot& snapshot, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Forme des dates"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(QString::fromUtf8(
        "Les dates de ces fichiers se lisent de plusieurs façons. Choisissez celle de "
        "l'ordinateur où chaque fichier a été écrit."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // By path: files may come and go while the dialog is open.
    std::vector<std::pair<QString, QComboBox*>> choices;
    // The index i also picks the row's label in snapshot.labels, so the two lists are read in
    // step; files with no date choices get no row.
    for (std::size_t i = 0; i < snapshot.sources.size(); ++i) {
        const std::vector<DateChoice>& dateChoices = snapshot.sources[i]->dateChoices;
        if (dateChoices.empty()) {
            continue;
        }
        auto* combo = new QComboBox;
        for (const DateChoice& choice : dateChoices) {
            // The shown text is the order, with the example after a no-break space and colon when
            // there is one; the item's data is the form index read back when OK is pressed.
            combo->addItem(choice.example.isEmpty()
                               ? choice.order
                               : choice.order + QStringLiteral("\u00a0: ") + choice.example,
                           choice.form);
        }
        form->addRow(snapshot.labels.value(static_cast<qsizetype>(i)), combo);
        choices.emplace_back(snapshot.sources[i]->path, combo);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    QMap<QString, int> picked;
    // The combos are children of the dialog, which lives on the stack until return, so they can
    // still be read after exec().
    if (dialog.exec() != QDialog::Accepted) {
        return picked;
    }
    for (const auto& [path, combo] : choices) {
        // The first choice is the form the file is read in now.
        if (combo->currentIndex() > 0) {
            picked.insert(path, combo->currentData().toInt());
        }
    }
    return picked;
}

} // namespace bilan
