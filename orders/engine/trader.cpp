/*
 * Sets up the order engine and holds its small shared services. The constructor replaces each
 * neighbour that was not given, so other methods can call through n_ without testing for null, and
 * then creates the three grid models. Reports pass through warning and l2add to the protocol
 * neighbour, and schritt turns a run-time error into such a report.
 */
#include "orders/engine/trader.h"

#include "orders/engine/grid_models.h"

#include "orders/engine/order_marks.h"

#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"

namespace tix {

namespace {

// Stand-ins for neighbours the engine was not given: they do nothing.
class LeererLink final : public TraderLink {
public:
    // False tells the caller that the command did not go out, so an engine without a link never
    // takes an order as sent.
    bool TWS_senden(const std::string&, int16_t) override { return false; }
    bool Verbunden() const override { return false; }
    int64_t ZeitLetztesSenden() const override { return 0; }
    int64_t ZeitLetzteDaten() const override { return 0; }
};
class LeeresProtokoll final : public TraderProtokoll {
public:
    void warning(const std::string&) override {}
    void l2add(const std::string&) override {}
    void NeuerProtokollTag(const std::string&) override {}
};
class LeereAnzeige final : public TraderAnzeige {
public:
    void Slist1Add(const std::string&) override {}
    void SList2Add(const std::string&) override {}
    void Label5(const std::string&) override {}
    void LZeit(const std::string&) override {}
    void Lampe(int16_t, int32_t) override {}
    void VerbindungsKnoepfe(bool) override {}
    void ZeigeModulInfo(const ModulInfo&) override {}
};
class LeereModulMarken final : public ModulMarken {
public:
    void ZeigModulStatus(int32_t) override {}
    void ChartModulMarkenLoesen() override {}
    void ModusKnopfAus(int16_t, int16_t) override {}
};
class LeerePositionsModule final : public PositionsModule {
public:
    void Process_GlSv3(int16_t) override {}
    void FrageTimerEin() override {}
    void OrderAbgelehnt(const std::string&, const std::string&) override {}
};

// Returns p, or a shared do-nothing object when p is null. Leer must derive from T.
template <class T, class Leer>
T* oderLeer(T* p)
{
    static Leer leer;
    return p ? p : &leer;
}

}  // namespace

Trader::Trader(TraderNachbarn nachbarn) : n_(nachbarn)
{
    // The neighbours come before the grids, which receive a reference to this engine and should
    // find them filled.
    n_.link = oderLeer<TraderLink, LeererLink>(n_.link);
    n_.protokoll = oderLeer<TraderProtokoll, LeeresProtokoll>(n_.protokoll);
    n_.anzeige = oderLeer<TraderAnzeige, LeereAnzeige>(n_.anzeige);
    n_.modulMarken = oderLeer<ModulMarken, LeereModulMarken>(n_.modulMarken);
    // Order marks go into the program's drawing objects unless another table is given.
    if (!n_.chartMarken) n_.chartMarken = &GrafikOrderMarkenTabelle();
    n_.positionsModule = oderLeer<PositionsModule, LeerePositionsModule>(n_.positionsModule);
    modulGrid_ = std::make_unique<ModulGrid>(*this);
    orderGrid_ = std::make_unique<OrderGrid>(*this);
    execGrid_ = std::make_unique<ExecGrid>(*this);
}

// Defined here because trader.h only declares the grid classes, and unique_ptr needs their full
// types to delete them.
Trader::~Trader() = default;

void Trader::warning(const std::string& text) { n_.protokoll->warning(text); }
void Trader::l2add(const std::string& text) { n_.protokoll->l2add(text); }

// Returns true when the step ran through. On a run-time error it writes the warning and returns
// false, so the caller can go on with the next step.
bool Trader::schritt(const std::string& prefix, const std::function<void()>& fn)
{
    return core::StepWith(
               [&](const core::RuntimeError& r) {
                   warning(prefix + r.text());
                   return std::string();
               },
               fn) == 0;
}

ModulGrid& Trader::modulGrid() { return *modulGrid_; }
OrderGrid& Trader::orderGrid() { return *orderGrid_; }
ExecGrid& Trader::execGrid() { return *execGrid_; }

void Trader::Protokolliere(const std::string& text)
{
    // Unlike l2add, which lets an error through, this swallows it, so a failing protocol cannot
    // disturb the window that called.
    core::IgnoreErrors([&] {
        if (n_.protokoll) n_.protokoll->l2add(text);
    });
}

}  // namespace tix
