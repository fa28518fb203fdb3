// The b.i.s DDE link, its watchdog and the DDE side of the deferred actions.
#include "apps/feedadapter/bis_dde_link.h"

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "platform/winmsg/bus.h"

#include <QTimer>

namespace hapl {

namespace dde = platform::dde;

namespace {

// Turns a failed DDE status into the run-time error of the matching number; it never returns, so
// callers need no code after it.
[[noreturn]] void bisdde_fehler(dde::Status status)
{
    core::raiseError(dde::runtimeErrorNumber(status));
}

}  // namespace

// ---------------------------------------------------------------- DDE label

DdeLabel::DdeLabel(platform::winmsg::Bus& bus) : bus_(bus) {}

DdeLabel::~DdeLabel() = default;

// Closes whatever conversation exists before opening a new one, so calling it again with the same
// mode relinks. LinkTopic and LinkItem are read during this call and must be set beforehand.
void DdeLabel::setLinkMode(dde::LinkMode mode)
{
    if (link_) link_->close();
    // Reset before anything can raise, so an error from connect or startAdvise leaves linkMode()
    // at None. mode_ takes the new value only at the very end.
    mode_ = dde::LinkMode::None;
    if (mode == dde::LinkMode::None) return;
    if (!link_) {
        link_ = std::make_unique<dde::Link>(bus_);
        // A server that goes away leaves the label without a link; the watchdog re-makes it.
        link_->setClosedHandler([this] { mode_ = dde::LinkMode::None; });
    }
    // Blocks for up to kWarteMs. After a failure the Link object is kept and the next call reuses
    // it together with its closed handler.
    const dde::Status st = link_->connect(LinkTopic, kWarteMs);
    if (st != dde::Status::Ok) bisdde_fehler(st);
    if (mode == dde::LinkMode::Automatic || mode == dde::LinkMode::Notify) {
        // The value a new link brings first is news only when it differs from the caption,
        // so a relink to a silent server does not hand the old block on a second time.
        auto erster = std::make_shared<bool>(true);
        // Manual links skip this part and get their value through LinkRequest. The flag erster is
        // shared by all copies of the callback and is new for each link.
        const dde::Status sa = link_->startAdvise(
            LinkItem, mode,
            [this, erster](const std::string&, const std::string& wert) {
                // With Caption "A", a first value "A" is dropped, while a second "A" on the same
                // link is passed on, because only the first value is compared.
                const bool alt = *erster && wert == Caption;
                *erster = false;
                if (alt) return;
                setzeCaption(wert);
            },
            kWarteMs);
        if (sa != dde::Status::Ok) {
            // The conversation is already open here, so it has to be closed before the error
            // leaves; otherwise a connected link would remain while mode_ says None.
            link_->close();
            bisdde_fehler(sa);
        }
    }
    mode_ = mode;
}

// Writes the answer straight into Caption without calling beiAenderung, unlike values arriving
// over the hot link.
void DdeLabel::LinkRequest()
{
    if (!link_ || !link_->connected()) return;
    std::string wert;
    const dde::Status st = link_->request(LinkItem, wert, kWarteMs);
    if (st != dde::Status::Ok) bisdde_fehler(st);
    Caption = wert;
}

void DdeLabel::setzeCaption(const std::string& text)
{
    Caption = text;
    if (beiAenderung) beiAenderung(text);
}

// ---------------------------------------------------------------- link

BisDdeLink::BisDdeLink(Adapter& adapter, Protokoll& prot, platform::winmsg::Bus& bus)
    : BLHapl(bus), Label2(bus), adapter_(adapter), prot_(prot), timer1_(std::make_unique<QTimer>())
{
    // The timer is not started here; verbinden replaces this interval with kWachIntervallMs before
    // starting it.
    timer1_->setInterval(5);
    QObject::connect(timer1_.get(), &QTimer::timeout, [this] { timer1Tick(); });
    // A faulty block must not stop the link.
    BLHapl.beiAenderung = [this](const std::string& text) {
        core::IgnoreErrors([&] { adapter_.bloecke_verarbeiten(text); });
    };
}

BisDdeLink::~BisDdeLink()
{
    // The hooks capture this object, so they must go before it does. The adapter has to outlive
    // the link, since it is written to here.
    adapter_.ddeAktion = nullptr;
    adapter_.kollektorLink = nullptr;
    adapter_.ddeLinkAus = nullptr;
    // Cleared only while it still points at this object's field, so a pointer set by someone else
    // survives.
    if (adapter_.Sichtbar == &Sichtbar) adapter_.Sichtbar = nullptr;
}

// The constructor does not call this; until it has run, the adapter cannot reach the link through
// these hooks.
void BisDdeLink::einhaken()
{
    adapter_.ddeAktion = [this](int16_t a) { aktion(a); };
    adapter_.kollektorLink = [this] { kollektorVerbinden(); };
    adapter_.ddeLinkAus = [this] { linkAus(); };
    adapter_.Sichtbar = &Sichtbar;
}

bool BisDdeLink::timer1Aktiv() const
{
    return timer1_->isActive();
}

int BisDdeLink::timer1Intervall() const
{
    return timer1_->interval();
}

void BisDdeLink::zeichnen()
{
    if (neuZeichnen) neuZeichnen();
}

// Runs one step and turns an error into a log line, a redraw and a short wait. The log line begins
// with schrittText_ as it stands when the error occurs, so steps that set no text of their own
// report under the last one set.
void BisDdeLink::schritt(const std::function<void()>& fn)
{
    core::StepWith(
        [&](const core::RuntimeError& e) {
            prot_.zeile(schrittText_ + e.text());
            zeichnen();
            warte_tick(3);
            return std::string();
        },
        fn);
}

void BisDdeLink::command1Click()
{
    verbinden();
}

void BisDdeLink::command4Click()
{
    trennen();
}

// Each statement is its own step, so a missing decoder answer does not keep the data link from
// being tried.
void BisDdeLink::verbinden()
{
    schrittText_.clear();
    // For other feeds this only starts the feed again, through the feedStart hook if one is set,
    // and leaves the watchdog and the buttons as they are.
    if (adapter_.Feedart != kFeedBis) {
        schritt([&] {
            if (adapter_.feedStart) adapter_.feedStart();
            else adapter_.feed_init();
        });
        zeichnen();
        return;
    }
    schritt([&] { prot_.zeile("LINK initialisieren"); });
    schrittText_ = "!WBSERVER Lies Decodernummer";
    schritt([&] { Label2.setLinkMode(dde::LinkMode::None); });
    schritt([&] { Label2.LinkTopic = "WBSERVER|DECODER"; });
    schritt([&] { Label2.LinkItem = "DECODERNO"; });
    schritt([&] { Label2.setLinkMode(dde::LinkMode::Manual); });
    schritt([&] { Label2.LinkRequest(); });
    // The decoder label is needed for a single request only, so its conversation ends before the
    // data link is built.
    schritt([&] { Label2.setLinkMode(dde::LinkMode::None); });
    schritt([&] { prot_.zeile("Decodernummer" + Label2.Caption); });
    schrittText_ = "!Hole HAPL-Link";
    schritt([&] { BLHapl.setLinkMode(dde::LinkMode::None); });
    schrittText_ = "Item=BLHAPL";
    schritt([&] { BLHapl.LinkItem = "BLHAPL"; });
    schrittText_ = "Topic WBSERVER|HAPL";
    schritt([&] { BLHapl.LinkTopic = "WBSERVER|HAPL"; });
    // Topic and item must be in place by now, because setLinkMode connects with their current
    // values.
    schritt([&] { BLHapl.setLinkMode(dde::LinkMode::Automatic); });
    command4Sichtbar = true;
    command1Sichtbar = false;
    // Reached even when the hot link failed, which lets the watchdog try again. Starting a running
    // timer begins a full new interval.
    timer1_->setInterval(kWachIntervallMs);
    timer1_->start();
    // Marks the link as having no data yet; if this is still set at the next tick, the watchdog
    // relinks.
    adapter_.KeineDaten = 1;
    zeichnen();
}

void BisDdeLink::trennen()
{
    command4Sichtbar = false;
    command1Sichtbar = true;
    BLHapl.setLinkMode(dde::LinkMode::None);
    Label2.setLinkMode(dde::LinkMode::None);
    zeichnen();
}

// KeineDaten works as a flag that each tick sets and that must be back at 0 by the following tick
// to prove that data came. A silent link is therefore noticed within two intervals.
void BisDdeLink::timer1Tick()
{
    if (adapter_.KeineDaten != 0) {
        prot_.zeile(Zeittext() + "NoData - Relink");
        const double jetzt = core::clock::Now();
        const int tag = core::Weekday(jetzt);
        const int stunde = core::Hour(jetzt);
        // The hour is a whole number, so 22 admits times up to 22:59. Outside these days and hours
        // the silence is logged but no relink is made.
        if (tag > 1 && tag < 7 && stunde >= 8 && stunde <= 22) {
            ++Relinks;
            trennen();
            warte_tick(3);
            verbinden();
        }
    }
    adapter_.KeineDaten = 1;
}

void BisDdeLink::aktion(int16_t timerAktion)
{
    if (timerAktion == kAktionVerbinden) {
        command1Caption = "&DDE-Link anschalten";
        verbinden();
    } else if (timerAktion == kAktionTrennen) {
        trennen();
    }
}

// The adapter reads Sichtbar through the pointer set in einhaken, so the new value reaches it
// without a call.
void BisDdeLink::check1Click(bool an)
{
    blhaplSichtbar = an;
    Sichtbar = an ? 1 : 0;
    if (adapter_.Feedart == kFeedBisTrans && transDllZeigen) transDllZeigen();
    zeichnen();
}

// Not wrapped in schritt: a failed connect raises its error to whoever called the hook. Buttons
// and watchdog are not touched.
void BisDdeLink::kollektorVerbinden()
{
    BLHapl.LinkTopic = "QVCOLL32|SRCV1";
    BLHapl.LinkItem = "SRI1";
    BLHapl.setLinkMode(dde::LinkMode::Automatic);
}

void BisDdeLink::linkAus()
{
    BLHapl.setLinkMode(dde::LinkMode::None);
}

}  // namespace hapl
