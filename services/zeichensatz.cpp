/*
 * Lets the user choose the font of a display element and, independently of that, collects files
 * below a folder. A choice leads from the element number to a global font record, through a dialog
 * that edits a copy, and back into the record only when confirmed. Two replaceable function
 * objects take part: one stands in for the Qt dialog, the other is told when the font of element 0
 * has changed.
 */
#include "services/zeichensatz.h"

#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/settings_globals.h"

#include <QApplication>
#include <QFontDialog>

#include <filesystem>

namespace tix {

std::function<bool(SchriftSatz&)> SchriftDialog;
std::function<void()> infofelder_alle;

namespace {

bool zsQtDialog(SchriftSatz& s)
{
    QFont f(QString::fromStdString(s.Name.empty() ? std::string("MS Sans Serif") : s.Name));
    // Without a stored size the font keeps Qt's default one.
    if (s.Groesse > 0) f.setPointSizeF(s.Groesse);
    f.setBold(s.Fett != 0);
    bool ok = false;
    const QFont neu = QFontDialog::getFont(&ok, f, QApplication::activeWindow(), "Schriftart");
    if (!ok) return false;
    s.Name = neu.family().toStdString();
    s.Groesse = static_cast<float>(neu.pointSizeF());
    s.Fett = neu.bold() ? 1 : 0;
    return true;
}

}  // namespace

SchriftSatz* ElementSchrift(int16_t element)
{
    switch (element) {
    case 0: return &Schrift1;
    case 1: return &Schrift3;
    case 2: return &Schrift2;
    case 3: return &Schrift4;
    case 4: return &ListenFont;
    default: return nullptr;
    }
}

bool zeichensatz_waehlen(int16_t element)
{
    SchriftSatz* ziel = ElementSchrift(element);
    if (!ziel) return false;
    SchriftSatz s = *ziel;
    const bool gewaehlt = SchriftDialog ? SchriftDialog(s) : zsQtDialog(s);
    if (!gewaehlt) return false;
    *ziel = s;
    // Called after the record is stored, so the layout already measures with the new font.
    if (element == 0 && infofelder_alle) infofelder_alle();
    return true;
}

void ordner_durchsuchen(const std::string& ordner, const std::string& muster, std::vector<std::string>& liste)
{
    const std::string basis = core::WithSlash(ordner);
    for (const std::string& name : core::fs::List(basis, muster)) liste.push_back(basis + name);
    for (const std::string& unter : core::fs::ListDirs(basis)) {
        std::error_code ec;
        // A link to a folder further up would make the recursion endless. If the check itself
        // fails, is_symlink returns false instead of throwing, and the folder is searched.
        if (std::filesystem::is_symlink(core::fs::Resolve(basis + unter), ec)) continue;
        ordner_durchsuchen(basis + unter, muster, liste);
    }
}

void ResetZeichensatz()
{
    // With the function empty, zeichensatz_waehlen opens the Qt dialog again.
    SchriftDialog = nullptr;
    infofelder_alle = nullptr;
}

}  // namespace tix
