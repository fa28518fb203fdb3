#include "core/status_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>

#include <string>
#include <vector>

namespace {

// Counts the label's paints and the text each one showed.
class StlMaler : public QObject {
public:
    std::vector<QString> gemalt;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) gemalt.push_back(static_cast<QLabel*>(o)->text());
        return false;
    }
};

TEST(StatusLabel, ALoopOfTextsPaintsAtMostEveryHundredMilliseconds)
{
    QLabel label;
    label.resize(200, 20);
    label.show();
    QApplication::processEvents();
    StlMaler maler;
    label.installEventFilter(&maler);

    QElapsedTimer uhr;
    uhr.start();
    int n = 0;
    // At least 30 texts, however slowly a loaded machine runs the loop.
    while (uhr.elapsed() < 250 || n < 30) {
        tix::SetzeAnzeige(&label, "WP " + std::to_string(++n));
        // Every caller sees the newest text at once.
        ASSERT_EQ(tix::AnzeigeText(&label), "WP " + std::to_string(n));
        QApplication::processEvents();
    }
    const auto dauer = static_cast<size_t>(uhr.elapsed());
    EXPECT_GE(maler.gemalt.size(), 2u);
    // One paint at the start, then at most one per 100 ms.
    EXPECT_LE(maler.gemalt.size(), dauer / 100 + 2) << n << " texts in " << dauer << " ms";
    EXPECT_LT(maler.gemalt.size(), static_cast<size_t>(n));
    // After the pause the last text is painted.
    const QString letzter = QString::fromStdString("WP " + std::to_string(n));
    uhr.restart();
    while (uhr.elapsed() < 150) QApplication::processEvents();
    ASSERT_FALSE(maler.gemalt.empty());
    EXPECT_EQ(maler.gemalt.back(), letzter);
    tix::SetzeAnzeige(nullptr, "nichts");
    EXPECT_EQ(tix::AnzeigeText(nullptr), "");
}

}  // namespace
