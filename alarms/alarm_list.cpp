#include "alarms/alarm_list.h"

#include "alarms/alarm_outputs.h"

#include "alarms/grafik_tabelle.h"
#include "alarms/object_editor.h"
#include "alarms/price_limits.h"
#include "core/boxes.h"
#include "core/runtime/error_step.h"
#include "core/startup_tables.h"
#include "data/securities/combinations_file.h"
#include "realtime/tick_intake.h"

namespace tix {

std::vector<AlarmZeile> AlarmListe;
int16_t AlarmlisteOben = 0, AlarmlisteLinks = 0, AlarmlisteHoehe = 0, AlarmlisteBreite = 0;

namespace alarm_hooks {
AlarmlisteFenster* Alarmliste = nullptr;
}  // namespace alarm_hooks

namespace {

void geaendert()
{
    if (alarm_hooks::Alarmliste) alarm_hooks::Alarmliste->Geaendert();
}

bool entfernt(const AlarmZeile& z, const std::string& schluessel, const std::string& modus, int16_t behalten)
{
    const std::string& t = z.text;
    if (modus == "*") {
        if (t.size() < 2 || t.compare(2, schluessel.size(), schluessel) != 0 || t.size() - 2 < schluessel.size())
            return false;
        return !(behalten != 0 && t.starts_with(";"));
    }
    if (modus == ".") return t.starts_with("." + schluessel + " ;");
    return false;
}

}  // namespace

void ListeOben(const AlarmZeile& zeile)
{
    AlarmListe.insert(AlarmListe.begin(), zeile);
    geaendert();
}

void AlarmListeEntfernen(const std::string& schluessel, const std::string& modus, int16_t behalten)
{
    if (LinienalarmOffen != 1) return;
    bool weg = false;
    // One pass removes what a rescan from the top after every removal would.
    std::erase_if(AlarmListe, [&](const AlarmZeile& z) {
        const bool ja = entfernt(z, schluessel, modus, behalten);
        weg = weg || ja;
        return ja;
    });
    if (weg) geaendert();
}

void AlarmlisteLaden(bool sichtbar)
{
    if (LinienalarmOffen != 0) return;
    LinienalarmOffen = 1;
    zeige_alarmmenue();
    if (alarm_hooks::Alarmliste) alarm_hooks::Alarmliste->Laden(sichtbar);
}

void AlarmlisteEntladen()
{
    LinienalarmOffen = 0;
    zeige_alarmmenue();
}

void AlarmlisteZu()
{
    if (LinienalarmOffen == 0 || !AlarmListe.empty()) return;
    if (alarm_hooks::Alarmliste) alarm_hooks::Alarmliste->Entladen();
    else AlarmlisteEntladen();
}

bool ZeigeAlarme()
{
    bool gezeigt = false;
    if (LinienalarmOffen == 1 && alarm_hooks::Alarmliste) {
        alarm_hooks::Alarmliste->Normal();
        alarm_hooks::Alarmliste->Zeigen();
        gezeigt = true;
    }
    for (int bit : {1, 2})
        if ((AlarmFensterBits & bit) != 0 && limit_hooks::FensterZeigen) {
            limit_hooks::FensterZeigen(static_cast<int16_t>(bit));
            gezeigt = true;
        }
    return gezeigt;
}

void AlarmlisteKlick(int zeile)
{
    if (zeile < 0 || static_cast<std::size_t>(zeile) >= AlarmListe.size()) return;
    const AlarmZeile z = AlarmListe[static_cast<std::size_t>(zeile)];
    const auto entferne = [&] {
        // The row may have moved while a dialog was open: remove it by its text.
        for (auto it = AlarmListe.begin(); it != AlarmListe.end(); ++it)
            if (it->text == z.text) {
                AlarmListe.erase(it);
                break;
            }
        geaendert();
    };
    core::IgnoreErrors([&] {
        const int32_t n = z.nummer;
        if (z.quelle == '.') {
            if (n < 1 || n > GeAnzahl) return;
            GeEditSatz = GrafikTabelle[static_cast<std::size_t>(n)];
            const int16_t vorher = GeEditSatz.AlarmBits;
            if (grafik_hooks::GrafikEinstell) grafik_hooks::GrafikEinstell();
            if (n > GeAnzahl) return;
            GrafikTabelle[static_cast<std::size_t>(n)] = GeEditSatz;
            if (GeEditSatz.AlarmBits != vorher) entferne();
        } else if (z.quelle == ';') {
            if (n < 1 || n > 20) return;
            // No result yet: the next pattern check may alarm again.
            MusterTabelle[static_cast<std::size_t>(n)].Definiert = -1;
            if (Frage("Soll die Alarmfunktion abgeschaltet werden ?", 0, nullptr, 0, 0) == kAntwortJa) {
                MusterAktiv[static_cast<std::size_t>(n)] = 0;
                entferne();
            }
        } else if (z.quelle == ':' || z.quelle == '_') {
            if (Frage("Soll die Alarmfunktion abgeschaltet werden ?", 0, nullptr, 0, 0) != kAntwortJa) return;
            if (n >= 0 && n <= 30 && alarm_hooks::ChartAlarmAus) alarm_hooks::ChartAlarmAus(static_cast<int16_t>(n), z.quelle);
            entferne();
        }
    });
    if (AlarmListe.empty() && LinienalarmOffen != 0) {
        if (alarm_hooks::Alarmliste) alarm_hooks::Alarmliste->Entladen();
        else AlarmlisteEntladen();
    }
}

void ResetAlarmliste()
{
    AlarmListe.clear();
    alarm_hooks::Alarmliste = nullptr;
    AlarmlisteOben = AlarmlisteLinks = AlarmlisteHoehe = AlarmlisteBreite = 0;
}

}  // namespace tix
