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

int64_t sl_jetztMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sl_malen(QLabel* label)
{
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
    label->setText(QString::fromStdString(text));
}

std::string AnzeigeText(const QLabel* label)
{
    return label ? label->text().toStdString() : std::string{};
}

}  // namespace tix
