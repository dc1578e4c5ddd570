#include "form1.h"

#include "fonts.h"
#include "label.h"
#include "processingpoint.h"
#include "pushbutton.h"
#include "statustexts.h"

#include "imagecontrol.h"
#include "notelayer.h"
#include "resultsfile.h"
#include "tables.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>

#include <utility>

namespace app {

namespace {
constexpr QPoint menuPosition(200, 270); // on the screen, wherever the window stands

// The picture each clef kind shows over Image1, as an index into Image1 .. Image8; 0: none.
constexpr std::array<int, 8> clefPicture{0, 3, 1, 4, 6, 5, 2, 7};
} // namespace

TForm1::TForm1(Services services)
    : services_(std::move(services)),
      boundary_(programTitle(QCoreApplication::applicationFilePath()), services_.errorBox),
      menu_(this), drill_(*this, services_.horloge) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Reconnaissance auditive de battues"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    QPalette p = palette();
    p.setColor(QPalette::Window, windowColour);
    setPalette(p);
    setAutoFillBackground(true);
    setFont(comicFont(11));
    c_ = createControls(this);
    connectHandlers();
    buildMenu();
    FormCreate();
}

void TForm1::FormCreate() {
    setFixedSize(640, 480);
    c_.Label6->setText({});
    drill_.demarrage();
    c_.Label9->setText({});
    processingPoint();
}

// Once the window has closed, presses still queued and a menu choice still pending reach no
// handler: the tally is logged once, and nothing opens on a window that is gone.
template <typename Handler> void TForm1::handle(Handler&& handler) {
    if (!closed_) {
        boundary_.run(std::forward<Handler>(handler));
    }
}

template <typename Handler> void TForm1::onClick(QAbstractButton* button, Handler handler) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { handle([this, handler] { (this->*handler)(); }); });
}

void TForm1::connectHandlers() {
    onClick(c_.BitBtn1, &TForm1::BitBtn1Click);
    onClick(c_.BitBtn5, &TForm1::BitBtn5Click);
    onClick(c_.Button1, &TForm1::Button1Click);
    const std::array noteHandlers{
        &TForm1::Button2Click, &TForm1::Button3Click, &TForm1::Button4Click, &TForm1::Button5Click,
        &TForm1::Button6Click, &TForm1::Button7Click, &TForm1::Button8Click};
    for (std::size_t index = 0; index < noteHandlers.size(); ++index) {
        onClick(c_.noteButtons[index], noteHandlers[index]);
    }
    onClick(c_.Button9, &TForm1::Button9Click);
    onClick(c_.Button10, &TForm1::Button10Click);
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
    static constexpr Entry entries[]{
        {cles[0].element, cles[0].legende, true, &TForm1::Clsdesoletfa1Click},
        {cles[2].element, cles[2].legende, true, &TForm1::CldUt41Click},
        {cles[6].element, cles[6].legende, false, &TForm1::CldUT42Click},
        {cles[1].element, cles[1].legende, false, &TForm1::cldUT31Click},
        {cles[5].element, cles[5].legende, false, &TForm1::CldUT11Click},
        {cles[3].element, cles[3].legende, false, &TForm1::CldUT21Click},
        {cles[4].element, cles[4].legende, false, &TForm1::CldeFA31Click},
        {cles[7].element, cles[7].legende, false, &TForm1::SystmeSOLetFA1Click},
        {"N1", hyphens, true, nullptr},
        {niveaux[0].element, niveaux[0].legende, true, &TForm1::Trsfacile1Click},
        {niveaux[1].element, niveaux[1].legende, false, &TForm1::Facile1Click},
        {niveaux[2].element, niveaux[2].legende, false, &TForm1::Moyen1Click},
        {niveaux[3].element, niveaux[3].legende, false, &TForm1::Difficile1Click},
        {niveaux[4].element, niveaux[4].legende, false, &TForm1::Trsdifficile1Click},
        {"N3", hyphens, true, nullptr},
        {"Barmezro1", "Barème à zéro", true, nullptr},
    };
    const auto text = [](std::string_view view) {
        return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
    };
    for (const Entry& entry : entries) {
        std::function<void()> action;
        if (entry.handler != nullptr) {
            action = [this, handler = entry.handler] {
                handle([this, handler] { (this->*handler)(); });
            };
        }
        menu_.addEntry(text(entry.name), text(entry.caption), entry.enabled, std::move(action));
    }
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    handle([this, at] { FormMouseDown(at.x(), at.y()); });
}

// Whatever closed the window, the close button or the window system, the program ends as soon
// as the flows that are running have returned.
void TForm1::closeEvent(QCloseEvent* event) {
    closed_ = true;
    services_.endProgram();
    QWidget::closeEvent(event);
}

void TForm1::FormMouseDown(int x, int y) {
    drill_.clicsouris(x, y);
}

void TForm1::BitBtn1Click() {
    drill::Etat& etat = drill_.etat();
    c_.Label10->setText({});
    c_.Label6->setText({});
    initlab();
    c_.BitBtn1->hide();
    c_.Label9->setText(memorisationPrompt);
    processingPoint();
    effacenotes();
    processingPoint();
    ++etat.questions;
    affiche();
    etat.encours = true;
    drill_.tirage([this](int i, int degre) { Noire(i * 60 + 30, degre); });
    majeleve();
    initlab();
    processingPoint();
    services_.pause((etat.niveau + 7) * 600);
    effacenotes();
    c_.Label9->setText({});
    c_.Label10->setText(answerPrompt);
    processingPoint();
    etat.curseur = 1;
}

void TForm1::Button10Click() {
    if (!drill_.etat().encours) {
        return;
    }
    afficherep();
    c_.BitBtn1->show();
    dessineNotes();
    processingPoint();
    drill_.corrige();
}

void TForm1::Button1Click() {
    menu_.popup(services_.menuChooser, menuPosition);
}

void TForm1::BitBtn5Click() {
    if (drill_.etat().questions > 0) {
        Sauveresul();
    }
    close();
}

void TForm1::dessineNotes() {
    const drill::Etat& etat = drill_.etat();
    for (int i = 1; i <= 8; ++i) {
        Noire(i * 60 + 30, etat.solution[i]);
    }
}

void TForm1::Noire(int offset, int degre) {
    c_.notes->Noire(offset, degre, drill_.etat().cle == drill::GRAND_PORTEE);
}

void TForm1::initlab() {
    for (Label* label : c_.solution) {
        label->setText({});
    }
}

void TForm1::afficherep() {
    const drill::Etat& etat = drill_.etat();
    for (int i = 1; i <= 8; ++i) {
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

void TForm1::montreNoteExercice(double grade) {
    c_.Label6->setText(gradeText(grade, services_.locale));
}

void TForm1::videNoteExercice() {
    c_.Label6->setText({});
}

void TForm1::montreDepart() {
    c_.BitBtn1->setEnabled(true);
    c_.BitBtn1->show();
}

void TForm1::montreCle() {
    const int shown = clefPicture.at(static_cast<std::size_t>(drill_.etat().cle));
    for (int i = 1; i < 8; ++i) {
        c_.images[i]->setVisible(i == shown);
    }
}

void TForm1::montreNiveau() {
    const std::string_view texte = drill::texteNiveau(drill_.etat().niveau);
    c_.Label12->setText(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
}

void TForm1::Sauveresul() {
    results::ResultsFile(services_.resultsFolder)
        .append(drill_.etat(), c_.Label12->text(), services_.locale, services_.now());
}

} // namespace app
