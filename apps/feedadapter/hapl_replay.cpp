#include "apps/feedadapter/hapl_replay.h"

#include "core/damaged_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/events.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <algorithm>

namespace hapl {

int32_t BlockReplay::zeilenJeSchub()
{
    // Through the guard: a text it refuses leaves the count in force.
    if (const core::Zahlpruefung p = core::PruefeZahltext(text2, kSchubZeilen)) schub_ = static_cast<int32_t>(*p.wert);
    return schub_;
}

BlockReplay::BlockReplay(DdeLabel& blhapl, Protokoll& prot) : blhapl_(blhapl), prot_(prot)
{
    timer3_.setInterval(1000);
    QObject::connect(&timer3_, &QTimer::timeout, [this] { timer3Tick(); });
    warten = [](uint32_t seit, uint32_t ms) {
        while (core::clock::TickCount() - seit <= ms) {
        }
    };
}

BlockReplay::~BlockReplay() = default;

bool BlockReplay::text1Geaendert(const std::string& text)
{
    const core::Zahlpruefung p = core::PruefeZahltext(text, kReplayIntervall);
    if (p) timer3_.setInterval(static_cast<int>(*p.wert));
    return p.wert.has_value();
}

void BlockReplay::command13Click()
{
    if (blhapl_.linkMode() != platform::dde::LinkMode::None) return;
    if (command13 != "STOP") starten();
    else stoppen();
}

void BlockReplay::starten()
{
    startzeit_ = core::clock::TickCount();
    command13 = "STOP";
    // A trading day of recorded blocks, ten a second over fourteen hours, each a caption.
    auto r = std::make_unique<core::Lesebericht>(kReplayDatei, std::size_t(504000) * 256, core::Lesebericht::Einteilung::Zeilen);
    // A missing file leaves the replay without one; its first tick stops it again.
    if (r->Leser().ok()) {
        r->Leser().field();
        datei_ = std::move(r);
    } else if (!tix::LeseberichtMelden(*r, "Aufzeichnung der b.i.s-Blöcke", tix::LeseFolge::ZeilenUebergangen)) {
        prot_.zeile("F:Demo " + std::string(kReplayDatei) + " fehlt");
    }
    timer3_.start();
}

void BlockReplay::stoppen()
{
    if (liste2) liste2("ZG:" + core::Str(int64_t(core::clock::TickCount() - startzeit_)));
    startzeit_ = 0;
    timer3_.stop();
    command13 = "Demo: bis2.dat";
    if (datei_) tix::LeseberichtMelden(*datei_, "Aufzeichnung der b.i.s-Blöcke", tix::LeseFolge::ZeilenUebergangen);
    datei_.reset();
    if (beiEnde) beiEnde();
}

bool BlockReplay::naechsteZeile(std::string& zeile)
{
    if (!datei_ || datei_->Leser().eof()) return false;
    // A line with control characters would reach the peer as a caption of its own: passed over.
    do {
        if (!datei_->Zeile(zeile) || !datei_->Genommen()) zeile.clear();
    } while ((zeile.empty() || zeile.find(':') != std::string::npos) && !datei_->Leser().eof());
    return true;
}

void BlockReplay::timer3Tick()
{
    // A tick that comes while a burst lets messages run must not read the same file again.
    if (imTick_) return;
    imTick_ = true;
    int32_t n = zeilenJeSchub();
    if (!datei_) {
        if (command13 == "STOP") stoppen();
        imTick_ = false;
        return;
    }
    int32_t gezaehlt = 0;
    std::string zeile;
    while (true) {
        if (!naechsteZeile(zeile)) {
            stoppen();
            break;
        }
        blhapl_.setzeCaption(core::Utf8ToCp1252(zeile));
        if (!check5) break;
        warten(core::clock::TickCount(), uint32_t(timer3_.interval()));
        if (++gezaehlt >= n) {
            n = zeilenJeSchub();
            core::PumpEvents();
            gezaehlt = 0;
            // STOP may have been clicked while the messages ran.
            if (!datei_) break;
        }
    }
    imTick_ = false;
}

}  // namespace hapl
