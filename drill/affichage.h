#pragma once

namespace drill {

// What the drill asks of the window. The window implements it; tests stub it.
class Affichage {
  public:
    virtual ~Affichage() = default;
    virtual void initlab() = 0;  // clear the solution row
    virtual void majeleve() = 0; // show the eight answers
    virtual void affiche() = 0;  // refresh the tally texts
    virtual void effacenotes() = 0;
    virtual void montreNoteExercice(double grade) = 0; // Label6 shows the exercise's grade
    virtual void videNoteExercice() = 0;               // Label6 empty
    virtual void montreDepart() = 0;                   // start button enabled and visible
    virtual void montreCle() = 0;                      // the pictures of the current `cle`
    virtual void montreNiveau() = 0;                   // Label12 shows the current level text
    // Append the tally to the results file; throws on failure, which abandons the caller.
    virtual void Sauveresul() = 0;
};

} // namespace drill
