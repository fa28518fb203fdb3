#include "orders/evaluation/evaluation_window_logic.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/cp1252.h"
#include "orders/form/order_protocol.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tix {

namespace {

std::string klTag(double d)
{
    return Zwei(int16_t(core::Day(d))) + "-" + Zwei(int16_t(core::Month(d))) + "-" + std::to_string(core::Year(d));
}

std::string klUs(const std::string& tag)
{
    if (tag.size() < 6) return tag;
    return tag.substr(3, 3) + tag.substr(0, 3) + tag.substr(6);
}

const char* klIni = "Kvp.ini";

}  // namespace

std::vector<std::string> KelvaronLogik::DateiEintraege() const
{
    return {TagesProtName(core::clock::Date()), "kelvaron.prt"};
}

void KelvaronLogik::Oeffnen()
{
    Laedt = true;
    Schliesst = false;
    AuswertungOffen = 1;
    StartTag = "01-01-2005";
    Datumszeilen.clear();
    Datumszeilen.reserve(1000);
    Datei = DateiEintraege()[0];
    DateiGewaehlt();
    RahmenSichtbar = false;
    Anzeige = 0;
    Leerzeilen = 2;
    loadcols(1);
    if (AutoUpdate) AutoUpdateGeklickt();
    Tag = klTag(core::clock::Date());
    Laedt = false;
    if (Anzeigen) Anzeigen();
}

void KelvaronLogik::Schliessen()
{
    Schliesst = true;
    Stop();
    savecols();
    AuswertungOffen = 0;
    TimerLaeuft = false;
}

void KelvaronLogik::EinTagAuswerten()
{
    if (Beschaeftigt || Laedt) return;
    if (!TagIstDateiname()) return;
    Beschaeftigt = true;
    Auswertung.VorErstemGitter = [this] { savecols(); };
    Auswertung.NachGitterkopf = [this] { loadcols(0); };
    const bool gelesen = Quelle.laden(Datei);
    Auswertung.EinTag(Quelle, Tag, Anzeige, Leerzeilen);
    if (GitterNeu) GitterNeu();
    Beschaeftigt = false;
    if (!gelesen) DateiFehltMelden();
    else AusgelasseneMelden();
}

bool KelvaronLogik::TagIstDateiname()
{
    // The day names the files <Tag>.rep and <Tag>.exc, which must stay in the program folder.
    if (core::SafeName(Tag)) {
        abgelehnterTag_.reset();
        return true;
    }
    // The auto-update tells of the same day once; the user's own click always hears of it.
    if (!imZeittakt_ || abgelehnterTag_ != Tag)
        Hinweis(Tag.empty() ? std::string("Es ist kein Tag eingetragen - es wurde nichts ausgewertet")
                            : "Der Tag " + Tag + " ist kein gültiger Dateiname (ohne / \\ : * ?) - es wurde nichts ausgewertet",
                0);
    abgelehnterTag_ = Tag;
    return false;
}

void KelvaronLogik::DateiFehltMelden() const
{
    const bool da = core::fs::IsFile(core::fs::Resolve(Datei));
    Hinweis("Die Protokolldatei " + Datei + (da ? " kann nicht gelesen werden" : " gibt es nicht") +
                " - es wurde nichts ausgewertet",
            0);
}

void KelvaronLogik::AusgelasseneMelden()
{
    std::vector<std::string> neu;
    for (const auto& a : Auswertung.Uebersprungen) {
        // Each line once: a re-evaluation of the same day (auto-update, another option) says nothing new.
        if (!gemeldet_.insert(Datei + '\n' + std::to_string(a.zeile) + '\n' + a.text).second) continue;
        const std::string zeile = "Zeile " + core::StrTrim(double(a.zeile)) + ": " + a.warum;
        Padd2("F:Auswertung " + Datei + " " + zeile);
        neu.push_back(zeile);
    }
    if (neu.empty()) return;
    std::string text = "In " + Datei + (neu.size() == 1 ? " wurde eine Zeile" : " wurden " + core::StrTrim(double(neu.size())) + " Zeilen") +
                       " nicht ausgewertet:";
    for (std::size_t i = 0; i < neu.size() && i < 10; ++i) text += "\n" + neu[i];
    if (neu.size() > 10) text += "\n...";
    Hinweis(text, 0);
}

bool KelvaronLogik::HolDatums()
{
    Datumszeilen.clear();
    const bool gelesen = Quelle.laden(Datei);
    for (std::size_t i : Quelle.datumszeilen()) Datumszeilen.push_back(Quelle.zeilen()[i]);
    return gelesen;
}

void KelvaronLogik::AlleTageAb()
{
    Auswertung.Gitter.clear();
    if (GitterNeu) GitterNeu();
    // The start day's parts through the number guard: a day, a month and a year of the calendar.
    const auto a = StartTag.find('-');
    const auto b = a == std::string::npos ? std::string::npos : StartTag.find('-', a + 1);
    const core::Zahlpruefung t = core::PruefeZahltext(StartTag, {1, 31, true});
    const core::Zahlpruefung m = core::PruefeZahltext(a == std::string::npos ? "" : StartTag.substr(a + 1), {1, 12, true});
    const core::Zahlpruefung j = core::PruefeZahltext(b == std::string::npos ? "" : StartTag.substr(b + 1), {100, 9999, true});
    if (!t || !m || !j) {
        Hinweis("Alle Tage ab: " + StartTag + " ist kein Tag der Form TT-MM-JJJJ - es wurde nichts ausgewertet", 0);
        return;
    }
    StopSichtbar = true;
    if (Anzeigen) Anzeigen();
    if (!HolDatums()) {
        StopSichtbar = false;
        if (Anzeigen) Anzeigen();
        DateiFehltMelden();
        return;
    }
    double tag = core::DateSerial(int(*j.wert), int(*m.wert), int(*t.wert));
    const double heute = core::clock::Date();
    std::string gemerkt;
    do {
        Tag = klTag(tag);
        const std::string us = klUs(Tag);
        bool da = false;
        for (const auto& z : Datumszeilen)
            if (z.find(us) != std::string::npos) {
                da = true;
                break;
            }
        if (da) {
            EinTagAuswerten();
            if (!Auswertung.Gitter.empty()) gemerkt = Tag;
        }
        if (Anzeigen) Anzeigen();
        tag += 1;
        core::PumpEvents();
        if (Schliesst) return;
        if (Pause && !Auswertung.Gitter.empty()) {
            WeiterSichtbar = true;
            if (Anzeigen) Anzeigen();
            while (!Schliesst && Pause && !WeiterGedrueckt) core::PumpEvents();
            if (Schliesst) return;
            WeiterGedrueckt = false;
            WeiterSichtbar = false;
        }
    } while (tag < heute && !StopGedrueckt);
    StopGedrueckt = false;
    StopSichtbar = false;
    Tag = gemerkt;
    if (Anzeigen) Anzeigen();
}

void KelvaronLogik::DateiGewaehlt()
{
    if (core::Cp1252Upper(Datei.substr(0, 6)) == "KELVAR") {
        RahmenSichtbar = true;
        AutoUpdateSichtbar = false;
        TimerLaeuft = false;
    } else {
        RahmenSichtbar = false;
        AutoUpdateSichtbar = true;
    }
}

void KelvaronLogik::AutoUpdateGeklickt() { TimerLaeuft = AutoUpdate; }

void KelvaronLogik::TimerTick()
{
    if (!TimerLaeuft || ProtokollNeu == 0) return;
    ProtokollNeu = 0;
    if (Datei.rfind("KV", 0) != 0) return;
    imZeittakt_ = true;
    EinTagAuswerten();
    imZeittakt_ = false;
}

void KelvaronLogik::loadcols(int16_t alles)
{
    // Twenty widths, the day, the window's size, the file and four switches, one a line.
    core::Lesebericht r(klIni, 26 * 16 + 2 * (1024 + 2), core::Lesebericht::Einteilung::Zeilen);
    if (!r.Leser().ok()) {
        LeseberichtMelden(r, "Einstellungen der Auswertung", LeseFolge::WerteErsetzt);
        return;
    }
    // A number no field can hold reads as 0, which keeps the value in force.
    const auto zahl = [&r](int32_t& v) {
        v = 0;
        return r.Zahl(v, core::zahlbereich::Int32);
    };
    const auto text = [&r](std::string& s) {
        s.clear();
        if (!r.Text(s)) return false;
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
        return true;
    };
    [&] {
        int32_t w = 0;
        for (int c = 0; c < 20; ++c) {
            if (!zahl(w)) return;
            if (w != 0) Spaltenbreite[c] = w;
        }
        if (alles != 1) return;
        std::string t;
        if (!text(t)) return;
        if (!t.empty()) Tag = t;
        if (!zahl(w)) return;
        if (w != 0) Breite = w;
        if (!zahl(w)) return;
        if (w != 0) Hoehe = w;
        if (!text(t)) return;
        if (!t.empty()) {
            Datei = t;
            DateiGewaehlt();
        }
        if (!zahl(w)) return;
        if (r.Genommen()) Anzeige = w == 1 ? 1 : 0;
        if (!zahl(w)) return;
        if (r.Genommen()) Leerzeilen = std::clamp(static_cast<int>(w), 0, 2);
        if (!zahl(w)) return;
        if (r.Genommen()) Pause = w != 0;
        if (zahl(w) && r.Genommen()) AutoUpdate = w != 0;
    }();
    LeseberichtMelden(r, "Einstellungen der Auswertung", LeseFolge::WerteErsetzt);
}

void KelvaronLogik::savecols()
{
    if (FormLesen) FormLesen();
    try {
        core::TextWriter w(klIni);
        int32_t letzte = 0;
        for (int c = 0; c < 20; ++c) {
            // Columns the grid lacks repeat the width written before them.
            if (c < OrderLogAuswertung::kSpalten) letzte = Spaltenbreite[c];
            w.line(core::form::N(letzte));
        }
        w.line(core::TextWriter::Quoted(Tag));
        w.line(core::form::N(Breite));
        w.line(core::form::N(Hoehe));
        w.line(core::TextWriter::Quoted(Datei));
        w.line(core::form::N(Anzeige));
        w.line(core::form::N(Leerzeilen));
        w.line(core::form::N(Pause ? 1 : 0));
        w.line(core::form::N(AutoUpdate ? 1 : 0));
        w.commit();
    } catch (...) {
        // Settings that cannot be written stay as they were.
    }
}

}  // namespace tix
