#include "alarms/alarm_raise.h"

#include "alarms/alarm_calls.h"
#include "alarms/alarm_list.h"
#include "alarms/alarm_outputs.h"
#include "alarms/alarm_sounds.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/sms_output.h"
#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/print_start_files.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "realtime/tick_intake.h"

#include <algorithm>
#include <cmath>

namespace tix {

namespace alarm_hooks {
std::string FaxProgramm = "faxini32";
}  // namespace alarm_hooks

namespace {

const WPSatz* wpSatz(int32_t s)
{
    return s >= 1 && static_cast<std::size_t>(s) < WPTabelle.size() ? &WPTabelle[static_cast<std::size_t>(s)] : nullptr;
}

float letzterKurs(int32_t s)
{
    return s >= 1 && static_cast<std::size_t>(s) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<std::size_t>(s)].Last : 0;
}

std::string punktZuKomma(std::string s)
{
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

bool smsFuer(const WPSatz* w, int32_t art)
{
    return w && (w->SmsAlarmArten & 1) != 0 && (w->SmsAlarmArten & art) != 0;
}

void sagen(const std::string& text)
{
    if (SprachStatus != 0 && SpracheSagen) SpracheSagen(text, 1);
}

ChartSatz* chartVon(int32_t c)
{
    return c >= 0 && c <= kChartFensterMax ? &ChartFenster[static_cast<std::size_t>(c)] : nullptr;
}

}  // namespace

int16_t GrafikWP(int32_t index)
{
    if (index < 1 || index > GeAnzahl) return 0;
    const GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(index)];
    const std::string schluessel = core::RTrim(g.Schluessel);
    const int16_t m = g.Minuten;
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<std::size_t>(s) < WPTabelle.size(); ++s) {
        if (core::RTrim(WPTabelle[static_cast<std::size_t>(s)].Ticker) != schluessel) continue;
        if (m == 0) return s;
        for (std::size_t iv = 1; iv <= 3; ++iv) {
            const auto& t = IntervallTabelle[iv];
            if (static_cast<std::size_t>(s) < t.size() && t[static_cast<std::size_t>(s)].IntervallMinuten == m) return s;
        }
    }
    return 0;
}

void AlarmprotokollSchreiben(const std::string& zeile)
{
    core::TextWriter w(Basispfad + "alarmpro.txt", true);
    w.line(zeile);
    w.commit();
}

void FaxInit(const std::string& modus, int16_t& fehler)
{
    fehler = 1;
    if (alarm_hooks::FaxProgramm.empty() || !alarm_ausgaben::Starter) return;
    const std::string arg = core::Trim(modus);
    if (!alarm_ausgaben::Starter->Starten(alarm_hooks::FaxProgramm, {arg}, Basispfad, true)) return;
    Warte(1.0f);
    fehler = 0;
}

void AlarmAusloesen(int16_t art, int32_t index, float& preis, float& wert, std::string& text)
{
    if (alarm_hooks::ChartsSchliessenAktiv && alarm_hooks::ChartsSchliessenAktiv()) return;
    core::IgnoreErrors([&] { AlarmlisteLaden(AlarmfensterUnsichtbar == 0); });

    const double jetzt = core::clock::Now();
    const std::string zeit = ZeitHMS(jetzt);
    std::string schluessel, zeile, sprache, smsText;
    std::size_t vergleich = 0;
    int16_t s = 0;
    ChartSatz* c = nullptr;
    HSSignalStand* r = nullptr;
    int32_t nummer = index;

    core::IgnoreErrors([&] {
        if (art == 1) {
            s = GrafikWP(index);
            const GrafikSatz& g = GrafikTabelle.at(static_cast<std::size_t>(index));
            const std::string richtung = std::string((g.AlarmBits & 2) != 0 ? "oben" : "") + ((g.AlarmBits & 1) != 0 ? "unten" : "");
            schluessel = "." + core::Str(s) + " " + g.Schluessel + "_" + LStr(index);
            zeile = schluessel + " " + zeit + " Break nach " + richtung + " K:" + core::Str(preis) + " L:" + core::Str(wert);
            const WPSatz* w = wpSatz(s);
            sprache = punktZuKomma((w ? w->Nickname : std::string()) + " Break " + richtung + core::Str(preis));
            if (s != 0 && smsFuer(w, 8))
                smsText = zeit + " " + SmsKuerzel6(w->Namenskuerzel) + " BRK" + ((g.AlarmBits & 2) != 0 ? " OB" : "") +
                          ((g.AlarmBits & 1) != 0 ? " UN" : "") + " K=" + SStr0(preis);
        } else if (art == 2) {
            s = static_cast<int16_t>(index);
            const WPSatz* w = wpSatz(s);
            const auto n = static_cast<int16_t>(core::Int(wert));
            nummer = n;
            std::string name = w ? w->Ticker : std::string();
            name.resize(std::max<std::size_t>(14, core::RTrim(name).size()), ' ');
            schluessel = ";" + core::Str(static_cast<int32_t>(s)) + " " + name + " " + IStr(n);
            zeile = schluessel + " " + zeit + " " + text;
        } else if (art == 4 || art == 5) {
            c = chartVon(index);
            s = c ? c->WP : 0;
            const WPSatz* w = wpSatz(s);
            const std::string ticker = w ? core::RTrim(w->Ticker) : std::string();
            const std::string nick = w ? w->Nickname : std::string();
            if (art == 4) {
                r = &Systemsignale.at(static_cast<std::size_t>(index));
                schluessel = ":" + core::Str(index) + " " + ticker + "/" + IStr(c->IntervallMinuten) + " " + c->Kuerzel;
                vergleich = schluessel.size() + 1 + text.size();
                const double t = std::min(r->HsSignalzeit, jetzt);
                zeile = schluessel + " " + text + " K:" + core::Str(r->HsKurs) + " (" + core::Str(r->HsSignalkurs) + ") " +
                        zeit + " seit " + DatumZeitS2(t);
                if ((r->HsUnfixiert & 1) != 0) zeile += " Signal unfixiert";
                if ((r->HsUnfixiert & 2) != 0) zeile += " unfixiertes Signal weggefallen";
                sprache = "HS-Alarm " + text + nick + " " + punktZuKomma(core::Str(r->HsKurs));
            } else {
                preis = letzterKurs(s);
                const PunktFigurStatusSatz p =
                    index >= 0 && index <= kChartFensterMax ? PunktFigurStatus[static_cast<std::size_t>(index)] : PunktFigurStatusSatz{};
                schluessel = "_" + core::Str(index) + " " + ticker + "/" + IStr(c->IntervallMinuten) + " P&F";
                sprache = "P&F " + nick + (p.Richtung == 1 ? " X" : " O");
                zeile = schluessel + (p.Richtung == 1 ? " <X> " : " <O> ");
                vergleich = zeile.size();
                zeile += "K:" + core::Str(preis) + " (" + core::Str(p.Umkehrkurs) + ") " + zeit + " seit " +
                         DatumZeitKurzM(p.Umkehrzeit);
            }
        }
    });
    if (schluessel.empty()) return;

    // The list step.
    int16_t neu = 0;
    const char quelle = schluessel[0];
    const AlarmZeile eintrag{zeile, quelle, nummer};
    auto gefunden = std::find_if(AlarmListe.begin(), AlarmListe.end(),
                                 [&](const AlarmZeile& z) { return z.text.compare(0, schluessel.size(), schluessel) == 0; });
    core::IgnoreErrors([&] {
        if (AlarmprotokollAn != 0) AlarmprotokollSchreiben(zeile);
    });
    core::IgnoreErrors([&] {
        if (gefunden != AlarmListe.end()) {
            if (art == 1 || art == 2) {
                AlarmListe.erase(gefunden);
                neu = AlarmNichtVorne == 1 ? 0 : 1;
                ListeOben(eintrag);
                if (art == 1) {
                    AlarmKlang(3, GrafikWP(index));
                    if (neu == 1) sagen(sprache);
                }
            } else {
                if (gefunden->text.substr(0, vergleich) != zeile.substr(0, vergleich)) {
                    neu = 1;
                    if (c && c->HSWert1 != 3) {
                        AlarmKlang(static_cast<int16_t>(art + 2), static_cast<int16_t>(art == 4 ? index : c->WP));
                        sagen(sprache);
                    }
                }
                *gefunden = eintrag;
                if (alarm_hooks::Alarmliste) alarm_hooks::Alarmliste->Geaendert();
            }
        } else {
            ListeOben(eintrag);
            neu = 1;
            if (art == 1) {
                AlarmKlang(3, GrafikWP(index));
                sagen(sprache);
                if (SmsEinstellung.AlarminfoAn != 0 && !smsText.empty()) SmsSenden(smsText, SmsEinstellung.AlarminfoAn);
            }
        }
    });
    // The trade signal of a trading-system alarm.
    core::IgnoreErrors([&] {
        if (art != 4 || neu != 1 || !c || !r) return;
        if (!(r->HsUnfixiert == 0 || OhneUnfixiert == 0)) return;
        if (!alarm_hooks::OrderModulAktiv || !alarm_hooks::OrderModulAktiv()) return;
        AlarmSignal sig;
        sig.SignalQuelle = 1;
        sig.SignalQuellNr = static_cast<uint8_t>(index);
        sig.SignalWP = c->WP;
        sig.SignalZiel = core::Trim(c->TID);
        sig.SignalErlaubnis = 4;
        // The order form reads the price with a decimal point only.
        sig.Signaltext = "O=" + text + ";L=" + SStr0(letzterKurs(c->WP)) + ";Q=HS" + LStr(index) + ";T=" + zeit;
        if (alarm_hooks::OrderModulGeladen && alarm_hooks::OrderModulGeladen() && alarm_hooks::SignalUebergeben)
            alarm_hooks::SignalUebergeben(sig);
    });

    // Kind 2's SMS step and kind 4's after-step.
    core::IgnoreErrors([&] {
        if (art == 2) {
            const WPSatz* w = wpSatz(s);
            if (SmsEinstellung.AlarminfoAn != 0 && smsFuer(w, 16) && text.starts_with("!"))
                SmsSenden(zeit + " " + SmsKuerzel6(w->Namenskuerzel) + " " + text, SmsEinstellung.AlarminfoAn);
        }
        if (art != 4 || !c || !r || preis == 0) return;
        if (r->HsScharf != 1) {
            r->HsScharf = 1;
            return;
        }
        const int16_t lag = c->HSWert2 != 0 ? c->HSWert2 : SystemTimeLag;
        r->HsStopBis = jetzt + lag / 86400.0;
        const auto code = static_cast<std::size_t>(std::clamp(static_cast<int>(wert), 0, 8));
        Padd2(" HS" + FaxTexte[code] + zeile);
        if (neu != 1) return;
        const WPSatz* w = wpSatz(s);
        if (r->HsUnfixiert == 0 && (r->HsStatus & ~128) != r->HsFixStatus && text != "ERR" && SmsEinstellung.AlarminfoAn != 0 &&
            smsFuer(w, 64))
            SmsSenden(zeit + " " + SmsKuerzel6(w->Namenskuerzel) + " " + c->Kuerzel + " " + text + " K:" + core::Str(r->HsKurs),
                      SmsEinstellung.AlarminfoAn);
        if ((c->HSWert1 != 1 && c->HSWert1 != 2) || text == "ERR" || (r->HsUnfixiert != 0 && OhneUnfixiert != 0)) return;
        if (c->HSWert1 == 1) {
            int16_t fehler = 0;
            FaxInit("1", fehler);
            if (fehler != 0) {
                Padd2("F:beim Drucken/FAXINIT");
                return;
            }
        }
        if (alarm_ausgaben::Drucker) alarm_ausgaben::Drucker->Drucken({FaxTexte[code], zeile});
        ChartDruckAuftrag[index] = -3;
        if (alarm_hooks::sizepos_anwenden) alarm_hooks::sizepos_anwenden(static_cast<int16_t>(index), 0);
    });

    // The window step.
    core::IgnoreErrors([&] {
        AlarmlisteFenster* f = alarm_hooks::Alarmliste;
        if (!f) return;
        if (AlarmNichtVorne == 0 && !f->Minimiert() && AlarmMinimiert == 0) f->Zeigen();
        if (f->Minimiert() && neu == 1 && AlarmMinimiert == 0) f->Normal();
    });
}

void RegistriereAlarmAusloesen()
{
    alarm_calls::AlarmAusloesen = [](int16_t art, int32_t index, float& preis, float& wert, std::string& text) {
        AlarmAusloesen(art, index, preis, wert, text);
    };
}

void ResetAlarmAusloesen()
{
    alarm_hooks::FaxProgramm = "faxini32";
}

}  // namespace tix
