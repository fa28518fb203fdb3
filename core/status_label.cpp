#include "core/status_label.h"

#include <QLabel>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <unordered_map>

namespace tix {

QLabel* L_Uhrzeit = nullptr;

namespace {

// A loop that sets a label per item (a security, a file) must not pay a paint per item: the
// label paints at most every sl_AbstandMs. In between even the caption waits, since every
// setText asks the window's layout to measure the label again; the newest caption is set and
// painted when the pause is over, and AnzeigeText reads it at once.
constexpr int64_t sl_AbstandMs = 100;

struct SlZustand {
    int64_t gemalt = 0;        // steady milliseconds of the last paint
    bool gemaltJe = false;
    bool wartet = false;       // a caption waits for the pause to end
    std::string neu;           // the waiting caption
    QString stand;             // the caption the label held when the newest one was set
};

std::unordered_map<const QLabel*, SlZustand>& sl_zustaende()
{
    static std::unordered_map<const QLabel*, SlZustand> z;
    return z;
}

int64_t sl_jetztMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

SlZustand& sl_zustand(QLabel* label)
{
    auto& alle = sl_zustaende();
    auto it = alle.find(label);
    if (it != alle.end()) return it->second;
    QObject::connect(label, &QObject::destroyed, [label] { sl_zustaende().erase(label); });
    return alle[label];
}

// A caption set on the label directly since the waiting one came wins over it.
bool sl_wartetNoch(const QLabel* label, const SlZustand& z) { return z.wartet && label->text() == z.stand; }

void sl_malen(QLabel* label)
{
    SlZustand& z = sl_zustand(label);
    if (sl_wartetNoch(label, z)) label->setText(QString::fromStdString(z.neu));
    z.wartet = false;
    z.neu.clear();
    z.stand.clear();
    label->setUpdatesEnabled(true);
    label->repaint();
    z.gemalt = sl_jetztMs();
    z.gemaltJe = true;
}

}  // namespace

void SetzeAnzeige(QLabel* label, const std::string& text)
{
    if (!label) return;
    SlZustand& z = sl_zustand(label);
    if (z.wartet) {
        z.neu = text;
        z.stand = label->text();
        return;
    }
    const int64_t seit = z.gemaltJe ? sl_jetztMs() - z.gemalt : sl_AbstandMs;
    // Paints held back by someone else: the caption changes, the paint is theirs.
    if (!label->updatesEnabled()) {
        label->setText(QString::fromStdString(text));
        return;
    }
    if (seit >= sl_AbstandMs) {
        label->setText(QString::fromStdString(text));
        sl_malen(label);
        return;
    }
    label->setUpdatesEnabled(false);
    z.wartet = true;
    z.neu = text;
    z.stand = label->text();
    QTimer::singleShot(static_cast<int>(std::max<int64_t>(0, sl_AbstandMs - seit)), label, [label] { sl_malen(label); });
}

std::string AnzeigeText(const QLabel* label)
{
    if (!label) return {};
    const auto& alle = sl_zustaende();
    const auto it = alle.find(label);
    if (it != alle.end() && sl_wartetNoch(label, it->second)) return it->second.neu;
    return label->text().toStdString();
}

}  // namespace tix
