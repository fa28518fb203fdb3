/*
 * Shows a trade module's state on the windows that send signals under its trade id.
 * ZeigModulStatus asks the lookup fenster_ for one window after another, has StreifenVon build the
 * texts and colours for those that match, and hands them over through ModulFenster. For chart
 * windows that interface is filled by an adapter working on the form's labels, for the other two
 * kinds by whatever is registered in the arrays. ChartModulMarkenLoesen undoes the strips on the
 * charts, and ModusKnopfAus switches a mode button's display off.
 */
#include "orders/form/module_marks.h"

#include "orders/engine/order_records.h"
#include "orders/form/widget_helpers.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"

#include <QLabel>
#include <QPushButton>
#include <QFrame>

#include <memory>

namespace tix {

// Index 0 stays unused. The pointers are not owned: an entry must be null or point to a living
// window, since painting calls straight through it.
std::array<ModulFenster*, 51> VudiMarken{};
std::array<ModulFenster*, 6> DododeruMarken{};

void ZeigeMarke(QLabel* l, const std::string& text, int32_t farbe)
{
    if (!l) return;
    l->setStyleSheet(HintergrundStil(farbe));
    l->setText(QString::fromStdString(text));
}

namespace {

Chart1* chartForm(int n)
{
    if (n < 1 || n > kChartFensterMax) return nullptr;
    return ChartForm[static_cast<size_t>(n)];
}

// A chart window's strip: the labels after the frame's title, then the three buttons in a row.
class ChartModulFenster final : public ModulFenster {
public:
    // Keeps the window's number, not the form pointer, so each call finds the form that is current
    // then. zeige and setzeModulNr use the form unchecked and may be called only while offen is
    // true.
    explicit ChartModulFenster(int n) : n_(n) {}
    bool offen() const override { return chartForm(n_) && ChartGeladen[static_cast<size_t>(n_)] != 0; }
    std::string tradeId() const override { return ChartFenster[static_cast<size_t>(n_)].TID; }
    void zeige(const std::string& z, int32_t zf, const std::string& p, int32_t pf) override
    {
        Chart1& c = *chartForm(n_);
        c.F_Trading->show();
        // Each part is placed at the right edge of the one before, so a label must take its new
        // size before the next move. With L_Lorbane 80 wide, L_Trading 60 and L_trading2 50, they
        // start at 80 and 140 and WLCommand1 at 190.
        c.L_Trading->move(c.L_Lorbane->width(), c.L_Trading->y());
        ZeigeMarke(c.L_Trading, z, zf);
        c.L_Trading->adjustSize();
        c.L_trading2->move(c.L_Trading->x() + c.L_Trading->width(), c.L_trading2->y());
        ZeigeMarke(c.L_trading2, p, pf);
        c.L_trading2->adjustSize();
        c.WLCommand1->move(c.L_trading2->x() + c.L_trading2->width(), c.WLCommand1->y());
        c.WLCommand2->move(c.WLCommand1->x() + c.WLCommand1->width(), c.WLCommand2->y());
        c.WLCommand3->move(c.WLCommand2->x() + c.WLCommand2->width(), c.WLCommand3->y());
    }
    void setzeModulNr(int32_t m) override { chartForm(n_)->HModulNr = m; }

private:
    int n_;
};

ModulFenster* standardFenster(int art, int i)
{
    // Adapters are made on first request and kept until the program ends, so returned pointers
    // stay valid. One is returned for a closed chart too; offen tells the difference.
    static std::array<std::unique_ptr<ChartModulFenster>, kChartFensterMax + 1> charts;
    if (art == 1 && i >= 1 && i <= kChartFensterMax) {
        auto& c = charts[static_cast<size_t>(i)];
        if (!c) c = std::make_unique<ChartModulFenster>(i);
        return c.get();
    }
    if (art == 2 && i >= 1 && i <= 50) return VudiMarken[static_cast<size_t>(i)];
    if (art == 3 && i >= 1 && i <= 5) return DododeruMarken[static_cast<size_t>(i)];
    return nullptr;
}

}  // namespace

ModulStreifen StreifenVon(int32_t m)
{
    const HandelsmodulSatz& h = Handelsmodule.at(static_cast<size_t>(m));
    ModulStreifen s;
    s.zustandFarbe = StatusFarbe(h.Status);
    s.zustand = ZeitHMS(core::clock::Now());
    // OrdNr may be 0 or lie beyond the order table; the count is then 0 and the "C=" part is left
    // out.
    const int32_t childs = h.OrdNr >= 1 && h.OrdNr <= OrderZahl && h.OrdNr < static_cast<int32_t>(Orders.size())
                               ? Orders[static_cast<size_t>(h.OrdNr)].ChildCt
                               : 0;
    if (childs != 0) s.zustand += " C=" + LStr(childs);
    // The colours are Windows values with red in the lowest byte: yellow for no position, green
    // for long, red for short. Only the long branch adds a sign, as a negative number brings its
    // own: 2 gives "K:+2", -2 gives "K:-2".
    if (h.IstKon == 0) {
        s.position = "K:keine";
        s.positionFarbe = 65535;
    } else if (h.IstKon > 0) {
        s.position = "K:+" + core::Str(h.IstKon);
        s.positionFarbe = 65280;
    } else {
        s.position = "K:" + core::Str(h.IstKon);
        s.positionFarbe = 255;
    }
    return s;
}

// An empty lookup is replaced here, since calling it would throw inside ZeigModulStatus, where the
// catch would hide it.
ModulMarkenMaler::ModulMarkenMaler(Fenster fenster) : fenster_(fenster ? std::move(fenster) : Fenster(standardFenster)) {}

ModulMarkenMaler::~ModulMarkenMaler() = default;

void ModulMarkenMaler::ZeigModulStatus(int32_t m)
{
    if (m < 1 || m > HandelsmodulAnzahl || m >= static_cast<int32_t>(Handelsmodule.size())) return;
    const std::string id = Handelsmodule[static_cast<size_t>(m)].TradeID;
    // An empty id would match every open window that has no trade id set.
    if (id.empty()) return;
    static constexpr int kAnzahl[4] = {0, 30, 50, 5};
    for (int art = 1; art <= 3; ++art)
        for (int i = 1; i <= kAnzahl[art]; ++i) {
            // A window that fails to take the values does not stop the others.
            try {
                ModulFenster* f = fenster_(art, i);
                if (!f || !f->offen() || f->tradeId() != id) continue;
                const ModulStreifen s = StreifenVon(m);
                f->zeige(s.zustand, s.zustandFarbe, s.position, s.positionFarbe);
                f->setzeModulNr(m);
            } catch (...) {
            }
        }
}

void ModulMarkenMaler::ChartModulMarkenLoesen()
{
    for (int i = 1; i <= kChartFensterMax; ++i) {
        core::IgnoreErrors([&] {
            Chart1* c = chartForm(i);
            if (!c || ChartGeladen[static_cast<size_t>(i)] == 0) return;
            c->HModulNr = 0;
            // Width 0 hides the label without deleting its text; adjustSize in zeige gives it a
            // width again at the next painting.
            c->L_Trading->resize(0, c->L_Trading->height());
            c->L_trading2->resize(0, c->L_trading2->height());
        });
    }
}

void ModulMarkenMaler::ModusKnopfAus(int16_t art, int16_t k)
{
    core::IgnoreErrors([&] {
        // Here 3 means a trigger pad, unlike in the window lookup, where 3 is a Dododeru window.
        // For 2 nothing happens.
        if (art == 3) {
            if (TriggerKnopfAus) TriggerKnopfAus(k);
            return;
        }
        Chart1* c = art == 1 ? chartForm(k) : nullptr;
        if (!c) return;
        c->WLCommand2->setText(QStringLiteral("AUS"));
        c->WLCommand2->setStyleSheet(HintergrundStil(8421631));
    });
}

}  // namespace tix
