// Recording stand-ins for the order engine's neighbours: a link whose answer the test scripts
// (it keeps every frame it was given), a protocol that keeps its lines, displays and module
// marks that keep their calls, and position trade modules that count their calls.
#pragma once
#include "orders/engine/neighbours.h"
#include "orders/engine/order_marks_table.h"
#include "orders/engine/trader.h"

#include <memory>
#include <string>
#include <vector>

namespace tix::testing {

class FakeLink final : public TraderLink {
public:
    // What goes out; a refused frame is recorded in abgelehnt.
    std::vector<std::string> gesendet;
    std::vector<std::string> abgelehnt;
    bool verbunden = true;
    bool nimmtAn = true;  // false: frames do not go out (not logged on)
    int64_t letztesSenden = 0;
    int64_t letzteDaten = 0;
    TraderProtokoll* protokoll = nullptr;  // gets the link's send warnings

    bool TWS_senden(const std::string& text, int16_t NoProt) override;
    bool Verbunden() const override { return verbunden; }
    int64_t ZeitLetztesSenden() const override { return letztesSenden; }
    int64_t ZeitLetzteDaten() const override { return letzteDaten; }
};

class FakeProtokoll final : public TraderProtokoll {
public:
    struct Zeile {
        char art;  // 'W' warning, 'P' protocol only
        std::string text;
    };
    std::vector<Zeile> zeilen;
    std::vector<std::string> tage;

    void warning(const std::string& text) override { zeilen.push_back({'W', text}); }
    void l2add(const std::string& text) override { zeilen.push_back({'P', text}); }
    void NeuerProtokollTag(const std::string& dateiname) override { tage.push_back(dateiname); }
    // The texts only, in order.
    std::vector<std::string> texte() const;
    bool enthaelt(const std::string& text) const;
    int anzahl(const std::string& text) const;
};

class FakeAnzeige final : public TraderAnzeige {
public:
    std::vector<std::string> slist1, slist2;
    std::string label5, lzeit;
    int32_t lampen[3] = {-1, -1, -1};
    int knopfWechsel = 0;
    bool knoepfeAn = false;
    ModulInfo info;

    void Slist1Add(const std::string& zeile) override { slist1.push_back(zeile); }
    void SList2Add(const std::string& zeile) override { slist2.push_back(zeile); }
    void Label5(const std::string& text) override { label5 = text; }
    void LZeit(const std::string& text) override { lzeit = text; }
    void Lampe(int16_t i, int32_t farbe) override { lampen[i] = farbe; }
    void VerbindungsKnoepfe(bool an) override
    {
        knoepfeAn = an;
        ++knopfWechsel;
    }
    void ZeigeModulInfo(const ModulInfo& i) override { info = i; }
};

class FakeModulMarken final : public ModulMarken {
public:
    std::vector<int32_t> gezeigt;
    int geloest = 0;
    std::vector<std::pair<int16_t, int16_t>> knoepfeAus;

    void ZeigModulStatus(int32_t m) override { gezeigt.push_back(m); }
    void ChartModulMarkenLoesen() override { ++geloest; }
    void ModusKnopfAus(int16_t art, int16_t k) override { knoepfeAus.emplace_back(art, k); }
};

class FakePositionsModule final : public PositionsModule {
public:
    std::vector<int16_t> aufgerufen;
    int frageTimer = 0;

    void Process_GlSv3(int16_t n) override { aufgerufen.push_back(n); }
    void FrageTimerEin() override { ++frageTimer; }
    std::vector<std::pair<std::string, std::string>> abgelehnt;  // signal text, reason
    void OrderAbgelehnt(const std::string& text, const std::string& grund) override { abgelehnt.emplace_back(text, grund); }
};

// All stand-ins with a Trader wired to them.
struct TraderMitFakes {
    FakeLink link;
    FakeProtokoll protokoll;
    FakeAnzeige anzeige;
    FakeModulMarken marken;
    OrderMarkenTabelle chart;
    FakePositionsModule positionsModule;
    std::unique_ptr<Trader> trader;

    TraderMitFakes();
};

// The engine's tables, flags and the signal channel back to their start values.
void ResetOrderEngine();

}  // namespace tix::testing
