#include "data/quotes/stockfolders/sort_order.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/search_path_file.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace tix {

int16_t AktUserfenster = 0;
int16_t KeinUserfenster = 0;
int16_t UserZeilen = 0;
std::vector<std::string> UserZeilentexte;
std::vector<int16_t> UserZeilenWP;
std::vector<int16_t> UserZeileVonWP;
std::string ServerOrdner;
const std::string SuchpfadDatei = "suchpfad.dat";
std::function<void(int16_t, int16_t)> userfenster_neu;
std::function<void()> UserfensterGitter;

namespace {

void so_repaint()
{
    if (userfenster_neu) userfenster_neu(1, 1);
}

std::string so_ohne_schraegstrich(std::string s)
{
    if (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
    return s;
}

}  // namespace

std::optional<std::vector<std::string>> Sortliste(const std::string& datei)
{
    // One folder a security, as many as the program takes, each a quoted path of a folder name.
    constexpr std::size_t kHoechstens = std::size_t{32767} * 300;
    core::Lesebericht l(datei, kHoechstens);
    std::vector<std::string> items;
    for (std::string f; l.Text(f); f.clear())
        if (l.Genommen()) items.push_back(core::StoredToPath(f));
    LeseberichtMelden(l, "Reihenfolge der Wertpapiere", LeseFolge::ZeilenUebergangen);
    if (!l.Leser().ok()) return std::nullopt;
    return items;
}

std::vector<std::string> lies_suchpfade()
{
    std::vector<std::string> pfade;
    const std::string datei = Basispfad + SuchpfadDatei;
    const bool client = ServerModus == 2;
    const std::string aktuell = so_ohne_schraegstrich(core::fs::CurrentFolder());
    if (DateiDa(datei) != 0) {
        if (!client) pfade.push_back(aktuell);
        for (const auto& f : SuchpfadEintraege(static_cast<std::size_t>(kSuchpfadeMax) - pfade.size()))
            pfade.push_back(core::StoredToPath(so_ohne_schraegstrich(f)));
        if (client && !pfade.empty()) ServerOrdner = pfade.front();
        return pfade;
    }
    if (!client) {
        pfade.push_back(aktuell);
        return pfade;
    }
    const std::string antwort = EingabeBox("Suchpfad (ohne \\ am Ende)", "C:\\ZENT", "");
    // A cancelled question writes nothing, so the next start asks again instead of taking an
    // empty server folder.
    if (antwort.empty()) return pfade;
    pfade.push_back(core::StoredToPath(antwort));
    ServerOrdner = pfade.front();
    core::Step("HolBoot", [&] {
        core::TextWriter w(datei);
        w.line(antwort);
        w.commit();
    });
    return pfade;
}

bool Sortnames(const std::vector<std::string>& gefunden, std::vector<std::string>& ordner, int16_t& anzahl)
{
    const bool client = ServerModus == 2;
    const int16_t n = std::min<int16_t>(anzahl, static_cast<int16_t>(std::max<std::size_t>(gefunden.size(), 1) - 1));
    if (ordner.size() < static_cast<std::size_t>(anzahl) + 1) ordner.resize(static_cast<std::size_t>(anzahl) + 1);

    std::string datei;
    for (;;) {
        if (client) {
            datei = ServerOrdner + "/sort.dat";
        } else {
            Padd2("Lies sort.dat");
            datei = Basispfad + "sort.dat";
        }
        // Without a server folder there is no server sort.dat to read.
        if (!client || (!ServerOrdner.empty() && DateiDa(datei) != 0)) break;
        HinweisZeit("Vermutlich stimmt der Suchpfad nicht !!" + CRLF + ServerOrdner, 5000);
        const std::string antwort = EingabeBox("Bitte Suchpfad eingeben", "Suchpfad", ServerOrdner);
        if (antwort.empty()) {
            anzahl = 0;
            return false;
        }
        ServerOrdner = antwort;
        core::Step("Sortnames", [&] {
            core::TextWriter w(Basispfad + SuchpfadDatei);
            w.line(antwort);
            w.commit();
        });
    }

    std::vector<std::string> items;
    core::Step("Sortnames", [&] { items = Sortliste(datei).value_or(std::vector<std::string>()); });

    if (client && n >= 1) {
        const std::string serverTeil = PfadTeil(gefunden[1], 0, 3);
        for (std::string& item : items) item = serverTeil + PfadTeil(item, 0, 2);
    }

    // Each line takes every folder not taken yet that it names, in the order they were found;
    // the folders are looked up by name (a walk over all of them per line took 0.1 s for 3000).
    std::unordered_map<std::string, std::vector<int16_t>> nachName;
    nachName.reserve(static_cast<std::size_t>(std::max<int16_t>(n, 0)));
    for (int16_t f = 1; f <= n; ++f) nachName[gefunden[static_cast<std::size_t>(f)]].push_back(f);
    static const std::vector<int16_t> keine;
    auto treffer = [&](const std::string& name) -> const std::vector<int16_t>& {
        const auto it = nachName.find(name);
        return it == nachName.end() ? keine : it->second;
    };
    std::vector<bool> genommen(static_cast<std::size_t>(n) + 1, false);
    int16_t k = 0;
    std::vector<int16_t> kandidaten;
    for (const std::string& item : items) {
        const std::vector<int16_t>& direkt = treffer(item);
        const std::vector<int16_t>& relativ = client ? keine : treffer(Arbeitsordner + "/" + item);
        kandidaten.clear();
        std::merge(direkt.begin(), direkt.end(), relativ.begin(), relativ.end(), std::back_inserter(kandidaten));
        for (const int16_t f : kandidaten) {
            const std::size_t fi = static_cast<std::size_t>(f);
            if (genommen[fi]) continue;
            const std::string& g = gefunden[fi];
            ++k;
            ordner[static_cast<std::size_t>(k)] = g;
            Padd2("sortiert:" + core::StrTrim(static_cast<int32_t>(k)) + " " + g);
            genommen[fi] = true;
        }
    }
    for (int16_t f = 1; f <= n; ++f) {
        if (genommen[static_cast<std::size_t>(f)]) continue;
        ++k;
        ordner[static_cast<std::size_t>(k)] = gefunden[static_cast<std::size_t>(f)];
    }
    if (LogAufDisk) LogDirekt("ende von sort" + ZeitHMS(core::clock::Now()));
    return true;
}

void lies_sortu()
{
    const int16_t anzahl = WPAnzahl[0] < 0 ? 0 : WPAnzahl[0];
    const std::size_t groesse = static_cast<std::size_t>(anzahl) + 1;
    UserZeilenWP.assign(groesse, 0);
    UserZeileVonWP.assign(groesse, 0);
    UserZeilentexte.assign(groesse, std::string());
    UserZeilen = 0;

    const std::string n = core::StrTrim(static_cast<int32_t>(AktUserfenster));
    std::string datei = Basispfad + "sortu" + n + ".dat";
    if (DateiDa(datei) == 0 && AktUserfenster == 1) datei = Basispfad + "sort2.dat";
    if (DateiDa(datei) == 0) {
        core::Step("lies_sortu", so_repaint);
        return;
    }

    std::vector<std::string> items;
    core::Step("lies_sortu", [&] { items = Sortliste(datei).value_or(std::vector<std::string>()); });
    int16_t zeilen = 0;
    for (const std::string& item : items) {
        for (int16_t i = 1; i <= anzahl; ++i) {
            if (static_cast<std::size_t>(i) >= WPOrdner.size() || WPOrdner[static_cast<std::size_t>(i)] != item) continue;
            // A list naming securities more often than there are rows is cut at the table's end.
            if (zeilen >= anzahl) break;
            ++zeilen;
            UserZeilenWP[static_cast<std::size_t>(zeilen)] = i;
            UserZeileVonWP[static_cast<std::size_t>(i)] = zeilen;
        }
    }
    UserZeilen = zeilen;

    if (KeinUserfenster != 1) {
        core::Step("lies_sortu", [] {
            if (UserfensterGitter) UserfensterGitter();
        });
        core::Step("lies_sortu", so_repaint);
    }
}

void ResetSortierung()
{
    AktUserfenster = 0;
    KeinUserfenster = 0;
    UserZeilen = 0;
    UserZeilentexte.clear();
    UserZeilenWP.clear();
    UserZeileVonWP.clear();
    ServerOrdner.clear();
    userfenster_neu = nullptr;
    UserfensterGitter = nullptr;
}

}  // namespace tix
