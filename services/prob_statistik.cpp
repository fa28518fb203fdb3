#include "services/prob_statistik.h"

#include "intake/intake_globals.h"
#include "services/prio_steuerung.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace tix {

namespace {

std::string psAnteil(int32_t n, int32_t gesamt)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d (%.1f %%)", n, gesamt > 0 ? 100.0 * n / gesamt : 0.0);
    return b;
}

}  // namespace

std::vector<std::string> ProbStatistikZeilen()
{
    const ProbZaehlerSatz& z = ProbZaehler;
    int16_t jeArt[5] = {};
    for (int16_t i = 1; i <= PrioAnzahl; ++i) {
        const int16_t a = PrioTabelle[static_cast<std::size_t>(i)].Art;
        if (a >= 1 && a <= 4) ++jeArt[a];
    }
    std::vector<std::string> r;
    r.push_back(std::string("Prioritätssteuerung: ") + (Prioritaetssteuerung ? "an" : "aus"));
    r.push_back("Schritte: " + std::to_string(z.Schritte));
    r.push_back("ohne fällige Aufgabe: " + psAnteil(z.Leer, z.Schritte));
    const char* namen[5] = {"", "Charts", "Linien-Systeme", "Dododeru", "Listen"};
    for (int a = 1; a <= 4; ++a)
        r.push_back(std::string(namen[a]) + ": " + psAnteil(z.JeArt[std::size_t(a)], z.Schritte) + ", Aufgaben " +
                    std::to_string(jeArt[a]));
    for (int s = 1; s <= 3; ++s)
        r.push_back("Stufe " + std::to_string(s) + ": " + psAnteil(z.JeStufe[std::size_t(s)], z.Schritte));
    return r;
}

ProbStatistik::ProbStatistik(QWidget* parent) : QWidget(parent)
{
    setObjectName("ProbStatistik");
    setWindowTitle("Statistik Prioritätsverteilung");
    List1 = new QListWidget(this);
    Command1 = new QPushButton("&Löschen", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    resize(380, 300);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Auffrischen(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        ProbZaehler = ProbZaehlerSatz{};
        Auffrischen();
    });
    Timer1->start();
    Auffrischen();
}

void ProbStatistik::Auffrischen()
{
    List1->clear();
    for (const auto& z : ProbStatistikZeilen()) List1->addItem(QString::fromStdString(z));
}

}  // namespace tix
