// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "listdialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace bilan {

void showList(QWidget* parent, const QString& title, const QString& summary,
              const QStringList& lines) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    // Without a summary no label is added, so no blank row stands above the list.
    if (!summary.isEmpty()) {
        layout->addWidget(new QLabel(summary));
    }
    auto* list = new QPlainTextEdit(lines.join(u'\n'));
    list->setReadOnly(true);
    // A long line scrolls sideways rather than wrapping, so each entry stays on one line.
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(760, 400);
    // Blocks until « Fermer » or closing; the dialog lives on the stack, so it and every child
    // parented to it are gone on return.
    dialog.exec();
}

} // namespace bilan
