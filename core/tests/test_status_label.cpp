#include "core/status_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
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

// Counts the layout requests a label's texts post to the window around it.
class StlLayout : public QObject {
public:
    int anfragen = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest) ++anfragen;
        return false;
    }
};

TEST(StatusLabel, TextsHeldBackLayNothingOutUntilThePaint)
{
    QWidget fenster;
    auto* layout = new QHBoxLayout(&fenster);
    auto* label = new QLabel(&fenster);
    layout->addWidget(label);
    fenster.show();
    QApplication::processEvents();
    StlLayout zaehler;
    fenster.installEventFilter(&zaehler);
    StlMaler maler;
    label->installEventFilter(&maler);

    tix::SetzeAnzeige(label, "A");  // painted at once
    QApplication::processEvents();
    const int nachErstem = zaehler.anfragen;
    // Texts of growing length within the pause: shown to callers, laid out only when painted.
    std::string text = "B";
    for (int i = 0; i < 50; ++i) {
        text += "x";
        tix::SetzeAnzeige(label, text);
        EXPECT_EQ(tix::AnzeigeText(label), text);
    }
    QApplication::processEvents();
    EXPECT_EQ(zaehler.anfragen, nachErstem);
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 200) QApplication::processEvents();
    ASSERT_FALSE(maler.gemalt.empty());
    EXPECT_EQ(maler.gemalt.back(), QString::fromStdString(text));
    EXPECT_EQ(label->text(), QString::fromStdString(text));
    EXPECT_EQ(tix::AnzeigeText(label), text);
}

}  // namespace
