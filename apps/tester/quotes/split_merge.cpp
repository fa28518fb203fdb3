/*
 * Splits one bar file into two and merges two into one by copying raw 60-byte records, of which
 * only the time text is interpreted. Both operations write through sm_Ziel, which puts a header
 * line into a temporary file, takes numbered records and hands the file over in fertig. Bar k is
 * record k + 1 throughout, since record 1 is the header. Header changes have to come before
 * fertig, because that closes the file.
 */
#include "apps/tester/quotes/split_merge.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/file_rewrite.h"
#include "apps/tester/quotes/price_model.h"
#include "apps/tester/quotes/quote_readers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace trev {

namespace {

// A target of a split or the merge: a temporary file beside it with the header line, then the
// records from record 2 on (the first overwrites the line end).
class sm_Ziel {
public:
    sm_Ziel(const std::string& name, const std::string& kopf) : neu_(name)
    {
        // The header must exist before the record file is opened on it. A target that gets no bars
        // keeps 62 bytes, which DatenSaetze counts as 62 / 60, rounded to 1, less the header: 0
        // bars.
        core::fs::AppendBytes(neu_.temp(), core::FixedField(kopf, 60) + "\r\n");
        datei_ = std::make_unique<core::RecordFile>(neu_.temp(), formats::kBarSatz60Bytes);
    }
    void schreibe(int64_t nr, const std::vector<uint8_t>& satz) { datei_->write(nr, satz); }
    // Puts the first and last time text into the header (characters 14 to 37).
    void zeiten(const std::string& anfang, const std::string& ende)
    {
        // A part without bars keeps the times copied from the source header.
        if (anfang.empty()) return;
        auto kopf = datei_->read(1);
        const std::string t = core::FixedField(anfang, 12) + core::FixedField(ende, 12);
        std::copy(t.begin(), t.end(), kopf.begin() + 13);
        datei_->write(1, kopf);
    }
    bool fertig()
    {
        // The record file has to be closed before the temporary file is handed over.
        datei_.reset();
        return neu_.fertig();
    }

private:
    // Declared before datei_ so that it is destroyed after it: the record file is closed first
    // even when fertig was not called.
    Umschreibung neu_;
    std::unique_ptr<core::RecordFile> datei_;
};

std::string sm_zeit(const std::vector<uint8_t>& satz)
{
    core::FieldReader r(satz);
    return r.text(12);
}

}  // namespace

double SatzZeitWert(const std::string& zeittext) { return ZeitWertSchnell(zeittext); }

std::string Kopftext(const std::string& pfad)
{
    core::RecordFile datei(pfad, formats::kBarKopfBytes, core::RecordFile::Mode::Read);
    const auto roh = datei.read(1);
    core::FieldReader r(roh);
    // Only the first delimited field counts, so the text ends at its delimiter, and the padding
    // restores the fixed width of 60. Without a field the result is 60 blanks.
    auto leser = core::TextReader::FromText(r.text(formats::kBarKopfBytes));
    const std::string feld = leser.field().value_or(std::string());
    return (feld + std::string(60, ' ')).substr(0, 60);
}

void TeileKursdatei(TesterModel& m, const std::string& quelle, const std::string& ziel1, const std::string& ziel2,
                    const std::string& teilung, int16_t quelleLoeschen, Fortschrittsbild& bild)
{
    if (Existiert(quelle) != -1) {
        m.makroLog("Datei " + quelle + " existiert nicht!");
        return;
    }
    // grenze 0 selects the split by time in the loop below; "#250" sets it to 250, and teilzeit is
    // then not used.
    int64_t grenze = 0;
    double teilzeit = 0;
    if (!teilung.empty() && teilung[0] == '#') {
        core::Quiet([&] { grenze = static_cast<int64_t>(core::RoundHalfEven(core::Val(teilung.substr(1)))); });
    } else {
        teilzeit = SatzZeitWert(teilung);
    }
    WartezeigerAn();

    const std::string kopf = Kopftext(quelle);
    std::optional<sm_Ziel> z1, z2;
    if (!ziel1.empty()) z1.emplace(ziel1, kopf);
    if (!ziel2.empty()) z2.emplace(ziel2, kopf);
    const int64_t n = DatenSaetze(core::fs::FileSize(quelle), 60, 1);
    auto abbruch = [&](const std::string& meldung) {
        m.makroLog(meldung);
        // A target that would replace the source is dropped; the others keep their header line.
        if (z1 && ziel1 != quelle) z1->fertig();
        if (z2 && ziel2 != quelle) z2->fertig();
    };
    if (n == -1) return abbruch("Fehler:" + quelle + "enthält keine Daten");
    if (grenze != 0 && n < grenze) return abbruch("Fehler:Fehlerhafte Stellenangabe !");

    // The progress bar moves about a hundred times, but at least 50 bars apart: 20000 bars give a
    // step of 200, 1000 bars give 50.
    const int64_t schritt = std::max<int64_t>(50, static_cast<int64_t>(core::RoundHalfEven(n / 100.0)));
    bild.zeigen(static_cast<double>(std::max<int64_t>(1, n)));
    Barleser leser(quelle);
    // Both counters hold the last record number used, and 1 is the header. The first bar of a part
    // therefore becomes record 2, which is also how its start time is recognised.
    int64_t i = 1, j = 1;
    std::string anfang1, ende1, anfang2, ende2;
    bool teil2 = false;
    for (int64_t k = 1; k <= n; ++k) {
        if (k % schritt == 0) {
            bild.balken(static_cast<double>(k), 255);
            core::PumpEvents();
        }
        const std::vector<uint8_t> satz = leser.roh(k + 1);
        const std::string zeit = sm_zeit(satz);
        // One date conversion serves all bars of a day (the cache of SatzZeitWert).
        if (!teil2) teil2 = grenze == 0 ? !(SatzZeitWert(zeit) <= teilzeit) : !(k <= grenze);
        if (!teil2) {
            ++i;
            if (z1) z1->schreibe(i, satz);
            if (i == 2) anfang1 = zeit;
            ende1 = zeit;
        } else {
            ++j;
            if (z2) z2->schreibe(j, satz);
            if (j == 2) anfang2 = zeit;
            ende2 = zeit;
        }
    }
    if (z1) z1->zeiten(anfang1, ende1);
    if (z2) z2->zeiten(anfang2, ende2);
    // A part that was not asked for counts as done. Both targets are finished before the test
    // below, so one failure does not stop the other, but it does keep the source from being
    // removed.
    const bool ok1 = !z1 || z1->fertig();
    const bool ok2 = !z2 || z2->fertig();
    if (ok1 && ok2 && quelleLoeschen != 0 && quelle != ziel1 && quelle != ziel2) core::fs::Remove(quelle);
}

bool MischeKursdateien(const std::string& quelle1, const std::string& quelle2, const std::string& ziel)
{
    // ziel may equal quelle1, which is then replaced by the merged file, but not quelle2.
    if (quelle1.empty() || quelle2.empty() || quelle1 == quelle2 || quelle2 == ziel) {
        Meldung("Bitte beide Dateinamen sinnvoll und unterschiedlich eintragen !");
        return false;
    }
    const Sanduhr sanduhr;
    for (const std::string& q : {quelle1, quelle2}) {
        if (Existiert(q) != -1) {
            Meldung("Datei " + q + " existiert nicht!");
            return false;
        }
    }
    const std::string kopf1 = core::FixedField(Kopftext(quelle1), 60);
    const std::string kopf2 = core::FixedField(Kopftext(quelle2), 60);
    // Characters 1 to 13 and 38 to 40 must agree; the start and end times between them may differ.
    // In "DAX          020105090000311205173000  5" these are the name and the "  5".
    if (kopf1.substr(0, 13) != kopf2.substr(0, 13) || kopf1.substr(37, 3) != kopf2.substr(37, 3)) {
        Meldung("Unterschiedliche Wertpapiere oder Zeitintervalle !");
        return false;
    }
    if (ziel != quelle1 && Existiert(ziel) == -1) {
        Meldung("Die Datei " + ziel + " gibt es bereits. Sie bleibt unverändert.");
        return false;
    }
    // DatenSaetze gives -1 for an empty file, which is treated here as having no bars.
    const int64_t n1 = std::max<int64_t>(0, DatenSaetze(core::fs::FileSize(quelle1), 60, 1));
    const int64_t n2 = std::max<int64_t>(0, DatenSaetze(core::fs::FileSize(quelle2), 60, 1));
    sm_Ziel aus(ziel, Kopftext(quelle1));
    Barleser l1(quelle1), l2(quelle2);
    int64_t nr = 1;
    auto rest = [&](Barleser& l, int64_t von, int64_t bis) {
        // Continues the numbering after the last record written, whichever file that came from.
        for (int64_t k = von; k <= bis; ++k) aus.schreibe(++nr, l.roh(k + 1));
    };
    if (n1 == 0 || n2 == 0) {
        rest(l1, 1, n1);
        rest(l2, 1, n2);
    } else {
        int64_t i1 = 1, i2 = 1;
        std::vector<uint8_t> r1 = l1.roh(2), r2 = l2.roh(2);
        double t1 = SatzZeitWert(sm_zeit(r1)), t2 = SatzZeitWert(sm_zeit(r2)), zuletzt = 0;
        // Writes the earlier of the two current bars and skips one whose time equals the last
        // written. Equal times take the else branch, so quelle2 goes first: 09:00, 09:05 merged
        // with 09:05, 09:10 gives 09:00, the 09:05 of quelle2, then 09:10.
        for (;;) {
            if (t1 < t2) {
                if (t1 != zuletzt) {
                    aus.schreibe(++nr, r1);
                    zuletzt = t1;
                }
                if (i1 == n1) {
                    // Bar i2 has been read for the comparison but not written yet, so the copy
                    // starts with it and not with the one after.
                    rest(l2, i2, n2);
                    break;
                }
                r1 = l1.roh(++i1 + 1);
                t1 = SatzZeitWert(sm_zeit(r1));
            } else {
                if (t2 != zuletzt) {
                    aus.schreibe(++nr, r2);
                    zuletzt = t2;
                }
                if (i2 == n2) {
                    rest(l1, i1, n1);
                    break;
                }
                r2 = l2.roh(++i2 + 1);
                t2 = SatzZeitWert(sm_zeit(r2));
            }
        }
    }
    return aus.fertig();
}

}  // namespace trev
