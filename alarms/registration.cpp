/*
 * Hook slots of the settings, intake, feed and painter modules are filled with lambdas that call
 * the alarm functions, so those modules reach the alarms without calling them by name.
 */
#include "alarms/registration.h"

#include "alarms/alarm_list.h"
#include "alarms/alarm_raise.h"
#include "alarms/alarm_sounds.h"
#include "alarms/grafik_datei.h"
#include "alarms/line_alarms.h"
#include "alarms/message_file.h"
#include "alarms/object_painter.h"
#include "alarms/price_limits.h"
#include "alarms/sms_output.h"
#include "alarms/speech_output.h"
#include "core/system_dat.h"
#include "intake/intake_globals.h"
#include "realtime/feed_link.h"

namespace tix {

void RegistriereGrafikobjekte()
{
    // Only stored here: the lambdas read the tables when they are called, so each save writes the
    // state of that moment.
    SystemDatFolgedateien[folgedatei::Messages] = [] { SaveMessages(); };
    SystemDatFolgedateien[folgedatei::Grafik] = [] { GeSchreiben(); };
    SystemDatFolgedateien[folgedatei::Sms] = [] { SmsSchreiben(); };
    RegistriereAlarmAusloesen();
    RegistriereLinienAlarme();
    RegistriereSprache();
    grafik_hooks::AlarmlisteZu = [] { AlarmlisteZu(); };
    // Connects the quote intake to the limit test; while this slot is unset, quotes reach no price
    // alarm through it.
    intake_hooks::KurslimitPruefen = [](int16_t wp, float preis) { KurslimitPruefen(wp, preis); };
    // The remote BEEP commands: the sound of kind 1..6 without a security.
    feed_hooks::AlarmKlang = [](int16_t wp, int16_t art) { AlarmKlang(art, wp); };
}

}  // namespace tix
