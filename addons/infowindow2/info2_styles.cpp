#include "addons/infowindow2/info2_styles.h"


#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

namespace tix {

std::array<Info2Stil, 16> Info2Stile;

namespace {

// Reads one line as one value: the file holds one a line, so a comma inside a damaged number
// line ("1,5") is that line's damage and moves none of the values after it. Past the end the last
// text stays, as the old reader left it, and the failure is logged; numbers too large for their
// field leave it unchanged. A text with control characters, or a number no field can hold,
// leaves its field as it was and is named with the file once.
class StilLeser {
public:
    // Sixteen styles of two numbers and ten fields; a field holds eight numbers of at most 32
    // characters and two quoted texts of at most an edit field, each with its line end.
    explicit StilLeser(const std::string& pfad) : l_(pfad, 16 * (2 * 32 + 10 * (8 * 32 + 2 * 1030)), core::Lesebericht::Einteilung::Zeilen) {}
    // A text line: the text between its quotes.
    const std::string& text()
    {
        zeile();
        if (ende_ || l_.Genommen()) text_ = core::TextReader::FromText(letzter_).field().value_or("");
        return text_;
    }
    void zahl(int16_t& ziel) { runden(ziel, core::zahlbereich::Int16); }
    void zahl(int32_t& ziel) { runden(ziel, core::zahlbereich::Int32); }
    void melden() { LeseberichtMelden(l_, "Stile des Infofensters", LeseFolge::WerteErsetzt); }

private:
    void zeile()
    {
        if (!l_.Zeile(letzter_)) {
            Padd2("F:Loadstyles " + core::errorText(62));
            l_.Vorzeitig();
            ende_ = true;
        }
    }
    template <typename T>
    void runden(T& ziel, const core::Zahlbereich& bereich)
    {
        zeile();
        if (!ende_ && !l_.Genommen()) return;
        const core::Zahlpruefung p = core::PruefeDateizahl(letzter_, bereich);
        if (p) {
            ziel = static_cast<T>(*p.wert);
            return;
        }
        Padd2("F:Loadstyles " + p.grund);
        if (!ende_) l_.Falsch(core::Zahlhinweis("", letzter_, p.grund).substr(1));
    }
    core::Lesebericht l_;
    std::string letzter_;
    std::string text_;
    bool ende_ = false;
};

}  // namespace

void Loadstyles(const std::string& pfad)
{
    if (!DateiDa(pfad)) {
        for (int16_t n = 0; n < 16; ++n) info2_stil_vorgabe(n);
        Savestyles("");
    } else {
        StilLeser l(pfad);
        for (Info2Stil& s : Info2Stile) {
            l.zahl(s.Hoehe);
            int32_t breite = 0;
            l.zahl(breite);
            if (breite == 0) breite = 170;
            if (breite < 80) breite = 83;
            s.Breite = breite;
            int32_t gezeigt = 0;
            for (int k = 1; k <= 10; ++k) {
                Info2Feld& f = s.Felder[static_cast<size_t>(k)];
                l.zahl(f.Gezeigt);
                l.zahl(f.Inhalt);
                f.Schrift = l.text();
                l.zahl(f.Groesse);
                l.zahl(f.Hintergrund);
                l.zahl(f.Textfarbe);
                l.zahl(f.Ausrichtung);
                l.zahl(f.Stellen);
                l.zahl(f.Nachkomma);
                f.Vortext = l.text();
                gezeigt += f.Gezeigt;
            }
            if (gezeigt == 0) {
                Info2Feld& f = s.Felder[1];
                f.Gezeigt = 1;
                f.Inhalt = 12;
                f.Schrift = "Arial";
                f.Groesse = 12;
                f.Hintergrund = 0;
                f.Textfarbe = 16777215;
                f.Ausrichtung = 2;
                f.Stellen = 0;
            }
        }
        l.melden();
    }
    for (int16_t n = 0; n < 16; ++n) info2_stil_layout(n);
}

void Savestyles(const std::string& pfad)
{
    try {
        core::TextWriter w(pfad.empty() ? std::string(kI2Stildatei) : pfad);
        auto zahl = [&](int32_t v) { w.line(core::Str(v)); };
        for (const Info2Stil& s : Info2Stile) {
            zahl(s.Hoehe);
            zahl(s.Breite);
            for (int k = 1; k <= 10; ++k) {
                const Info2Feld& f = s.Felder[static_cast<size_t>(k)];
                zahl(f.Gezeigt);
                zahl(f.Inhalt);
                w.line(core::TextWriter::Quoted(f.Schrift));
                zahl(f.Groesse);
                zahl(f.Hintergrund);
                zahl(f.Textfarbe);
                zahl(f.Ausrichtung);
                zahl(f.Stellen);
                zahl(f.Nachkomma);
                w.line(core::TextWriter::Quoted(f.Vortext));
            }
        }
        w.commit();
    } catch (const std::exception&) {
        // A style file that cannot be written is simply not written.
    }
}

void info2_stil_layout(int16_t n)
{
    if (n < 0 || n > 15) return;
    Info2Stil& s = Info2Stile[static_cast<size_t>(n)];
    int32_t y = 23;  // the button row
    for (int k = 1; k <= 10; ++k) {
        Info2Feld& f = s.Felder[static_cast<size_t>(k)];
        if (f.Gezeigt == 0) continue;
        f.Oben = y;
        y = core::CLng(y + f.Groesse * 1.6);
        f.Unten = y;
    }
    s.Hoehe = y;
}

void info2_stil_vorgabe(int16_t n)
{
    if (n < 0 || n > 15) return;
    Info2Stil& s = Info2Stile[static_cast<size_t>(n)];
    s.Breite = 180;
    static const int16_t kInhaltKlein[] = {0, 12, 4, 5, 7, 7, 7, 7, 7, 7, 7};
    static const int16_t kInhaltGross[] = {0, 12, 4, 5, 7, 9, 6, 8, 8, 8, 8};
    static const int32_t kFarben[3][2] = {{65535, 16711680}, {0, 16777215}, {12632256, 255}};
    for (int k = 1; k <= 10; ++k) {
        Info2Feld& f = s.Felder[static_cast<size_t>(k)];
        if (n <= 2) {
            f.Gezeigt = k <= 4 ? 1 : 0;
            f.Inhalt = kInhaltKlein[k];
            f.Schrift = "Arial";
            f.Hintergrund = kFarben[n][0];
            f.Textfarbe = kFarben[n][1];
        } else {
            f.Gezeigt = k <= 7 ? 1 : 0;
            f.Inhalt = kInhaltGross[k];
            if (n == 3) f.Schrift = "Corier New";
            if (n == 4) f.Schrift = "Ms Sans Serif";
            if (n == 5) f.Schrift = "Lucida";
        }
        f.Groesse = 12;
        f.Ausrichtung = 2;
        f.Stellen = 0;
    }
    Info2Feld& letzter = s.Felder[2];
    letzter.Groesse = static_cast<int16_t>(14 + 2 * n);
    letzter.Hintergrund = 16776960;
    letzter.Textfarbe = 255;
    info2_stil_layout(n);
}

}  // namespace tix
