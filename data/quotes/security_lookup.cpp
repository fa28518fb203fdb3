/*
 * Scans the securities from 1 to WPAnzahl[0] and narrows them by ticker, folder, exchange and
 * interval length, recording in OrdnerSuchStatus how far the latest candidate came. The helpers
 * bring folder texts to one form and read or set the caption of a button or label.
 */
#include "data/quotes/security_lookup.h"

#include "core/runtime/text_trim.h"

#include <QAbstractButton>
#include <QLabel>

#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/paths.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"

namespace tix {

int16_t OrdnerSuchStatus = 0;

namespace {

// Folder texts compared in upper case, whichever separator they were stored with.
std::string sl_Ordner(const std::string& o)
{
    std::string p = core::StoredToPath(o);
    while (!p.empty() && p.back() == '/') p.pop_back();
    return core::Cp1252Upper(p);
}

bool sl_OrdnerPasst(int16_t i, const std::string& ordner)
{
    if (ordner.empty()) return true;
    const std::string eigen = sl_Ordner(OrdnerVonWP(i));
    // A relative folder also matches once Arbeitsordner is put in front, so both stored forms find
    // the same security.
    return eigen == sl_Ordner(ordner) || eigen == sl_Ordner(Arbeitsordner + "/" + ordner);
}

float sl_Minuten(int k, int16_t i)
{
    // A missing entry gives 0, which matches no length, because minuten 0 is settled before any
    // comparison.
    return static_cast<size_t>(i) < IntervallTabelle[k].size() ? IntervallTabelle[k][i].IntervallMinuten : 0.0f;
}

std::string sl_Text(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    return {};
}

void sl_SetzeText(QWidget* w, const std::string& text)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(QString::fromStdString(text));
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(QString::fromStdString(text));
    // Painted at once, so the caption is visible before Warte begins.
    w->repaint();
}

}  // namespace

void suche_ordner(const std::string& ticker, int16_t boerse, int16_t minuten, int16_t intervall,
                  const std::string& ordner, int16_t& nr)
{
    const std::string t = core::RTrim(ticker);
    OrdnerSuchStatus = -1;
    nr = 0;
    if (t.empty()) return;

    // Under b.i.s Trans a given folder decides alone; without one the ticker still has to match.
    const bool ohneTicker = Datenquelle == 5 && !ordner.empty();
    const bool boerseEgal = Datenquelle == 1 || Datenquelle == 2 || Datenquelle == 4;
    int16_t letzter = 0;
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<size_t>(i) < WPTabelle.size(); ++i) {
        const std::string eigen = static_cast<size_t>(i) < WPTicker.size() ? WPTicker[i] : std::string{};
        if (!ohneTicker && core::RTrim(eigen) != t) continue;
        OrdnerSuchStatus = 1;
        // Noted before the folder test, so the fallback may be a security from another folder.
        letzter = i;
        if (!sl_OrdnerPasst(i, ordner)) continue;
        OrdnerSuchStatus = ordner.empty() ? 2 : 4;
        if (boerse != 0 && boerse != WPTabelle[i].Boersenplatz && !boerseEgal) continue;
        if (minuten == 0) {
            nr = i;
            return;
        }
        if (intervall != 0) {
            // Set before the comparison, as is 8 below: these stages read the same for a hit and a
            // miss.
            OrdnerSuchStatus = 16;
            if (intervall >= 1 && intervall <= 3 && sl_Minuten(intervall, i) == static_cast<float>(minuten)) {
                nr = i;
                return;
            }
            continue;
        }
        OrdnerSuchStatus = 8;
        for (int k = 1; k <= 3; ++k)
            if (sl_Minuten(k, i) == static_cast<float>(minuten)) {
                nr = i;
                return;
            }
    }
    // Reached only when no candidate passed, so a nonzero nr alone does not prove a full match.
    nr = letzter;
}

void ok_anzeige(QWidget* control, float sekunden)
{
    if (!control) return;
    // A control that is neither button nor label gives an empty text and is left unchanged, but
    // the wait still takes place.
    const std::string vorher = sl_Text(control);
    sl_SetzeText(control, "OK");
    Warte(sekunden);
    sl_SetzeText(control, vorher);
}

}  // namespace tix
