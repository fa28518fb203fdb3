// The b.i.s DDE link of the feed adapter: the frame "&DDE-Link" of the main form with its two
// DDE labels (data link BLHapl, decoder request Label2), the watchdog Timer1 that relinks when
// no data comes, and the DDE side of the deferred actions of Timer2.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"
#include "platform/dde/dde.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTimer;

namespace platform::winmsg {
class Bus;
}

namespace hapl {

// A label of the main form used as DDE client: link topic, item and mode; the received texts
// become its caption and raise its Change event.
class DdeLabel {
public:
    explicit DdeLabel(platform::winmsg::Bus& bus);
    ~DdeLabel();

    std::string LinkTopic, LinkItem;
    std::string Caption;
    // Called with every text the hot link brings (the label's Change event).
    std::function<void(const std::string&)> beiAenderung;

    // Setting the mode opens or ends the conversation; a failure raises the DDE run-time error
    // and leaves the label without a link.
    void setLinkMode(platform::dde::LinkMode mode);
    platform::dde::LinkMode linkMode() const { return mode_; }
    // One request of LinkItem into the caption (manual links); nothing without a conversation.
    void LinkRequest();
    // Sets the caption from outside (block replay); raises the Change event like a DDE update.
    void setzeCaption(const std::string& text);

    static constexpr int kWarteMs = 5000;

private:
    platform::winmsg::Bus& bus_;
    std::unique_ptr<platform::dde::Link> link_;
    platform::dde::LinkMode mode_ = platform::dde::LinkMode::None;
};

class BisDdeLink {
public:
    BisDdeLink(Adapter& adapter, Protokoll& prot, platform::winmsg::Bus& bus);
    ~BisDdeLink();  // takes its hooks back from the adapter
    BisDdeLink(const BisDdeLink&) = delete;
    BisDdeLink& operator=(const BisDdeLink&) = delete;

    // Plugs ddeAktion, kollektorLink and ddeLinkAus into the adapter.
    void einhaken();

    // ---- controls of Frame2 ----
    std::string command1Caption = "&Verbindung herstellen";
    bool command1Sichtbar = true, command4Sichtbar = false;
    bool blhaplSichtbar = false;
    int16_t Sichtbar = 0;
    int32_t Relinks = 0;
    DdeLabel BLHapl, Label2;

    void command1Click();  // connect (outside the b.i.s DDE feed: the feed start again)
    void command4Click();  // unlink
    void timer1Tick();     // watchdog
    void check1Click(bool an);
    void kollektorVerbinden();  // the Tenfore collector's hot link
    void linkAus();             // the data link off at the end

    bool timer1Aktiv() const;
    int timer1Intervall() const;
    static constexpr int kWachIntervallMs = 15000;

    // What the window plugs in: redraw the controls, show the b.i.s Trans window.
    std::function<void()> neuZeichnen;
    std::function<void()> transDllZeigen;

private:
    void verbinden();
    void trennen();
    void aktion(int16_t timerAktion);
    // One statement of the connect: an error logs the step text and the error, then goes on.
    void schritt(const std::function<void()>& fn);
    void zeichnen();

    Adapter& adapter_;
    Protokoll& prot_;
    std::unique_ptr<QTimer> timer1_;
    std::string schrittText_;
};

}  // namespace hapl
