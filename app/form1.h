// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display.h"
#include "drill.h"
#include "form1controls.h"
#include "handlerboundary.h"
#include "keygate.h"
#include "resultslog.h"
#include "services.h"
#include "settingsmenu.h"

#include <QAbstractButton>
#include <QWidget>

namespace app {

// The main window: its controls, the start-up, the exercise flows, the status texts, the
// settings menu and closing. Handlers are named after their control and event.
class TForm1 : public QWidget, public drill::Display, public drill::ResultsLog {
  public:
    explicit TForm1(Services services);

    drill::Drill& drill() { return drill_; }

    // Open exactly while the note buttons take answers and nothing blocks the window.
    midi::KeyGate& keyGate() { return keyGate_; }
    // A key let through the gate: the press of the note button named `name` (0 DO .. 6 SI).
    void keyAnswer(int name);

    // Start flow and validation flow.
    void BitBtn1Click();
    void Button10Click();
    void Button1Click(); // opens the settings menu
    void BitBtn5Click(); // logs the tally when an exercise was started, then closes
    void FormMouseDown(int x, int y);

    // The note buttons DO .. SI record note index 0 .. 6; Button9 erases the last answer.
    void Button2Click() { drill_.ajouterep(0); }
    void Button3Click() { drill_.ajouterep(1); }
    void Button4Click() { drill_.ajouterep(2); }
    void Button5Click() { drill_.ajouterep(3); }
    void Button6Click() { drill_.ajouterep(4); }
    void Button7Click() { drill_.ajouterep(5); }
    void Button8Click() { drill_.ajouterep(6); }
    void Button9Click() { drill_.eraseLast(); }

    void Clsdesoletfa1Click() { drill_.changeClef(0); }
    void cldUT31Click() { drill_.changeClef(1); }
    void CldUt41Click() { drill_.changeClef(2); }
    void CldUT21Click() { drill_.changeClef(3); }
    void CldeFA31Click() { drill_.changeClef(4); }
    void CldUT11Click() { drill_.changeClef(5); }
    void CldUT42Click() { drill_.changeClef(6); }
    void SystmeSOLetFA1Click() { drill_.changeClef(7); }
    void Trsfacile1Click() { drill_.changeLevel(1); }
    void Facile1Click() { drill_.changeLevel(2); }
    void Moyen1Click() { drill_.changeLevel(3); }
    void Difficile1Click() { drill_.changeLevel(5); }
    void Trsdifficile1Click() { drill_.changeLevel(7); }

    // drill::Display
    void initlab() override;
    void majeleve() override;
    void affiche() override;
    void effacenotes() override;
    void showGrade(double grade) override;
    void clearGrade() override;
    void showStartButton() override;
    void showClef() override;
    void showLevel() override;

    // drill::ResultsLog
    void Sauveresul() override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void afficherep();
    void drawNotes();
    void Noire(int offset, int degre);
    void connectHandlers();
    void buildMenu();
    template <typename Handler> void onClick(QAbstractButton* button, Handler handler);
    template <typename Handler> void handle(Handler&& handler);
    void syncKeyGate();
    void showErrorBox(const QString& title, const QString& text);

    Services services_;
    HandlerBoundary boundary_;
    Form1Controls c_;
    SettingsMenu menu_;
    drill::Drill drill_;
    bool closed_ = false;
    midi::KeyGate keyGate_;
    bool answersOpen_ = false; // from the answer prompt to the validation
    int blockingBoxes_ = 0;    // menus and error boxes open on the window
};

} // namespace app
