#include "core/status_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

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

namespace {

// Counts the layout requests a window gets from its labels.
class StlLayoutZaehler : public QObject {
public:
    int anfragen = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest) ++anfragen;
        return false;
    }
};

void stlWarten(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) QApplication::processEvents();
}

TEST(StatusLabel, CaptionsWithinAPauseDoNotEachAskTheLayout)
{
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* label = new QLabel(&fenster);
    layout->addWidget(label);
    fenster.show();
    tix::SetzeAnzeige(label, "erster");
    QApplication::processEvents();
    StlLayoutZaehler zaehler;
    fenster.installEventFilter(&zaehler);
    QElapsedTimer uhr;
    uhr.start();
    constexpr int n = 500;
    for (int i = 1; i <= n; ++i) {
        tix::SetzeAnzeige(label, "Wertpapier mit einem langen Namen " + std::to_string(i));
        QApplication::processEvents();
    }
    const auto dauer = uhr.elapsed();
    // A pause asks at its start and at its end, not per caption.
    EXPECT_LE(zaehler.anfragen, 3 * (dauer / 100 + 1)) << n << " captions in " << dauer << " ms";
    EXPECT_EQ(tix::AnzeigeText(label), "Wertpapier mit einem langen Namen " + std::to_string(n));
    stlWarten(150);
    EXPECT_EQ(label->text().toStdString(), "Wertpapier mit einem langen Namen " + std::to_string(n));
    // The label has the width of its newest caption again.
    EXPECT_GE(label->width(), label->sizeHint().width());
}

// Within the pause: a caption through SetzeAnzeige, then perhaps one set on the label directly,
// then perhaps another through SetzeAnzeige; the last one set wins, now and after the pause.
TEST(StatusLabel, TheLastCaptionSetWinsWhicheverWayItWasSet)
{
    struct Fall {
        const char* name;
        bool direkt;
        bool nochmal;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"nur gewartet", false, false, "wartet"},
        {"direkt danach", true, false, "direkt"},
        {"direkt, dann wieder", true, true, "zuletzt"},
        {"zweimal gewartet", false, true, "zuletzt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QLabel label;
        label.setMinimumWidth(150);
        label.show();
        tix::SetzeAnzeige(&label, "gemalt");
        EXPECT_EQ(label.text().toStdString(), "gemalt");
        tix::SetzeAnzeige(&label, "wartet");
        if (f.direkt) label.setText(QStringLiteral("direkt"));
        if (f.nochmal) tix::SetzeAnzeige(&label, "zuletzt");
        EXPECT_EQ(tix::AnzeigeText(&label), f.erwartet);
        stlWarten(150);
        EXPECT_EQ(label.text().toStdString(), f.erwartet);
        EXPECT_EQ(tix::AnzeigeText(&label), f.erwartet);
        EXPECT_TRUE(label.updatesEnabled());
        EXPECT_EQ(label.minimumSize(), QSize(150, 0));
        EXPECT_EQ(label.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
}

}  // namespace
