#include "apps/feedadapter/puffer_ansicht.h"

#include "core/date_texts.h"
#include "core/number_fields.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace hapl {

namespace {

// The text padded with blanks or cut to n characters.
std::string pa_breite(const std::string& s, std::size_t n)
{
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

// The number text behind `blanks` blanks, cut to its last n characters.
std::string pa_rechts(float x, std::size_t blanks, std::size_t n)
{
    const std::string s = std::string(blanks, ' ') + core::Str(x);
    return s.size() > n ? s.substr(s.size() - n) : s;
}

std::string pa_bisNull(const std::string& s)
{
    const auto p = s.find('\0');
    return p == std::string::npos ? s : s.substr(0, p);
}

std::string pa_ohneRand(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

template <class T>
T pa_bei(const std::vector<T>& v, int16_t k)
{
    return k >= 0 && std::size_t(k) < v.size() ? v[std::size_t(k)] : T{};
}

}  // namespace

PufferAnsicht::PufferAnsicht(Adapter& adapter) : adapter_(adapter) {}

std::string PufferAnsicht::r2(float x) { return pa_rechts(x, 3, 2); }
std::string PufferAnsicht::r3(float x) { return pa_rechts(x, 3, 3); }
std::string PufferAnsicht::r5(float x) { return pa_rechts(x, 5, 5); }
std::string PufferAnsicht::r8(float x) { return pa_rechts(x, 8, 8); }

formats::PufferSatz PufferAnsicht::satz(int16_t k)
{
    // The b.i.s feed's records live in the library; the copy here is refreshed first.
    if (adapter_.Feedart == kFeedBis && adapter_.bibliothek && k >= 1 && k <= formats::kMaxWertpapiere &&
        std::size_t(k) < adapter_.Puffersaetze.size())
        adapter_.Puffersaetze[std::size_t(k)] = adapter_.bibliothek->getpuffer(k);
    return pa_bei(adapter_.Puffersaetze, k);
}

std::string PufferAnsicht::ruferzeile(int16_t k)
{
    const std::string ticker = pa_bei(adapter_.Tickerliste, k);
    const std::string anzeige = pa_bei(adapter_.Anzeigeliste, k);
    const formats::PufferSatz p = satz(k);
    if (adapter_.Feedart == kFeedBis) {
        return pa_breite(pa_bisNull(ticker), 20) + r3(p.AenderungB) + r3(p.AenderungA) + r3(p.Ticks) + " " +
               pa_breite(pa_bisNull(anzeige), 8) + r8(p.Letzter) + r8(p.Geld) + r8(p.Geldgroesse) + "\t" +
               r8(p.Brief) + r8(p.Briefgroesse) + "\t" + r8(p.Volumen);
    }
    std::string z = r3(k) + " LG:" + r5(float(pa_bei(adapter_.Itemzaehler, k))) +
                    " LV:" + r5(float(pa_bei(adapter_.Volumenwechsel, k))) +
                    " LL:" + r5(float(pa_bei(adapter_.Wartelaeufe, k))) + " P=" + r2(pa_bei(adapter_.Warteanzahl, k)) + " ";
    z += pa_breite(ticker, 20) + " ";
    z += r3(p.AenderungB) + r3(p.AenderungA) + r3(p.Ticks) + " " + " ";
    z += anzeige.find('\0') != std::string::npos ? pa_breite(pa_bisNull(anzeige), 8) : pa_breite(anzeige, 11);
    z += " L=" + r8(p.Letzter) + " V=" + r8(p.Volumen) + " B=" + r8(p.Geld) + " BV=" + r8(p.Geldgroesse) +
         " A=" + r8(p.Brief) + " AV=" + r8(p.Briefgroesse);
    z += pa_ohneRand(ticker);
    return z;
}

std::vector<std::string> PufferAnsicht::spalten(int16_t feedart)
{
    if (feedart == kFeedBis)
        return {"Symbol", "ÄB", "ÄA", "Ticks", "Anzeige", "L", "B", "BV", "A", "AV", "V"};
    return {"Nr", "LG", "LV", "LL", "P", "Symbol", "ÄB", "ÄA", "Ticks", "Anzeige", "L", "V", "B", "BV", "A", "AV"};
}

std::vector<std::string> PufferAnsicht::ruferfelder(int16_t k)
{
    const std::string ticker = pa_ohneRand(pa_bisNull(pa_bei(adapter_.Tickerliste, k)));
    const std::string anzeige = pa_ohneRand(pa_bisNull(pa_bei(adapter_.Anzeigeliste, k)));
    const formats::PufferSatz p = satz(k);
    auto z = [](float x) { return core::StrTrim(x); };
    if (adapter_.Feedart == kFeedBis)
        return {ticker, z(p.AenderungB), z(p.AenderungA), z(p.Ticks), anzeige, z(p.Letzter),
                z(p.Geld), z(p.Geldgroesse), z(p.Brief), z(p.Briefgroesse), z(p.Volumen)};
    return {z(k), z(float(pa_bei(adapter_.Itemzaehler, k))), z(float(pa_bei(adapter_.Volumenwechsel, k))),
            z(float(pa_bei(adapter_.Wartelaeufe, k))), z(pa_bei(adapter_.Warteanzahl, k)), ticker,
            z(p.AenderungB), z(p.AenderungA), z(p.Ticks), anzeige, z(p.Letzter), z(p.Volumen),
            z(p.Geld), z(p.Geldgroesse), z(p.Brief), z(p.Briefgroesse)};
}

bool PufferAnsicht::aktualisieren(int rows, int first, std::vector<Zeile>& zeilen)
{
    if (Angehalten) return false;
    zeilen.clear();
    const int16_t erster = int16_t(std::max(1, std::min(first, 32767)));
    const int16_t letzter = min_i(adapter_.WpAnzahl, int16_t(std::min(int(erster) + rows - 1, 32767)));
    if (vorher_.size() < std::size_t(std::max<int16_t>(adapter_.WpAnzahl, 0)) + 1)
        vorher_.resize(std::size_t(std::max<int16_t>(adapter_.WpAnzahl, 0)) + 1);
    for (int16_t k = erster; k <= letzter; ++k) {
        Zeile z;
        z.text = ruferzeile(k);
        z.felder = ruferfelder(k);
        z.geaendert = z.text != vorher_[std::size_t(k)];
        vorher_[std::size_t(k)] = z.text;
        zeilen.push_back(std::move(z));
    }
    return true;
}

bool PufferAnsicht::diagrammFaellig()
{
    if (++zaehler_ < 21) return false;
    zaehler_ = 0;
    return true;
}

int32_t PufferAnsicht::rv_slot(const Ratenverlauf& r, int32_t i)
{
    // Counting back from the newest over the positions 1..1000; position 0 is not shown.
    return ((r.RatenPos - i + 1 + 999) % 1000 + 1000) % 1000 + 1;
}

std::vector<PufferAnsicht::Balken> PufferAnsicht::diagramm(const Ratenverlauf& r) const
{
    std::vector<Balken> b;
    if (!(r.RatenMax > 0)) return b;
    const int32_t n = std::min<int32_t>(r.RatenAnzahl, 1000);
    for (int32_t i = 1; i <= n; ++i) {
        const auto s = std::size_t(rv_slot(r, i));
        b.push_back({n - i + 1, s < r.Ratenring.size() ? r.Ratenring[s] : 0.0f});
    }
    return b;
}

std::string PufferAnsicht::anzeige(const Ratenverlauf& r, double x, double y)
{
    const int32_t xi = int32_t(std::floor(x));
    const auto s = std::size_t(rv_slot(r, r.RatenAnzahl - xi + 1));
    const std::string zeit = s < r.Ratenzeiten.size() ? r.Ratenzeiten[s] : std::string();
    return core::Str(xi) + " " + zeit + " " + core::Str(std::trunc(y * 100.0) / 100.0);
}

void PufferAnsicht::beobachten(bool an, const std::string& text)
{
    if (!an) {
        adapter_.Beobachtungsnummer = 0;
        return;
    }
    // A text without a number watches none; a number no security number can be is named and
    // the security watched stays.
    double v = 0;
    if (core::BeginntMitZahl(text) && !tix::ZahlFeld("Wertpapiernummer", text, core::Zahlbereich{-32768.0, 32767.0}, v)) return;
    v = std::trunc(v);
    adapter_.Beobachtungsnummer = v >= 0 ? int16_t(v) : int16_t(0);
}

void PufferAnsicht::dateiSchreiben()
{
    const double jetzt = core::clock::Now();
    std::string text = "qvhapl32 puffer " + tix::DatumPunkt(jetzt) + " " + tix::ZeitHMS(jetzt) + "\r\n\r\n";
    for (int16_t k = 1; k <= adapter_.WpAnzahl; ++k) text += ruferzeile(k) + "\r\n";
    core::fs::ReplaceFile("puffer.txt", text);
}

// ---- the window ----

namespace {
// Columns that hold texts, left-aligned; the numbers stand right-aligned.
int paSymbolSpalte(int16_t feedart) { return feedart == kFeedBis ? 0 : 5; }
int paAnzeigeSpalte(int16_t feedart) { return feedart == kFeedBis ? 4 : 9; }
}  // namespace

PufferFenster::PufferFenster(Adapter& adapter, const Ratenverlauf* raten)
    : logik(adapter), adapter_(adapter), raten_(raten)
{
    setWindowTitle("Puffer");
    resize(640, 400);
    auto* lay = new QVBoxLayout(this);
    frame1_ = new QFrame(this);
    frame1_->setFixedHeight(34);
    auto* f1 = new QGridLayout(frame1_);
    f1->setContentsMargins(2, 2, 2, 2);
    check1 = new QCheckBox("&Liste anhalten", frame1_);
    auto* command1 = new QPushButton("-> Datei Puffer.txt", frame1_);
    check2 = new QCheckBox("1", frame1_);
    text3 = new QLineEdit(frame1_);
    text3->setFixedWidth(60);
    picture1_ = new QLabel(frame1_);
    picture1_->setMinimumSize(300, 150);
    picture1_->setMouseTracking(true);
    label1 = new QLabel(frame1_);
    f1->addWidget(check1, 0, 0);
    f1->addWidget(command1, 0, 1);
    f1->addWidget(check2, 1, 0);
    f1->addWidget(text3, 1, 1);
    f1->addWidget(picture1_, 2, 0, 1, 3);
    f1->addWidget(label1, 3, 0, 1, 3);
    for (QWidget* w : {static_cast<QWidget*>(check2), static_cast<QWidget*>(text3), static_cast<QWidget*>(picture1_),
                       static_cast<QWidget*>(label1)})
        w->hide();
    lay->addWidget(frame1_);
    auto* unten = new QHBoxLayout;
    list1 = new QTreeWidget(this);
    QFont schrift("Courier New");
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setPointSizeF(8.25);
    list1->setFont(schrift);
    list1->setSelectionMode(QAbstractItemView::MultiSelection);
    list1->setRootIsDecorated(false);
    list1->setUniformRowHeights(true);
    list1->setAllColumnsShowFocus(true);
    // HScroll1 chooses the first security; the rows never scroll by themselves.
    list1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList kopf;
    for (const auto& s : PufferAnsicht::spalten(adapter_.Feedart)) kopf << QString::fromStdString(s);
    list1->setHeaderLabels(kopf);
    hscroll1 = new QScrollBar(Qt::Vertical, this);
    unten->addWidget(list1);
    unten->addWidget(hscroll1);
    lay->addLayout(unten);

    hscroll1->setRange(1, std::max<int>(1, adapter_.WpAnzahl));
    text3->setText(QString::fromStdString(core::Str(adapter_.Beobachtungsnummer)).trimmed());
    check2->setChecked(adapter_.Beobachtungsnummer != 0);
    setWindowTitle(QString::fromStdString("Puffer " + core::Str(adapter_.WpAnzahl) + " Werte"));

    connect(check1, &QCheckBox::toggled, this, [this](bool an) { logik.Angehalten = an; });
    connect(command1, &QPushButton::clicked, this, [this] { logik.dateiSchreiben(); });
    auto beobachten = [this] { logik.beobachten(check2->isChecked(), text3->text().toStdString()); };
    connect(check2, &QCheckBox::clicked, this, beobachten);
    connect(text3, &QLineEdit::textChanged, this, beobachten);
    frame1_->installEventFilter(this);
    picture1_->installEventFilter(this);

    timer1_ = new QTimer(this);
    timer1_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, [this] { aktualisieren(); });
}

PufferFenster::~PufferFenster() = default;

void PufferFenster::showEvent(QShowEvent* e)
{
    if (!timer1_->isActive()) {
        timer1_->start();
        aktualisieren();
    }
    QWidget::showEvent(e);
}

void PufferFenster::closeEvent(QCloseEvent* e)
{
    timer1_->stop();
    e->accept();
}

void PufferFenster::aktualisieren()
{
    const int hoehe = std::max(1, QFontMetrics(list1->font()).height() + 2);
    const int rows = std::max(1, list1->viewport()->height() / hoehe - 1);
    std::vector<PufferAnsicht::Zeile> zeilen;
    if (!logik.aktualisieren(rows, hscroll1->value(), zeilen)) return;
    list1->setUpdatesEnabled(false);
    list1->clear();
    for (const auto& z : zeilen) {
        QStringList felder;
        for (const auto& f : z.felder) felder << QString::fromStdString(core::Cp1252ToUtf8(f));
        auto* zeile = new QTreeWidgetItem(felder);
        for (int c = 0; c < felder.size(); ++c)
            if (c != paSymbolSpalte(adapter_.Feedart) && c != paAnzeigeSpalte(adapter_.Feedart))
                zeile->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        list1->addTopLevelItem(zeile);
        // Only the rows that changed since the last refresh are selected.
        zeile->setSelected(z.geaendert);
    }
    // Columns fit their values at the first rows, then grow with wider ones and never jump back.
    for (int c = 0; c < list1->columnCount(); ++c) {
        const int vorher = list1->columnWidth(c);
        list1->resizeColumnToContents(c);
        if (spaltenGesetzt_ && list1->columnWidth(c) < vorher) list1->setColumnWidth(c, vorher);
    }
    spaltenGesetzt_ = spaltenGesetzt_ || !zeilen.empty();
    list1->setUpdatesEnabled(true);
    if (logik.diagrammFaellig()) diagrammZeichnen();
}

void PufferFenster::diagrammZeichnen()
{
    QPixmap bild(picture1_->size());
    bild.fill(Qt::white);
    if (raten_) {
        const auto balken = logik.diagramm(*raten_);
        if (!balken.empty()) {
            QPainter p(&bild);
            const double sx = bild.width() / double(std::max<int32_t>(1, raten_->RatenAnzahl));
            const double sy = bild.height() / double(raten_->RatenMax);
            p.drawText(QPointF(bild.width() - 120, bild.height() * 0.2),
                       QString::fromStdString(core::Str(raten_->RatenMax) + "  " + core::Str(raten_->RatenAnzahl)));
            for (const auto& b : balken)
                p.drawLine(QPointF(b.x * sx, bild.height()), QPointF(b.x * sx, bild.height() - b.rate * sy));
        }
    }
    picture1_->setPixmap(bild);
}

bool PufferFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == frame1_ && e->type() == QEvent::MouseButtonDblClick) {
        gross_ = !gross_;
        frame1_->setFixedHeight(gross_ ? 256 : 34);
        for (QWidget* w : {static_cast<QWidget*>(check2), static_cast<QWidget*>(text3),
                           static_cast<QWidget*>(picture1_), static_cast<QWidget*>(label1)})
            w->setVisible(gross_);
    } else if (o == picture1_ && e->type() == QEvent::MouseMove && raten_ && raten_->RatenAnzahl > 0 &&
               raten_->RatenMax > 0) {
        const QPointF pos = static_cast<QMouseEvent*>(e)->position();
        const double x = pos.x() / std::max(1, picture1_->width()) * raten_->RatenAnzahl;
        const double y = (1.0 - pos.y() / std::max(1, picture1_->height())) * raten_->RatenMax;
        label1->setText(QString::fromStdString(PufferAnsicht::anzeige(*raten_, x, y)));
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace hapl
