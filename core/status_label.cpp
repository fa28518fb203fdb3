#include "core/status_label.h"

#include <QLabel>
#include <QLayout>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <unordered_map>

namespace tix {

QLabel* L_Uhrzeit = nullptr;

namespace {

// A loop that sets a label per item (a security, a file) must not pay a paint per item: the
// text changes at once, but the label paints at most every sl_AbstandMs; in between its
// updates are held back and the newest text is painted when the pause is over. While it waits
// the label also keeps its size, since a caption would otherwise have the window's layout
// measure it again each time.
constexpr int64_t sl_AbstandMs = 100;

struct SlZustand {
    int64_t gemalt = 0;  // steady milliseconds of the last paint
    bool gemaltJe = false;
    bool wartet = false;  // paints and size held until the pause is over
    QSize min, max;       // the size bounds to give back then
};

std::unordered_map<const QLabel*, SlZustand>& sl_zustaende()
{
    static std::unordered_map<const QLabel*, SlZustand> z;
    return z;
}

SlZustand& sl_zustand(QLabel* label)
{
    auto& alle = sl_zustaende();
    if (const auto it = alle.find(label); it != alle.end()) return it->second;
    QObject::connect(label, &QObject::destroyed, [label] { sl_zustaende().erase(label); });
    return alle[label];
}

int64_t sl_jetztMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sl_malen(QLabel* label)
{
    SlZustand& z = sl_zustand(label);
    if (z.wartet) {
        z.wartet = false;
        label->setMinimumSize(z.min);
        label->setMaximumSize(z.max);
        // The newest caption is painted at the size it asks for.
        if (QWidget* eltern = label->parentWidget(); eltern && eltern->layout()) eltern->layout()->activate();
    }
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
    const int64_t seit = z.gemaltJe ? sl_jetztMs() - z.gemalt : sl_AbstandMs;
    // Paints held back (by this pause or by someone else): only the text changes.
    if (z.wartet || !label->updatesEnabled()) {
        label->setText(QString::fromStdString(text));
        return;
    }
    if (seit >= sl_AbstandMs) {
        label->setText(QString::fromStdString(text));
        sl_malen(label);
        return;
    }
    z.wartet = true;
    z.min = label->minimumSize();
    z.max = label->maximumSize();
    label->setUpdatesEnabled(false);
    label->setFixedSize(label->size());
    QTimer::singleShot(static_cast<int>(std::max<int64_t>(0, sl_AbstandMs - seit)), label, [label] { sl_malen(label); });
    label->setText(QString::fromStdString(text));
}

std::string AnzeigeText(const QLabel* label)
{
    return label ? label->text().toStdString() : std::string{};
}

}  // namespace tix
