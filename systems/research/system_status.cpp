#include "systems/research/system_status.h"

#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/small_settings_files.h"
#include "data/securities/wp_satz.h"
#include "formats/handelssystem_datei.h"

namespace research {

std::string GewaehltesHandelssystem;

using core::Str;

std::string StatusText(int16_t zustand) {
  static const char* texte[] = {"-", "L", "XL", "S", "S/XL", "XS", "L/XS", "XL/XS", "ERROR"};
  const int wert = zustand & 127;
  // values without a text of their own show their number
  std::string t = wert <= 8 ? texte[wert] : core::StrTrim(static_cast<int32_t>(wert));
  if (zustand & 128) t = "(" + t + ")";
  return t;
}

std::string SystemStatusZeile(int16_t n, double jetzt) {
  std::string z = core::StrTrim(static_cast<int32_t>(n)) + ":";
  const tix::ChartSatz& c = tix::ChartFenster[n];
  if (c.WP < 1 || c.WP >= static_cast<int16_t>(tix::WPTabelle.size())) return z + "frei";
  z += core::RTrim(tix::WPTabelle[c.WP].Ticker) + " " + c.Kuerzel;
  if (core::RTrim(c.HSDatei).empty()) return z + " kein Handelssystem";
  const tix::HSSignalStand& s = tix::Systemsignale[n];
  z += c.HSystemAktiv ? " AKTIV" : " PAUSE";
  z += " TYP:" + core::StrTrim(static_cast<int32_t>(c.HSWert1));
  z += " LAG:" + core::StrTrim(static_cast<int32_t>(c.HSWert2 != 0 ? c.HSWert2 : tix::SystemTimeLag));
  z += " STATUS: " + StatusText(s.HsStatus);
  z += " K:" + Str(s.HsSignalkurs);
  z += " seit: " + tix::DatumZeitS2(s.HsSignalzeit);
  if (s.HsStopBis > jetzt && s.HsStopBis > 0) z += " STOP bis:" + tix::DatumZeitKurzM(s.HsStopBis);
  return z + " S=" + c.HSDatei;
}

std::vector<std::string> FuelleSystemStatus(double jetzt) {
  std::vector<std::string> v;
  for (int16_t n = 1; n <= 30; ++n) v.push_back(SystemStatusZeile(n, jetzt));
  return v;
}

std::vector<std::string> HandelssystemDateien() {
  tix::PlainList l;
  tix::DirInListe("*.h*", l);
  std::vector<std::string> v;
  for (int i = 0; i < l.count(); ++i)
    if (l.item(i).find("HLP") == std::string::npos) v.push_back(l.item(i));
  return v;
}

std::string HandelssystemKopf(const std::string& datei) {
  std::string teile[3];
  if (tix::DateiDa(datei) != 0) {
    // The system file's lines: its formulas at most a text box long, the others short texts.
    constexpr std::size_t kSystemBytes = formats::kHSFormelZeilen * (32767 + 2) +
                                         (formats::kHSZeilen - formats::kHSFormelZeilen) * (256 + 2);
    core::Lesebericht r(datei, kSystemBytes);
    for (std::string& t : teile)
      if (!r.Text(t)) break;
    tix::LeseberichtMelden(r, "Handelssystem", tix::LeseFolge::WerteErsetzt);
  }
  return teile[0] + "\r\n" + teile[1] + "\r\n" + teile[2];
}

}  // namespace research
