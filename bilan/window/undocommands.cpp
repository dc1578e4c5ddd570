// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "undocommands.h"

#include "sourceset.h"

namespace bilan {

namespace {

// Applies each path's form in the map's key order, with one pickDateForm call per file.
void pickEachForm(SourceSet& sources, const QMap<QString, int>& forms) {
    for (auto form = forms.begin(); form != forms.end(); ++form) {
        sources.pickDateForm(form.key(), form.value());
    }
}

} // namespace

// The paths and their names are taken now, before any redo, so undo can give each file back the
// name it had.
RenamePupil::RenamePupil(SourceSet& sources, const QString& pupil, const QString& name)
    : sources_(sources), pupil_(pupil), name_(name), paths_(sources.filesOf(pupil)),
      before_(sources.givenNames(paths_)) {
    setText(QString::fromUtf8("le renommage de «\u202f%1\u202f»").arg(pupil));
}

void RenamePupil::redo() {
    // A redo after an undo replays after_ path by path instead of renaming the pupil again.
    if (done_) {
        sources_.giveNames(paths_, after_);
        return;
    }
    // The first time through the set's own rule, which knows each file's name by its path.
    sources_.renamePupil(pupil_, name_);
    after_ = sources_.givenNames(paths_);
    done_ = true;
    // A rename that changed no file's name is marked obsolete, so QUndoStack drops it rather than
    // keeping an empty step.
    setObsolete(after_ == before_);
}

void RenamePupil::undo() {
    sources_.giveNames(paths_, before_);
}

CloseFiles::CloseFiles(SourceSet& sources, const QStringList& paths, const QString& text)
    : sources_(sources), paths_(paths), names_(sources.givenNames(paths)) {
    setText(text);
}

void CloseFiles::redo() {
    sources_.closeFiles(paths_);
}

void CloseFiles::undo() {
    sources_.reopenFiles(paths_, names_);
}

PickDateForms::PickDateForms(SourceSet& sources, const QMap<QString, int>& forms)
    : sources_(sources), after_(forms) {
    for (auto form = forms.begin(); form != forms.end(); ++form) {
        // Each file's form before the change is read at construction, and undo picks it again.
        before_.insert(form.key(), sources.dateFormOf(form.key()));
    }
    setText(QStringLiteral("la forme des dates"));
}

void PickDateForms::redo() {
    pickEachForm(sources_, after_);
}

void PickDateForms::undo() {
    pickEachForm(sources_, before_);
}

} // namespace bilan
