#include "orders/depot/depot_lock.h"

#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/password_hash.h"

namespace tix {

int16_t DepotPasswortOk = 0;
int16_t NeuesDepotPasswort = 0;

namespace {
constexpr std::string_view dlKennung = "PBKDF2-SHA256$";
constexpr std::string_view dlKernKennung = "pbkdf2-sha256$";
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
        // A file far past its line is none of ours: named and kept aside; unreadable: an empty password.
        if (const int64_t n = core::fs::FileSize(pfad); n > kLaengste) {
            DateiZuGross(core::fs::Resolve(pfad), n, "Depot-Passwort");
            d.vorhanden = false;
        }
        return d;
    }
    std::string b = *bytes;
    if (b.rfind(dlKennung, 0) == 0) {
        while (!b.empty() && (b.back() == '\n' || b.back() == '\r')) b.pop_back();
        d.hash = b;
        return d;
    }
    for (char& c : b) c = char(uint8_t(c) ^ 0xFF);
    d.klartext = core::Cp1252ToUtf8(b);
    return d;
}

void SchreibDepotPasswort(const std::string& passwort)
{
    try {
        core::fs::ReplaceFilePrivate(DepotPasswortPfad(), passwort.empty() ? std::string() : DepotPasswortHash(passwort) + "\r\n");
    } catch (...) {
        // Passed over: the old file stays.
    }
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

bool ZentpassLogik::TasteLos() { return !Getippt.empty() && !gespeichert_.leer() && gespeichert_.passt(Getippt); }

void ZentpassLogik::Schliessen()
{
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
