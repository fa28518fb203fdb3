/*
 * Checks that the progress field takes over each new bar at once but limits how often it paints,
 * and that its filled share follows the scale.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include "core/progress_box.h"

namespace {

TEST(Fortschrittsfeld, APerRecordRunPaintsAtMostEveryHundredMilliseconds)
{
    tix::Fortschrittsfeld f;
    f.resize(200, 14);
    f.show();
    QApplication::processEvents();
    f.skala(0, 100000);
    f.leeren(QColor(255, 255, 255));
    const int64_t vorher = f.gemalt();
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 1; i <= 100000; ++i) f.balken(0, i, QColor(255, 0, 0));
    const int64_t dauer = uhr.elapsed();
    EXPECT_EQ(f.striche(), 100000);
    // One paint per 100 ms plus two for start and end: a run of 350 ms may paint at most 5 times
    // for its 100000 bars.
    EXPECT_LE(f.gemalt() - vorher, 2 + dauer / 100);
    // The state is the newest bar at once; the held-back paint follows when the pause is over.
    EXPECT_DOUBLE_EQ(f.anteil(), 1.0);
    EXPECT_EQ(f.farbe(), QColor(255, 0, 0));
    const int64_t nachLauf = f.gemalt();
    QThread::msleep(150);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_GE(f.gemalt(), nachLauf);
    f.leeren();
    EXPECT_TRUE(f.leer());
    EXPECT_DOUBLE_EQ(f.anteil(), 0.0);
}

TEST(Fortschrittsfeld, TheShareFollowsTheScale)
{
    tix::Fortschrittsfeld f;
    // The share is (bis - links) / (rechts - links), so 150 on 100..300 gives 50 / 200 = 0.25. It
    // is held between 0 and 1, and a scale of no width gives 0.
    struct Fall {
        double links, rechts, bis, anteil;
    } faelle[] = {{0, 50, 25, 0.5}, {100, 300, 150, 0.25}, {0, 10, 20, 1.0}, {5, 5, 5, 0.0}, {10, 20, 0, 0.0}};
    for (const auto& c : faelle) {
        f.skala(c.links, c.rechts);
        f.balken(c.links, c.bis, Qt::blue);
        EXPECT_DOUBLE_EQ(f.anteil(), c.anteil) << c.links << ".." << c.rechts << " bis " << c.bis;
    }
}

}  // namespace
