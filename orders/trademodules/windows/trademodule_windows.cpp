/*
 * Builds the Qt windows of the trade modules: up to 50 module windows around one TradeModulEngine
 * each, the question window for signals and the timer window that opens and closes modules.
 * RegistriereTrademodule hooks them into the menu targets and the order form's callbacks, so a
 * menu call or a "TM<n>" signal ends in TradeModulOeffnen, which creates or shows window n. User
 * input is written into the engine's fields, and the engine answers through callbacks that redraw
 * the boxes, the chart and the log. Windows are held in static QPointers, which become null when a
 * closed window is deleted, so the next call builds a fresh one that loads its settings from file.
 */
#include "orders/trademodules/windows/trademodule_windows.h"
#include "core/runtime/number_guard.h"
#include "core/number_fields.h"

#include "charts/chart_record.h"
#include "orders/trademodules/dododeru_auto.h"
#include "orders/trademodules/module_settings.h"
#include "orders/trademodules/module_timer.h"
#include "orders/trademodules/signal_questions.h"
#include "orders/trademodules/tick_chart.h"
#include "orders/trademodules/trade_module_engine.h"
#include "orders/trademodules/windows/wave_auto_edit.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"

#include "charts/setups/setup_hooks.h"
#include "data/quotes/series_loader.h"
#include "data/securities/wp_satz.h"
#include "core/menu_targets.h"
#include "platform/surface/image_surface.h"
#include "realtime/broker_quote_window.h"

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <optional>

namespace tix {

namespace {

std::string qs(const QString& t) { return t.toStdString(); }
QString qt(const std::string& t) { return QString::fromStdString(t); }

// The colour number carries red in its lowest byte, then green, then blue: 0x0000FF gives
// rgb(255,0,0). anzeigen unpacks the profit colour the same way.
QString farbeCss(uint32_t c)
{
    return QString("background-color: rgb(%1,%2,%3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

// The newest n tick prices of a security from its tick ring, oldest first.
std::vector<float> ticksLesen(int16_t wp, int32_t n)
{
    std::vector<float> r;
    // Row 0 of WPTabelle is not a security, here as in tickerFeld and tickerSuchen, so WPNr 0
    // (none chosen) yields an empty list.
    if (wp <= 0 || static_cast<size_t>(wp) >= WPTabelle.size()) return r;
    const WPSatz& w = WPTabelle[static_cast<size_t>(wp)];
    if (w.TickZeiger <= 0 || w.TickKapazitaet <= 0) return r;
    // Ring slots count from 1 and TickZeiger is the newest one. With TickZeiger 500 and n 100 the
    // read starts at 401. With TickZeiger 30 and a capacity of 1000 it would start at -69, which
    // becomes 931: the 70 slots 931 to 1000 and the 30 slots 1 to 30 make up the 100.
    int32_t start = w.TickZeiger - n + 1;
    if (start < 1) start += w.TickKapazitaet;
    int32_t bis = n;
    Reihenblock a, b;
    // The loader fills the price of tick i into element i and reads nothing into a buffer without
    // room for it: the module would show price 0 and send its orders at 0.
    std::vector<PreisVolumen> puffer(static_cast<size_t>(n) + 1);
    core::IgnoreErrors([&] { Lieskurs(0, tix::ChartOrdnerQuelle(0), wp, 0, start, bis, 1, a, b, 1, 1, puffer); });
    // Element 0 is unused because the loader counts from 1. Entries with price 0 are dropped, so
    // the result can be shorter than n, or empty, and its index says nothing about the ring slot.
    for (size_t i = 1; i < puffer.size() && static_cast<int32_t>(i) <= n; ++i)
        if (puffer[i].Kurs != 0) r.push_back(puffer[i].Kurs);
    return r;
}

// Finds the row of a ticker, or 0 when there is none; with duplicates the lowest row wins. The
// argument must already be padded to 14 characters as tickerFeld returns it: "DAX" without its 11
// trailing blanks matches nothing.
int16_t tickerSuchen(const std::string& ticker)
{
    for (size_t i = 1; i < WPTabelle.size(); ++i) {
        std::string t = WPTabelle[i].Ticker.substr(0, 14);
        t.resize(14, ' ');
        if (t == ticker) return static_cast<int16_t>(i);
    }
    return 0;
}

// Gives the ticker cut or padded to exactly 14 characters, the form tickerSuchen compares. A
// number outside the table gives an empty string, not 14 blanks.
std::string tickerFeld(int16_t wp)
{
    if (wp <= 0 || static_cast<size_t>(wp) >= WPTabelle.size()) return {};
    std::string t = WPTabelle[static_cast<size_t>(wp)].Ticker.substr(0, 14);
    t.resize(14, ' ');
    return t;
}

// ---- one trade module window

class TradeModulFensterQt : public QWidget {
public:
    // Builds the window in a fixed order: widgets, engine callbacks, signal connections, then
    // mode, first Update and the saved settings. z is the running grid row; the last widget put
    // into a row advances it.
    explicit TradeModulFensterQt(int16_t nr) : m(nr)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QString("Trademodul %1").arg(nr));
        auto* g = new QGridLayout(this);
        int z = 0;
        label1 = new QLabel(qt("TM" + core::StrTrim(int32_t{nr})));
        label1->setToolTip("Modul Trade-ID Eingang");
        wlText1 = new QLineEdit(qt(m.p.TradeIdAusgang));
        wlText1->setToolTip("Trade-ID Ausgang");
        wlText1->setObjectName("WLText1");
        g->addWidget(label1, z, 0);
        g->addWidget(wlText1, z, 1);
        modus = new QPushButton("AUS");
        modus->setObjectName("WLCommand1");
        g->addWidget(modus, z, 2);
        aktiv = new QCheckBox("AKTIV");
        aktiv->setObjectName("Check1");
        g->addWidget(aktiv, z++, 3);
        // The order must match the indexes of WLText2 in TradeModulParameter, since box i edits
        // parameter i. Rows 0 and 1 get a checkbox instead of a label because these two distances
        // can be switched on and off.
        const char* namen[6] = {"Trailingstop", "Gewinnmit.", "Schwellwert", "Parameter 2", "Startzeit", "Endzeit"};
        for (int i = 0; i < 6; ++i) {
            wlText2[i] = new QLineEdit(qt(m.p.WLText2[static_cast<size_t>(i)]));
            if (i == 0) g->addWidget(wlCheck1 = new QCheckBox(namen[i]), z, 0);
            else if (i == 1) g->addWidget(wlCheck2 = new QCheckBox(namen[i]), z, 0);
            else g->addWidget(new QLabel(namen[i]), z, 0);
            g->addWidget(wlText2[i], z++, 1);
        }
        wlCheck3 = new QCheckBox("Positionen drehen");
        wlCheck4 = new QCheckBox("Overnight");
        nurRouten = new QCheckBox("Nur Routen");
        g->addWidget(wlCheck3, z, 0);
        g->addWidget(wlCheck4, z, 1);
        g->addWidget(nurRouten, z++, 2);
        combo1 = new QComboBox;
        for (const char* s : kStopsysteme) combo1->addItem(s);
        combo2 = new QComboBox;
        for (const char* s : {"100", "300", "1000", "5000"}) combo2->addItem(s);
        g->addWidget(combo1, z, 0, 1, 2);
        g->addWidget(combo2, z++, 2);
        wlText3 = new QLineEdit;
        wlText3->setObjectName("WLText3");
        wlText4 = new QLineEdit;
        wlText4->setReadOnly(true);
        wpKnopf = new QPushButton("...");
        wpKnopf->setObjectName("WPKnopf");
        // Read only once, here: a search hook set after the window was built does not enable its
        // button.
        wpKnopf->setEnabled(static_cast<bool>(trademodul_hooks::WertpapierSuche));
        g->addWidget(new QLabel("Kurs"), z, 0);
        g->addWidget(wlText3, z, 1);
        g->addWidget(wlText4, z, 2);
        g->addWidget(wpKnopf, z++, 3);
        wlText5 = new QLineEdit;
        wlText6 = new QLineEdit;
        wlText6->setObjectName("WLText6");
        g->addWidget(new QLabel("Position / Kurs"), z, 0);
        g->addWidget(wlText6, z, 1);
        g->addWidget(wlText5, z++, 2);
        label5 = new QLabel;
        label4 = new QLabel;
        label3 = new QLabel;
        g->addWidget(label5, z, 0);
        g->addWidget(label4, z, 1);
        g->addWidget(label3, z++, 2, 1, 2);
        auto* knoepfe = new QHBoxLayout;
        for (const char* k : {"XS", "L/XS", "S/XL", "XL"}) {
            auto* b = new QPushButton(k);
            knoepfe->addWidget(b);
            // k is captured by value and points to a string literal, so it stays valid after the
            // loop. Its text is the order kind handed to the engine and must not be changed as a
            // mere caption.
            connect(b, &QPushButton::clicked, this, [this, k] { m.Manuell(k); });
        }
        auto* init = new QPushButton("-> Init Kelvaron");
        auto* save = new QPushButton("SAVE");
        auto* load = new QPushButton("LOAD");
        knoepfe->addWidget(init);
        knoepfe->addWidget(save);
        knoepfe->addWidget(load);
        g->addLayout(knoepfe, z++, 0, 1, 4);
        bild = new QLabel;
        bild->setMinimumSize(360, 160);
        g->addWidget(bild, z++, 0, 1, 4);
        list1 = new QListWidget;
        g->addWidget(list1, z++, 0, 1, 4);

        // The engine leaves out a step whose callback is empty, so these must be set before the
        // first Update below. OrderModulGeladen and Senden are not touched here and keep the
        // engine's defaults.
        m.LiesTicks = ticksLesen;
        m.Ticker = tickerFeld;
        m.TickSchreibzeiger = [](int16_t wp) {
            return wp > 0 && static_cast<size_t>(wp) < WPTabelle.size() ? WPTabelle[static_cast<size_t>(wp)].TickZeiger : 0;
        };
        m.Log = [this](const std::string& t) { list1additem(t); };
        m.HinweisZeit = [](const std::string& t, int32_t ms) { HinweisZeit(t, ms); };
        m.Darstellung = [this] { zeichnen(); };
        m.Anzeigen = [this] { anzeigen(); };

        connect(wlText1, &QLineEdit::textChanged, this, [this](const QString& t) { m.p.TradeIdAusgang = qs(t); });
        // The stop and time parameters are taken while typed when the guard takes them (a decimal
        // comma as the fraction); a text it refuses is named when the field is left, which then
        // shows the value in force.
        static const char* const parameter[6] = {"Trailingstop", "Gewinnmit.", "Schwellwert", "Parameter 2", "Startzeit", "Endzeit"};
        // What a parameter held before the typing began is what a refusal restores: the digits of a
        // number too long for it are taken one by one while they still fit.
        for (int i = 0; i < 6; ++i) {
            // Shared by the two handlers of one box, which outlive this loop pass. An empty
            // optional means no typing is under way; the first keystroke stores the old value and
            // leaving the field clears it again.
            auto vorher = std::make_shared<std::optional<std::string>>();
            connect(wlText2[i], &QLineEdit::textEdited, this, [this, i, vorher](const QString& t) {
                std::string& p = m.p.WLText2[static_cast<size_t>(i)];
                if (!*vorher) *vorher = p;
                const core::Zahlpruefung z = PruefeGetippt(qs(t), core::zahlbereich::Kurs);
                if (!z) return;
                p = ZahlInKraft(*z.wert);
                // Runs the stop system again from the existing entry and the last order kind, not
                // from the current price, so a changed distance acts on the position already held.
                m.InitSystem(m.Einstand, m.LetzteOrder);
                m.Update();
            });
            connect(wlText2[i], &QLineEdit::editingFinished, this, [this, i, vorher] {
                std::string& p = m.p.WLText2[static_cast<size_t>(i)];
                double v = ZahlSonstNull(vorher->value_or(p), core::zahlbereich::Kurs);
                // Taken text needs no storing here, because the keystroke handler has already put
                // it into p; v only gives ZahlFeld the value in force. Without typing before it,
                // vorher is empty and a refusal leaves the engine alone.
                if (!ZahlFeld(parameter[i], qs(wlText2[i]->text()), core::zahlbereich::Kurs, v) && *vorher) {
                    p = **vorher;
                    m.InitSystem(m.Einstand, m.LetzteOrder);
                    m.Update();
                }
                vorher->reset();
                // Rewrites the box only when it differs from p, which covers a refused text as
                // well as an accepted one that ZahlInKraft stored in another spelling.
                if (qs(wlText2[i]->text()) != p) wlText2[i]->setText(qt(p));
            });
        }
        // The switches and the stop system only store their value. The engine reads p whenever it
        // uses it, so they take effect at its next step, without InitSystem or Update being run
        // here.
        connect(wlCheck1, &QCheckBox::toggled, this, [this](bool an) { m.p.TrailAn = an; });
        connect(wlCheck2, &QCheckBox::toggled, this, [this](bool an) { m.p.GewinnAn = an; });
        connect(wlCheck3, &QCheckBox::toggled, this, [this](bool an) { m.p.Drehen = an; });
        connect(wlCheck4, &QCheckBox::toggled, this, [this](bool an) { m.p.Overnight = an; });
        connect(nurRouten, &QCheckBox::toggled, this, [this](bool an) { m.p.NurRouten = an; });
        connect(combo1, &QComboBox::currentIndexChanged, this, [this](int i) { m.p.Stopsystem = static_cast<int16_t>(i); });
        // The connection is made after the items were added, so filling the box does not fire it.
        // Balken starts at 100, which is also the first entry, so box and engine agree from the
        // start.
        connect(combo2, &QComboBox::currentIndexChanged, this, [this](int) {
            if (const core::Zahlpruefung p = core::PruefeZahltext(qs(combo2->currentText()), core::zahlbereich::Int32))
                m.Balken = static_cast<int32_t>(*p.wert);
            m.Update();
        });
        connect(wlText3, &QLineEdit::textEdited, this, [this](const QString& t) { m.KursBox = qs(t); });
        // Entry price and position are taken while typed when the guard takes them; a text it
        // refuses is named when the field is left, which then shows the value in force.
        const auto zahlfeld = [this](QLineEdit* feld, const char* name, core::Zahlbereich bereich, auto& ziel) {
            using T = std::remove_reference_t<decltype(ziel)>;
            // The value before the typing began is the one a refusal keeps.
            auto vorher = std::make_shared<std::optional<T>>();
            connect(feld, &QLineEdit::textEdited, this, [this, bereich, &ziel, vorher](const QString& t) {
                if (!*vorher) *vorher = ziel;
                if (const core::Zahlpruefung p = PruefeGetippt(qs(t), bereich)) {
                    ziel = static_cast<T>(*p.wert);
                    m.Update();
                }
            });
            connect(feld, &QLineEdit::editingFinished, this, [this, feld, name, bereich, &ziel, vorher] {
                T v = vorher->value_or(ziel);
                // ZahlFeld writes v only when it takes the text. If Position is 1 and 99999 is
                // typed, the digits up to 9999 are stored one by one; on leaving, the text is
                // refused, v is still 1, and Position and the box go back to 1.
                const bool genommen = ZahlFeld(name, qs(feld->text()), bereich, v);
                ziel = v;
                vorher->reset();
                if (genommen) return;
                feld->setText(QString::fromStdString(core::Str(ziel)));
                m.Update();
            });
        };
        zahlfeld(wlText5, "Einstand", core::zahlbereich::Kurs, m.Einstand);
        zahlfeld(wlText6, "Position", core::zahlbereich::Int16, m.Position);
        // The button's caption is the stored mode: the next one is worked out from its text, and
        // speichern saves that same text. Changing a caption therefore changes the state.
        connect(modus, &QPushButton::clicked, this, [this] { modusSetzen(NaechsterModus(qs(modus->text()))); });
        connect(wpKnopf, &QPushButton::clicked, this, [this] {
            if (!trademodul_hooks::WertpapierSuche) return;
            const int16_t wp = trademodul_hooks::WertpapierSuche();
            // A cancelled search returns 0, which also clears the security chosen before; the
            // module then has no ticks to read.
            m.WPNr = wp > 0 ? wp : int16_t{0};
            m.WertpapierBox = WertpapierBoxText(m.WPNr);
            anzeigen();
        });
        // Only this box drives the 200 ms step. While it is off, Update still runs when a
        // parameter, the entry, the position or the number of ticks is edited.
        connect(aktiv, &QCheckBox::toggled, this, [this](bool an) {
            if (an) timer1.start();
            else timer1.stop();
        });
        connect(list1, &QListWidget::currentTextChanged, list1, [this](const QString& t) { list1->setToolTip(t); });
        connect(init, &QPushButton::clicked, this, [this] { initKelvaron(); });
        connect(save, &QPushButton::clicked, this, [this] { speichern(); });
        connect(load, &QPushButton::clicked, this, [this] { laden(); });
        timer1.setInterval(200);
        connect(&timer1, &QTimer::timeout, this, [this] { m.Takt(); });

        core::IgnoreErrors([&] { Initskin(); });
        // Sets the mode to AUS with number 0 before loading, so a module without readable settings
        // does not keep the number an earlier window left in Signalmodus.
        modusSetzen({"AUS", ModusFarbe("AUS"), 0});
        m.Update();
        // Comes last because it changes widgets whose handlers write into the engine and calls
        // anzeigen, which needs the boxes to exist.
        laden();
    }

    void Initskin() { MachSkin(this, 0); }

    void list1additem(const std::string& t)
    {
        // Past 32000 entries the whole list is emptied rather than trimmed. Selecting the new row
        // scrolls to it and, through currentTextChanged, puts its full text into the tooltip.
        if (list1->count() > 32000) list1->clear();
        list1->addItem(qt(t));
        list1->setCurrentRow(list1->count() - 1);
    }

    void modusSetzen(const ModusSchritt& s)
    {
        modus->setText(qt(s.caption));
        modus->setStyleSheet(farbeCss(s.farbe));
        // Publishes the mode in the shared table under the module's number; the check keeps the
        // index within the 0 to 50 used for modules.
        if (m.Nr >= 0 && m.Nr <= 50) Signalmodus[5][m.Nr] = s.modus;
    }

    // Copies the engine's state into the boxes. setText does not emit textEdited, the signal the
    // handlers of these boxes listen to, so showing a value is not taken for input and does not
    // call Update again.
    void anzeigen()
    {
        wlText5->setText(qt(core::StrTrim(m.Einstand)));
        wlText6->setText(qt(core::StrTrim(int32_t{m.Position})));
        wlText3->setText(qt(m.KursBox));
        wlText4->setText(qt(m.WertpapierBox));
        label5->setText(qt(core::Str(m.Stop)));
        label4->setText(qt(core::Str(m.Schwelle) + (m.SchwelleErreicht ? "OK" : "--")));
        label4->setStyleSheet(m.SchwelleErreicht ? "color: blue" : "color: red");
        const GewinnText g = Gewinn(m);
        label3->setText(qt(g.text + m.GewinnLabel));
        label3->setStyleSheet(QString("color: rgb(%1,%2,%3)").arg(g.farbe & 0xFF).arg((g.farbe >> 8) & 0xFF).arg((g.farbe >> 16) & 0xFF));
    }

    void zeichnen()
    {
        // The floor of 100 by 80 keeps the drawing surface usable whatever size the label reports.
        // Darstellung below is the free drawing function, not the engine callback of the same name
        // that leads here.
        const int w = std::max(100, bild->width()), h = std::max(80, bild->height());
        platform::surface::ImageSurface s(w, h);
        Darstellung(s, m);
        bild->setPixmap(QPixmap::fromImage(s.Image()));
    }

    void initKelvaron()
    {
        // The position box through the guard as it is typed: a refused text shows the position in force
        // and passes nothing.
        int16_t position = m.Position;
        if (!ZahlFeld("Position", qs(wlText6->text()), core::zahlbereich::Int16, position)) {
            wlText6->setText(qt(core::StrTrim(int32_t{m.Position})));
            return;
        }
        // Passes on the outgoing trade ID, not the "TM<n>" under which the module receives
        // signals. position is a local copy, so m.Position is unchanged by this call; without a
        // Trader instance nothing is sent.
        if (Trader* t = TraderInstanz()) core::IgnoreErrors([&] { t->RemoteUpdate(m.p.TradeIdAusgang, position); });
    }

    void speichern()
    {
        TradeModulFensterwerte w;
        w.modus = qs(modus->text());
        // Positions are stored times 15 and divided by 15 in laden: x 40 is saved as 600 and comes
        // back as 40. Both places must keep the same factor or the window moves with each save and
        // load.
        w.links = x() * 15;
        w.oben = y() * 15;
        core::IgnoreErrors([&] { SaveInit(m, w, TModulDatei(Basispfad, m.Nr), core::clock::Now()); });
    }

    // LoadInit fills the engine and w first; the widgets are then set from them. The toggles and
    // combo1 fire their handlers while this happens, but only write back the value just loaded.
    // Without a result the window stays as it is.
    void laden()
    {
        TradeModulFensterwerte w;
        w.modus = qs(modus->text());
        std::optional<TradeModulVortag> v;
        core::IgnoreErrors([&] { v = LoadInit(m, w, TModulDatei(Basispfad, m.Nr), tickerSuchen); });
        if (!v) return;
        wlText1->setText(qt(m.p.TradeIdAusgang));
        for (int i = 0; i < 6; ++i) wlText2[i]->setText(qt(m.p.WLText2[static_cast<size_t>(i)]));
        combo1->setCurrentIndex(m.p.Stopsystem);
        wlCheck1->setChecked(m.p.TrailAn);
        wlCheck2->setChecked(m.p.GewinnAn);
        wlCheck3->setChecked(m.p.Drehen);
        wlCheck4->setChecked(m.p.Overnight);
        modusSetzen({w.modus, ModusFarbe(w.modus), ModusNummer(w.modus)});
        // 0/0 counts as no saved position, so the window then stays where the system places it.
        if (w.links != 0 || w.oben != 0) move(w.links / 15, w.oben / 15);
        anzeigen();
        const TradeModulVortag vortag = *v;
        // Waits until the constructor has returned and the window is registered and shown, since
        // the check may raise a notice or pass the position on. The result is captured as a copy
        // because v ends with this function; with this as context the call is dropped if the
        // window is gone by then.
        QTimer::singleShot(50, this, [this, vortag] {
            const auto e = VortagPruefen(m, vortag, core::clock::Now());
            if (e == VortagErgebnis::ZuAlt) HinweisOhneModal("Die Einstellungen sind zu alt - bitte neu einstellen!");
            else if (e == VortagErgebnis::Wiederhergestellt) initKelvaron();
        });
    }

    TradeModulEngine m;
    QCheckBox* aktiv = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Stops the price step first so the state does not change while it is saved. Saving
        // happens on close only through this handler; deleting the window without close() skips
        // it.
        timer1.stop();
        speichern();
        e->accept();
    }

private:
    QLabel *label1, *label3, *label4, *label5, *bild;
    QLineEdit *wlText1, *wlText3, *wlText4, *wlText5, *wlText6;
    std::array<QLineEdit*, 6> wlText2{};
    QCheckBox *wlCheck1 = nullptr, *wlCheck2 = nullptr, *wlCheck3, *wlCheck4, *nurRouten;
    QComboBox *combo1, *combo2;
    QPushButton *modus, *wpKnopf;
    QListWidget* list1;
    QTimer timer1;
};

// One slot per module number, 1 to 50; slot 0 stays empty so the number can be used as the index.
std::array<QPointer<TradeModulFensterQt>, 51>& TradeModulFenster()
{
    static std::array<QPointer<TradeModulFensterQt>, 51> f;
    return f;
}

// ---- the question window

class FrageFenster : public QWidget {
public:
    // Shows the signal questions one at a time. An answer or the all-no button changes the queue
    // in f and starts timer1, which fetches the next question once the click handler has returned.
    FrageFenster()
    {
        setWindowTitle("Frage");
        auto* l = new QVBoxLayout(this);
        label1 = new QLabel;
        l->addWidget(label1);
        auto* z = new QHBoxLayout;
        const char* k[3] = {"&Ja", "&Nein", "&Test"};
        for (int i = 0; i < 3; ++i) {
            auto* b = new QPushButton(k[i]);
            z->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, i] {
                // The button order must follow the numbering of Antwort: Ja is 1, Nein 2 and Test
                // 3.
                f.Beantworte(static_cast<SignalFragen::Antwort>(i + 1));
                timer1.start();
            });
        }
        l->addLayout(z);
        alle = new QPushButton("Alle Fragen NEIN bist auf die letzte ...");
        l->addWidget(alle);
        connect(alle, &QPushButton::clicked, this, [this] {
            f.AlleNein();
            timer1.start();
        });
        f.Slist1 = [](const std::string& t) {
            if (orderform_calls::Slist1Add) orderform_calls::Slist1Add(t);
        };
        timer1.setSingleShot(true);
        timer1.setInterval(1);
        connect(&timer1, &QTimer::timeout, this, [this] { Queue(); });
        timer2.setInterval(1000);
        // Brings the window back every second while a question is open. A click on its free area
        // hides it, but only an empty queue stops this timer, so an unanswered question returns.
        connect(&timer2, &QTimer::timeout, this, [this] { show(); });
        core::IgnoreErrors([&] { MachSkin(this, 0); });
    }
    void Queue()
    {
        const auto q = f.Queue();
        if (q.leer) {
            timer2.stop();
            hide();
            return;
        }
        setWindowTitle(qt(q.caption));
        alle->setVisible(q.alleNeinSichtbar);
        timer2.start();
        label1->setText(qt(q.text));
        show();
    }
    SignalFragen f;
    QTimer timer1, timer2;

protected:
    void mousePressEvent(QMouseEvent*) override { hide(); }

private:
    QLabel* label1;
    QPushButton* alle;
};

// Returns the single question window. With anlegen false it returns null if the window was not yet
// created, so the teardown does not build one just to delete it. Closing only hides the window,
// which keeps its queue.
FrageFenster* frageFenster(bool anlegen)
{
    static QPointer<FrageFenster> f;
    if (!f && anlegen) f = new FrageFenster;
    return f;
}

// ---- the timer window

class TimerFenster : public QWidget {
public:
    // Connects the boxes to TradeModulTimerLogik t, which holds the state and decides. The pattern
    // throughout is nachLesen to copy the boxes into t, one call on t, then farben and zeitgeber
    // to show and apply what it changed.
    TimerFenster()
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle("Trademodul Timer");
        auto* g = new QGridLayout(this);
        check1 = new QCheckBox("Timerstart ab:");
        text1 = new QLineEdit("9");
        check2 = new QCheckBox("TradeModul Close ab:");
        text2 = new QLineEdit("20");
        g->addWidget(check1, 0, 0);
        g->addWidget(text1, 0, 1);
        g->addWidget(check2, 1, 0);
        g->addWidget(text2, 1, 1);
        auto* raster = new QGridLayout;
        // Box i stands for module i + 1, five to a row: module 12 has i 11 and sits in row 2,
        // column 1, both counted from 0. t.module uses the same zero-based index.
        for (int i = 0; i < 50; ++i) {
            module[static_cast<size_t>(i)] = new QCheckBox(qt(core::Str(int32_t{i + 1})));
            raster->addWidget(module[static_cast<size_t>(i)], i / 5, i % 5);
        }
        g->addLayout(raster, 2, 0, 1, 3);
        const char* opt[7] = {"TradeModul Fenster öffnen", "Sofort AUTO Aktiv", "STARTZentick", "AUTO",
                              "Kelvaron starten", "Kelvaron aktivieren", "Fenster nebeneinander"};
        for (int i = 0; i < 7; ++i) {
            optionen[static_cast<size_t>(i)] = new QCheckBox(opt[i]);
            g->addWidget(optionen[static_cast<size_t>(i)], 3 + i, 0, 1, 2);
        }
        wlCheck3 = new QCheckBox("Trademodul Timer immer starten");
        g->addWidget(wlCheck3, 10, 0, 1, 2);
        auto* start = new QPushButton("Ablauf Start");
        auto* schliessen = new QPushButton("TM schliessen");
        auto* reset = new QPushButton("Timer Reset");
        g->addWidget(start, 11, 0);
        g->addWidget(schliessen, 11, 1);
        g->addWidget(reset, 11, 2);

        t.OrderformOeffnen = [] { menue_ziele::Rufe("Trader", 0); };
        t.OrderformAktivieren = [] {
            if (orderform_calls::KelvaronAktivieren) orderform_calls::KelvaronAktivieren();
        };
        // Goes through the menu target rather than TradeModulOeffnen, because that target also
        // sets TradeModulIndex and marks the module as opened.
        t.ModulOeffnen = [](int16_t n) { menue_ziele::Rufe("TradeModul1", n); };
        t.ModulAktiv = [](int16_t n) { TradeModulAktiv(n, true); };
        t.ModulSchliessen = TradeModulSchliessen;
        t.Nebeneinander = [] { menue_ziele::Rufe("charts_anordnen", 2); };

        connect(check1, &QCheckBox::toggled, this, [this](bool an) { armStart(an); });
        connect(check2, &QCheckBox::toggled, this, [this](bool an) { armClose(an); });
        connect(start, &QPushButton::clicked, this, [this] {
            nachLesen();
            t.AblaufStart();
        });
        connect(schliessen, &QPushButton::clicked, this, [this] {
            nachLesen();
            t.TMSchliessen();
        });
        connect(reset, &QPushButton::clicked, this, [this] {
            nachLesen();
            t.Timer_Reset();
            farben();
            zeitgeber();
        });
        connect(wlCheck3, &QCheckBox::toggled, this, [](bool an) { TradeModulTimerAn = an ? 1 : 0; });
        timer1.setInterval(10000);
        timer2.setInterval(10000);
        connect(&timer1, &QTimer::timeout, this, [this] {
            // Without reporting, since no user is acting here: a half-typed hour must not raise a
            // message every ten seconds.
            nachLesen(false);
            t.Timer1_Timer(core::clock::Now());
            farben();
            zeitgeber();
        });
        connect(&timer2, &QTimer::timeout, this, [this] {
            nachLesen(false);
            t.Timer2_Timer(core::clock::Now());
            farben();
            zeitgeber();
        });

        core::IgnoreErrors([&] { t.LoadInit(Basispfad + "TradeModulTimer.ini", core::clock::Now()); });
        // Has to follow LoadInit, since it fills the boxes from t; any nachLesen before it would
        // overwrite the loaded values with the empty boxes.
        vorLesen();
        wlCheck3->setChecked(TradeModulTimerAn != 0);
        core::IgnoreErrors([&] { MachSkin(this, 0); });
        if (t.links != 0 || t.oben != 0) move(t.links / 15, t.oben / 15);
        farben();
        zeitgeber();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Takes the boxes over once more before saving, as edits to the hours, modules and options
        // do not reach t by themselves.
        nachLesen(true, true);
        t.links = x() * 15;
        t.oben = y() * 15;
        core::IgnoreErrors([&] { t.SaveInit(Basispfad + "TradeModulTimer.ini"); });
        TradeModulTimerAn = wlCheck3->isChecked() ? 1 : 0;
        e->accept();
    }

private:
    void armStart(bool an)
    {
        nachLesen();
        t.ArmStart(an);
        farben();
        zeitgeber();
    }
    void armClose(bool an)
    {
        nachLesen();
        t.ArmClose(an);
        farben();
        zeitgeber();
    }
    // The two hours through the number road: a user's step names a refused one and its field
    // shows the hour in force; the timers take only what the guard takes, without a word.
    void nachLesen(bool melden = true, bool ohneWarten = false)
    {
        Zahleingabe e;
        ZahltextFeld(melden ? &e : nullptr, "Timerstart ab:", text1, {0, 24}, t.startStunde);
        ZahltextFeld(melden ? &e : nullptr, "TradeModul Close ab:", text2, {0, 24}, t.closeStunde);
        e.melden(ohneWarten);
        for (size_t i = 0; i < 50; ++i) t.module[i] = module[i]->isChecked();
        for (size_t i = 0; i < 7; ++i) t.optionen[i] = optionen[i]->isChecked();
    }
    void vorLesen()
    {
        // Without the blockers, setChecked would call armStart, whose nachLesen would copy the
        // still unfilled module and option boxes over the loaded values in t and arm the timer a
        // second time.
        const QSignalBlocker b1(check1), b2(check2);
        text1->setText(qt(t.startStunde));
        text2->setText(qt(t.closeStunde));
        check1->setChecked(t.startScharf);
        check2->setChecked(t.closeScharf);
        for (size_t i = 0; i < 50; ++i) module[i]->setChecked(t.module[i]);
        for (size_t i = 0; i < 7; ++i) optionen[i]->setChecked(t.optionen[i]);
    }
    void farben()
    {
        text1->setStyleSheet(t.timer1 ? "background-color: rgb(0,255,0)" : "background-color: white");
        text2->setStyleSheet(t.timer2 ? "background-color: rgb(0,255,0)" : "background-color: white");
    }
    // Matches the Qt timers to the flags in t. A running timer is not started again, because
    // start() would begin its ten seconds anew and repeated clicks could keep pushing the next
    // step back.
    void zeitgeber()
    {
        if (t.timer1 && !timer1.isActive()) timer1.start();
        if (!t.timer1) timer1.stop();
        if (t.timer2 && !timer2.isActive()) timer2.start();
        if (!t.timer2) timer2.stop();
    }

    TradeModulTimerLogik t;
    QCheckBox *check1, *check2, *wlCheck3;
    QLineEdit *text1, *text2;
    std::array<QCheckBox*, 50> module{};
    std::array<QCheckBox*, 7> optionen{};
    QTimer timer1, timer2;
};

QPointer<TimerFenster>& timerFenster()
{
    static QPointer<TimerFenster> f;
    return f;
}

// Keeps to one timer window. It deletes itself on close, which empties the QPointer, so the next
// call builds a new one from the ini file.
TimerFenster* timerZeigen()
{
    if (!timerFenster()) timerFenster() = new TimerFenster;
    timerFenster()->show();
    timerFenster()->raise();
    timerFenster()->activateWindow();
    return timerFenster();
}

}  // namespace

// Returns the engine inside window n, or null outside 1 to 50. The pointer is valid only as long
// as that window exists, so use it at once and do not store it.
TradeModulEngine* TradeModulOeffnen(int16_t n)
{
    if (n < 1 || n > 50) return nullptr;
    auto& f = TradeModulFenster()[static_cast<size_t>(n)];
    if (!f) f = new TradeModulFensterQt(n);
    f->show();
    f->raise();
    return &f->m;
}

void TradeModulAktiv(int16_t n, bool an)
{
    if (n < 1 || n > 50) return;
    // Acts only on an open window, so the module has to be opened first. setChecked fires the
    // toggled handler, which starts or stops the price step; setting the state it already has does
    // nothing.
    if (auto& f = TradeModulFenster()[static_cast<size_t>(n)]) f->aktiv->setChecked(an);
}

void TradeModulSchliessen(int16_t n)
{
    if (n < 1 || n > 50) return;
    if (auto& f = TradeModulFenster()[static_cast<size_t>(n)]) f->close();
}

void SchliesseTrademodulFenster()
{
    for (int16_t n = 1; n <= 50; ++n) {
        if (auto& f = TradeModulFenster()[static_cast<size_t>(n)]) {
            // close() runs closeEvent and so saves the settings. Qt's delete-on-close only takes
            // place later in the event loop, hence the explicit delete, which makes sure the
            // window is gone when this function returns.
            f->close();
            delete f.data();
        }
    }
    if (auto* q = frageFenster(false)) delete q;
    if (timerFenster()) delete timerFenster().data();
}

void RegistriereTrademodule()
{
    // The menu entry n: opened from the menu, so "TM<n>" signals reach it.
    menue_ziele::Setze("TradeModul1", [](int16_t n, int16_t, int16_t) {
        if (n < 1 || n > 50) return;
        TradeModulIndex = n;
        TradeModulGeoeffnet[n] = 1;
        TradeModulOeffnen(n);
    });
    menue_ziele::Setze("TradeModulTimer", [](int16_t, int16_t, int16_t) { timerZeigen(); });
    menue_ziele::Setze("TWS_Kurs", [](int16_t, int16_t, int16_t) { ZeigeTwsKurs(); });
    // A "TM<n>" signal creates the closed window n again; it is module n.
    orderform_calls::Process_GlSv3 = [](int16_t n) {
        // A newly built window has loaded its settings in its constructor, so the engine handles
        // the signal with its saved parameters.
        if (TradeModulEngine* m = TradeModulOeffnen(n)) m->Process_GlSv3();
    };
    orderform_calls::FrageTimerEin = [] { frageFenster(true)->timer1.start(); };
    // A refused main order goes back to the trade module its signal names ("Q=TM<n>").
    orderform_calls::OrderAbgelehnt = [](const std::string& text, const std::string& grund) {
        const auto q = text.find("Q=TM");
        if (q == std::string::npos) return;
        int n = 0;
        // Reads the digits after "Q=TM" and stops once n exceeds 50, so a long number cannot
        // overflow: "Q=TM12 " gives 12, while "Q=TM12345" stops at 123 and is rejected below. No
        // digit at all leaves 0, which is rejected too.
        for (size_t i = q + 4; i < text.size() && text[i] >= '0' && text[i] <= '9' && n <= 50; ++i) n = n * 10 + (text[i] - '0');
        if (n < 1 || n > 50) return;
        // A closed module is not opened again for a refusal, because the state before the signal
        // was held in its engine and is gone with the window.
        if (auto& f = TradeModulFenster()[static_cast<size_t>(n)]) f->m.Abgelehnt(text, grund);
    };
    // The Dododeru windows' "&AUTO" buttons, and their settings in the screen setups' wavest1.dat.
    menue_ziele::Setze("WaveAutoEdit", [](int16_t n, int16_t, int16_t) { ZeigeWaveAutoEdit(n); });
    bildschirm_hooks::SchreibWavestFenster = SchreibWavestFenster;
    bildschirm_hooks::LiesWavestFenster = LiesWavestFenster;
}

void TradeModulTimerBeimStart(bool nichtMinimieren)
{
    // The flag comes from the "Trademodul Timer immer starten" box. Minimised or not, the window
    // is really created, because its constructor loads the settings and starts the timers.
    if (TradeModulTimerAn == 0) return;
    TimerFenster* f = timerZeigen();
    if (!nichtMinimieren) f->showMinimized();
}

}  // namespace tix
