/*
 * Reads and writes the user popup menus, builds them into the program's menus and holds the
 * editor's state. Each menu has a file with a count followed by a caption and a value per item.
 * ladepopup turns that file into menu actions and a list of values that share one index. The
 * editor works on a copy, and speichern writes the file first and then rebuilds the live menu from
 * it.
 */
#include "charts/settings/popup_menus.h"

#include "core/damaged_files.h"
#include "core/protocol_log.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "core/runtime/error_step.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <utility>

namespace tix {

std::string PopupDatei(int16_t n) { return "qvpop" + std::to_string(n) + ".dat"; }

std::vector<PopupEintrag> LiesPopupDatei(int16_t n, bool* da)
{
    std::vector<PopupEintrag> e;
    const std::string datei = PopupDatei(n);
    // The count, then a caption and its value for each item, one value a line.
    core::Lesebericht l(datei, GrenzeNachAnzahl(datei, 1024 + 16, 0), core::Lesebericht::Einteilung::Zeilen);
    if (da) *da = l.Leser().ok();
    if (!l.Leser().ok()) {
        LeseberichtMelden(l, "Benutzermenü", LeseFolge::ZeilenUebergangen);
        return e;
    }
    int32_t zahl = 0;
    l.Zahl(zahl, core::zahlbereich::Int32);
    // A negative count reads nothing, and one that is too large is cut to kPopupHoechstens.
    const int anzahl = std::clamp(zahl, 0, kPopupHoechstens);
    for (int k = 0; k < anzahl; ++k) {
        std::string text;
        int16_t wert = 0;
        if (!l.Text(text)) {
            l.Vorzeitig();
            break;
        }
        // Kept now, because the same question is asked again after the value has been read.
        const bool textGut = l.Genommen();
        if (!l.Zahl(wert, core::zahlbereich::Int16)) {
            l.Vorzeitig();
            break;
        }
        // An item whose caption or value cannot be read is left out of the menu.
        if (!textGut || !l.Genommen()) continue;
        // The caption ends at the first comma: "RSI,14" becomes "RSI". Without a comma the whole
        // text stays.
        e.push_back({text.substr(0, text.find(',')), wert});
    }
    LeseberichtMelden(l, "Benutzermenü", LeseFolge::ZeilenUebergangen);
    return e;
}

void SchreibPopupDatei(int16_t n, const std::vector<PopupEintrag>& eintraege)
{
    core::TextWriter w(PopupDatei(n));
    w.line(core::form::N(static_cast<int32_t>(eintraege.size())));
    for (const PopupEintrag& e : eintraege) {
        w.line(core::form::T(e.text));
        w.line(core::form::N(e.wert));
    }
    w.commit();
}

void ladepopup(int16_t n)
{
    // Each step catches its own errors, so one failing item does not stop those after it.
    const auto schritt = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Padd2(std::string("F:ladepopup") + e.what());
        }
    };
    std::vector<int16_t>& werte = n == 1 ? PopupZeichenBefehle : PopupIndikatoren;
    QMenu* menue = HauptMenue(n == 1 ? "popup_1" : "popup_2");
    // Item 0 "&Einstellen" stays; the user items after it go.
    schritt([&] {
        if (!menue) return;
        const auto aktionen = menue->actions();
        for (int i = static_cast<int>(aktionen.size()) - 1; i >= 1; --i) {
            // actions() returned a copy, so removing entries does not shift the indexes.
            // deleteLater puts off the deletion until control is back in the event loop.
            menue->removeAction(aktionen[i]);
            aktionen[i]->deleteLater();
        }
    });
    bool da = false;
    std::vector<PopupEintrag> e;
    schritt([&] { e = LiesPopupDatei(n, &da); });
    // A missing file leaves the menu without user items, and its count at 0.
    werte.assign(1, 0);
    if (!da) return;
    for (const PopupEintrag& x : e) werte.push_back(x.wert);
    // The values are already stored at this point, so they are available even without a menu to
    // show them.
    if (!menue) return;
    const std::string name = n == 1 ? "popup1" : "popup2";
    for (std::size_t k = 0; k < e.size(); ++k) {
        schritt([&] {
            QAction* a = menue->addAction(QString::fromStdString(e[k].text));
            const int16_t index = static_cast<int16_t>(k + 1);
            a->setProperty("vx_name", QString::fromStdString(name));
            a->setProperty("vx_index", index);
            // name and index are captured by value, as they outlive this call. The hook is tested
            // at the click, so it may be set after the menu is built.
            QObject::connect(a, &QAction::triggered, menue, [name, index] {
                core::Quiet([&] {
                    if (menue_hooks::Klick) menue_hooks::Klick(name, index);
                });
            });
        });
    }
}

// The position decides the value: laden gives entry i the value i + 1, so "&Zoom" is 1 and "Linien
// &fest" 2. These values end up in the menu files, so inserting or reordering captions would
// change what saved items mean.
const std::vector<std::string>& ZeichenAngebot()
{
    static const std::vector<std::string> a = {
        "&Zoom", "Linien &fest", "Linien &endlos", "&Texte", "Trend&kanal", "&Infofenster verschieben", "&Editieren",
        "&Fibonacci-Wertbereich", "Fibonacci-&Zeitbereich", "&Rechtecke", "Rechetcke &50%-Linie",
        "Rechtecke &X%-Linie", "&Stoplinie nach oben", "&Stoplinie nach unten", "&Fixtext", "&Objekt",
        "&Fehlerkorrektur", "&Rasterlinien", "Rasterlinien &Optimierung", "Fibonacci-&Ausbruch",
        "&Dododeru-Optimierung", "&Bereich auswählen", "&Linien Horizontal", "Trendkanal erweitert", "&Fadenkreuz",
        "&Dododeru-Optimierung HEUTE/1-Tick", "&Dadezerudi", "&Dadezerudi HEUTE/1-Tick"};
    return a;
}

void PopupEditor::Laden(int16_t popupEditWahl)
{
    // Reset before MenueWahl, which would otherwise first save the edits of an earlier session.
    Geaendert = 0;
    MenueWahl(popupEditWahl);
}

void PopupEditor::speichern()
{
    SchreibPopupDatei(MenuNr, Menue);
    // Reads the file just written, so the order of these two calls matters.
    ladepopup(MenuNr);
    PopupSichtbar[static_cast<std::size_t>(MenuNr)] = Check1 != 0 ? 1 : 0;
}

void PopupEditor::MenueWahl(int16_t zeile)
{
    // Switching menus saves pending edits without asking. It has to happen before MenuNr changes,
    // or they would go into the other menu's file.
    if (Geaendert != 0) speichern();
    MenuNr = zeile == 1 ? 2 : 1;
    laden(MenuNr);
    Check1 = PopupSichtbar[static_cast<std::size_t>(MenuNr)];
    Geaendert = 0;
}

void PopupEditor::laden(int16_t n)
{
    Angebot.clear();
    if (n == 1) {
        for (std::size_t i = 0; i < ZeichenAngebot().size(); ++i)
            Angebot.push_back({ZeichenAngebot()[i], static_cast<int16_t>(i + 1)});
    } else {
        for (std::size_t i = 0; i < IndikatorNamen.size(); ++i) Angebot.push_back({IndikatorNamen[i], static_cast<int16_t>(i + 1)});
    }
    // The menu comes from the file, not from the live menu; a file that cannot be opened gives an
    // empty one.
    Menue = LiesPopupDatei(n);
    Wahl = -1;
}

void PopupEditor::Hinzu(int angebot)
{
    Geaendert = 1;
    if (angebot < 0 || static_cast<std::size_t>(angebot) >= Angebot.size()) return;
    // Appended at the end; the same entry can be added more than once.
    Menue.push_back(Angebot[static_cast<std::size_t>(angebot)]);
}

void PopupEditor::Entfernen()
{
    Geaendert = 1;
    if (Wahl < 0 || static_cast<std::size_t>(Wahl) >= Menue.size()) return;
    Menue.erase(Menue.begin() + Wahl);
    // The mark moves to the item above. After removing the first one it is -1, meaning none.
    Wahl = Wahl - 1;
}

void PopupEditor::Hoch()
{
    Geaendert = 1;
    if (Wahl <= 0 || static_cast<std::size_t>(Wahl) >= Menue.size()) return;
    std::swap(Menue[static_cast<std::size_t>(Wahl)], Menue[static_cast<std::size_t>(Wahl - 1)]);
    // The mark follows the moved item, so repeated clicks carry it further: from row 2 to 1, then
    // to 0, where the check above stops it.
    --Wahl;
}

void PopupEditor::Runter()
{
    Geaendert = 1;
    // The last row has nothing below it to swap with.
    if (Wahl < 0 || static_cast<std::size_t>(Wahl) + 1 >= Menue.size()) return;
    std::swap(Menue[static_cast<std::size_t>(Wahl)], Menue[static_cast<std::size_t>(Wahl + 1)]);
    ++Wahl;
}

// Saves whether or not Geaendert is set, so a change to the check box alone is kept too.
void PopupEditor::OK() { speichern(); }

}  // namespace tix
