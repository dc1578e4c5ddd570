// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "fonts.h"
#include "label.h"
#include "processingpoint.h"
#include "pushbutton.h"
#include "queuedinput.h"
#include "statustexts.h"

#include "devicepixels.h"
#include "imagecontrol.h"
#include "notelayer.h"
#include "noteshape.h"
#include "resultsfile.h"
#include "tables.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>

#include <array>
#include <utility>

namespace app {

namespace {
constexpr QPoint menuPosition(200, 270); // on the screen, wherever the window stands

// Copies a table's UTF-8 bytes into a QString, so the string_view need not outlive the call.
QString fromTable(std::string_view text) {
    return QString::fromUtf8(QByteArrayView(text));
}

// The note buttons DO .. SI in order.
constexpr std::array noteHandlers{
    &TForm1::Button2Click, &TForm1::Button3Click, &TForm1::Button4Click, &TForm1::Button5Click,
    &TForm1::Button6Click, &TForm1::Button7Click, &TForm1::Button8Click};

// Counts a box that keeps the pupil from the window while it is open.
class BlockingBox {
  public:
    // The counter is held by reference, so a box must not outlive the integer it counts. Because
    // the destructor does the decrement, the count drops again even when the guarded call throws.
    explicit BlockingBox(int& open) : open_(open) { ++open_; }
    ~BlockingBox() { --open_; }
    // Copying is deleted, since a copy would decrement the count a second time.
    BlockingBox(const BlockingBox&) = delete;
    BlockingBox& operator=(const BlockingBox&) = delete;

  private:
    int& open_;
};
} // namespace

// Members are built in declaration order. So services_ already holds the moved services when
// drill_ is given services_.clock, and boundary_ exists before any handler can run. Each error box
// that boundary_ opens goes through showErrorBox and so counts as blocking.
TForm1::TForm1(Services services)
    : services_(std::move(services)),
      boundary_(programTitle(QCoreApplication::applicationFilePath()),
                [this](const QString& title, const QString& text) { showErrorBox(title, text); }),
      menu_(this), drill_(*this, *this, services_.clock) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Reconnaissance auditive de battues"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The background comes from the palette's Window colour, and autofill has Qt paint it before
    // each paint event.
    QPalette p = palette();
    p.setColor(QPalette::Window, windowColour);
    setPalette(p);
    setAutoFillBackground(true);
    setFont(comicFont(11));
    // The controls must exist before connectHandlers wires their signals and before FormCreate
    // writes to their labels.
    c_ = createControls(this);
    connectHandlers();
    buildMenu();
    followEventLoop();
    FormCreate();
}

void TForm1::FormCreate() {
    // The controls are placed in absolute pixels, so the window keeps this one size.
    setFixedSize(640, 480);
    c_.Label6->setText({});
    drill_.startUp();
    c_.Label9->setText({});
    processingPoint();
}

// Once the window has closed, presses still queued and a menu choice still pending reach no
// handler: the tally is logged once, and nothing opens on a window that is gone.
template <typename Handler> void TForm1::handle(Handler&& handler) {
    if (!closed_) {
        boundary_.run(std::forward<Handler>(handler));
    }
    // The gate is synced after every handler, whether it ran, was skipped or ended in an error the
    // boundary caught. Any of these may have changed answersOpen_, the exercise state or the box
    // count.
    syncKeyGate();
}

// Keys answer only where a press on a note button would, and never while a box keeps the
// pupil from the window: a key that meets a closed gate is lost, as a press on a disabled
// button is.
void TForm1::syncKeyGate() {
    // All four must hold. For example, while BitBtn1Click pauses, answersOpen_ is false, so the
    // gate stays closed even if etat().encours is set.
    if (answersOpen_ && drill_.etat().encours && !closed_ && blockingBoxes_ == 0) {
        keyGate_.open();
    } else {
        keyGate_.close();
    }
}

void TForm1::showErrorBox(const QString& title, const QString& text) {
    // The box counts as blocking for as long as services_.errorBox runs. The gate closes before
    // the box opens, and the syncKeyGate in handle reopens it afterwards where allowed.
    const BlockingBox box(blockingBoxes_);
    syncKeyGate();
    services_.errorBox(title, text);
}

void TForm1::keyAnswer(int name) {
    // at() throws std::out_of_range for a name outside 0 .. 6.
    const auto handler = noteHandlers.at(static_cast<std::size_t>(name));
    handle([this, handler] { (this->*handler)(); });
}

template <typename Handler> void TForm1::onClick(QAbstractButton* button, Handler handler) {
    // The member pointer is captured by value. Each click then goes through handle, so it is
    // skipped once the window has closed and its errors reach the error box.
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { handle([this, handler] { (this->*handler)(); }); });
}

void TForm1::connectHandlers() {
    onClick(c_.BitBtn1, &TForm1::BitBtn1Click);
    onClick(c_.BitBtn5, &TForm1::BitBtn5Click);
    onClick(c_.Button1, &TForm1::Button1Click);
    // noteHandlers and noteButtons share the order DO .. SI, so index 0 ties Button2 to
    // Button2Click.
    for (std::size_t index = 0; index < noteHandlers.size(); ++index) {
        onClick(c_.noteButtons[index], noteHandlers[index]);
    }
    onClick(c_.Button9, &TForm1::Button9Click);
    onClick(c_.Button10, &TForm1::Button10Click);
    // Image1 is the only image given a press handler. The point it hands over goes to
    // FormMouseDown, just as a press on the window does.
    c_.images[0]->setPressHandler(
        [this](QPoint at) { handle([this, at] { FormMouseDown(at.x(), at.y()); }); });
}

void TForm1::buildMenu() {
    struct Entry {
        std::string_view name;
        std::string_view caption;
        bool enabled;
        void (TForm1::*handler)();
    };
    using drill::cles;
    using drill::niveaux;
    static constexpr std::string_view hyphens = "-------------------------------------";
    // Entry order is menu order, and each clef entry uses the cles row its handler passes to
    // changeClef. For example, the third entry uses cles[6] with CldUT42Click, which calls
    // changeClef(6). Entries with a null handler are given an empty std::function.
    static constexpr Entry entries[]{
        {cles[0].menuItem, cles[0].caption, true, &TForm1::Clsdesoletfa1Click},
        {cles[2].menuItem, cles[2].caption, true, &TForm1::CldUt41Click},
        {cles[6].menuItem, cles[6].caption, false, &TForm1::CldUT42Click},
        {cles[1].menuItem, cles[1].caption, false, &TForm1::cldUT31Click},
        {cles[5].menuItem, cles[5].caption, false, &TForm1::CldUT11Click},
        {cles[3].menuItem, cles[3].caption, false, &TForm1::CldUT21Click},
        {cles[4].menuItem, cles[4].caption, false, &TForm1::CldeFA31Click},
        {cles[7].menuItem, cles[7].caption, false, &TForm1::SystmeSOLetFA1Click},
        {"N1", hyphens, true, nullptr},
        {niveaux[0].menuItem, niveaux[0].caption, true, &TForm1::Trsfacile1Click},
        {niveaux[1].menuItem, niveaux[1].caption, false, &TForm1::Facile1Click},
        {niveaux[2].menuItem, niveaux[2].caption, false, &TForm1::Moyen1Click},
        {niveaux[3].menuItem, niveaux[3].caption, false, &TForm1::Difficile1Click},
        {niveaux[4].menuItem, niveaux[4].caption, false, &TForm1::Trsdifficile1Click},
        {"N3", hyphens, true, nullptr},
        {"Barmezro1", "Barème à zéro", true, nullptr},
    };
    for (const Entry& entry : entries) {
        std::function<void()> action;
        if (entry.handler != nullptr) {
            action = [this, handler = entry.handler] {
                handle([this, handler] { (this->*handler)(); });
            };
        }
        menu_.addEntry(fromTable(entry.name), fromTable(entry.caption), entry.enabled,
                       std::move(action));
    }
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    // The position is converted to a pixel and copied out of the event. The press then goes
    // through handle like a button click.
    const QPoint at = staff::pixelUnder(event->position());
    handle([this, at] { FormMouseDown(at.x(), at.y()); });
}

// Whatever closed the window, the close button or the window system, the program ends as soon
// as the flows that are running have returned.
void TForm1::closeEvent(QCloseEvent* event) {
    // closed_ is set first, so handle skips any press still queued behind this event. The gate
    // also closes before endProgram is asked to end the program.
    closed_ = true;
    syncKeyGate();
    services_.endProgram();
    QWidget::closeEvent(event);
}

void TForm1::FormMouseDown(int x, int y) {
    drill_.mousePress(x, y);
}

void TForm1::BitBtn1Click() {
    // Answers close at once, so keys cannot record anything while the notes are shown for
    // memorising.
    answersOpen_ = false;
    syncKeyGate();
    c_.Label10->setText({});
    c_.Label6->setText({});
    initlab();
    c_.BitBtn1->hide();
    c_.Label9->setText(memorisationPrompt);
    processingPoint();
    effacenotes();
    processingPoint();
    drill_.startExercise([this](int i, int degre) { Noire(staff::columnOfNote(i), degre); });
    majeleve();
    initlab();
    processingPoint();
    inputWaitBegins(); // presses made during the pause meet the window as it stands now
    // The pause grows with the level: niveau 1 gives (1 + 7) * 600 = 4800, and niveau 7 gives
    // 8400.
    services_.pause((drill_.etat().niveau + 7) * 600);
    effacenotes();
    c_.Label9->setText({});
    c_.Label10->setText(answerPrompt);
    processingPoint();
    drill_.openAnswers();
    // The gate opens only after the answer prompt is set and drill_.openAnswers has returned.
    answersOpen_ = true;
    syncKeyGate();
}

void TForm1::Button10Click() {
    // Without a running exercise the validation does nothing.
    if (!drill_.etat().encours) {
        return;
    }
    // Answers close before the solution is shown, so no key press lands after it.
    answersOpen_ = false;
    syncKeyGate();
    afficherep();
    showOverQueuedInput(c_.BitBtn1);
    drawNotes();
    processingPoint();
    drill_.corrige();
}

void TForm1::Button1Click() {
    // The menu counts as blocking until menu_.popup returns. handle syncs the gate again once this
    // method returns.
    const BlockingBox box(blockingBoxes_);
    syncKeyGate();
    menu_.popup(services_.menuChooser, menuPosition);
}

void TForm1::BitBtn5Click() {
    // The tally is logged before close(), which leads to closeEvent and the end of the program.
    drill_.logIfStarted();
    close();
}

void TForm1::drawNotes() {
    for (int i = 1; i <= 8; ++i) {
        // solution is read from index 1 to 8, so index 0 is never drawn.
        Noire(staff::columnOfNote(i), drill_.etat().solution[i]);
    }
}

void TForm1::Noire(int offset, int degre) {
    // The last argument is true only when the clef's row uses the Grand staff.
    c_.notes->Noire(offset, degre, drill::cleRow(drill_.etat().cle).staff == drill::Staff::Grand);
}

void TForm1::initlab() {
    for (Label* label : c_.solution) {
        label->setText({});
    }
}

void TForm1::afficherep() {
    const drill::Etat& etat = drill_.etat();
    for (int i = 1; i <= 8; ++i) {
        // Label i - 1 shows solution[i], so Label13 shows the first note.
        c_.solution[i - 1]->setText(noteName(drill_.numnote(etat.solution[i])));
    }
}

void TForm1::majeleve() {
    const drill::Etat& etat = drill_.etat();
    for (int i = 1; i <= 8; ++i) {
        c_.answers[i - 1]->setText(answerText(etat.reponses[i]));
    }
}

void TForm1::affiche() {
    const drill::Etat& etat = drill_.etat();
    c_.Label3->setText(questionsText(etat.questions));
    c_.Label4->setText(justesText(etat.justes));
    c_.Label5->setText(faussesText(etat.fausses));
    c_.Label8->setText(moyenneText(etat.moyenne, services_.locale));
}

void TForm1::effacenotes() {
    c_.notes->effacenotes();
}

void TForm1::showGrade(double grade) {
    c_.Label6->setText(gradeText(grade, services_.locale));
}

void TForm1::clearGrade() {
    c_.Label6->setText({});
}

void TForm1::showStartButton() {
    // The button is enabled before it is shown, so it never appears disabled.
    c_.BitBtn1->setEnabled(true);
    showOverQueuedInput(c_.BitBtn1);
}

void TForm1::showClef() {
    const int overlay = drill::cleRow(drill_.etat().cle).overlay;
    // Images 2 .. 8 are clef overlays, and Image1 is left as it stands. For overlay 3, Image3 is
    // shown and Image2 and Image4 .. Image8 are hidden.
    for (int number = 2; number <= 8; ++number) {
        if (number == overlay) {
            showOverQueuedInput(c_.images[number - 1]);
        } else {
            c_.images[number - 1]->hide();
        }
    }
}

void TForm1::showLevel() {
    c_.Label12->setText(fromTable(drill::levelText(drill_.etat().niveau)));
}

void TForm1::Sauveresul() {
    // The level is saved as Label12's current text, as showLevel last set it.
    results::ResultsFile(services_.resultsFolder)
        .append(drill_.etat(), c_.Label12->text(), services_.locale, services_.now());
}

} // namespace app
