// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QPrintPreviewWidget;

namespace bilan {

// A document the teacher may print, drawn by the same code as its PDF.
struct PrintChoice {
    QString label; // in the dialog's list: "Le bilan affiché", "Le bulletin de Léa Martin"
    QString title; // the job's name in the printer's queue
    std::function<bool(QPagedPaintDevice&)> draw; // false when nothing could be drawn
};

// The pages of one of `choices` as they will be printed, and the printing of them. It blocks
// nothing: the window goes on while it is open, and what it prints was taken when it opened.
class PrintPreview : public QDialog {
    Q_OBJECT
  public:
    explicit PrintPreview(std::vector<PrintChoice> choices, QWidget* parent = nullptr);
    ~PrintPreview() override;

    QPrinter& printer() { return printer_; }
    const std::vector<PrintChoice>& choices() const { return choices_; }
    // Chooses the document shown and printed by its index among the choices.
    void choose(int index);
    // Asks for the printer and its settings, then prints: the dialog closes once the printer
    // has the job, and says in a sentence why when it has not.
    void askAndPrint();
    // Prints on the printer as it is set; the sentence on failure, empty once the job is sent.
    QString print();
    // The failure shown, if any.
    QString problem() const;

  private:
    const PrintChoice* shown() const; // none when there was nothing to choose
    void showProblem(const QString& sentence);
    void paint(QPrinter* printer);

    std::vector<PrintChoice> choices_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_;
    QComboBox* document_;
    QLabel* pages_;
    QLabel* problem_;
    bool drawn_ = false;
};

} // namespace bilan
