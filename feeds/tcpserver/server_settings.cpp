/*
 * Reads and writes the server's listening address and password hash, and splits the password from
 * a login text. The hash is kept in the record even when others can reach the file, but
 * HashZuNutzen then withholds it. Callers checking a login therefore have to go through that
 * method and not the field.
 */
#include "feeds/tcpserver/server_settings.h"

#include "core/damaged_files.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_trim.h"

namespace tix {

std::vector<std::string> ServerStartBenutzer;
std::string TCPSignalPasswort;

const std::vector<std::string>& TickerArtNamen()
{
    static const std::vector<std::string> namen = {
        "Aliasticker", "ImportTicker", "BIS-Ticker", "Tenfore-Ticker", "Satquote-Ticker", "Lorbane-Ticker",
        "Name",        "Nickname",     "Lorbane-Ticker+Tabelle",       "BIS TransTicker"};
    return namen;
}

namespace {
// The address (a host name and its port) and the password's hash, one a line.
constexpr std::size_t kZugangBytes = 2 * (512 + 2);
}  // namespace

// A line that cannot be read leaves its field empty. File access is examined only when a hash was
// found.
ServerZugang LiesServerZugang()
{
    ServerZugang z;
    core::Lesebericht l(ServerZugangDatei, kZugangBytes, core::Lesebericht::Einteilung::Zeilen);
    if (l.Zeile(z.adresse)) z.adresse = core::Trim(z.adresse);
    if (l.Zeile(z.hash)) z.hash = core::Trim(z.hash);
    LeseberichtMelden(l, "Zugang des Kursservers", LeseFolge::WerteErsetzt);
    if (!z.hash.empty()) z.mangel = core::fs::FremdZugriffText(ServerZugangDatei, core::fs::FremdZugriffAuf(ServerZugangDatei));
    return z;
}

// Returns a reference, hence the static empty string for the withheld case.
const std::string& ServerZugang::HashZuNutzen() const
{
    static const std::string kein;
    return mangel.empty() ? hash : kein;
}

void SchreibServerZugang(const ServerZugang& z)
{
    core::fs::ReplaceFilePrivate(ServerZugangDatei,
                                 core::Utf8ToCp1252(z.adresse) + "\r\n" + core::Utf8ToCp1252(z.hash) + "\r\n");
}

std::string ServerAdresse(const ServerZugang& z) { return z.adresse.empty() ? ServerStandardAdresse : z.adresse; }

// "kunde:geheim/NMD=0" has ":" at 5 and "/" at 12, so passwort becomes "geheim" and "kunde/NMD=0"
// is returned. Without ":" the text comes back whole and passwort is empty.
std::string PasswortHerausnehmen(const std::string& text, std::string& passwort)
{
    passwort.clear();
    const auto d = text.find(':');
    if (d == std::string::npos) return text;
    const auto s = text.find('/', d + 1);
    const auto ende = s == std::string::npos ? text.size() : s;
    passwort = text.substr(d + 1, ende - d - 1);
    return text.substr(0, d) + text.substr(ende);
}

}  // namespace tix
