#include "data/quotes/server_exchange.h"

#include <memory>

#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

int16_t ZeigerSchliessen = 1;
std::string ClientStatusText;
std::vector<ZeigerSatz> ClientZeiger(1);

void PackZeigerSatz(const ZeigerSatz& z, std::span<uint8_t> out)
{
    core::FieldWriter w(out.first(kZeigerSatzBytes));
    w.i32(z.Zeit);
    w.i16(z.Art);
    for (int k = 1; k <= 3; ++k) w.i32(z.Zeiger[k]);
    w.i32(z.TickZeiger);
}

ZeigerSatz UnpackZeigerSatz(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kZeigerSatzBytes));
    ZeigerSatz z;
    z.Zeit = r.i32();
    z.Art = r.i16();
    for (int k = 1; k <= 3; ++k) z.Zeiger[k] = r.i32();
    z.TickZeiger = r.i32();
    return z;
}

namespace {

using se_Datei = std::unique_ptr<core::RecordFile>;

// Server side: QVP.rel is shared by the tick and bar pointer writers.
se_Datei se_Zeiger, se_Kurse, se_Status;
// Client side, opened in the server's folder.
se_Datei se_ClientZeiger, se_ClientKurse;
std::string se_AlterStatus;  // counter text of the previous client poll

std::string se_ServerPfad(const char* name) { return Basispfad + name; }

std::string se_ClientPfad(const char* name)
{
    std::string o = ServerOrdner;
    while (!o.empty() && (o.back() == '/' || o.back() == '\\')) o.pop_back();
    return o + "/" + name;
}

int32_t se_Sekunden() { return core::CLng(core::clock::Timer()); }

void se_PruefeWP(int16_t wp, size_t tabelle)
{
    if (wp < 1 || static_cast<size_t>(wp) >= tabelle) core::raiseError(core::err::Index);
}

// Opens on first use, writes one record, closes again with "C/S Close"; a file that cannot be
// opened only skips the record.
template <typename Fuelle>
void se_SchreibSatz(se_Datei& datei, const char* name, std::size_t groesse, const std::string& label, int16_t wp,
                    Fuelle fuelle)
{
    core::Step(label, [&] {
        if (!datei) datei = std::make_unique<core::RecordFile>(se_ServerPfad(name), groesse);
    });
    if (!datei) return;
    core::Step(label, [&] {
        std::vector<uint8_t> satz(groesse);
        fuelle(satz);
        datei->write(wp, satz);
    });
    if (ZeigerSchliessen) datei.reset();
}

ZeigerSatz& se_ServerZeiger(int16_t wp)
{
    se_PruefeWP(wp, WPTabelle.size());
    if (ClientZeiger.size() < WPTabelle.size()) ClientZeiger.resize(WPTabelle.size());
    return ClientZeiger[static_cast<size_t>(wp)];
}

// A server folder that cannot be reached fails the poll; a folder without QVS.rel (the server
// has written no counter yet) is a quiet poll.
std::string se_LiesStatus()
{
    std::string ordner = se_ClientPfad("");
    if (!core::fs::IsDir(ordner)) core::raiseError(core::err::PfadNichtGefunden);
    const auto bytes = core::fs::ReadBytes(se_ClientPfad("QVS.rel"));
    if (!bytes) return {};
    std::string text(static_cast<size_t>(WPAnzahl[0] < 0 ? 0 : WPAnzahl[0]) * 3, '\0');
    text.replace(0, std::min(text.size(), bytes->size()), bytes->substr(0, std::min(text.size(), bytes->size())));
    return text;
}

char se_Zeichen(const std::string& s, size_t i) { return i < s.size() ? s[i] : '\0'; }

void se_Oeffne(se_Datei& datei, const char* name, std::size_t groesse)
{
    if (!datei)
        datei = std::make_unique<core::RecordFile>(se_ClientPfad(name), groesse, core::RecordFile::Mode::Read);
}

void se_ClientKurszeile(int16_t wp)
{
    se_Oeffne(se_ClientKurse, "QVM.rel", kKurszeileBytes);
    std::vector<uint8_t> satz(kKurszeileBytes);
    se_ClientKurse->read(wp, satz);
    if (ZeigerSchliessen) se_ClientKurse.reset();
    KurszeilenTabelle[static_cast<size_t>(wp)] = UnpackKurszeile(satz);
}

// Pointers from the server are taken only where they lie inside this instance's own rings.
void se_ClientZeigerSatz(int16_t wp)
{
    se_Oeffne(se_ClientZeiger, "QVP.rel", kZeigerSatzBytes);
    std::vector<uint8_t> satz(kZeigerSatzBytes);
    se_ClientZeiger->read(wp, satz);
    if (ZeigerSchliessen) se_ClientZeiger.reset();
    const ZeigerSatz z = UnpackZeigerSatz(satz);
    if (ClientZeiger.size() < WPTabelle.size()) ClientZeiger.resize(WPTabelle.size());
    ClientZeiger[static_cast<size_t>(wp)] = z;
    if (z.Art == 0) return;
    WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (z.TickZeiger >= 0 && z.TickZeiger <= s.TickKapazitaet) s.TickZeiger = z.TickZeiger;
    if (z.Zeiger[1] == 0) return;
    for (int k = 1; k <= 3; ++k) {
        if (static_cast<size_t>(wp) >= IntervallTabelle[k].size()) continue;
        IntervallSatz& iv = IntervallTabelle[k][static_cast<size_t>(wp)];
        if (z.Zeiger[k] >= 1 && z.Zeiger[k] <= iv.Kapazitaet) iv.Zeiger = z.Zeiger[k];
    }
}

}  // namespace

void TptrUpdate(int16_t wp)
{
    if (ServerModus != 1) return;
    se_SchreibSatz(se_Zeiger, "QVP.rel", kZeigerSatzBytes, "TptrUpdate ", wp, [wp](std::span<uint8_t> satz) {
        ZeigerSatz& z = se_ServerZeiger(wp);
        z.Zeit = se_Sekunden();
        z.TickZeiger = WPTabelle[static_cast<size_t>(wp)].TickZeiger;
        z.Art = 1;
        PackZeigerSatz(z, satz);
    });
    MerkStringUpdate(wp, 2);
}

void KptrUpdate(int16_t intervall, int16_t wp)
{
    if (ServerModus != 1) return;
    se_SchreibSatz(se_Zeiger, "QVP.rel", kZeigerSatzBytes, "KptrUpdate ", wp, [wp, intervall](std::span<uint8_t> satz) {
        if (intervall < 1 || intervall > 3) core::raiseError(core::err::Index);
        ZeigerSatz& z = se_ServerZeiger(wp);
        se_PruefeWP(wp, IntervallTabelle[intervall].size());
        z.Zeit = se_Sekunden();
        z.Zeiger[intervall] = IntervallTabelle[intervall][static_cast<size_t>(wp)].Zeiger;
        z.Art = 2;
        PackZeigerSatz(z, satz);
    });
    MerkStringUpdate(wp, 3);
}

void MerkUpdate(int16_t wp)
{
    if (ServerModus != 1) return;
    se_SchreibSatz(se_Kurse, "QVM.rel", kKurszeileBytes, "MerkUpdate", wp, [wp](std::span<uint8_t> satz) {
        se_PruefeWP(wp, KurszeilenTabelle.size());
        KurszeileSatz& zeile = KurszeilenTabelle[static_cast<size_t>(wp)];
        zeile.Zeitstempel = se_Sekunden();
        PackKurszeile(zeile, satz);
    });
    MerkStringUpdate(wp, 1);
}

void MerkStringUpdate(int16_t wp, int16_t k)
{
    if (ServerModus != 1) return;
    const std::string label = "MerkStringUpdate ";
    core::Step(label, [] {
        // The whole table is one record; a table of another length needs the file anew.
        if (se_Status && se_Status->recordSize() != ClientStatusText.size()) se_Status.reset();
        if (!se_Status && !ClientStatusText.empty())
            se_Status = std::make_unique<core::RecordFile>(se_ServerPfad("QVS.rel"), ClientStatusText.size());
    });
    core::Step(label, [wp, k] {
        const int64_t p = 3 * (static_cast<int64_t>(wp) - 1) + k;
        if (k < 1 || k > 3 || p < 1 || p > static_cast<int64_t>(ClientStatusText.size()))
            core::raiseError(core::err::UngueltigerAufruf);
        auto& zeichen = ClientStatusText[static_cast<size_t>(p - 1)];
        int c = static_cast<uint8_t>(zeichen) + 1;
        if (c >= 256) c = 1;  // 0 means "never moved"; the count runs on from 1
        zeichen = static_cast<char>(c);
        if (!se_Status) return;
        se_Status->write(1, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(ClientStatusText.data()),
                                                     ClientStatusText.size()));
    });
    if (ZeigerSchliessen) se_Status.reset();
}

void ClientStatusNeu()
{
    ClientStatusText.assign(static_cast<size_t>(WPAnzahl[0] < 0 ? 0 : WPAnzahl[0]) * 3, '\0');
    if (ClientZeiger.size() < WPTabelle.size()) ClientZeiger.resize(WPTabelle.size());
}

ClientAbgleichErgebnis ClientAbgleich()
{
    ClientAbgleichErgebnis e;
    const std::string neu = se_LiesStatus();
    if (neu.empty()) return e;
    ClientStatusText = neu;
    // Only the client's own securities count; a longer server table is not looked at.
    for (size_t i = 0; i < neu.size(); ++i)
        if (neu[i] != se_Zeichen(se_AlterStatus, i)) e.geaendert = true;
    if (!e.geaendert) return e;

    const int16_t n = WPAnzahl[0];
    for (int16_t wp = 1; wp <= n; ++wp) {
        const size_t p = 3 * static_cast<size_t>(wp - 1);
        if (static_cast<size_t>(wp) >= WPTabelle.size()) break;
        if (neu[p] != se_Zeichen(se_AlterStatus, p) && static_cast<size_t>(wp) < KurszeilenTabelle.size()) {
            se_ClientKurszeile(wp);
            e.kurszeilen.push_back(wp);
        }
        if (neu[p + 1] != se_Zeichen(se_AlterStatus, p + 1) || neu[p + 2] != se_Zeichen(se_AlterStatus, p + 2)) {
            se_ClientZeigerSatz(wp);
            e.zeiger.push_back(wp);
        }
    }
    se_AlterStatus = neu;
    return e;
}

void ExchangeDateienSchliessen()
{
    se_Zeiger.reset();
    se_Kurse.reset();
    se_Status.reset();
    se_ClientZeiger.reset();
    se_ClientKurse.reset();
}

void ResetServerExchange()
{
    ExchangeDateienSchliessen();
    ZeigerSchliessen = 1;
    ClientStatusText.clear();
    ClientZeiger.assign(1, ZeigerSatz{});
    se_AlterStatus.clear();
}

}  // namespace tix
