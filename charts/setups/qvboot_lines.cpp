#include "charts/setups/qvboot_table.h"

#include "charts/windows/chart_windows.h"
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/setups/setup_hooks.h"
#include "core/damaged_files.h"
#include "core/einstell.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/text_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/startup_tables.h"
#include "data/quotes/pane_split.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace tix {
namespace {

std::string qvOhneBlanksVorn(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a);
}

std::string qvOhneBlanksHinten(std::string s)
{
    const auto e = s.find_last_not_of(" \t");
    s.erase(e == std::string::npos ? 0 : e + 1);
    return s;
}

// The account's reason for a line whose value cannot be taken; an emptied line lost its number.
std::string qvUnlesbar(const std::string& inhalt, const std::string& grund)
{
    return inhalt.empty() ? std::string("die Zeile ist leer (ihre Zahl fehlt)") : inhalt + " kann nicht gelesen werden (" + grund + ")";
}

// The number item of a line: up to a comma, blanks around dropped; an empty one is damage.
double qvZahl(const std::string& zeile)
{
    // The number guard of the program's files: a text, a control character, a decimal comma or a
    // value no double holds is damage of this line, named with the file.
    const core::Zahlpruefung p = core::PruefeDateizahl(zeile, core::zahlbereich::Double);
    if (p) return *p.wert;
    throw core::RuntimeError(p.grund.rfind("ist zu", 0) == 0 ? core::err::Ueberlauf : core::err::Typen);
}

// A Q line: the text between its outer quotes; an unquoted line is taken bare.
std::string qvQuoted(const std::string& zeile)
{
    const std::string s = qvOhneBlanksVorn(zeile);
    if (s.empty() || s[0] != '"') return qvOhneBlanksHinten(s);
    const auto e = s.rfind('"');
    return e == 0 ? s.substr(1) : s.substr(1, e - 1);
}

}  // namespace


namespace {


// A number that is none (NaN, infinite) would not read back: it is written as 0.
float qvEndlich(float v) { return std::isfinite(v) ? v : 0.0f; }

std::string qvZeileRoh(const QvZeile& z);

}  // namespace

// One value a line: a line end or control character in a text (junk a damaged chart set left)
// would split the line and shift every value after it.
std::string QvZeileText(const QvZeile& z) { return OhneSteuerzeichen(qvZeileRoh(z)); }

namespace {

std::string qvZeileRoh(const QvZeile& z)
{
    if (z.aktionen && z.aktionen->schreib) return z.aktionen->schreib();
    switch (z.form) {
    case QvForm::Null: return core::form::N(z.konstante);
    case QvForm::Marke: return z.marke;
    case QvForm::Schritt: return {};
    default: break;
    }
    if (auto* p = std::get_if<int16_t*>(&z.ziel)) {
        return z.form == QvForm::K ? core::form::K(**p) : core::form::N(**p);
    }
    if (auto* p = std::get_if<int32_t*>(&z.ziel)) {
        return z.form == QvForm::K ? core::form::K(**p) : core::form::N(**p);
    }
    if (auto* p = std::get_if<float*>(&z.ziel)) {
        return z.form == QvForm::F ? core::form::F(qvEndlich(**p)) : core::form::K(qvEndlich(**p));
    }
    if (auto* p = std::get_if<std::string*>(&z.ziel)) {
        const std::string text = z.laenge > 0 ? FesterText(**p, static_cast<std::size_t>(z.laenge)) : **p;
        return z.form == QvForm::Q ? core::form::Q(text) : core::form::T(text);
    }
    return {};
}

}  // namespace

void QvZeileLesen(const QvZeile& z, const std::string& zeile)
{
    const auto speichern = [&z] { return !z.aktionen || !z.aktionen->nurWenn || z.aktionen->nurWenn(); };
    if (auto* p = std::get_if<int16_t*>(&z.ziel)) {
        const double v = core::RoundHalfEven(qvZahl(zeile));
        if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
            throw core::RuntimeError(core::err::Ueberlauf);
        if (speichern()) **p = static_cast<int16_t>(v);
    } else if (auto* p = std::get_if<int32_t*>(&z.ziel)) {
        const double v = core::RoundHalfEven(qvZahl(zeile));
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            throw core::RuntimeError(core::err::Ueberlauf);
        if (speichern()) **p = static_cast<int32_t>(v);
    } else if (auto* p = std::get_if<float*>(&z.ziel)) {
        const double d = qvZahl(zeile);
        if (z.grenze > 0 && std::abs(d) > z.grenze) throw core::RuntimeError(core::err::Ueberlauf);
        const float v = core::CSng(d);
        if (speichern()) **p = v;
    } else if (auto* p = std::get_if<std::string*>(&z.ziel)) {
        std::string text = z.form == QvForm::Q ? qvQuoted(zeile) : qvOhneBlanksHinten(qvOhneBlanksVorn(zeile));
        if (z.laenge > 0) text = FesterText(text, static_cast<std::size_t>(z.laenge));
        if (speichern()) **p = std::move(text);
    }
}

void SetupEreignis(const std::string& text)
{
    if (LogAufDisk) Padd2(text);
}

void SetupPalettenBenennen(int16_t bis)
{
    const std::string name = "SETUP" + IStr(AktSetup);
    for (int16_t w = 1; w <= bis; ++w) {
        ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
        if (c.Palette.empty()) c.Palette = FesterText(name, 8);
    }
    SetupEreignis("Palette speichern");
    if (DateiDa(name + ".PAL") != -1) farbtabelle_als_palette(name);
    if (DateiDa("DEFAULT.PAL") != -1) farbtabelle_als_palette("DEFAULT");
}

void SetupPalettenOhneDatei()
{
    SetupPalettenBenennen(kChartFensterMax);
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        SetupEreignis("lade Palette");
        Ladepalette(core::RTrim(ChartFenster[static_cast<std::size_t>(w)].Palette), w);
    }
}

void SetupNachLesen()
{
    SetupEreignis("Close File");
    SetupEreignis("lies_va");
    if (bildschirm_hooks::LiesVanaly) core::Quiet([] { bildschirm_hooks::LiesVanaly(AktSetup); });
    SetupEreignis("lies_ws");
    if (bildschirm_hooks::LiesWavestFenster) core::Quiet([] { bildschirm_hooks::LiesWavestFenster(AktSetup); });
    core::Quiet([] { HolYBereiche(static_cast<int16_t>(AktSetup + 1)); });
}

bool QvTabelleLesen(const std::vector<QvZeile>& t, core::Lesebericht& l, QvLesen& lesen, const std::string& prefix)
{
    core::TextReader& r = l.Leser();
    const auto fehler = [&](const std::string& text, std::size_t zeile) {
        if (lesen.fehlerZeile == 0) {
            lesen.fehlerZeile = zeile;
            lesen.fehlerText = text;
        }
        if (!lesen.zweiterTeil) Padd2("F:" + prefix + text);
    };
    for (const QvZeile& z : t) {
        const QvAktionen* a = z.aktionen.get();
        if (a && a->da && !a->da()) continue;
        if (z.form == QvForm::Schritt) {
            if (!a || !a->leseSchritt) continue;
            try {
                a->leseSchritt();
            } catch (const core::RuntimeError& e) {
                fehler(e.text(), lesen.zeilen);
                l.Falsch(core::RTrim(e.text()));
                if (lesen.zweiterTeil) return false;
            }
            continue;
        }
        const std::size_t nr = lesen.zeilen + 1;
        std::string inhalt;  // the line, for the account's reason
        try {
            if (a && a->vor) a->vor();
            const auto zeile = r.line();
            if (zeile) inhalt = qvOhneBlanksHinten(qvOhneBlanksVorn(zeile->substr(0, 40)));
            if (!zeile) {
                // A file that ends at a line's end was written short by an older program and
                // reads as far as it goes; an empty one holds nothing.
                if (lesen.zeilen == 0) l.Vorzeitig();
                throw core::RuntimeError(core::err::EingabeNachDateiende);
            }
            lesen.zeilen = nr;
            if (z.form == QvForm::Marke) {
                // A line that is not the marker means the file is out of step: nothing after
                // it would land where it belongs, so reading ends as at the end of the file.
                if (qvOhneBlanksHinten(qvOhneBlanksVorn(*zeile)) != z.marke) {
                    l.Falsch(std::string("hier gehört die Zeile ") + z.marke + " hin; ab dort wird nichts gelesen");
                    throw core::RuntimeError(core::err::EingabeNachDateiende);
                }
                l.Gelesen();
                continue;
            }
            // The writer writes no control character: such a line is junk, its value kept.
            if (std::any_of(zeile->begin(), zeile->end(), core::IstSteuerzeichen)) {
                l.Falsch("die Zeile enthält Steuerzeichen");
                continue;
            }
            if (z.form == QvForm::Null) {
                // A constant is dropped, but the line still held a whole number: anything else
                // there is damage of the file, named with it.
                const core::Zahlpruefung p = core::PruefeDateizahl(*zeile, core::zahlbereich::Int32);
                if (p) l.Gelesen();
                else l.Falsch(qvUnlesbar(inhalt, p.grund));
                continue;
            }
            QvZeileLesen(z, *zeile);
            l.Gelesen();
            if (a && a->nach) a->nach();
        } catch (const core::RuntimeError& e) {
            fehler(e.text(), nr);
            if (e.number() != core::err::EingabeNachDateiende)
                l.Falsch(qvUnlesbar(inhalt, core::RTrim(e.text())));
            if (lesen.zweiterTeil || e.number() == core::err::EingabeNachDateiende) return false;
        }
    }
    return true;
}

void QvbootBeschaedigtMelden(const core::Lesebericht& l)
{
    // What a line could not take keeps the value it had: the defaults at the start, the setup
    // left when another one is switched to.
    LeseberichtMelden(l, "Bildschirm-Setup", LeseFolge::WerteBleiben);
}

}  // namespace tix
