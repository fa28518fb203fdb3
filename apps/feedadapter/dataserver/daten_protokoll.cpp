// Receive side of the data-server client: frames, the server's commands and the quote lines.
#include "apps/feedadapter/dataserver/daten_client.h"

#include "core/runtime/cp1252.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "formats/quote_port.h"

namespace hapl {

namespace daten_protokoll {

// Fields count from 1. A missing field, or index 0, gives the static empty string, so short lines
// need no length checks and the returned reference never points to a temporary.
const std::string& dpFeld(const std::vector<std::string>& f, int k)
{
    static const std::string leer;
    return (k >= 1 && k < static_cast<int>(f.size())) ? f[k] : leer;
}

// A missing field counts as 0, so a short full quote sets its missing values to 0.
double dpWert(const std::vector<std::string>& f, int k) { return core::Val(dpFeld(f, k)); }
// CLng rounds halves to the even number (2.5 gives 2, 3.5 gives 4) and raises an error on
// overflow.
int32_t dpGanz(const std::vector<std::string>& f, int k) { return core::CLng(dpWert(f, k)); }

}  // namespace daten_protokoll

// Splits one arrival into frames and handles them in order. empfang_ keeps an unfinished frame
// between calls, so a frame cut in two is handled when its end arrives.
void DatenClient::DatenEmpfangen(const std::string& bytes)
{
    using formats::KursportStueck;
    // Stamped before any parsing, so bytes that end up dropped still count as received data.
    letzteDaten_ = core::clock::TickCount();
    if (!empfang_.Rest().empty() && felder_.DebugAn)
        Ladd("Rest:" + core::Str(static_cast<int32_t>(empfang_.Rest().size())));
    // Starts anew with each arrival and runs on across the frames in it.
    laufnummer_ = 0;
    for (const KursportStueck& st : empfang_.Empfangen(bytes, false)) {
        switch (st.art) {
        case KursportStueck::Art::Nachricht: rahmenBehandeln(st.text); break;
        case KursportStueck::Art::OhneAnfang: Ladd("Rahmen ohne Anfang verworfen"); break;
        case KursportStueck::Art::OhneEnde: Ladd("Rahmen ohne Ende verworfen"); break;
        case KursportStueck::Art::ZuLang:
            Ladd("Rahmen zu lang, verworfen:" + core::Str(static_cast<int32_t>(st.laenge)));
            break;
        }
    }
}

// Routes a frame by its first field: "!" leads to befehl, other text to kursZeile once a symbol
// table is there. An error raised in either is logged and ends this frame alone; the frames after
// it are still handled.
void DatenClient::rahmenBehandeln(const std::string& t)
{
    using namespace daten_protokoll;
    const std::vector<std::string> f = formats::KursportFelder(t);
    const int16_t anzahl = static_cast<int16_t>(f.size() - 1);
    for (int k = 1; k <= anzahl && k < static_cast<int>(f.size()); ++k) {
        // All lengths are checked before the dispatch, so a refused frame has changed nothing. The
        // log gets the length and not the content.
        if (f[k].size() > kDsMaxFeld) {
            Ladd("Feld zu lang, Rahmen verworfen:" + core::Str(static_cast<int32_t>(f[k].size())));
            return;
        }
    }
    const auto fehlerZeile = [this](const core::RuntimeError& e) {
        Ladd("F:DataArrival " + e.text());
        return std::string();
    };
    const std::string& f1 = dpFeld(f, 1);
    if (f1 == "!") {
        core::StepWith(fehlerZeile, [&] { befehl(f, anzahl); });
    } else if (!f1.empty()) {
        if (tabelleDa_ == 1)
            core::StepWith(fehlerZeile, [&] { kursZeile(f); });
        else
            Ladd("Keine Tabelle!");
    }
    // Reached after failed lines too: a quote line counts even if it was refused or raised an
    // error, a command is logged instead.
    if (!t.empty() && t[0] == '!')
        Ladd("D:" + core::Cp1252ToUtf8(t));
    else
        ++datenZaehler_;
}

// Words must match exactly. An unknown word has no effect here and shows up just in the log line
// of rahmenBehandeln.
void DatenClient::befehl(const std::vector<std::string>& f, int16_t anzahl)
{
    using namespace daten_protokoll;
    const std::string& wort = dpFeld(f, 2);
    if (wort == "T") {
        symbolTabelle(f, anzahl);
    } else if (wort == "ID") {
        senden(formats::kKursportIdAntwort);
    } else if (wort == "USER") {
        // Quote lines are refused from here until the next "T" brings a new table.
        tabelleDa_ = 0;
        senden(loginText(formats::kKursportOhneTiefe));
    } else if (wort == "HB") {
        adapter_.Herzschlag();
    } else if (wort == "GetMD") {
        senden(loginText(formats::kKursportOhneTiefe));
    } else if (wort == "MSX" || wort == "MSG") {
        adapter_.TextAnHauptprogramm(dpFeld(f, 3));
    } else if (wort == "ChangeIP") {
        // The server may only send the client to an address of the configured list.
        const std::string ziel = core::Cp1252ToUtf8(core::Trim(dpFeld(f, 3)));
        bool bekannt = false;
        // The list counts from 1. An empty target is ruled out because the list can hold empty
        // entries, which it would otherwise match.
        for (int i = 1; i <= ipAnzahl_ && i < static_cast<int>(ipListe_.size()); ++i)
            if (!ziel.empty() && ipListe_[i] == ziel) bekannt = true;
        if (!bekannt) {
            Ladd("ChangeIP abgelehnt: Adresse nicht in der Liste");
            return;
        }
        felder_.Adresse = ziel;
        // The flag is up just while abort() runs, so code called from inside it can tell this
        // close from one by the peer. The error and peer marks are cleared afterwards, which
        // leaves a plain closed state. No connect is started here.
        selbstZu_ = true;
        ws_.abort();
        selbstZu_ = false;
        fehler_ = false;
        partnerZu_ = false;
    } else if (wort.size() == 9 && wort.compare(0, 8, "ChangeIP") == 0 && wort[8] >= '1' && wort[8] <= '4') {
        // "ChangeIP3" gives '3' - '0' = 3.
        WechsleZuEintrag(wort[8] - '0');
    }
}

void DatenClient::symbolTabelle(const std::vector<std::string>& f, int16_t anzahl)
{
    using namespace daten_protokoll;
    // The first three fields are no symbols: "!;T;0;S1;S2;AAA" has 6 fields and so 3 symbols,
    // symbol i in field i + 3.
    serverAnzahl_ = static_cast<int16_t>(anzahl > 3 ? anzahl - 3 : 0);
    tabelleDa_ = 1;
    Ladd("Tabelle wpz=" + core::Str(serverAnzahl_));
    const int wpAnzahl = static_cast<int>(tickerliste_.size()) - 1;
    // A new table zeroes all records. Index 0 stays unused, and one element exists even without
    // securities.
    itemSaetze_.assign(static_cast<std::size_t>(wpAnzahl > 0 ? wpAnzahl + 1 : 1), ItemSatz{});
    serverSymbole_.assign(static_cast<std::size_t>(serverAnzahl_) + 1, std::string());
    serverzuordnung_.assign(static_cast<std::size_t>(serverAnzahl_) + 1, 0);
    for (int i = 1; i <= serverAnzahl_; ++i) {
        serverSymbole_[i] = core::Cp1252ToUtf8(core::Trim(dpFeld(f, i + 3)));
        for (int j = 1; j <= wpAnzahl; ++j) {
            if (tickerliste_[j] == serverSymbole_[i]) {
                // The first match wins if a ticker is listed twice; a symbol without a match keeps
                // 0.
                serverzuordnung_[i] = j;
                break;
            }
        }
        list2_.push_back(core::Str(static_cast<int32_t>(i)) + " " + serverSymbole_[i] +
                         core::Str(serverzuordnung_[i]));
    }
    InfoListeFuellen();
}

// Decodes the kind and server number from the first field, updates the security's stored record
// and hands it to the adapter. In "@H3;1;5;2;6" the letter is H and the number 3.
void DatenClient::kursZeile(const std::vector<std::string>& f)
{
    using namespace daten_protokoll;
    const std::string& f1 = dpFeld(f, 1);
    enum class Art { Voll, Wiederholung, Feld } art;
    std::string nummer;
    char buchstabe = 0;
    switch (f1[0]) {
    case formats::kKursportVoll: art = Art::Voll; nummer = f1.substr(1); break;
    case formats::kKursportWiederholung1:
    case formats::kKursportWiederholung2: art = Art::Wiederholung; nummer = f1.substr(1); break;
    case formats::kKursportFeld1:
    case formats::kKursportFeld2:
        art = Art::Feld;
        buchstabe = f1.size() > 1 ? f1[1] : 0;
        nummer = f1.size() > 2 ? f1.substr(2) : std::string();
        break;
    default: return;
    }
    const int32_t s = core::CLng(core::Val(nummer));
    if (s < 1 || s > serverAnzahl_) core::raiseError(core::err::Index);
    const int32_t j = serverzuordnung_[s];
    if (j == 0) {
        if (felder_.DebugAn) Ladd(core::Str(s) + " unben.");
        return;
    }
    if (j < 1 || j >= static_cast<int32_t>(itemSaetze_.size())) core::raiseError(core::err::Index);
    ItemSatz& r = itemSaetze_[j];
    // Bid and ask arrive as distances from the last price: with 100.5, a bid field of 0.5 gives
    // 100 and an ask field of 0.25 gives 100.75.
    const auto geld = [&](int k) { r.Geld = core::CSng(static_cast<double>(r.Letzter) - dpWert(f, k)); };
    const auto brief = [&](int k) { r.Brief = core::CSng(static_cast<double>(r.Letzter) + dpWert(f, k)); };
    if (art == Art::Voll) {
        // Must be set before geld and brief, which read r.Letzter.
        r.Letzter = core::CSng(dpWert(f, 2));
        geld(5);
        r.Geldgroesse = dpGanz(f, 6);
        brief(7);
        r.Briefgroesse = dpGanz(f, 8);
        r.Tradevolumen = dpGanz(f, 3);
        r.Volumen = dpGanz(f, 4);
        // A full quote advances the number here and again below, so the first one in an arrival
        // carries 2.
        ++laufnummer_;
    } else if (art == Art::Feld) {
        switch (buchstabe) {
        case 'A': r.Volumen = dpGanz(f, 2); break;
        case 'B': geld(2); break;
        case 'C': r.Geldgroesse = dpGanz(f, 2); break;
        case 'D': brief(2); break;
        case 'E': r.Briefgroesse = dpGanz(f, 2); break;
        case 'F': geld(2); r.Geldgroesse = dpGanz(f, 3); break;
        case 'G': brief(2); r.Briefgroesse = dpGanz(f, 3); break;
        case 'H':
            geld(2);
            r.Geldgroesse = dpGanz(f, 3);
            brief(4);
            r.Briefgroesse = dpGanz(f, 5);
            break;
        case 'I': r.Geldgroesse = dpGanz(f, 2); r.Briefgroesse = dpGanz(f, 3); break;
        default: break;
        }
    }
    // Repeats and unknown letters also get here and hand the record on with its values unchanged.
    ++laufnummer_;
    r.Laufnummer = laufnummer_;
    r.Wertpapier = j;
    r.Aenderung = 1;
    adapter_.ItemsVerarbeiten(r);
    if (felder_.DebugAn)
        Ladd(core::Str(s) + " " + tickerliste_[j] + " " + core::Cp1252ToUtf8(dpFeld(f, 2)));
}

}  // namespace hapl
