#pragma once

#include "affichage.h"
#include "drill.h"
#include "form1controls.h"
#include "handlerboundary.h"
#include "services.h"
#include "settingsmenu.h"

#include <QAbstractButton>
#include <QWidget>

namespace app {

// The main window: its controls, the start-up, the exercise flows, the status texts, the
// settings menu and closing. Handlers keep the names of the window's design.
class TForm1 : public QWidget, public drill::Affichage {
  public:
    explicit TForm1(Services services);

    drill::Drill& drill() { return drill_; }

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
    void Button9Click() { drill_.effacederniere(); }

    void Clsdesoletfa1Click() { drill_.changecle(0); }
    void cldUT31Click() { drill_.changecle(1); }
    void CldUt41Click() { drill_.changecle(2); }
    void CldUT21Click() { drill_.changecle(3); }
    void CldeFA31Click() { drill_.changecle(4); }
    void CldUT11Click() { drill_.changecle(5); }
    void CldUT42Click() { drill_.changecle(6); }
    void SystmeSOLetFA1Click() { drill_.changecle(7); }
    void Trsfacile1Click() { drill_.changeniveau(1); }
    void Facile1Click() { drill_.changeniveau(2); }
    void Moyen1Click() { drill_.changeniveau(3); }
    void Difficile1Click() { drill_.changeniveau(5); }
    void Trsdifficile1Click() { drill_.changeniveau(7); }

    // drill::Affichage
    void initlab() override;
    void majeleve() override;
    void affiche() override;
    void effacenotes() override;
    void montreNoteExercice(double grade) override;
    void videNoteExercice() override;
    void montreDepart() override;
    void montreCle() override;
    void montreNiveau() override;
    void Sauveresul() override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void afficherep();
    void dessineNotes();
    void Noire(int offset, int degre);
    void connectHandlers();
    void buildMenu();
    template <typename Handler> void onClick(QAbstractButton* button, Handler handler);
    template <typename Handler> void handle(Handler&& handler);

    Services services_;
    HandlerBoundary boundary_;
    Form1Controls c_;
    SettingsMenu menu_;
    drill::Drill drill_;
    bool closed_ = false;
};

} // namespace app
