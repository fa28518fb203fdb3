#include "apps/tester/optimiser/parallel_backtests.h"

#include "apps/tester/backtest/backtest_engine.h"
#include "apps/tester/backtest/formula_host.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace trev {

int Rechenkerne()
{
    cpu_set_t satz;
    CPU_ZERO(&satz);
    if (::sched_getaffinity(0, sizeof(satz), &satz) == 0 && CPU_COUNT(&satz) > 0) return CPU_COUNT(&satz);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

struct ParalleleBacktests::Zustand {
    // One queued combination and, once computed, its result.
    struct Platz {
        std::array<float, 13> werte{};
        int32_t minTage = 0;
        bool fertig = false;
        Ergebnis ergebnis;
    };

    // What one worker owns: a model with the settings of the run and its own result state, and the
    // engine (whose work rows live per thread).
    struct Werker {
        TesterModel m;
        TesterFormelRechner rechner;

        explicit Werker(const TesterModel& haupt)
        {
            m.VonBar = haupt.VonBar;
            m.BisBar = haupt.BisBar;
            m.SystemNr = haupt.SystemNr;
            m.AktSystem = haupt.AktSystem;
            m.Arbeitssystem = haupt.Arbeitssystem;
            m.StopsetAktiv = haupt.StopsetAktiv;
            m.einst = haupt.einst;
            // A worker never processes window events: the main thread does, while it waits.
            m.einst.Multitasking = 0;
            m.Kommission = haupt.Kommission;
            m.KommissionInProzent = haupt.KommissionInProzent;
            m.Positionsnamen = haupt.Positionsnamen;
            m.Ausstiegsnamen = haupt.Ausstiegsnamen;
            m.MakroZeilen = haupt.MakroZeilen;
            m.bt.OptiWerte = haupt.bt.OptiWerte;
            // Only the result records leave a worker: its runs keep to the columns they read,
            // so that the workers' columns stay in the shared cache together.
            m.bt.NurErgebnisse = true;
        }
    };

    const TesterModel& haupt;
    const int16_t zeilen;
    const SystemSatz vorlage;  // the prepared working copy every run starts from
    std::mutex sperre;
    std::condition_variable arbeit, fertig;
    std::deque<std::shared_ptr<Platz>> reihe;  // every queued combination, oldest first
    std::deque<std::shared_ptr<Platz>> frei;   // those no worker has taken yet
    bool ende = false;
    bool keineWeiteren = false;  // nothing is queued after those in frei
    std::vector<std::unique_ptr<Werker>> werker;
    std::vector<std::thread> threads;

    Zustand(const TesterModel& m, int16_t z) : haupt(m), zeilen(z), vorlage(m.Arbeitssystem) {}

    void rechne(Werker& w, Platz& p)
    {
        TesterModel& m = w.m;
        m.Arbeitssystem = vorlage;
        m.Arbeitssystem.MinTageWert = p.minTage;
        m.AktSystem.MinTageWert = p.minTage;
        m.bt.OptiWerte = p.werte;
        Meldungsfang fang;
        try {
            BacktestRechnen(m, haupt.kurse, w.rechner, zeilen, nullptr, nullptr, m.bt.Ergebnisse[1], 0);
            p.ergebnis.satz = m.bt.Ergebnisse[1];
        } catch (...) {
            p.ergebnis.fehler = std::current_exception();
        }
        p.ergebnis.meldungen = std::move(fang.eintraege);
    }

    void arbeite(Werker& w)
    {
        for (;;) {
            std::shared_ptr<Platz> p;
            {
                std::unique_lock<std::mutex> l(sperre);
                arbeit.wait(l, [&] { return ende || keineWeiteren || !frei.empty(); });
                if (ende || frei.empty()) return;
                p = std::move(frei.front());
                frei.pop_front();
            }
            rechne(w, *p);
            {
                const std::lock_guard<std::mutex> l(sperre);
                p->fertig = true;
            }
            fertig.notify_all();
        }
    }
};

ParalleleBacktests::ParalleleBacktests(const TesterModel& m, int16_t zeilen, int werker)
    : z_(std::make_unique<Zustand>(m, zeilen))
{
    const int n = std::max(1, werker);
    for (int i = 0; i < n; ++i) z_->werker.push_back(std::make_unique<Zustand::Werker>(m));
    try {
        // A worker frees its own model: freed on the main thread one after the other, the models
        // would hold up the end of the run.
        for (int i = 0; i < n; ++i)
            z_->threads.emplace_back([this, i] {
                std::unique_ptr<Zustand::Werker>& w = z_->werker[static_cast<size_t>(i)];
                z_->arbeite(*w);
                w.reset();
            });
    } catch (...) {
        beenden();
        throw;
    }
}

ParalleleBacktests::~ParalleleBacktests() { beenden(); }

void ParalleleBacktests::beenden()
{
    {
        const std::lock_guard<std::mutex> l(z_->sperre);
        z_->ende = true;
    }
    z_->arbeit.notify_all();
    for (std::thread& t : z_->threads)
        if (t.joinable()) t.join();
}

void ParalleleBacktests::auftrag(const std::array<float, 13>& werte, int32_t minTage)
{
    auto p = std::make_shared<Zustand::Platz>();
    p->werte = werte;
    p->minTage = minTage;
    {
        const std::lock_guard<std::mutex> l(z_->sperre);
        // Workers that found the queue empty may have ended already.
        if (z_->keineWeiteren) throw std::logic_error("keine weiteren Kombinationen angesagt");
        z_->reihe.push_back(p);
        z_->frei.push_back(std::move(p));
    }
}

void ParalleleBacktests::los() { z_->arbeit.notify_all(); }

void ParalleleBacktests::keineWeiteren()
{
    {
        const std::lock_guard<std::mutex> l(z_->sperre);
        z_->keineWeiteren = true;
    }
    z_->arbeit.notify_all();
}

void ParalleleBacktests::entlassen()
{
    {
        const std::lock_guard<std::mutex> l(z_->sperre);
        if (!z_->reihe.empty()) throw std::logic_error("Kombinationen noch in Arbeit");
        z_->ende = true;
    }
    z_->arbeit.notify_all();
}

ParalleleBacktests::Ergebnis ParalleleBacktests::naechstes(const std::function<void()>& warten)
{
    std::unique_lock<std::mutex> l(z_->sperre);
    if (z_->reihe.empty()) throw std::logic_error("keine Kombination in Arbeit");
    const std::shared_ptr<Zustand::Platz> p = z_->reihe.front();
    while (!p->fertig) {
        if (z_->fertig.wait_for(l, std::chrono::milliseconds(5), [&] { return p->fertig; })) break;
        if (warten) {
            l.unlock();
            warten();
            l.lock();
        }
    }
    z_->reihe.pop_front();
    return std::move(p->ergebnis);
}

size_t ParalleleBacktests::offen() const
{
    const std::lock_guard<std::mutex> l(z_->sperre);
    return z_->reihe.size();
}

int ParalleleBacktests::werker() const { return static_cast<int>(z_->threads.size()); }

}  // namespace trev
