#include "orders/depot/depot_lock.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/protocol_log.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/password_hash.h"

#include <algorithm>

namespace tix {

int16_t DepotPasswortOk = 0;
int16_t NeuesDepotPasswort = 0;

namespace {
constexpr std::string_view dlKennung = "PBKDF2-SHA256$";
constexpr std::string_view dlKernKennung = "pbkdf2-sha256$";
// The empty password (none set yet, any entry becomes it) has nothing a hash would guard.
constexpr std::string_view dlLeer = "PBKDF2-SHA256$LEER";
}  // namespace

std::string DepotPasswortPfad() { return Basispfad + "zentdep.def"; }

std::string DepotPasswortHash(const std::string& passwort)
{
    const std::string h = core::PasswortHash(core::Utf8ToCp1252(passwort));
    return std::string(dlKennung) + h.substr(dlKernKennung.size());
}

bool DepotPasswortDatei::passt(const std::string& eingabe) const
{
    if (!hash.empty())
        return core::PasswortPruefen(core::Utf8ToCp1252(eingabe),
                                     std::string(dlKernKennung) + hash.substr(dlKennung.size()));
    return eingabe == klartext;
}

DepotPasswortDatei LiesDepotPasswort()
{
    DepotPasswortDatei d;
    const std::string pfad = DepotPasswortPfad();
    if (!core::fs::Exists(pfad)) return d;
    d.vorhanden = true;
    // One line: the hash with its salt, or an old password of at most an edit field.
    constexpr int64_t kLaengste = 1024 + 2;
    const auto bytes = core::fs::ReadBytes(pfad, kLaengste);
    if (!bytes) {
        const int64_t n = core::fs::FileSize(pfad);
        d.schaden = n > kLaengste ? "sie ist mit" + core::Str(n) + " Bytes größer, als sie sein kann"
                                  : std::string("sie kann nicht gelesen werden");
        return d;
    }
    std::string b = *bytes;
    // Every password, the empty one too, is written as a line: an empty file is an emptied one.
    if (b.empty()) {
        d.schaden = "sie ist leer";
        return d;
    }
    if (b.rfind(dlKennung, 0) == 0) {
        while (!b.empty() && (b.back() == '\n' || b.back() == '\r')) b.pop_back();
        if (b == dlLeer) return d;
        if (!core::PasswortHashLesbar(std::string(dlKernKennung) + b.substr(dlKennung.size()))) {
            d.schaden = "ihre Passwortzeile ist unvollständig";
            return d;
        }
        d.hash = b;
        return d;
    }
    // The earlier form holds the complemented characters of a typed password, never a byte 0
    // or one that turns into a control character.
    for (char& c : b) c = char(uint8_t(c) ^ 0xFF);
    if (std::any_of(b.begin(), b.end(), [](char c) { return uint8_t(c) == 0xFF || uint8_t(c) < 0x20 || c == 0x7F; })) {
        d.schaden = "sie enthält kein Passwort, das sich tippen lässt";
        return d;
    }
    d.klartext = core::Cp1252ToUtf8(b);
    return d;
}

void SchreibDepotPasswort(const std::string& passwort)
{
    try {
        core::fs::ReplaceFilePrivate(DepotPasswortPfad(), (passwort.empty() ? std::string(dlLeer) : DepotPasswortHash(passwort)) + "\r\n");
    } catch (...) {
        // Passed over: the old file stays.
    }
}

bool DepotSperreBeschaedigt()
{
    const DepotPasswortDatei d = LiesDepotPasswort();
    if (d.schaden.empty()) return false;
    const std::string pfad = core::fs::Resolve(DepotPasswortPfad());
    const bool erstes = !BeschaedigtGenannt(pfad);
    const std::string ablage = erstes ? BeiseiteKopieren(pfad) : std::string();
    const std::string text = "Die Datei " + pfad + " (Depot-Passwort) ist beschädigt: " + d.schaden +
                             ". Kein Passwort kann damit geprüft werden, die Depots bleiben gesperrt" +
                             (ablage.empty() ? std::string() : "; die Datei ist, wie sie war, als " + ablage + " aufbewahrt") +
                             ". Für ein neues Passwort löschen Sie " + pfad +
                             ": beim nächsten Öffnen eines Depots wird es erfragt.";
    // Each try is answered: the notice once a run names the file, later tries repeat it.
    if (erstes) {
        DateiBeschaedigt(pfad, text);
    } else {
        Padd2("F:" + text);
        HinweisDazu(text);
    }
    return true;
}

void ZentpassLogik::Start()
{
    gespeichert_ = DepotPasswortDatei{};
    Getippt.clear();
    if (NeuesDepotPasswort != 0) {
        Caption = "Eingabe des neuen Paßworts";
        return;
    }
    gespeichert_ = LiesDepotPasswort();
    if (!gespeichert_.vorhanden) {
        const std::string neu = Eingabe ? Eingabe("Neues Passwort:", "Paßworteingabe") : std::string();
        SchreibDepotPasswort(neu);
        // The entry that follows is checked against the password just chosen.
        gespeichert_ = LiesDepotPasswort();
    }
    Caption = "Eingabe des Paßworts";
}

bool ZentpassLogik::Taste(int code, const std::string& zeichen)
{
    bool zu = false;
    if (code == 8) {
        if (!Getippt.empty()) {
            // Drop one whole UTF-8 character.
            std::size_t n = Getippt.size() - 1;
            while (n > 0 && (uint8_t(Getippt[n]) & 0xC0) == 0x80) --n;
            Getippt.erase(n);
        }
    } else if (code == 13) {
        zu = true;
    } else if (code > 0) {
        Getippt += zeichen.empty() ? std::string(1, char(code)) : zeichen;
    }
    if (Piep) Piep();
    return zu;
}

bool ZentpassLogik::TasteLos() { return !Gesperrt() && !Getippt.empty() && !gespeichert_.leer() && gespeichert_.passt(Getippt); }

void ZentpassLogik::Schliessen()
{
    // A damaged lock opens nothing and is not overwritten by whatever was typed.
    if (Gesperrt()) {
        DepotPasswortOk = -1;
        return;
    }
    DepotPasswortOk = 1;
    if (!gespeichert_.leer() && !gespeichert_.passt(Getippt)) {
        if (Hinweis) Hinweis("Falsches Passwort");
        DepotPasswortOk = -1;
    }
    if (!gespeichert_.leer() && core::fs::Exists(DepotPasswortPfad())) {
        // A file of the earlier form gives the password away: the accepted entry replaces it.
        if (DepotPasswortOk == 1 && gespeichert_.hash.empty()) SchreibDepotPasswort(Getippt);
        return;
    }
    SchreibDepotPasswort(Getippt);
}

}  // namespace tix
