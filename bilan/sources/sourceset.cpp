// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourceset.h"

#include "nativepath.h"
#include "pupilgroups.h"
#include "pupilname.h"

#include <sys/stat.h>

namespace bilan {

namespace {

// A path needs both the class extension and a regular file behind it, so a folder or a missing
// path with that extension is never read as a class.
bool isClassFile(const QString& path) {
    struct stat status {};
    return path.endsWith(QLatin1String(classExtension)) && statPath(path, status) &&
           S_ISREG(status.st_mode);
}

// Names typed on different systems compare equal: "é" composed or as "e" and an accent.
QString comparable(const QString& name) {
    // Used on typed names in renamePupil and on every name in publish, so groupPupils sees one
    // form of each.
    return name.normalized(QString::NormalizationForm_C);
}

} // namespace

// snapshot_ starts as an empty Snapshot, so snapshot() and sourcesOf never meet a null pointer
// before the first publish.
SourceSet::SourceSet(const QLocale& locale, Mode mode, QObject* parent)
    : QObject(parent), mode_(mode), files_(locale), snapshot_(std::make_shared<const Snapshot>()) {
    connect(&watch_, &SourceWatch::settled, this, &SourceSet::settled);
}

SourceSet::~SourceSet() = default;

std::vector<SourceSet::ClassRead> SourceSet::add(const QStringList& paths) {
    std::vector<ClassRead> read;
    Classe classe;
    for (const QString& path : paths) {
        const QString absolute = absolutePath(path);
        if (isFolder(absolute)) {
            classe.folders << absolute;
        } else if (isClassFile(absolute)) {
            // A fresh visited set for each class file given, so two given classes that both list a
            // third each read it.
            QSet<QString> reading;
            // A class file that fails to load adds a problem and gets no ClassRead. Since classe
            // accumulates, each entry's filters, calendar and aims are those of that class file.
            if (readClass(absolute, classe, reading)) {
                read.push_back({path, classe.filters, classe.calendar, classe.aims});
            }
        } else {
            classe.files << absolute;
        }
    }
    // One add for everything given, so all of it is opened and published once.
    add(classe);
    return read;
}

// Each class file once in `read`: a class that lists itself, or two that list each other, end
// there.
bool SourceSet::readClass(const QString& path, Classe& into, QSet<QString>& read) {
    // Marked before loading, so even a file that fails to load is not tried again in this walk.
    read.insert(path);
    const LoadedClass loaded = loadClass(path);
    if (!loaded.problem.isEmpty()) {
        problems_ << loaded.problem;
        return false;
    }
    // Folders and closed files append, while names and date forms merge by path, a later class
    // file replacing an earlier one's entry.
    into.folders << loaded.classe.folders;
    into.names.insert(loaded.classe.names);
    into.dateForms.insert(loaded.classe.dateForms);
    into.closed << loaded.classe.closed;
    into.filters = loaded.classe.filters;
    into.calendar = loaded.classe.calendar;
    into.aims = loaded.classe.aims;
    for (const QString& file : loaded.classe.files) {
        if (!isClassFile(file)) {
            into.files << file;
        } else if (!read.contains(file)) {
            // Saved because the nested call overwrites these three fields; when A lists B, A's
            // filters, calendar and aims stand after B is read.
            const TallyFilter own = into.filters;
            const SchoolCalendar ownCalendar = into.calendar;
            const ClassAims ownAims = into.aims;
            readClass(file, into, read);
            // A class listed brings its files, not its filters, terms, thresholds or aim.
            into.filters = own;
            into.calendar = ownCalendar;
            into.aims = ownAims;
        }
    }
    // True even when a listed class failed, its problem already in problems_.
    return true;
}

// Closed marks come first so openFound skips those files, and names and date forms before any open
// so files open with them. Folders are added, their found files opened and then watched, named
// files opened last, and one publish follows.
void SourceSet::add(const Classe& classe) {
    for (const QString& path : classe.closed) {
        classes_.keepClosed(path);
    }
    for (auto name = classe.names.begin(); name != classe.names.end(); ++name) {
        names_.insert(name.key(), name.value());
    }
    dateForms_.insert(classe.dateForms);
    for (const QString& folder : classe.folders) {
        const QString absolute = absolutePath(folder);
        if (classes_.add(absolute) && mode_ == Mode::Live) {
            watch_.watchClassRoot(absolute);
        }
    }
    openFound();
    if (mode_ == Mode::Live) {
        watch_.watchClassFolders(classes_.listed());
    }
    for (const QString& file : classe.files) {
        open(absolutePath(file), true);
    }
    publish();
}

Classe SourceSet::classe() const {
    Classe classe;
    classe.folders = classes_.folders();
    classe.files = files_.namedPaths();
    classe.closed = classes_.closedFiles();
    for (std::size_t s = 0; s < files_.size(); ++s) {
        const QString& path = files_[s].path();
        if (const auto name = names_.constFind(path); name != names_.constEnd()) {
            classe.names.insert(path, *name);
        } else if (files_.autoName(s) != nameWithoutAccounts(s)) {
            // An account's full name: kept for when the class opens without the accounts.
            classe.names.insert(path, files_.autoName(s));
        }
        // A negative form means none was picked, and nothing is saved.
        if (const int form = files_[s].pickedDateForm(); form >= 0) {
            classe.dateForms.insert(path, form);
        }
    }
    return classe;
}

// dateForms_ gives -1 for a path with none. A file is watched only once it opened, and only when
// live.
bool SourceSet::open(const QString& path, bool named) {
    if (!files_.open(path, named, dateForms_.value(path, -1))) {
        return false;
    }
    if (mode_ == Mode::Live) {
        watch_.watchFile(path);
    }
    return true;
}

void SourceSet::openFound() {
    // Skips files already open by path, closed by the teacher, or held under the found file's id.
    // named false lets rescan close them when their folder drops them.
    for (const FoundFile& file : classes_.files()) {
        if (files_.indexOf(file.path) < 0 && !classes_.wasClosed(file.path) &&
            !files_.holds(file.id) && open(file.path, false)) {
            classes_.opened(file.path);
        }
    }
}

void SourceSet::close(const std::vector<int>& sources, bool byTeacher) {
    // Paths are read by index before files_.close(sources) runs, once for all of them.
    for (const int s : sources) {
        const QString& path = files_[static_cast<std::size_t>(s)].path();
        watch_.unwatchFile(path);
        if (byTeacher) {
            classes_.closed(path);
            names_.remove(path);
        } else {
            classes_.gone(path); // its name kept for when it comes back
        }
    }
    files_.close(sources);
}

void SourceSet::closeFile(const QString& path) {
    closeFiles({path});
}

std::vector<int> SourceSet::sourcesOf(const QString& pupil) const {
    // An unknown pupil gives -1, which ends the loop at once and returns an empty vector.
    const auto index = static_cast<int>(snapshot_->pupils.indexOf(pupil));
    std::vector<int> sources;
    for (std::uint32_t s = 0; index >= 0 && s < snapshot_->sources.size(); ++s) {
        // By path: the files open may have changed since the snapshot was published.
        if (const int open = files_.indexOf(snapshot_->sources[s]->path);
            snapshot_->pupilOf(s) == index && open >= 0) {
            sources.push_back(open);
        }
    }
    return sources;
}

void SourceSet::closePupil(const QString& pupil) {
    closeFiles(filesOf(pupil));
}

void SourceSet::renamePupil(const QString& pupil, const QString& name) {
    const std::vector<int> sources = sourcesOf(pupil);
    if (sources.empty()) {
        return;
    }
    // Whitespace is collapsed before normalizing. An empty name, or one equal to a file's
    // automatic name, drops the given name so the file follows its own again.
    const QString given = comparable(name.simplified());
    for (const int s : sources) {
        const QString& path = files_[static_cast<std::size_t>(s)].path();
        if (given.isEmpty() || given == comparable(files_.autoName(static_cast<std::size_t>(s)))) {
            names_.remove(path);
        } else {
            names_.insert(path, given);
        }
    }
    publish();
}

QString SourceSet::nameWithoutAccounts(std::size_t s) const {
    // The lookup always answers empty, so the name comes from the path alone.
    return pupilName(files_[s].path(), [](const QString&) { return QString(); });
}

QStringList SourceSet::filesOf(const QString& pupil) const {
    QStringList paths;
    for (const int s : sourcesOf(pupil)) {
        paths << files_[static_cast<std::size_t>(s)].path();
    }
    return paths;
}

// Only paths with a given name appear; passed back to giveNames, any path missing here loses its
// name.
QMap<QString, QString> SourceSet::givenNames(const QStringList& paths) const {
    QMap<QString, QString> names;
    for (const QString& path : paths) {
        if (const auto name = names_.constFind(path); name != names_.constEnd()) {
            names.insert(path, *name);
        }
    }
    return names;
}

void SourceSet::giveNames(const QStringList& paths, const QMap<QString, QString>& names) {
    for (const QString& path : paths) {
        if (const auto name = names.constFind(path); name != names.constEnd()) {
            names_.insert(path, *name);
        } else {
            names_.remove(path);
        }
    }
    publish();
}

void SourceSet::closeFiles(const QStringList& paths) {
    std::vector<int> sources;
    for (const QString& path : paths) {
        if (const int s = files_.indexOf(path); s >= 0) {
            sources.push_back(s);
        }
    }
    // Paths not open are skipped, and nothing is published when none was.
    if (!sources.empty()) {
        close(sources, true);
        publish();
    }
}

void SourceSet::reopenFiles(const QStringList& paths, const QMap<QString, QString>& names) {
    // Names are restored before any file opens, so the publish below shows them.
    for (const QString& path : paths) {
        if (const auto name = names.constFind(path); name != names.constEnd()) {
            names_.insert(path, *name);
        }
    }
    for (const QString& path : paths) {
        if (files_.indexOf(path) >= 0) {
            continue;
        }
        // A file that a class folder found is only unmarked; openFound below opens it if the
        // folder still lists it.
        if (classes_.wasClosed(path)) {
            classes_.reopened(path); // found again by its class folder, if it is still there
        } else {
            open(path, true);
        }
    }
    openFound();
    publish();
}

void SourceSet::pickDateForm(const QString& path, int form) {
    // Stored even when the file is not open, so it takes effect whenever it opens.
    dateForms_.insert(path, form); // kept should the file go and come back
    if (const int s = files_.indexOf(path); s >= 0) {
        files_[static_cast<std::size_t>(s)].pickDateForm(form);
        files_.reload(s);
        publish();
    }
}

// A reloaded file is watched again, as is one not in the Read state, so its folder watch follows
// where it may appear. Rescan runs before the one publish, so a single snapshot covers both.
void SourceSet::settled(const QStringList& paths, bool classesChanged) {
    bool changed = false;
    for (const QString& path : paths) {
        const int s = files_.indexOf(path);
        if (s < 0) {
            continue;
        }
        // Watched afresh when another file may be there now, or its folder be back.
        if (files_.reload(s)) {
            changed = true;
            watch_.watchFile(path);
        } else if (files_[static_cast<std::size_t>(s)].reading()->state != FileState::Read) {
            watch_.watchFile(path);
        }
    }
    if (classesChanged) {
        rescan();
    }
    if (changed || classesChanged) {
        publish();
    }
}

void SourceSet::rescan() {
    classes_.rescan();
    std::vector<int> gone;
    for (std::size_t s = 0; s < files_.size(); ++s) {
        const QString& path = files_[s].path();
        // Closes files a class folder found but no longer holds, unless the teacher named them.
        // They are closed with byTeacher false, so they open again if they return.
        if (classes_.isFound(path) && !classes_.holds(path) && !files_.named(path)) {
            gone.push_back(static_cast<int>(s));
        }
    }
    close(gone, false);
    openFound();
    watch_.watchClassFolders(classes_.listed());
}

void SourceSet::publish() {
    QStringList names;
    for (std::size_t s = 0; s < files_.size(); ++s) {
        // Each file's given name, or its automatic one, normalized; groupPupils maps these to
        // pupils.
        names << comparable(names_.value(files_[s].path(), files_.autoName(s)));
    }
    SnapshotParts parts{{},
                        groupPupils(names),
                        files_.labels(),
                        files_.duplicates(),
                        problems_ + classes_.problems()};
    // Only a pupil of several files needs its lines compared: their digests are kept, read
    // here once, before the snapshot is made.
    std::vector<int> files(static_cast<std::size_t>(parts.groups.pupils.size()));
    // Counts files per pupil: pupilOfSource [0,0,1] gives [2,1], so sources 0 and 1 keep digests.
    for (const int pupil : parts.groups.pupilOfSource) {
        ++files[static_cast<std::size_t>(pupil)];
    }
    parts.readings.reserve(files_.size());
    for (std::size_t s = 0; s < files_.size(); ++s) {
        Source& source = files_[s];
        if (files[static_cast<std::size_t>(parts.groups.pupilOfSource[s])] > 1 &&
            !source.keepsDigests()) {
            source.keepDigests();
            // Reloaded once, when digests are first kept; later publishes find keepsDigests true
            // and skip it.
            files_.reload(static_cast<int>(s));
        }
        // Taken after any reload, so the reading carries its digests.
        parts.readings.push_back(source.reading());
    }
    snapshot_ = publisher_.publish(std::move(parts));
    emit changed();
}

} // namespace bilan
