/*
 * Turns the desktop's own configuration into a command line and starts the text editor with it. A
 * lookup by file type ranks desktop ids, a lookup by category walks the menu entries, and both
 * hand one desktop file at a time to the same routine, which answers with program and arguments or
 * with an empty list, meaning try the next. Nothing is cached: environment and files are read
 * again on each call. Starting the editor uses the lookup by type and falls back to the desktop's
 * opener when no process comes up.
 */
#include "core/text_editor.h"

#include "core/program_globals.h"
#include "core/runtime/file_system.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <cstdlib>

namespace tix {

// These members are defined here because the header only forward-declares QProcess, and a
// unique_ptr needs the complete type to delete it. Destroying a QProcess kills its program, so the
// caller must hold on to this object for as long as the editor is to run.
GestarteterEditor::GestarteterEditor() = default;
GestarteterEditor::~GestarteterEditor() = default;
GestarteterEditor::GestarteterEditor(GestarteterEditor&&) noexcept = default;
GestarteterEditor& GestarteterEditor::operator=(GestarteterEditor&&) noexcept = default;

namespace {

constexpr const char* kTextTyp = "text/plain";

// An unset variable and an empty one give the same result, so callers test for empty alone before
// they use a default.
std::string teUmgebung(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

// An XDG folder list: the home folder's entry first, then the shared ones.
std::vector<std::string> teOrdner(const char* home, const char* homeVorgabe, const char* liste, const char* listeVorgabe)
{
    std::vector<std::string> r;
    std::string h = teUmgebung(home);
    // With HOME=/home/x and no variable of its own, the config entry becomes /home/x/.config. When
    // HOME is empty too, the entry is left out and the shared folders still count.
    if (h.empty() && !teUmgebung("HOME").empty()) h = teUmgebung("HOME") + "/" + homeVorgabe;
    if (!h.empty()) r.push_back(h);
    std::string l = teUmgebung(liste);
    if (l.empty()) l = listeVorgabe;
    for (const QString& t : QString::fromStdString(l).split(':', Qt::SkipEmptyParts)) r.push_back(t.toStdString());
    return r;
}

// The values of one key in one group of a desktop-entry style file ("a;b;").
QStringList teWerte(const QString& datei, const QString& gruppe, const QString& schluessel)
{
    QFile f(datei);
    // A file that cannot be read looks like one without the key, so callers can ask for files that
    // may not exist.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool drin = false;
    while (!f.atEnd()) {
        const QString z = QString::fromUtf8(f.readLine()).trimmed();
        if (z.startsWith('[')) {
            // The whole header must match, so keys in a "[Desktop Action ...]" group are not taken
            // for those of the main entry.
            drin = z == "[" + gruppe + "]";
            continue;
        }
        if (!drin) continue;
        const auto gleich = z.indexOf('=');
        // The first line with the key decides: "text/plain=a.desktop;b.desktop;" gives two ids,
        // and an empty value ends the search with none.
        if (gleich > 0 && z.left(gleich).trimmed() == schluessel) return z.mid(gleich + 1).split(';', Qt::SkipEmptyParts);
    }
    return {};
}

// The desktop ids named for the file type, most wanted first.
QStringList teKandidaten(const QString& typ, const std::vector<std::string>& konfig, const std::vector<std::string>& daten)
{
    QStringList listen;
    QStringList desktops;
    for (const QString& d : QString::fromStdString(teUmgebung("XDG_CURRENT_DESKTOP")).split(':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    const auto dazu = [&](const std::string& ordner) {
        // Lists for the running desktop rank above the general one of the same folder: "A:B" gives
        // a-mimeapps.list, b-mimeapps.list, then mimeapps.list.
        for (const QString& d : desktops) listen << QString::fromStdString(ordner) + "/" + d + "-mimeapps.list";
        listen << QString::fromStdString(ordner) + "/mimeapps.list";
    };
    for (const std::string& o : konfig) dazu(o);
    for (const std::string& o : daten) dazu(o + "/applications");
    QStringList ids;
    // The group is the outer loop, so a default named in the last list still beats an added
    // association in the first.
    for (const char* gruppe : {"Default Applications", "Added Associations"})
        for (const QString& l : listen) ids << teWerte(l, gruppe, typ);
    // The cache merely says which programs can open the type, not which is preferred, so its ids
    // come last.
    for (const std::string& o : daten)
        ids << teWerte(QString::fromStdString(o) + "/applications/mimeinfo.cache", "MIME Cache", typ);
    // Keeps the first place of each id and with it the ranking.
    ids.removeDuplicates();
    return ids;
}

// The Exec line split as the desktop-entry rules say: blanks part the arguments, double quotes
// hold blanks, a backslash inside them keeps the next character.
QStringList teZerlegen(const QString& exec)
{
    QStringList teile;
    QString t;
    // hat notes that quotes were opened, so that "" counts as an argument: a "b c" "" gives a,
    // then b c, then an empty one.
    bool inAnf = false, hat = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inAnf) {
            // A backslash as the very last character has nothing to protect and is kept as it is.
            if (c == '\\' && i + 1 < exec.size()) t += exec[++i];
            else if (c == '"') inAnf = false;
            else t += c;
        } else if (c == '"') {
            inAnf = hat = true;
        } else if (c == ' ' || c == '\t') {
            if (hat || !t.isEmpty()) teile << t;
            t.clear();
            hat = false;
        } else {
            t += c;
        }
    }
    // The last argument has no blank behind it, so it is stored here, as is text whose quote was
    // never closed.
    if (hat || !t.isEmpty()) teile << t;
    return teile;
}

// The command of one desktop file for the file (none when the path is empty); empty when it
// cannot run here on its own.
std::vector<std::string> teBefehl(const QString& desktopdatei, const std::string& pfad)
{
    // Joins the pieces again because teWerte splits at ";". Empty pieces are lost on the way,
    // which does not matter for true or false.
    const auto eins = [&](const char* schluessel) {
        const QStringList w = teWerte(desktopdatei, "Desktop Entry", schluessel);
        return w.isEmpty() ? QString() : w.join(';');
    };
    if (eins("Hidden") == "true" || eins("Terminal") == "true") return {};
    // The Exec line may hold ";" inside an argument: read it whole.
    QString exec;
    {
        QFile f(desktopdatei);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            bool drin = false;
            // Stops at the first Exec with a value. "TryExec=" does not match, as the line must
            // begin with the key.
            while (!f.atEnd() && exec.isEmpty()) {
                const QString z = QString::fromUtf8(f.readLine()).trimmed();
                if (z.startsWith('[')) drin = z == "[Desktop Entry]";
                else if (drin && z.startsWith("Exec=")) exec = z.mid(5);
            }
        }
    }
    const QStringList teile = teZerlegen(exec);
    if (teile.isEmpty()) return {};
    // A name with a slash is used as it stands; a bare name is looked up in PATH.
    const QString programm = teile.front().contains('/') ? teile.front() : QStandardPaths::findExecutable(teile.front());
    // A folder carries the execute bit too, but starts nothing: the next entry is tried.
    if (programm.isEmpty() || !QFileInfo(programm).isFile() || !QFileInfo(programm).isExecutable()) return {};
    const QString datei = QString::fromStdString(pfad);
    std::vector<std::string> befehl{programm.toStdString()};
    // True from the start when there is no file, so that no empty argument is added at the end.
    bool genannt = pfad.empty();
    for (int i = 1; i < teile.size(); ++i) {
        const QString& a = teile[i];
        const bool dateiFeld = a == "%f" || a == "%F", urlFeld = a == "%u" || a == "%U";
        // Without a file its placeholder goes away altogether; an empty argument could be taken
        // for a file name.
        if ((dateiFeld || urlFeld) && pfad.empty()) continue;
        if (dateiFeld) befehl.push_back(pfad), genannt = true;
        else if (urlFeld) befehl.push_back(QUrl::fromLocalFile(datei).toString().toStdString()), genannt = true;
        else if (a.size() == 2 && a[0] == '%') continue;  // icon, name, desktop file: not needed
        else befehl.push_back(QString(a).replace("%%", "%").toStdString());
    }
    if (!genannt) befehl.push_back(pfad);
    return befehl;
}

std::vector<std::string> teKonfigOrdner() { return teOrdner("XDG_CONFIG_HOME", ".config", "XDG_CONFIG_DIRS", "/etc/xdg"); }
std::vector<std::string> teDatenOrdner()
{
    return teOrdner("XDG_DATA_HOME", ".local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

}  // namespace

std::vector<std::string> DesktopProgramm(const std::string& typ, const std::string& pfad)
{
    const std::vector<std::string> daten = teDatenOrdner();
    // Ids are the outer loop: the most wanted id is looked for in every data folder before the
    // next one gets a turn.
    for (const QString& id : teKandidaten(QString::fromStdString(typ), teKonfigOrdner(), daten))
        for (const std::string& o : daten) {
            const QString datei = QString::fromStdString(o) + "/applications/" + id;
            if (!QFileInfo::exists(datei)) continue;
            std::vector<std::string> b = teBefehl(datei, pfad);
            if (!b.empty()) return b;
            break;  // the first file of an id is the one that counts
        }
    return {};
}

std::vector<std::string> DesktopProgrammDerKategorie(const std::string& kategorie)
{
    const QString gesucht = QString::fromStdString(kategorie);
    QStringList gesehen;
    for (const std::string& o : teDatenOrdner()) {
        const QString ordner = QString::fromStdString(o) + "/applications";
        QDirIterator it(ordner, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList dateien;
        while (it.hasNext()) dateien << it.next();
        // The iterator promises no order, so sorting makes the choice the same on each run.
        dateien.sort();
        for (const QString& datei : dateien) {
            // A desktop id in an earlier folder hides the same id further on, even when hidden itself.
            const QString id = datei.mid(ordner.size() + 1).replace('/', '-');
            // A file in a subfolder has the folder in its id: sub/calc.desktop becomes
            // sub-calc.desktop. Folders are walked in rank order, so the first one seen wins.
            if (gesehen.contains(id)) continue;
            gesehen << id;
            if (teWerte(datei, "Desktop Entry", "Type").join(';') != "Application" ||
                teWerte(datei, "Desktop Entry", "NoDisplay").join(';') == "true")
                continue;
            // Compares whole list entries with their case, so "Calc" does not find "Calculator".
            if (!teWerte(datei, "Desktop Entry", "Categories").contains(gesucht)) continue;
            std::vector<std::string> b = teBefehl(datei, {});
            if (!b.empty()) return b;
        }
    }
    return {};
}

std::vector<std::string> TexteditorBefehl(const std::string& pfad) { return DesktopProgramm(kTextTyp, pfad); }

GestarteterEditor TexteditorStarten(const std::string& pfad)
{
    GestarteterEditor e;
    // Made absolute because the editor runs in Basispfad, where a relative path could lead
    // elsewhere.
    const std::string datei = QFileInfo(QString::fromStdString(core::fs::Resolve(pfad))).absoluteFilePath().toStdString();
    const std::vector<std::string> befehl = TexteditorBefehl(datei);
    if (!befehl.empty()) {
        auto p = std::make_unique<QProcess>();
        QStringList argumente;
        // Arguments go to the process one by one without a shell, so blanks in a file name need no
        // quotes.
        for (std::size_t i = 1; i < befehl.size(); ++i) argumente << QString::fromStdString(befehl[i]);
        p->setWorkingDirectory(QString::fromStdString(Basispfad));
        // The editor's output goes straight to this program's own channels instead of piling up in
        // the QProcess.
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QString::fromStdString(befehl.front()), argumente);
        // Blocks the caller for up to five seconds. On failure p is destroyed at the end of the
        // block and the opener gets its turn.
        if (p->waitForStarted(5000)) {
            e.programm = std::move(p);
            e.geoeffnet = true;
            return e;
        }
    }
    // The opener needs a GUI application. In a console program, or before any application exists,
    // the cast gives null and geoeffnet stays false.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        e.geoeffnet = QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(datei)));
    return e;
}

}  // namespace tix
