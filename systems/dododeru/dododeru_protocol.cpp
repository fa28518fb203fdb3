/*
 * Collects the log of one wave stop run as text in memory and writes it to a file at the end. The
 * constructor picks the file name and may add a heading, the event methods append pieces to
 * puffer_ while the run goes on, and ende adds the wave table, writes the file and shows it.
 * Nothing reaches the disk before ende. Several methods leave their line open, so the order of the
 * calls decides what ends up on the same line.
 */
#include "systems/dododeru/dododeru_protocol.h"

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

namespace {
std::string S(float x) { return core::Str(x); }
std::string S(int32_t x) { return core::Str(x); }
std::string I6(int32_t i)
{
    // Right-aligned by cutting from the padded text: 42 comes out as four blanks and "42", so the
    // columns line up.
    const std::string t = "      " + core::Str(i);
    return t.substr(t.size() - 6);
}
}  // namespace

DododeruProtokoll::DododeruProtokoll(Dododeru& w, int16_t breaks, int16_t status) : w_(w)
{
    // An automatic run is named by breaks and status, a manual one by the long or short option, so
    // the two directions do not overwrite each other's log.
    if (w.Auto != 0) datei_ = breaks == 0 ? "dododeru.prt" : (status == 1 ? "waveaut_l.prt" : "waveaut_s.prt");
    else datei_ = w.Steuerung.Option1 ? "wavestol.prt" : "wavestos.prt";
    w.Protokolldatei = datei_;
    if (w.SignaleDrucken != 0) {
        const double jetzt = core::clock::Now();
        text(w.Fenstertitel + " Zeit:" + ZeitHMS(jetzt) + " " + DatumPunkt(jetzt));
        zeilenende();
        text(w.Steuerung.Combo4Text);
        zeilenende();
    }
}

// Numbers bring their own trailing blank; pieces added by text do not.
void DododeruProtokoll::zahl(float x) { puffer_ += core::Str(x) + " "; }
void DododeruProtokoll::zahl(int32_t x) { puffer_ += core::Str(x) + " "; }
void DododeruProtokoll::zeilenende() { puffer_ += "\n"; }

void DododeruProtokoll::abstand(int32_t i, const char* fall, float d, bool v4, float cx)
{
    zahl(i);
    zahl(w_.Glattkurs[i]);
    zahl(w_.Kurse.Kurs[i]);
    text(fall);
    text(Zahl3R8(d));
    // The second figure is the distance left after taking off cx: d = 3 and cx = 1 print 3 and 2.
    if (v4) text("(%=" + Zahl3R8(d - cx) + ")");
}

void DododeruProtokoll::vfix(bool neu, float d, float G)
{
    text(neu ? "Tr=" : "VFIX Tr=");
    zahl(d);
    text("Dist=");
    zahl(G);
}

void DododeruProtokoll::tempo(float v)
{
    text("P/H");
    text(Zahl3R8(v));
}

void DododeruProtokoll::stop(int32_t i, bool lang, bool ausAuto, float g, float p, float einstieg, float summe)
{
    text(I6(i));
    text(" ");
    text(DatumZeitKurzM(w_.Zeiten[i]));
    if (lang) {
        text(ausAuto ? " ALONG  STOP Kurs" : " LONG  STOP Kurs");
        zahl(g);
        text(" ");
        zahl(p);
        text("(");
        zahl(einstieg);
        text(")");
        // A long position gains when the exit lies above the entry; for a short one the difference
        // below is turned round: entry 100 and exit 95 give 5.
        text("=" + S(p - einstieg));
        text(" Summe");
    } else {
        text(ausAuto ? " ASHORT STOP Kurs" : " SHORT STOP Kurs");
        zahl(g);
        zahl(p);
        text("(");
        zahl(einstieg);
        text(")");
        text("=" + S(einstieg - p));
        text("Summe");
    }
    zahl(summe);
    // With signal printing off the line stays open, and the next piece is joined to it.
    if (w_.SignaleDrucken != 0) zeilenende();
}

void DododeruProtokoll::fehlsignal(float neu, int32_t neuIdx, int32_t i, bool lang, float alt, int32_t altIdx)
{
    text("Fehlsignal. Statt " + S(neu) + " bei " + S(neuIdx));
    zahl(i);
    text((lang ? " verwende Altes High:" : " verwende Altes Low:") + S(alt) + "bei" + S(altIdx));
}

void DododeruProtokoll::konto(int32_t i, bool gewinn, float p, float E, float O, float asumme)
{
    zahl(i);
    text(" ");
    text(DatumZeitKurzM(w_.Zeiten[i]));
    text((gewinn ? " Gewinnmitnahme:" : " Verlustbegrenzung:") + S(p) + "(" + S(E) + ")" + "=" + S(O) + " S=" + S(asumme));
    zeilenende();
    if (w_.SignaleDrucken != 0) zeilenende();
}

void DododeruProtokoll::stopWert(float stopkurs)
{
    text("Stop=");
    zahl(stopkurs);
    zeilenende();
}

void DododeruProtokoll::autosignal(int32_t i, float w)
{
    text(S(i) + " " + DatumZeitKurzM(w_.Zeiten[i]) + S(w) + " Autosignal" + w_.AutoText);
    zeilenende();
}

void DododeruProtokoll::schluss(float p, float summe, float asumme)
{
    text("Ende Schluss bei" + S(p) + " Summe=" + S(summe));
    zeilenende();
    text("Ende Schluss bei" + S(p) + " bei GM Summe = " + S(asumme));
    zeilenende();
}

void DododeruProtokoll::ende(bool wellen)
{
    // Each wave prints its normal, maximal and profit-taking result, parted by "/".
    if (wellen) {
        for (int32_t n = 1; n <= 5; ++n) {
            zahl(n);
            text(".Welle: ");
            zahl(w_.WelleNormal[n]);
            text("/");
            zahl(w_.WelleMaximal[n]);
            text("/");
            zahl(w_.WelleGewinnmitnahme[n]);
            text(" K:" + w_.WelleText[n]);
            zeilenende();
        }
    }
    const std::string pfad = Basispfad + datei_;
    core::Step("Dododeru-Protokoll", [&] {
        core::TextWriter tw(pfad);
        std::size_t a = 0;
        // A line the run left open is ended by the close.
        while (a < puffer_.size()) {
            std::size_t e = puffer_.find('\n', a);
            // Text after the last line break becomes a line of its own: "a\nb" writes "a" and "b",
            // while a break at the very end adds no empty line.
            if (e == std::string::npos) e = puffer_.size();
            tw.line(std::string_view(puffer_).substr(a, e - a));
            a = e + 1;
        }
        tw.commit();
    });
    // A viewer set by the window takes precedence over the general text display.
    if (w_.ZeigeDatei) w_.ZeigeDatei(pfad);
    else ZeigeText(pfad);
}

}  // namespace tix
