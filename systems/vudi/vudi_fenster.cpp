#include "systems/vudi/vudi_fenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>

#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/small_settings_files.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"
#include "platform/surface/image_surface.h"
#include "systems/vudi/vudi_chart.h"
#include "systems/vudi/vudi_echtzeit.h"
#include "core/program_globals.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "systems/vudi/vudi_kurse.h"
#include "systems/vudi/vudi_lauf.h"
#include "systems/vudi/vudi_listen.h"
#include "systems/vudi/vudi_paradatei.h"
#include "systems/vudi/vudi_timer.h"

namespace vudi {

namespace {

const std::string* gNamen = nullptr;

QString QT(const std::string& s) { return QString::fromStdString(s); }
std::string ST(const QString& s) { return s.toStdString(); }

// Screen order of the grid rows (row index k of parameter p(k+1)) with their labels.
struct Reihe {
    int k;
    const char* text;
};
const Reihe kReihen[27] = {
    {0, "Vorglättung"},      {1, "Typ 0/1/2"},         {2, "Linien Art"},        {3, "Linien-Parameter"},
    {11, "Prozent-Typ"},     {4, "Trailing Stop"},     {5, "Schwellwert"},       {6, "1.Signal"},
    {7, "L.Signal"},         {8, "Handelszeit von"},   {9, "Handelszeit bis"},   {24, "Letzter Eintritt"},
    {10, "% für Mittellinien"}, {12, "Handel A.Linie 6"}, {13, "Handel A.Linie 5"}, {14, "Handel A.Linie 4"},
    {15, "Handel A.Linie 3"}, {16, "Handel A.Linie 2"}, {17, "Handel A.Linie 1"}, {18, "Toleranzband %"},
    {19, "Wechselpotential"}, {20, "Trades mit Fix-GM"}, {21, "FIX-Gew.mitnahme"}, {22, "Punkte(0) Proz(1)"},
    {23, "Max.Tagesverlust"}, {25, "%Gewinn bis TR"},   {26, "TR Wert"},
};

class Voruzezero : public QWidget {
public:
    explicit Voruzezero(int16_t nr) : nr_(nr), bild_(760, 380)
    {
        setWindowTitle("Advanced Line Indicator System " + QString::number(nr));
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* haupt = new QHBoxLayout(this);
        auto* links = new QVBoxLayout;
        auto* auswahl = new QGridLayout;
        Combo1 = new QComboBox;
        Combo1->addItems({"System 1: variable Aktionslinien / long short nach Einstellung A",
                          "System 2: feste Aktionslinien HiLo 1.5 3.5 5",
                          "System 3: variable Aktionslinien / long short nach Einstellung B"});
        Combo2 = new QComboBox;
        for (int16_t i = 1; i <= tix::WPAnzahl[0] && i < static_cast<int16_t>(tix::WPTicker.size()); ++i)
            Combo2->addItem(QString::number(i) + " " + QT(tix::WPTicker[i]) + " " +
                            QT(tix::WPTabelle[static_cast<std::size_t>(i)].Bezeichnung) + " ");
        Combo3 = new QComboBox;
        Combo4 = new QComboBox;
        for (auto* c : {Combo3, Combo4})
            c->addItems({"Ticks", " 1.Minuten", " 2.Minuten", " 3.Minuten"});
        Combo3->setCurrentIndex(1);
        WLText4 = new QLineEdit("010103");
        WLText5 = new QLineEdit("010103");
        Check5 = new QCheckBox("INVERS");
        WLCheck3 = new QCheckBox("TS Fix");
        Check6 = new QCheckBox("MANUELL");
        Combo11 = new QComboBox;
        Combo11->setEditable(true);
        fill();
        auswahl->addWidget(new QLabel("System"), 0, 0);
        auswahl->addWidget(Combo1, 0, 1, 1, 3);
        auswahl->addWidget(new QLabel("Wertpapier"), 1, 0);
        auswahl->addWidget(Combo2, 1, 1, 1, 3);
        auswahl->addWidget(new QLabel("Linien-Quelldaten"), 2, 0);
        auswahl->addWidget(Combo3, 2, 1);
        auswahl->addWidget(new QLabel("Kurs-Quelldaten"), 2, 2);
        auswahl->addWidget(Combo4, 2, 3);
        auswahl->addWidget(new QLabel("Von / Bis"), 3, 0);
        auswahl->addWidget(WLText4, 3, 1);
        auswahl->addWidget(WLText5, 3, 2);
        auto* checks = new QHBoxLayout;
        checks->addWidget(WLCheck3);
        checks->addWidget(Check6);
        checks->addWidget(Check5);
        checks->addWidget(Combo11);
        auswahl->addLayout(checks, 4, 0, 1, 4);
        links->addLayout(auswahl);
        auto* raster = new QGridLayout;
        raster->addWidget(new QLabel("von / bis /Schrittweite"), 0, 1, 1, 3);
        for (int z = 0; z < 27; ++z) {
            const int k = kReihen[z].k;
            raster->addWidget(new QLabel(kReihen[z].text), z + 1, 0);
            for (int s = 0; s < 3; ++s) {
                text_[k][s] = new QLineEdit(s == 2 ? "1" : "0");
                text_[k][s]->setMaximumWidth(70);
                raster->addWidget(text_[k][s], z + 1, s + 1);
            }
        }
        links->addLayout(raster);
        haupt->addLayout(links);

        auto* rechts = new QVBoxLayout;
        auto* knoepfe = new QHBoxLayout;
        for (int i = 0; i < 4; ++i) {
            static const char* namen[4] = {"START", "S1", "S2", "S3"};
            Command1[i] = new QPushButton(namen[i]);
            knoepfe->addWidget(Command1[i]);
            connect(Command1[i], &QPushButton::clicked, this, [this, i] { Rechne(static_cast<int16_t>(i)); });
        }
        Combo6 = new QComboBox;
        Combo6->addItems({"Gewinn/Verlust", "Trades", "Max.Drawdown", "Gewinnverhältnis G/DrawDown", "Gewinn je Trade",
                          "GewinnTage/VerlustTage", "GewinnTrades/VerlustTrades"});
        WLCombo1 = new QComboBox;
        WLCombo1->setEditable(true);
        WLCombo1->addItems({"0", "-999999"});
        WLCombo1->setCurrentIndex(1);
        auto* zeigen = new QPushButton("Zeigen");
        connect(zeigen, &QPushButton::clicked, this, [this] { Zeige(); });
        knoepfe->addWidget(Combo6);
        knoepfe->addWidget(WLCombo1);
        knoepfe->addWidget(zeigen);
        Check1 = new QCheckBox("Signale zeigen");
        WLCheck1 = new QCheckBox("ausführlich");
        knoepfe->addWidget(Check1);
        knoepfe->addWidget(WLCheck1);
        rechts->addLayout(knoepfe);
        Label10 = new QLabel("Counter:");
        rechts->addWidget(Label10);
        auto* rt = new QHBoxLayout;
        Command11 = new QPushButton("Realtime-Modus!");
        Command13 = new QPushButton("&Start Realtime");
        WLCommand2 = new QPushButton("&AUS");
        Text2 = new QLineEdit("VUDI" + QString::number(nr));
        Combo10 = new QComboBox;
        Combo10->setMinimumWidth(300);
        rt->addWidget(Command11);
        rt->addWidget(Command13);
        rt->addWidget(WLCommand2);
        rt->addWidget(new QLabel("Trade-ID:"));
        rt->addWidget(Text2);
        rt->addWidget(Combo10);
        rechts->addLayout(rt);
        connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
        connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
        connect(WLCommand2, &QPushButton::clicked, this, [this] { WLCommand2_Click(); });
        Timer1.setInterval(50);
        connect(&Timer1, &QTimer::timeout, this, [this] { Work(); });
        Pp1 = new QLabel;
        Pp1->setMinimumSize(760, 380);
        rechts->addWidget(Pp1);
        WLList1 = new QListWidget;
        WLList2 = new QListWidget;
        QFont mono("Courier New");
        mono.setStyleHint(QFont::Monospace);
        WLList1->setFont(mono);
        WLList2->setFont(mono);
        auto* listen = new QHBoxLayout;
        listen->addWidget(WLList1);
        listen->addWidget(WLList2);
        rechts->addLayout(listen);
        haupt->addLayout(rechts);
        connect(WLList1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { SatzUebernehmen(ST(it->text())); });
        connect(WLList2, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ProtokollKlick(ST(it->text())); });
        chart_ = std::make_unique<VudiChart>(bild_, w_, einst_);
        chart_->Verbinde();
        load();
    }

    // Real time: the grid's "from" values on today, re-run whenever new quotes arrived.
    void Command11_Click()
    {
        w_.EchtzeitModus = 1;
        Command11->setEnabled(false);
    }
    bool RealtimeLaeuft() const { return rt_.Laeuft; }
    void Command13_Click()
    {
        if (!rt_.Laeuft) {
            Kontext(k_);
            EchtzeitStarten(k_, rt_);
            Check1->setChecked(true);
            Combo10->clear();
            WLList2->clear();
            Command13->setText("&Stop Realtime");
            Timer1.start();
        } else {
            EchtzeitStoppen(k_, rt_);
            Command13->setText("&Start Realtime");
            Timer1.stop();
        }
    }
    void WLCommand2_Click()
    {
        const SignalModusSchritt m = NaechsterSignalModus(ST(WLCommand2->text()));
        WLCommand2->setText(QT(m.Text));
        tix::Signalmodus[4][nr_] = m.Modus;
        WLCommand2->setStyleSheet(QString("background: #%1%2%3")
                                      .arg(m.Farbe & 0xFF, 2, 16, QChar('0'))
                                      .arg((m.Farbe >> 8) & 0xFF, 2, 16, QChar('0'))
                                      .arg((m.Farbe >> 16) & 0xFF, 2, 16, QChar('0')));
    }
    void SetzeModusText(const QString& t) { WLCommand2->setText(t); }
    void Work()
    {
        if (w_.EchtzeitModus == 0) {
            Timer1.stop();
            return;
        }
        const int16_t wp = k_.WPNr;
        int32_t c = 0, d = 0;
        if (wp >= 1 && wp < static_cast<int16_t>(tix::WPTabelle.size())) {
            c = tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger;
            core::Step("Work", [&] { d = tix::RingZustand(1, wp).Zeiger; });
        }
        k_.ErlaubtesSignalmodus = tix::Signalmodus[4][nr_];
        k_.TradeId = ST(Text2->text());
        k_.SignalWeitergabe = [](const VudiSignal& s) {
            if (!(tix::OrderModulGeoeffnet != 0 && tix::TraderInstanz())) {
                tix::HinweisOhneModal("Bitte zuerst Kelvaron starten!");
                return;
            }
            tix::Signal.SignalZiel = s.Ziel;
            tix::Signal.SignalErlaubnis = 16;
            tix::Signal.SignalQuelle = 4;
            tix::Signal.SignalQuellNr = s.QuellNr;
            tix::Signal.SignalWP = s.WP;
            tix::Signal.Signaltext = s.Text;
            tix::TraderInstanz()->process_glsv1();
        };
        const std::size_t vorher = k_.SignalListe.size();
        for (const auto& z : EchtzeitSchritt(k_, rt_, c, d))
            WLList2->addItem(QT(z));
        for (std::size_t i = vorher; i < k_.SignalListe.size(); ++i)
            Combo10->addItem(QT(k_.SignalListe[i]));
        if (Combo10->count() > 0)
            Combo10->setCurrentIndex(Combo10->count() - 1);
        if (WLList2->count() > 0)
            WLList2->setCurrentRow(WLList2->count() - 1);
    }

    void fill()
    {
        Combo11->clear();
        for (const auto& e : std::filesystem::directory_iterator("Userdata/Vudi", fehler_))
            if (e.path().extension() == ".LIN" || e.path().extension() == ".lin")
                Combo11->addItem(QT(e.path().filename().string()));
        Combo11->setEditText("Auswahl...");
    }

    void load()
    {
        PLParaDaten d = Daten();
        if (LiesParaDatei(ParaDatei(nr_), d))
            Setze(d);
    }
    void save() { SchreibParaDatei(ParaDatei(nr_), Daten()); }

    PLParaDaten Daten() const
    {
        PLParaDaten d;
        d.System = static_cast<int16_t>(Combo1->currentIndex() + 1);
        d.WPNr = static_cast<int16_t>(core::Val(ST(Combo2->currentText())));
        d.LinienQuelle = static_cast<int16_t>(Combo3->currentIndex());
        d.KursQuelle = static_cast<int16_t>(Combo4->currentIndex());
        d.VonText = ST(WLText4->text());
        d.BisText = ST(WLText5->text());
        for (int k = 0; k < 27; ++k)
            for (int s = 0; s < 3; ++s)
                d.Raster[k][s] = ST(text_[k][s]->text());
        d.Invers = Check5->isChecked();
        d.TSFix = WLCheck3->isChecked();
        d.Manuell = Check6->isChecked();
        d.LinienDatei = ST(Combo11->currentText());
        return d;
    }
    void Setze(const PLParaDaten& d)
    {
        Combo1->setCurrentIndex(std::clamp<int>(d.System - 1, 0, 2));
        for (int i = 0; i < Combo2->count(); ++i)
            if (static_cast<int16_t>(core::Val(ST(Combo2->itemText(i)))) == d.WPNr)
                Combo2->setCurrentIndex(i);
        Combo3->setCurrentIndex(std::clamp<int>(d.LinienQuelle, 0, 3));
        Combo4->setCurrentIndex(std::clamp<int>(d.KursQuelle, 0, 3));
        WLText4->setText(QT(d.VonText));
        WLText5->setText(QT(d.BisText));
        for (int k = 0; k < 27; ++k)
            for (int s = 0; s < 3; ++s)
                text_[k][s]->setText(QT(d.Raster[k][s]));
        Check5->setChecked(d.Invers);
        WLCheck3->setChecked(d.TSFix);
        Check6->setChecked(d.Manuell);
        Combo11->setEditText(QT(core::RTrim(d.LinienDatei)));
    }

    void Kontext(VudiLaufKontext& k)
    {
        const PLParaDaten d = Daten();
        k.VudiNr = nr_;
        for (int q = 1; q <= 27; ++q) {
            k.Von[q] = static_cast<float>(core::Val(d.Raster[q - 1][0]));
            k.Bis[q] = static_cast<float>(core::Val(d.Raster[q - 1][1]));
            k.Schritt[q] = static_cast<float>(core::Val(d.Raster[q - 1][2]));
        }
        k.System = d.System;
        k.WPNr = d.WPNr;
        k.LinienQuelle = d.LinienQuelle;
        k.KursQuelle = d.KursQuelle;
        k.VonText = d.VonText;
        k.BisText = d.BisText;
        k.Invers = d.Invers;
        k.TSFix = d.TSFix;
        k.Manuell = d.Manuell;
        k.LinienDatei = d.LinienDatei;
        k.LadeKursreihe = LadeKursreihe;
        k.NachTagZeichnen = [this] { Zeichne(); };
        k.Fortschritt = [this](int64_t c, int64_t, int32_t) { Label10->setText(QString::number(c)); };
    }

    void Rechne(int16_t index)
    {
        if (laeuft_) {
            w_.Abbruch = 1;
            return;
        }
        laeuft_ = true;
        static const char* namen[4] = {"START", "S1", "S2", "S3"};
        Command1[index]->setText("STOP");
        w_.SignaleZeigen = Check1->isChecked();
        w_.Ausfuehrlich = WLCheck1->isChecked();
        Kontext(k_);
        if (index == 1)
            w_.Protokoll.clear(), w_.Tradeliste.clear();
        Rechenlauf(k_, index);
        Command1[index]->setText(namen[index]);
        Label10->setText(QString::number(k_.Zaehler) + " Ende");
        laeuft_ = false;
        if (index == 0)
            Zeige();
        if (index == 1) {
            WLList2->clear();
            for (const auto& z : w_.Protokoll)
                WLList2->addItem(QT(z));
        }
    }

    void Zeige()
    {
        WLList1->clear();
        for (const auto& z : vudi::Zeigen(ResultDatei(nr_), static_cast<int16_t>(Combo6->currentIndex()),
                                          static_cast<float>(core::Val(ST(WLCombo1->currentText())))))
            WLList1->addItem(QT(z));
    }

    void SatzUebernehmen(const std::string& zeile)
    {
        const int32_t r = SatzNrAusZeile(zeile);
        if (r == 0)
            return;
        k_.AktSatz = LiesSatzAusDatei(ResultDatei(nr_), r);
        k_.AktSatz.Gueltig = -1;
        k_.AktSatzNr = r;
        w_.ProtTrades = 0;
        w_.ProtGewinn = 0;
        Rechne(1);
        WLList2->insertItem(0, QT("Satz: #" + core::Str(r)));
        for (const auto& z : SatzSummen(k_.AktSatz, w_.ProtTrades, w_.ProtGewinn))
            WLList2->addItem(QT(z));
    }

    void ProtokollKlick(const std::string& zeile)
    {
        for (int i = WLList2->currentRow(); i >= 0; --i) {
            const std::string t = ST(WLList2->item(i)->text());
            const auto p = t.find("START");
            if (p != std::string::npos && t.size() >= p + 12) {
                k_.GewaehlterTag = t.substr(p + 6, 6);
                einst_.GewaehlterTag = k_.GewaehlterTag;
                Rechne(2);
                break;
            }
        }
        (void)zeile;
    }

    void Zeichne()
    {
        chart_->ChartUpdate();
        Pp1->setPixmap(QPixmap::fromImage(bild_.Image()));
    }

    int16_t nr_;
    std::error_code fehler_;
    VudiDaten w_;
    VudiLaufKontext k_{w_};
    VudiChartEinstellung einst_;
    platform::surface::ImageSurface bild_;
    std::unique_ptr<VudiChart> chart_;
    bool laeuft_ = false;
    VudiEchtzeit rt_;
    QTimer Timer1;
    QPushButton *Command11, *Command13, *WLCommand2;
    QLineEdit* Text2;
    QComboBox* Combo10;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4, *Combo6, *Combo11, *WLCombo1;
    QLineEdit *WLText4, *WLText5;
    QCheckBox *Check1, *Check5, *Check6, *WLCheck1, *WLCheck3;
    std::array<std::array<QLineEdit*, 3>, 27> text_{};
    std::array<QPushButton*, 4> Command1{};
    QLabel *Label10, *Pp1;
    QListWidget *WLList1, *WLList2;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        save();
        tix::LinienSystemOffen[static_cast<std::size_t>(nr_)] = 0;
        QWidget::closeEvent(e);
    }
};

std::array<QPointer<Voruzezero>, 51> gFenster;

class TimerFenster : public QWidget {
public:
    explicit TimerFenster(int16_t k) : t_(VudiTimerFenster(k))
    {
        setWindowTitle(QT(t_.Titel()));
        auto* l = new QGridLayout(this);
        Text1 = new QLineEdit(QT(t_.StartText));
        Text2 = new QLineEdit(QT(t_.EndeText));
        Check1 = new QCheckBox("Timerstart ab:");
        Check2 = new QCheckBox("Vudi Close ab:");
        l->addWidget(Check1, 0, 0);
        l->addWidget(Text1, 0, 1);
        l->addWidget(Check2, 1, 0);
        l->addWidget(Text2, 1, 1);
        auto* boxen = new QGridLayout;
        for (int i = 0; i < 50; ++i) {
            fenster_[i] = new QCheckBox(QT(core::Str(static_cast<int16_t>(i + 1))));
            if (gNamen)
                fenster_[i]->setToolTip(QT(gNamen[i + 1]));
            boxen->addWidget(fenster_[i], i / 5, i % 5);
        }
        l->addLayout(boxen, 2, 0, 1, 2);
        static const char* schritte[7] = {"Vudi Fenster öffnen", "Realtime Modus", "STARTRealtime", "AUTO",
                                          "Kelvaron starten", "Kelvaron aktivieren", "Fenster nebeneinander"};
        for (int i = 0; i < 7; ++i) {
            schritt_[i] = new QCheckBox(schritte[i]);
            l->addWidget(schritt_[i], 3 + i, 0, 1, 2);
        }
        immer_ = new QCheckBox("VUDI Timer immer starten");
        l->addWidget(immer_, 10, 0, 1, 2);
        auto* start = new QPushButton("Ablauf Start");
        auto* zu = new QPushButton("VUDI schliessen");
        auto* reset = new QPushButton("Timer Reset");
        l->addWidget(start, 11, 0);
        l->addWidget(zu, 11, 1);
        l->addWidget(reset, 12, 0);
        a_.FensterOeffnen = [](int16_t n) { tix::m81_Click(n); };
        a_.FensterSchliessen = [](int16_t n) { SchliesseVudiFenster(n); };
        a_.RealtimeModus = [](int16_t n) {
            if (auto& f = gFenster[static_cast<std::size_t>(n)]) f->Command11_Click();
        };
        a_.RealtimeLaeuft = [](int16_t n) {
            auto& f = gFenster[static_cast<std::size_t>(n)];
            return f && f->RealtimeLaeuft();
        };
        a_.RealtimeKnopf = [](int16_t n) {
            if (auto& f = gFenster[static_cast<std::size_t>(n)]) f->Command13_Click();
        };
        a_.AutoSetzen = [](int16_t n) {
            if (auto& f = gFenster[static_cast<std::size_t>(n)]) {
                f->SetzeModusText("MAN");
                f->WLCommand2_Click();
            }
        };
        a_.Frage = [](const std::string& t) { return tix::Frage(t, 0, nullptr, 0, 0) == tix::kAntwortJa; };
        t_.LoadInit();
        zeigeWerte();
        VudiTimerOffen[t_.Instanz()] = 1;
        connect(Check1, &QCheckBox::clicked, this, [this](bool an) {
            uebernimm();
            t_.SetzeCheck1(an, true);
            farben();
        });
        connect(Check2, &QCheckBox::clicked, this, [this](bool an) {
            uebernimm();
            t_.SetzeCheck2(an);
            farben();
        });
        connect(immer_, &QCheckBox::clicked, this, [this](bool an) { tix::VudiTimerAn[t_.Instanz()] = an; });
        connect(start, &QPushButton::clicked, this, [this] {
            uebernimm();
            t_.AblaufStart(a_);
        });
        connect(zu, &QPushButton::clicked, this, [this] {
            uebernimm();
            t_.Schliessen(a_);
        });
        connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
        uhr_.setInterval(10000);
        connect(&uhr_, &QTimer::timeout, this, [this] { Pruefe(); });
        uhr_.start();
        immer_->setChecked(tix::VudiTimerAn[t_.Instanz()] != 0);
        Pruefe();
    }
    void Reset()
    {
        uebernimm();
        t_.Timer_Reset();
        farben();
    }

private:
    void Pruefe()
    {
        uebernimm();
        const double jetzt = core::clock::Now() - std::floor(core::clock::Now());
        t_.StartPruefen(a_, jetzt);
        t_.EndePruefen(a_, jetzt);
        farben();
    }
    void uebernimm()
    {
        t_.StartText = ST(Text1->text());
        t_.EndeText = ST(Text2->text());
        for (int i = 0; i < 50; ++i)
            t_.Fenster[i] = fenster_[i]->isChecked();
        for (int i = 0; i < 7; ++i)
            t_.Schritte[i] = schritt_[i]->isChecked();
    }
    void zeigeWerte()
    {
        Text1->setText(QT(t_.StartText));
        Text2->setText(QT(t_.EndeText));
        Check1->setChecked(t_.Check1());
        Check2->setChecked(t_.Check2());
        for (int i = 0; i < 50; ++i)
            fenster_[i]->setChecked(t_.Fenster[i]);
        for (int i = 0; i < 7; ++i)
            schritt_[i]->setChecked(t_.Schritte[i]);
        farben();
    }
    void farben()
    {
        Text1->setStyleSheet(t_.Timer1An() ? "background: #00ff00" : "background: white");
        Text2->setStyleSheet(t_.Timer2An() ? "background: #00ff00" : "background: white");
    }
    void closeEvent(QCloseEvent* e) override
    {
        uebernimm();
        t_.SaveInit();
        tix::VudiTimerAn[t_.Instanz()] = immer_->isChecked();
        VudiTimerOffen[t_.Instanz()] = 0;
        QWidget::closeEvent(e);
    }

    VudiTimer& t_;
    VudiTimerAktionen a_;
    QLineEdit *Text1, *Text2;
    QCheckBox *Check1, *Check2, *immer_;
    std::array<QCheckBox*, 50> fenster_{};
    std::array<QCheckBox*, 7> schritt_{};
    QTimer uhr_;
};

std::array<QPointer<TimerFenster>, 2> gTimer;

}  // namespace

QWidget* ZeigeVudiFenster(int16_t n)
{
    if (n < 1 || n > 50)
        return nullptr;
    auto& f = gFenster[static_cast<std::size_t>(n)];
    if (!f)
        f = new Voruzezero(n);
    tix::LinienSystemOffen[static_cast<std::size_t>(n)] = 1;
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void VudiFensterSetze(int16_t n, const PLParaDaten& d)
{
    if (auto* f = static_cast<Voruzezero*>(ZeigeVudiFenster(n)))
        f->Setze(d);
}

void VudiFensterRechnen(int16_t n, int16_t index)
{
    if (auto* f = static_cast<Voruzezero*>(ZeigeVudiFenster(n))) {
        f->Check1->setChecked(true);
        if (index == 2 && f->WLList2->count() > 0) {
            if (f->WLList2->currentRow() < 0)
                f->WLList2->setCurrentRow(f->WLList2->count() - 1);
            f->ProtokollKlick("");
        } else if (index == 1 && f->WLList1->count() > 0) {
            f->SatzUebernehmen(ST(f->WLList1->item(0)->text()));
        } else {
            f->Rechne(index);
        }
    }
}

void SchliesseVudiFenster(int16_t n)
{
    if (n < 1 || n > 50)
        return;
    if (auto& f = gFenster[static_cast<std::size_t>(n)])
        f->close();
}

QWidget* ZeigeVudiTimer(int16_t k)
{
    const int16_t i = k == 1 ? 1 : 0;
    if (!gTimer[i])
        gTimer[i] = new TimerFenster(i);
    gTimer[i]->show();
    gTimer[i]->raise();
    return gTimer[i];
}

void RegistriereVudi(const std::string* namen)
{
    gNamen = namen;
    tix::menue_ziele::Setze("Voruzezero", [](int16_t n, int16_t, int16_t) { ZeigeVudiFenster(n); });
    tix::menue_ziele::Setze("VudiTimer", [](int16_t k, int16_t, int16_t) { ZeigeVudiTimer(k); });
    tix::timer_hooks::VudiTimerReset = [](int16_t k) {
        const int16_t i = k == 1 ? 1 : 0;
        if (VudiTimerOffen[i] && gTimer[i])
            gTimer[i]->Reset();
    };
}

void VudiTimerBeimStart(int16_t nichtMinimieren)
{
    for (int16_t k = 0; k <= 1; ++k) {
        if (!tix::VudiTimerAn[k])
            continue;
        QWidget* f = ZeigeVudiTimer(k);
        f->activateWindow();
        if (!nichtMinimieren)
            f->showMinimized();
    }
}

}  // namespace vudi
