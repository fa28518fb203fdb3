#include "core/status_label.h"

#include <QLabel>
#include <QTimer>
#include <QVariant>

#include <chrono>

namespace tix {

QLabel* L_Uhrzeit = nullptr;

namespace {

// A loop that sets a label per item (a security, a file) must not pay a paint per item: the
// text changes at once, but the label paints at most every sl_AbstandMs; in between its
// updates are held back and the newest text is painted when the pause is over.
constexpr int64_t sl_AbstandMs = 100;
constexpr const char* sl_Gemalt = "vxAnzeigeGemalt";  // steady milliseconds of the last paint
// The newest text while the label holds its paints back: set on the label only when it paints,
// since each text set lays the window out anew (a chain of posted events) for a text not shown.
constexpr const char* sl_Wartend = "vxAnzeigeWartend";

int64_t sl_jetztMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sl_malen(QLabel* label)
{
    const QVariant wartend = label->property(sl_Wartend);
    if (wartend.isValid()) {
        label->setProperty(sl_Wartend, QVariant());
        label->setText(wartend.toString());
    }
    label->setUpdatesEnabled(true);
    label->repaint();
    label->setProperty(sl_Gemalt, QVariant::fromValue<qlonglong>(sl_jetztMs()));
}

}  // namespace

void SetzeAnzeige(QLabel* label, const std::string& text)
{
    if (!label) return;
    const QVariant gemalt = label->property(sl_Gemalt);
    const int64_t seit = gemalt.isValid() ? sl_jetztMs() - gemalt.toLongLong() : sl_AbstandMs;
    const bool haeltZurueck = !label->updatesEnabled();
    if (seit >= sl_AbstandMs && !haeltZurueck) {
        label->setText(QString::fromStdString(text));
        sl_malen(label);
        return;
    }
    if (!haeltZurueck) {
        label->setUpdatesEnabled(false);
        QTimer::singleShot(static_cast<int>(std::max<int64_t>(0, sl_AbstandMs - seit)), label,
                           [label] { sl_malen(label); });
    }
    label->setProperty(sl_Wartend, QString::fromStdString(text));
}

std::string AnzeigeText(const QLabel* label)
{
    if (!label) return {};
    const QVariant wartend = label->property(sl_Wartend);
    return (wartend.isValid() ? wartend.toString() : label->text()).toStdString();
}

}  // namespace tix
