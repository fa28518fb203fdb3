/*
 * Takes the order form's protocol texts, folds repeats and stores them in a list for the view, in
 * a daily file and in a save file. New texts enter through l2add, which stamps them, adds them to
 * List1 and hands them to tageszeile; a write failure there is thrown back to l2add, which moves
 * the list to the save file. The free functions read order ids back out of such files, so that a
 * restarted form can go on above them.
 */
#include "orders/form/order_protocol.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/write_failures.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <QFile>

#include <algorithm>

namespace tix {

int16_t AuswertungOffen = 0;
int16_t ProtokollNeu = 0;

namespace {

// MM-DD-YYYY of today.
std::string datumMTJ() { return DatumHeute(); }

std::string stempel() { return ZeitMs(); }

}  // namespace

std::string TagesProtName(double datum) { return "KV" + TagTTMMJJ(datum) + ".prt"; }

// The range test comes before the cast, because casting a double outside int32_t is undefined. NaN
// fails the first comparison and gives 0; a fraction is cut, so 2.9 gives 2 and 0.9 gives 0.
int32_t OrderIdAus(double v) { return v >= 1 && v <= 2147483647.0 ? int32_t(v) : 0; }

int32_t PlaceOrderId(std::string_view zeile)
{
    const auto p = zeile.find("PLACEORDER");
    if (p == std::string_view::npos) return 0;
    // An order id through the number guard: a whole number of 1 .. 2^31-1, nothing else.
    static constexpr core::Zahlbereich kOrderIds{1, 2147483647.0, true};
    // The id starts 11 characters after the find: ten for the word and one for the separator. For
    // a line that ends with the word this would lie past its end, where substr throws, so min
    // turns it into an empty text.
    const core::Zahlpruefung id = core::PruefeZahltext(zeile.substr(std::min(zeile.size(), p + 11)), kOrderIds);
    return id ? static_cast<int32_t>(*id.wert) : 0;
}

std::size_t ProtokollGrenze(const std::string& pfad)
{
    return core::Cp1252Lower(Dateiteil(pfad)) == "kelvaron.prt" ? kAlleTageHoechstens : kProtokollHoechstens;
}

int32_t HoechsteGesendeteOrderId(const std::string& datei)
{
    int32_t hoechste = 0;
    core::TextReader r = LiesBegrenzt(datei, ProtokollGrenze(datei), "Orderprotokoll");
    // Ids count in lines that also carry OUT:, so other lines that name an order do not raise the
    // result; a 0 from PlaceOrderId leaves the maximum alone.
    while (auto z = r.line())
        if (z->find("OUT:") != std::string::npos) hoechste = std::max(hoechste, PlaceOrderId(*z));
    return hoechste;
}

TraderProtokollListe::TraderProtokollListe() : TagesProtDatei(TagesProtName(core::clock::Date())) {}

TraderProtokollListe::~TraderProtokollListe() { Schliessen(); }

void TraderProtokollListe::Schliessen()
{
    if (datei_) datei_->close();
    datei_.reset();
    offenerName_.clear();
}

void TraderProtokollListe::NeuerProtokollTag(const std::string& dateiname)
{
    TagesProtDatei = dateiname;
    if (offenerName_ != dateiname) Schliessen();
}

void TraderProtokollListe::tageszeile(const std::string& zeile)
{
    // The day follows the clock at every line, also while the form's timer does not run.
    NeuerProtokollTag(TagesProtName(core::clock::Date()));
    const std::string bytes = core::Utf8ToCp1252(zeile) + "\r\n";
    if (!DateiOffenHalten) {
        core::fs::AppendBytes(TagesProtDatei, bytes);
        return;
    }
    if (!datei_) {
        auto f = std::make_unique<QFile>(QString::fromStdString(core::fs::Resolve(TagesProtDatei)));
        if (!f->open(QIODevice::WriteOnly | QIODevice::Append)) {
            core::fs::ReportWriteFailure(core::fs::Resolve(TagesProtDatei), core::err::PfadZugriff);
            throw core::RuntimeError(core::err::PfadZugriff, f->errorString().toStdString());
        }
        // The handle is kept once open has succeeded, so after a failure datei_ stays null and the
        // next line tries to open again.
        datei_ = std::move(f);
        offenerName_ = TagesProtDatei;
    }
    if (datei_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !datei_->flush()) {
        // The error text is copied first because Schliessen destroys the QFile that holds it.
        const std::string fehler = datei_->errorString().toStdString();
        core::fs::ReportWriteFailure(offenerName_, core::err::DateiEA);
        Schliessen();
        throw core::RuntimeError(core::err::DateiEA, fehler);
    }
}

void TraderProtokollListe::l2add(const std::string& text)
{
    core::IgnoreErrors([&] {
        try {
            if (text != LetzteProtZeile) {
                // List1 takes the line before the file does, so a line whose write fails is in the
                // list that Command29_Click saves.
                List1.add(stempel() + " " + text);
                ProtWiederholung = 1;
                tageszeile(stempel() + " " + text);
            } else {
                ++ProtWiederholung;
                List1.setzeLetzte(stempel() + core::Str(ProtWiederholung) + ".mal " + text);
                // Of 19 equal texts in a row the daily file gets three lines: the first, the tenth
                // and the nineteenth, since the count goes back to 1 after the write at ten.
                // Repeats in between change just the last line of the list.
                if (ProtWiederholung % 10 == 0) {
                    tageszeile(List1.item(List1.count() - 1));
                    ProtWiederholung = 1;
                }
            }
        } catch (const core::RuntimeError&) {
            // The lines survive in Kelvaron.prt; the list starts empty.
            Command29_Click();
            List1.clear();
        }
    });
    // Scrolling has its own guard, so when the view throws, the text is still remembered for the
    // next comparison.
    if (!Anhalten && ZumEnde) core::IgnoreErrors([&] { ZumEnde(); });
    LetzteProtZeile = text;
    if (AuswertungOffen) ProtokollNeu = 1;
}

void TraderProtokollListe::warning(const std::string& text)
{
    l2add(text);
    LWarn = ZeitMs() + " " + text;
    LWarnTip = text;
}

void TraderProtokollListe::Protokolliere(const std::string& text)
{
    core::IgnoreErrors([&] { l2add(text); });
}

void TraderProtokollListe::SaveProt(const std::string& datei)
{
    core::IgnoreErrors([&] {
        core::TextWriter w(datei, true);
        w.line(datumMTJ() + ZeitHMS(core::clock::Now()));
        const auto& z = List1.zeilen();
        for (size_t i = 0; i < z.size(); ++i) {
            // The mark of the previous save is no protocol line.
            if (i == 0 && z[i].rfind("Protokoll gesichert um ", 0) == 0) continue;
            w.line(z[i]);
        }
        w.line("");
        w.commit();
    });
}

void TraderProtokollListe::Command29_Click()
{
    SaveProt("Kelvaron.prt");
    List1.clear();
    List1.add("Protokoll gesichert um " + ZeitHMS(core::clock::Now()));
}

void TraderProtokollListe::Timer2_Timer()
{
    if (List1.count() >= 1) Command29_Click();
}

void TraderProtokollListe::StartZeilen(int32_t version)
{
    core::IgnoreErrors([&] {
        tageszeile("Start Protokoll" + datumMTJ());
        tageszeile("V:" + core::Str(version));
    });
}

}  // namespace tix
