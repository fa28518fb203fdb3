/*
 * Runs the security dialog from outside: it applies a preset, moves listed securities to new
 * session times, or adds securities from dropped text. Each of these paths enters its values
 * through Eingabe and Waehle, so the dialog's own field rules run on them, and starts the add or
 * change through Command1_Click. InstalliereFernbedienung ties the paths to the form's timers,
 * button and drop event. The functions that open a form set the globals, such as AendernNr,
 * UmstellListe and VorgabeDateiname, beforehand, because the run takes its orders from them.
 */
#include "datawindows/securities/neu_datei_remote.h"

#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/input_boxes.h"
#include "core/list_control.h"
#include "core/text_helpers.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "datawindows/securities/neu_datei.h"
#include "datawindows/securities/neu_datei_zonen.h"
#include "datawindows/securities/presets.h"
#include "data/securities/wp_satz.h"
#include "platform/vendor/vendor_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include <cmath>

namespace tix {

namespace neu_datei_remote_detail {

constexpr int32_t ndrSchwarz = 0;
const char* const ndrKursfeldHinweis = "Bitte verwenden Sie nach Möglichkeit eines der Kursfelder !";

// The finite test comes first: it rejects NaN and infinity, and floor(infinity) would compare
// equal to infinity.
bool ndrGanz(float x) { return std::isfinite(x) && x == std::floor(x); }

platform::vendor::VendorDienste& ndrTrans() { return platform::vendor::Dienste(); }

// The request lookup can yield null, and the name is then empty, so messages can be built for a
// number without a request.
std::string ndrAnfrageName(int32_t r)
{
    const auto* a = ndrTrans().TransAnfrage(r);
    return a ? a->name : std::string();
}

}  // namespace neu_datei_remote_detail

// Fits the three bar intervals to a new session length l1 (minutes), l0 being the old one. Index 0
// of i is unused. Returns how many intervals could not be fitted; those keep their value while the
// others may already be changed, so the caller must drop the whole array when the result is not 0.
int16_t PasseIntervalleAn(float l0, float l1, float i[4])
{
    using namespace neu_datei_remote_detail;
    int16_t fehler = 0;
    for (int k = 1; k <= 3; ++k) {
        const float ik = i[k];
        // Written as a negation so that NaN is counted as a failure too, and so that the divisions
        // below never see a zero.
        if (!(ik > 0)) {
            ++fehler;
            continue;
        }
        // An interval that divides the new session evenly stays: 30 in 510 minutes gives 17 bars.
        if (std::floor(l1 / ik) * ik == l1) continue;
        // Otherwise the number of bars per session is kept and the interval stretched. From 480 to
        // 600 minutes, 16 gives b = 30 and becomes 20. From 480 to 500 minutes, 15 gives b = 32
        // and 15.625, which is not whole and counts as a failure.
        const float b = l0 / ik;
        const float neu = b > 0 ? l1 / b : 0.0f;
        if (b > 0 && ndrGanz(neu))
            i[k] = neu;
        else
            ++fehler;
    }
    return fehler;
}

// Applies the first preset of the file VorgabeDateiname. schliessen is called only after the add
// was started; with an empty list or with VorgabePruefen set the dialog stays open, in the latter
// case with the preset selected.
void VorgabeAbarbeiten(NeuDateiLogik& d, const std::function<void()>& schliessen)
{
    LiesVorgabedatei(d, VorgabeDateiname, 1);
    d.Eingabe(Feld::Text4, "010190");
    if (d.Combo2[1].count() == 0) return;
    d.Waehle(1, 0);
    if (VorgabePruefen != 0) return;
    d.Command1_Click();
    if (schliessen) schliessen();
}

// Works through UmstellListe from index 1 and overwrites each security number with its result
// code, so the list is order and answer in one. Entries of -1 are skipped and stay as they are.
// The new start and length come from gf_wpc_startzeit and gf_wpc_stunden, in hours.
void UmstellungAbarbeiten(NeuDateiLogik& d, const std::function<void()>& schliessen)
{
    AendernNr = -1;
    for (std::size_t e = 1; e < UmstellListe.size(); ++e) {
        const int16_t nummer = UmstellListe[e];
        if (nummer == -1) continue;
        core::Step("Umstellung", [&] {
            int gefunden = -1;
            for (int j = 0; j < d.Combo2[0].count(); ++j) {
                // Securities are matched by the number at the front of the list text, since the
                // position in the list need not equal the number.
                if (core::CLng(ValVorn(d.Combo2[0].item(j))) == nummer) {
                    gefunden = j;
                    break;
                }
            }
            if (gefunden < 0) {
                UmstellListe[e] = umstellung::Unauffindbar;
                return;
            }
            d.Waehle(0, static_cast<int16_t>(gefunden));
            const WPSatz& s = WPVon(nummer);
            const float s0 = s.StartMinuten;
            const float l0 = s.DauerMinuten;
            float iv[4] = {};
            float alt[4] = {};
            for (int16_t k = 1; k <= 3; ++k) alt[k] = iv[k] = core::CInt(RingZustand(k, nummer).IntervallMinuten);
            // The dialog holds hours, the record minutes: 9.5 becomes 570. Both sides must be in
            // minutes for the comparison below.
            const float s1 = d.gf_wpc_startzeit * 60.0f;
            const float l1 = d.gf_wpc_stunden * 60.0f;
            // One interval that does not fit rejects the security before any field is touched.
            if (PasseIntervalleAn(l0, l1, iv) > 0) {
                UmstellListe[e] = umstellung::IntervalleFalsch;
                return;
            }
            // iv still equals alt when every interval fits the new length, so a pure shift of the
            // start is recognised by s1 alone.
            if (iv[1] == alt[1] && iv[2] == alt[2] && iv[3] == alt[3] && l1 == l0 && s1 == s0) {
                UmstellListe[e] = umstellung::KeineAenderung;
                return;
            }
            d.Eingabe(Feld::Text19, core::Str(iv[1]));
            d.Eingabe(Feld::Text20, core::Str(iv[2]));
            d.Eingabe(Feld::Text21, core::Str(iv[3]));
            d.Eingabe(Feld::Text5, core::Str(d.gf_wpc_startzeit));
            d.Eingabe(Feld::Text6, core::Str(d.gf_wpc_stunden));
            d.Command1_Click();
            UmstellListe[e] = umstellung::OK;
        });
        Warte(0.2f);
    }
    if (schliessen) schliessen();
}

// Takes one request per text line, at most 100, and fills the dialog from the master data that
// arrives. command13 performs the add and is called only when Check6 is set; otherwise the fields
// just stay filled. A line without "=" ends the run with a notice.
void TransAbarbeiten(NeuDateiLogik& d, const std::string& text, const std::function<void()>& command13)
{
    using namespace neu_datei_remote_detail;
    using platform::vendor::TransAbbruch;
    using platform::vendor::TransPuffern;
    std::vector<std::string> zeilen;
    int16_t anzahl = 0;
    Teile(text, zeilen, 100, "\r\n", anzahl);
    const int n = std::min<int>(anzahl, 100);
    for (int i = 1; i <= n && i < static_cast<int>(zeilen.size()); ++i) {
        const std::string& zeile = zeilen[i];
        if (zeile.find('=') == std::string::npos) {
            HinweisZeit(ndrKursfeldHinweis, 3000);
            return;
        }
        // r is declared outside the step because the message and the second step need it. It
        // starts at 0, and only a positive number leads on to the fields.
        int32_t r = 0;
        core::Step("TransAbarbeiten", [&] {
            int32_t auftrag = 0;
            r = ndrTrans().TransAnfordern(zeile, auftrag);
        });
        HinweisOhneModal(core::Str(static_cast<int16_t>(i)) + ".WP Stammdaten " + ndrAnfrageName(r) +
                         "wurden angefordert...");
        if (r > 0) {
            core::Step("TransAbarbeiten", [&] {
                const platform::vendor::TransAnfrageSatz* a = ndrTrans().TransAnfrage(r);
                if (!a || !a->stammdatenDa) {
                    HinweisZeit("Kein Erfolg der Stammdatenanforderung !", 2000);
                    return;
                }
                ndrTrans().TransProt(1, "Stammdaten sind da:" + a->name, ndrSchwarz);
                // The symbol comes from outside: it becomes a folder name only as a plain name.
                const std::string basis = Dateiname(a->transSymbol, 0, 1);
                // The existence test is handed over as a function, so that the folder name is
                // checked against the names already on disk.
                d.Eingabe(Feld::Text1, platform::vendor::freier_dateiname(
                                           basis, [](const std::string& name) { return core::fs::Exists(name); }));
                d.Eingabe(Feld::Text2, platform::vendor::ohne_doppelpunkt(a->transSymbol));
                d.Eingabe(Feld::Text3, a->name);
                d.Eingabe(Feld::Text17, "*" + platform::vendor::trans_symbol(a->eigenSymbol, a->eigenNummer));
                d.Eingabe(Feld::Text22, a->transSymbol);
                d.Eingabe(Feld::Text12, "");
                d.Eingabe(Feld::Text16, "");
                d.Eingabe(Feld::Text5, core::Str(a->startStunden));
                d.Eingabe(Feld::Text6, core::Str(a->dauerStunden));
                ndrTrans().TransProt(1, "Zeiten: " + core::Str(a->startStunden) + " " + core::Str(a->dauerStunden),
                                     ndrSchwarz);
                // Reset for each line, so a factor entered for one security does not carry over to
                // the next.
                d.kursfaktor = 0;
                if (a->art == 5) {
                    const std::string antwort = EingabeBox(
                        "Multiplikationsfaktor für Devise Kurs:" + core::Str(a->devisenFaktor), "Frage", "1");
                    float f = 1;
                    ZahlFeld("Multiplikationsfaktor", antwort, core::zahlbereich::Kurs, f);
                    // 0 means no factor, and 1 would change nothing, so both leave kursfaktor at
                    // 0; an entry of 100 is stored as 100.
                    if (f != 0 && f != 1) d.kursfaktor = f;
                }
                // Label26 carries the request number to TransHinzufuegen, which reads it back to
                // order the history. It must be set before command13 runs.
                d.Label26 = core::Str(r);
                if (d.Check6 != 0) {
                    ndrTrans().TransProt(1, "WP hinzufügen...", ndrSchwarz);
                    TransPuffern = 1;
                    if (command13) command13();
                }
            });
        }
        Warte(2.0f);
        // A cancel takes effect between two lines, after the current one is finished. The lines
        // already handled stay, and the pending orders are still worked off below.
        if (TransAbbruch != 0) {
            ndrTrans().TransProt(1, "ABBRUCH", ndrSchwarz);
            break;
        }
    }
    // Both flags are global and are cleared here, so that a cancel of this run does not end the
    // next one after its first line.
    TransAbbruch = 0;
    TransPuffern = 0;
    HinweisOhneModal("Nun wird die Historie angefordert...");
    core::Step("ArbeiteAuftraege", [] { ndrTrans().ArbeiteAuftraege(); });
    HinweisText.clear();
}

// Adds the security and, with data source 5 and Check5 set, orders its history. Returns false when
// the add failed; the fields then keep their contents, whereas success empties them for the next
// security.
bool TransHinzufuegen(NeuDateiLogik& d)
{
    using namespace neu_datei_remote_detail;
    // Command1_Click returns nothing, so its outcome is read from erfolg. Clearing it first keeps
    // the success of an earlier run from counting.
    d.erfolg = 0;
    d.Command1_Click();
    if (d.erfolg == 0) return false;
    if (d.datenquelle == 5 && d.Check5 != 0) {
        d.Label24 = "WP ist angelegt ... Historie wird geladen";
        const int32_t r = core::CLng(core::Val(d.Label26));
        if (r != 0) {
            ndrTrans().TransProt(1, "Historienanforderung Nummer " + core::Str(r), ndrSchwarz);
            ndrTrans().TransHistoryAusStamm(r, 0, 0, 20000, 0);
            // The count serves as the number of the security just added, whose three rings set the
            // extent of the history.
            const int16_t wp = WPAnzahl[0];
            for (int16_t k = 1; k <= 3; ++k) {
                core::Step("Command13", [&] {
                    const IntervallSatz& iv = RingZustand(k, wp);
                    // Enough days to fill the ring, but at least 10: 10000 bars at 34 per day give
                    // 294 days, while 200 bars give 5 and are raised to 10. A ring without bars
                    // per day also gets 10, which avoids a division by zero.
                    const int32_t tage = iv.BarsJeTag > 0 ? std::max<int32_t>(iv.Kapazitaet / iv.BarsJeTag, 10) : 10;
                    ndrTrans().TransHistoryAusStamm(r, 0, core::CLng(iv.IntervallMinuten), tage, 0);
                });
            }
            HinweisOhneModal("Das Wertpapier " + core::Str(r) + " " + ndrAnfrageName(r) +
                             " wurde nun angelegt und die Historie wird im Hintergrund empfangen!");
        }
    } else if (d.datenquelle == 5) {
        HinweisOhneModal("Das Wertpapier wurde nun angelegt!");
    }
    d.LeereTickerFelder();
    d.Label24 = "Nächstes Wertpapier bitte !";
    return true;
}

// Sets add mode before the run and keeps the dropped text in Label25. The handler puts its own
// prefix before the error text, so a message can be traced to the drop.
void Label24_Drop(NeuDateiLogik& d, const std::string& text, const std::function<void()>& command13)
{
    core::StepWith([](const core::RuntimeError& e) { return "F:L24 DragDrop" + e.text(); },
                   [&] {
                       AendernNr = 0;
                       d.Label25 = text;
                       TransAbarbeiten(d, text, command13);
                   });
}

// Splits a link into topic and item parts. "srv|quote!'AB/CD" gives the topic "QUOTE!", with its
// exclamation mark kept, and the parts AB and CD. Without "|" the whole text counts as the rest;
// without "!" all of it is topic and the item is empty.
void FillTrans(const std::string& link, std::string& topic, std::vector<std::string>& teile)
{
    const auto strich = link.find('|');
    const std::string rest = strich == std::string::npos ? link : link.substr(strich + 1);
    const auto ausruf = rest.find('!');
    topic = ausruf == std::string::npos ? rest : rest.substr(0, ausruf + 1);
    std::string item = ausruf == std::string::npos ? std::string() : rest.substr(ausruf + 1);
    if (!item.empty() && item.front() == '\'') item.erase(0, 1);
    int16_t anzahl = 0;
    Teile(item, teile, 5, "/", anzahl);
    F_TransHapl(topic);
}

// Changes topic in place to upper case by the cp1252 code page. The result is always 0, and
// FillTrans ignores it.
int16_t F_TransHapl(std::string& topic)
{
    topic = core::Cp1252Upper(topic);
    return 0;
}

// Sets four handlers of e and replaces what they held before. Closing can destroy the form while a
// handler still runs, so the callbacks hold it through a QPointer and test it before use.
void InstalliereFernbedienung(NeuDateiErweiterung& e)
{
    e.Timer1_Timer = [](NeuDatei& f) {
        QPointer<NeuDatei> form(&f);
        VorgabeAbarbeiten(f.logik, [form] {
            if (form && !form->entladen()) form->Command3_Click();
        });
        if (form && !form->entladen()) form->Anzeigen();
    };
    e.Timer2_Timer = [](NeuDatei& f) {
        // Only the progress of the rebuilds stays visible.
        f.resize(f.width(), 1300 / 15);
        if (f.Label17 && f.Combo2[0]) f.Label17->setGeometry(f.Combo2[0]->x(), 40 / 15, f.Combo2[0]->width(), f.Label17->height());
        QPointer<NeuDatei> form(&f);
        UmstellungAbarbeiten(f.logik, [form] {
            if (form && !form->entladen()) form->Command3_Click();
        });
    };
    e.Command13_Click = [](NeuDatei& f) {
        TransHinzufuegen(f.logik);
        f.Anzeigen();
    };
    e.Label24_Drop = [](NeuDatei& f, const std::string& text) {
        QPointer<NeuDatei> form(&f);
        // The form takes its controls into the values before it adds: show the filled fields first.
        Label24_Drop(f.logik, text, [form] {
            if (!form) return;
            form->Anzeigen();
            form->Command13_Click();
        });
        if (form && !form->entladen()) form->Anzeigen();
    };
}

// All three installers work on the one handler object that NeuDateiHandler supplies.
void InstalliereNeuDateiErweiterungen()
{
    InstalliereVorgaben(NeuDateiHandler());
    InstalliereZonenKnoepfe(NeuDateiHandler());
    InstalliereFernbedienung(NeuDateiHandler());
}

// Changes the session times of the securities in liste, whose index 0 is not used. Start and
// length are in hours. The list, the times and the mode must be in place before Zentriere is
// called with the form; the return value is a copy of the global list as it stands afterwards.
std::vector<int16_t> SitzungszeitenUmstellen(const std::vector<int16_t>& liste, float startStunden, float stunden)
{
    UmstellListe = liste;
    auto* f = new NeuDatei;
    f->gf_wpc_startzeit = startStunden;
    f->gf_wpc_stunden = stunden;
    f->gf_wpc_ok = 0;
    f->fernmodus = int16_t{1};
    AendernNr = -1;
    Zentriere(f, false, false, false);
    return UmstellListe;
}

void KombiVorgabeAnlegen(const VorgabeSatz& v, int16_t pruefen)
{
    // The empty record in front fills index 0, because presets count from 1.
    SchreibVorgabedatei("kombi.dat", {VorgabeSatz{}, v});
    VorgabeDateiname = "kombi.dat";
    VorgabePruefen = pruefen;
    AendernNr = 0;
    auto* f = new NeuDatei;
    f->fernmodus = int16_t{2};
    Zentriere(f, false, false, false);
    // Cleared again so that a later opening of the dialog does not pick up this preset.
    VorgabePruefen = 0;
    VorgabeDateiname.clear();
}

// Adds the securities of a text dropped on the main window through a form that is shown and hidden
// at once. Returns 0 when the text has no "=", before a form is created or a global touched;
// otherwise the security count after the run.
int16_t TransDropHauptfenster(const std::string& text)
{
    if (text.find('=') == std::string::npos) {
        HinweisZeit(neu_datei_remote_detail::ndrKursfeldHinweis, 3000);
        return 0;
    }
    TransDropAktiv = 1;
    AendernNr = 0;
    QPointer<NeuDatei> f(new NeuDatei);
    f->show();
    f->hide();
    f->Check5->setChecked(true);
    f->Check6->setChecked(true);
    // The marks are set in the values as well as in the check boxes, because TransAbarbeiten reads
    // Check6 from the values.
    f->logik.Check5 = 1;
    f->logik.Check6 = 1;
    TransAbarbeiten(f->logik, text, [f] {
        if (!f) return;
        // The form takes its controls into the values before it adds, so the fields filled by
        // TransAbarbeiten must reach the controls first or the old contents would overwrite them.
        f->Anzeigen();
        f->Command13_Click();
    });
    if (f) f->Command3_Click();
    TransDropAktiv = 0;
    return WPAnzahl[0];
}

}  // namespace tix
