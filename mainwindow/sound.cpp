/*
 * Resolves a file name, starts playback and keeps a result text that KlangMeldung hands out until
 * the next play or reset. SpieleKlang passes the resolved path to the Abspielen hook if one is
 * set, otherwise to a Qt sound effect.
 */
#include "mainwindow/sound.h"

#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>


namespace tix {

namespace klang_hooks {
std::function<bool(const std::string&)> Abspielen;
}

namespace {

std::string& sdMeldung()
{
    static std::string text;
    return text;
}

bool sdAbspielen(const std::string& pfad)
{
    // One effect plays at a time; it belongs to the application, so it goes with it.
    static QPointer<QSoundEffect> effekt;
    // A new sound cuts off the old one. deleteLater leaves the deletion to the event loop, and the
    // QPointer turns null by itself when the application deletes the effect.
    if (effekt) effekt->deleteLater();
    effekt = new QSoundEffect(QCoreApplication::instance());
    effekt->setSource(QUrl::fromLocalFile(QString::fromStdString(pfad)));
    effekt->setLoopCount(1);
    effekt->play();
    return true;
}

}  // namespace

std::string KlangDatei(const std::string& datei)
{
    if (datei.empty()) return {};
    const std::string pfad = core::fs::Resolve(datei);
    return core::fs::IsFile(pfad) ? pfad : std::string();
}

bool SpieleKlang(const std::string& datei)
{
    const std::string pfad = KlangDatei(datei);
    if (pfad.empty()) {
        // Uses the name as the caller gave it, since the resolved path is empty here.
        sdMeldung() = "Datei " + datei + " nicht gefunden";
        return false;
    }
    const bool gestartet = klang_hooks::Abspielen ? klang_hooks::Abspielen(pfad) : sdAbspielen(pfad);
    sdMeldung() = gestartet ? "Sound " + datei : "kein Sound " + datei;
    return gestartet;
}

const std::string& KlangMeldung() { return sdMeldung(); }

std::string MmcMeldung(int32_t code, const std::string& meldung)
{
    // Other codes get no meaning text, but the number and the message still appear.
    const char* bedeutung = code == 1   ? "erfolgreich durchgeführt"
                            : code == 2 ? "außer Kraft gesetzt"
                            : code == 4 ? "abgebrochen"
                            : code == 8 ? "nicht ausführbar-Fehler"
                                        : "";
    return core::Str(code) + " " + bedeutung + meldung;
}

void ResetSound()
{
    klang_hooks::Abspielen = nullptr;
    sdMeldung().clear();
}

}  // namespace tix
