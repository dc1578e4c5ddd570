// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printpreview.h"

#include "pdfpage.h"
#include "printqueue.h"
#include "reporttext.h"
#include "windowfit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace bilan {

PrintPreview::PrintPreview(std::vector<PrintChoice> choices, QWidget* parent)
    : QDialog(parent), choices_(std::move(choices)), printer_(QPrinter::HighResolution),
      preview_(new QPrintPreviewWidget(&printer_)), document_(new QComboBox), pages_(new QLabel),
      problem_(new QLabel) {
    setWindowTitle(QStringLiteral("Imprimer"));
    // The dialog deletes itself once closed, so a caller must not keep its pointer past the close
    // that follows a successful print or « Fermer ».
    setAttribute(Qt::WA_DeleteOnClose);
    // The pages of the PDF export, wherever they are printed.
    printer_.setResolution(pageResolution);
    printer_.setPageLayout(pageLayout());

    // The list's order is the order of `choices_`, so the combo's current index is also the index
    // into `choices_` that shown() reads.
    for (const PrintChoice& choice : choices_) {
        document_->addItem(choice.label);
    }
    document_->setObjectName(QStringLiteral("document"));
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label stays hidden until showProblem() is given a non-empty sentence.
    problem_->hide();

    // Small buttons and a list that shortens its longest names: the bar fits an 800 pixel
    // screen.
    document_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Names longer than 18 characters are shortened in the closed list instead of widening the
    // bar.
    document_->setMinimumContentsLength(18);
    auto* smaller = new QToolButton;
    auto* larger = new QToolButton;
    smaller->setText(QString::fromUtf8("−"));
    larger->setText(QStringLiteral("+"));
    auto* whole = new QPushButton(QStringLiteral("Page entière"));
    smaller->setToolTip(QStringLiteral("Plus petit"));
    larger->setToolTip(QStringLiteral("Plus grand"));
    auto* print = new QPushButton(QString::fromUtf8("&Imprimer…"));
    print->setObjectName(QStringLiteral("print"));
    print->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Fermer"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Document\u00a0:")));
    bar->addWidget(document_);
    bar->addWidget(pages_);
    bar->addStretch(1);
    bar->addWidget(smaller);
    bar->addWidget(larger);
    bar->addWidget(whole);
    bar->addSpacing(12);
    bar->addWidget(print);
    bar->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(problem_);
    // Stretch 1 gives all spare height to the pages, not to the bar or the problem line.
    column->addWidget(preview_, 1);

    // Without a printer nothing can be printed; the PDF export writes the same pages, through
    // the checks that keep it off the files it reads, which a file printed to would not have.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        print->setEnabled(false);
        showProblem(
            QString::fromUtf8("Aucune imprimante n'est installée sur cet ordinateur\u00a0: "
                              "«\u202fExporter en PDF…\u202f» écrit ces mêmes pages dans un "
                              "fichier."));
    }

    // The preview asks for the pages on each update and again on preview_->print(), and paint()
    // draws the chosen document on whatever printer it is given each time.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::paint);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this,
            [this] { pages_->setText(countText(preview_->pageCount(), "page", "pages")); });
    // Choosing another document redraws the preview through paint(), which now reads the new
    // shown().
    connect(document_, &QComboBox::currentIndexChanged, preview_,
            &QPrintPreviewWidget::updatePreview);
    connect(smaller, &QToolButton::clicked, preview_, [this] { preview_->zoomOut(); });
    connect(larger, &QToolButton::clicked, preview_, [this] { preview_->zoomIn(); });
    connect(whole, &QPushButton::clicked, preview_, &QPrintPreviewWidget::fitInView);
    connect(print, &QPushButton::clicked, this, &PrintPreview::askAndPrint);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    preview_->fitInView();
    // Asks for 860 by 980 pixels; fitWindowToScreen decides how much of that the screen allows.
    fitWindowToScreen(this, QSize(860, 980));
}

// The preview widget draws on the printer, which as a member would go before the children.
PrintPreview::~PrintPreview() {
    // Deleting the preview here, before the members go, keeps it from outliving `printer_`, and it
    // leaves the parent's child list, so QDialog's destructor does not delete it again.
    delete preview_;
}

void PrintPreview::choose(int index) {
    // This sends currentIndexChanged, which redraws the preview. If the combo ends up with index
    // -1, shown() gives nothing.
    document_->setCurrentIndex(index);
}

void PrintPreview::askAndPrint() {
    // open() returns at once and the dialog is deleted when closed; only its acceptance leads to
    // printing.
    auto* dialog = new QPrintDialog(&printer_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Printing to a file is not offered; the constructor's comment gives the reason.
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    // The preview closes only when print() returns an empty sentence. On failure it stays open
    // with the sentence shown, and the teacher may try again.
    connect(dialog, &QDialog::accepted, this, [this] {
        if (print().isEmpty()) {
            accept();
        }
    });
    dialog->open();
}

QString PrintPreview::print() {
    // The name as the print dialog set it, possibly with an instance such as "Bureau/recto".
    const QString printer = printer_.printerName();
    // The printer is asked before any drawing, so a refusing or unknown printer is never sent a
    // job.
    if (const QString refusal = printerRefusal(printer); !refusal.isEmpty()) {
        showProblem(refusal);
        return refusal;
    }
    printer_.setDocName(shown() != nullptr ? shown()->title : QString());
    // The flag is reset so that a true value left by the last preview rendering cannot pass for
    // this job; paint() sets it while printing.
    drawn_ = false;
    preview_->print(); // draws through paint(), on the printer itself
    // This must come straight after the print: jobRefusal() reads CUPS's last answer on this
    // thread, and any other CUPS request in between would replace it.
    QString failure = jobRefusal(printer);
    // A document that drew nothing, or a printer in error, overrides whatever CUPS answered with a
    // sentence about the preparation.
    if (!drawn_ || printer_.printerState() == QPrinter::Error) {
        failure = QString::fromUtf8(
                      "Le document n'a pas pu être préparé pour l'imprimante «\u202f%1\u202f».")
                      .arg(printer);
    }
    // On success the sentence is empty, which also clears and hides a failure shown by an earlier
    // attempt.
    showProblem(failure);
    return failure;
}

QString PrintPreview::problem() const {
    return problem_->text();
}

void PrintPreview::showProblem(const QString& sentence) {
    problem_->setText(sentence);
    problem_->setVisible(!sentence.isEmpty());
}

const PrintChoice* PrintPreview::shown() const {
    // An empty list gives -1, which converts to the largest size_t and fails the bound below, so
    // the result is nullptr.
    const auto index = static_cast<std::size_t>(document_->currentIndex());
    return index < choices_.size() ? &choices_[index] : nullptr;
}

void PrintPreview::paint(QPrinter* printer) {
    // The same path serves the on-screen preview and the real print, so `drawn_` records the last
    // drawing done, whichever it was.
    drawn_ = shown() != nullptr && shown()->draw(*printer);
}

} // namespace bilan
