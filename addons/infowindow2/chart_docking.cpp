#include "addons/infowindow2/chart_docking.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"

namespace tix {

namespace {
// Each docked window with the parent it came from (its stored "user-data word").
std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>>& gemerkt()
{
    static std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> g;
    return g;
}

QPointer<QWidget>* eintrag(QWidget* w)
{
    auto& g = gemerkt();
    g.erase(std::remove_if(g.begin(), g.end(), [](const auto& e) { return e.first.isNull(); }), g.end());
    for (auto& e : g)
        if (e.first == w) return &e.second;
    return nullptr;
}

// A frame holds its form as its widget; anything else holds it as a plain child.
void setze_eltern(QWidget* w, QWidget* p)
{
    const bool sichtbar = w->isVisible() || w->isVisibleTo(w->parentWidget());
    if (auto* alt = qobject_cast<QMdiSubWindow*>(w->parentWidget()); alt && alt->widget() == w) alt->setWidget(nullptr);
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(p)) rahmen->setWidget(w);
    else w->setParent(p, p == nullptr ? Qt::Window : Qt::Widget);
    if (sichtbar) w->show();
}
}  // namespace

QWidget* andocken(QWidget* w, QWidget* neu)
{
    if (w == nullptr) return nullptr;
    QWidget* alt = w->parentWidget();
    setze_eltern(w, neu);
    QPointer<QWidget>* e = eintrag(w);
    if (e != nullptr && !e->isNull()) return alt;
    if (e != nullptr) *e = alt;
    else gemerkt().emplace_back(w, alt);
    return nullptr;
}

int16_t abdocken(QWidget* w, QWidget* p)
{
    if (w == nullptr) return -1;
    if (p == nullptr) {
        if (QPointer<QWidget>* e = eintrag(w)) {
            p = *e;
            *e = nullptr;
        }
    }
    if (p == nullptr) return -1;
    setze_eltern(w, p);
    return 0;
}

namespace {
bool angedockt = false;
}

void chart_andocken_umschalten()
{
    QWidget* form = ChartForm[1];
    if (form == nullptr) return;
    // The flag is never cleared: only the first use docks.
    if (!angedockt) {
        angedockt = true;
        andocken(form, nullptr);
    } else {
        abdocken(form, nullptr);
    }
}

void ResetChartDocking()
{
    angedockt = false;
    gemerkt().clear();
}

}  // namespace tix
