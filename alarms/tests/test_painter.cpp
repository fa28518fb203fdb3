// The painter of drawing objects on the recording surface: which objects a chart shows (key,
// kind, interval, screen setup, hidden words, mode, type), their colours, visibility and pick
// list, the break-out interface, captions with markup and box colours; and one chart painted
// into a picture.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>
#include <vector>

#include "alarms/grafik_tabelle.h"
#include "alarms/object_hooks.h"
#include "alarms/object_painter.h"
#include "alarms/testing/hour_chart.h"
#include "charts/chart_record.h"
#include "core/number_texts.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/recording_surface.h"

namespace {

using platform::surface::Primitive;
using platform::surface::PrimitiveKind;
using platform::surface::RecordingSurface;
using tix::GrafikTabelle;

// Records what the painter hands the break-out alarms.
class Alarme : public tix::LinienAlarmPruefung {
public:
    // Window and security in one number: window 1 with security 3 gives 103.
    void Einrichten(int16_t fenster, int16_t wp) override { eingerichtet.push_back(fenster * 100 + wp); }
    void Marken(platform::surface::Surface&, platform::surface::Surface*, const tix::SichtbaresObjekt& o) override
    {
        marken.push_back(o.index);
    }
    void Pruefen(const tix::SichtbaresObjekt& o) override
    {
        geprueft.push_back(o.index);
        xJetzt = o.xJetzt;
    }
    // One entry per call in call order, so comparing a list checks which objects came, how often
    // and in what order.
    std::vector<int> eingerichtet, marken, geprueft;
    float xJetzt = 0;
};

// Security DAX (hour bars, 8 a day, 5 days, oldest slot 17) in chart window 1, columns 0..44
// and prices 80..120 on an 800 x 400 form.
class Maler : public vxtest::QuoteFolderTest {
protected:
    int16_t wp = 0;
    // With the scale set in SetUp a column is 800 / 44 pixels wide and a price point 10 pixels
    // high; 120 is at the top.
    RecordingSurface form{800, 400};
    tix::ChartGeometrie geo;
    tix::GrafikAuswahl auswahl;

    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetGrafikTabelle();
        tix::ResetGrafikHooks();
        tix::ResetGEZeigen();
        tix::ResetChartFenster();
        wp = NeuesWertpapier("DAX");
        // This comes after ResetChartFenster, which would otherwise clear the chart again.
        vxtest::StundenchartEinrichten(wp, "DAX");
        tix::grafik_hooks::palettenfarbe = [](int16_t, int16_t e) { return 1000 + e; };
        form.Scale(0, 120, 44, 80);
        // The geometry counts 15 units to a pixel, so the form is 12000 x 6000. The pick list's
        // SkalaX and SkalaY are columns and prices per such unit.
        geo.FormBreite = 800 * 15;
        geo.FormHoehe = 400 * 15;
    }
    void TearDown() override
    {
        tix::ResetGrafikTabelle();
        tix::ResetGrafikHooks();
        tix::ResetGEZeigen();
        tix::ResetChartFenster();
        tix::Schrift4 = {};
        tix::LinienZahlen = tix::LinienSteigung = tix::PivotWertanzeige = 0;
        tix::AktSetup = 0;
        QuoteFolderTest::TearDown();
    }
    // Day 0 is Monday and the rest is a fraction of a day. At half past the hour the column is 8 *
    // day + hour - 8: Friday 15:30 gives 32 + 7 = 39.
    static double zeit(int tag, int stunde, int minute = 0) { return kMontag + tag + stunde / 24.0 + minute / 1440.0; }
    // A line from Monday 11:30 (column 3) at 100 to Tuesday 10:30 (column 10) at 110.
    static tix::GrafikSatz& linie(const std::string& key, const std::string& text, int16_t typ = 1)
    {
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, typ, zeit(0, 11, 30), 100, zeit(1, 10, 30), 110, text, key, 1, 60, 1, 0);
        // The table counts from 1, so GeAnzahl is the index of the object just added. Tests write
        // through the reference before they add the next object.
        return GrafikTabelle[static_cast<size_t>(tix::GeAnzahl)];
    }
    // Modus 0 paints everything, 1 the objects without the plain rectangles, 2 the rectangles
    // only. With behalten 1 the pick list is kept instead of started anew.
    void male(int16_t modus = 0, int16_t behalten = 0)
    {
        tix::GEZeigen(1, form, geo, 0, 0, modus, behalten, 0, &auswahl);
    }
    std::vector<Primitive> von(PrimitiveKind k) const { return form.Of(k); }
    std::vector<std::string> texte() const
    {
        std::vector<std::string> r;
        for (const Primitive& p : von(PrimitiveKind::Text)) r.push_back(p.text);
        return r;
    }
};

TEST_F(Maler, WhichObjectsAChartShows)
{
    // A row gives the object's fields, the global settings it is painted under and whether it must
    // appear. was names the row when an expectation fails.
    struct Fall {
        const char* was;
        std::string key, text;
        int16_t typ = 1, tick = 0, intervall = 1, minuten = 60;
        int16_t drei = 0, setup = 0;
        std::string ausblenden;
        int16_t modus = 0;
        bool gezeigt;
    };
    // The chart is interval 1 with 60 minutes, so 15 minutes there do not fit, while an object of
    // interval 2 appears with 60 or 240. "@2" belongs to AktSetup 1, as the digit counts from 1.
    // Empty hidden words must be skipped, since an empty word is found in every text.
    const Fall faelle[] = {
        {"its key", "DAX", "", 1, 0, 1, 60, 0, 0, "", 0, true},
        {"another key", "SAP", "", 1, 0, 1, 60, 0, 0, "", 0, false},
        {"every key", "*", "", 1, 0, 1, 60, 0, 0, "", 0, true},
        {"a matching prefix", "DA*", "", 1, 0, 1, 60, 0, 0, "", 0, true},
        {"another prefix", "DB*", "", 1, 0, 1, 60, 0, 0, "", 0, false},
        {"a tick object on a bar chart", "DAX", "", 1, 5, 1, 60, 0, 0, "", 0, false},
        {"another interval of the same length", "DAX", "", 1, 0, 2, 60, 0, 0, "", 0, true},
        {"another interval's own length", "DAX", "", 1, 0, 2, 240, 0, 0, "", 0, true},
        {"another interval, own interval only", "DAX", "", 1, 0, 2, 240, -1, 0, "", 0, false},
        {"every interval, own interval only", "DAX", "", 1, 0, 2, 0, -1, 0, "", 0, false},
        {"every interval", "DAX", "", 1, 0, 3, 0, 0, 0, "", 0, true},
        {"other minutes", "DAX", "", 1, 0, 1, 15, 0, 0, "", 0, false},
        {"its screen setup", "DAX", "@2 Ziel", 1, 0, 1, 60, 0, 1, "", 0, true},
        {"another screen setup", "DAX", "@2 Ziel", 1, 0, 1, 60, 0, 0, "", 0, false},
        {"a hidden word", "DAX", "vuzi 3", 1, 0, 1, 60, 0, 0, "loma;vuzi", 0, false},
        {"empty hidden words", "DAX", "vuzi 3", 1, 0, 1, 60, 0, 0, ";;", 0, true},
        {"type 21", "DAX", "", 21, 0, 1, 60, 0, 0, "", 0, false},
        {"rectangles only", "DAX", "", 1, 0, 1, 60, 0, 0, "", 2, false},
        {"no rectangle in the object pass", "DAX", "", 13, 0, 1, 60, 0, 0, "", 1, false},
        {"the 50% rectangle in the object pass", "DAX", "", 14, 0, 1, 60, 0, 0, "", 1, true},
        {"a rectangle in the rectangle pass", "DAX", "", 13, 0, 1, 60, 0, 0, "", 2, true},
    };
    for (const Fall& f : faelle) {
        // A fresh table makes the object number 1 again and clears the LetztesFenster of the row
        // before.
        tix::ResetGrafikTabelle();
        tix::GrafikSatz& g = linie(f.key, f.text, f.typ);
        g.TickFaktor = f.tick;
        g.Intervall = f.intervall;
        g.Minuten = f.minuten;
        tix::LinienDreiIntervalle = f.drei;
        tix::AktSetup = f.setup;
        tix::AusblendTexte = f.ausblenden;
        form.ClearRecord();
        male(f.modus);
        // The painter's own mark and the recorded drawing must agree. An object without text still
        // leaves its line or box in the record.
        EXPECT_EQ(GrafikTabelle[1].LetztesFenster == 1, f.gezeigt) << f.was;
        EXPECT_EQ(form.Primitives().empty(), !f.gezeigt) << f.was;
    }
}

TEST_F(Maler, ColoursByTypeTextAndOwnColour)
{
    // erwartet is 1000 plus the palette element, except where the object has its own colour, as in
    // the row with 255.
    struct Fall {
        int16_t typ;
        std::string text;
        int32_t farbe;
        uint32_t erwartet;
    };
    const Fall faelle[] = {
        {1, "", 0, 1026},         {2, "'P:R1", 0, 1032},   {2, "'P:S3", 0, 1031}, {2, "'P:P", 0, 1029},
        {2, "'P:X", 0, 1027},     {2, "SL:104.5", 0, 1087}, {2, "'WQ", 0, 1088},  {16, "", 0, 1041},
        {20, "", 0, 1045},        {17, "", 0, 1077},       {19, "_O4 B1", 0, 1079}, {1, "", 255, 255},
        {0, "", 0, 1025},         {13, "", 0, 1048},       {14, "'Pi", 0, 1080},  {13, "'Pa", 0, 1081},
    };
    for (const Fall& f : faelle) {
        tix::ResetGrafikTabelle();
        tix::GrafikSatz& g = linie("DAX", f.text, f.typ);
        // A 0 in the table leaves the colour that linie gave, which selects the default of the
        // type and text.
        if (f.farbe) g.Farbe = f.farbe;
        g.Fuellung = 1;
        form.ClearRecord();
        // Type 13 is painted in the rectangle pass only, while type 14 belongs to the object pass
        // although it draws a box too.
        male(f.typ == 13 ? 2 : 1);
        const auto art = f.typ == 13 || f.typ == 14 ? PrimitiveKind::Box : PrimitiveKind::Line;
        ASSERT_FALSE(von(art).empty()) << f.typ << f.text;
        const Primitive p = von(art).front();  // von() gives a copy of the list
        // Boxes show their colour in the fill, which is why Fuellung is set above; lines show it
        // in the stroke.
        EXPECT_EQ(art == PrimitiveKind::Box ? p.fill.color : p.stroke.color, f.erwartet) << f.typ << " " << f.text;
    }
}

TEST_F(Maler, VisibilityWritesWhereTheObjectWasLastDrawn)
{
    linie("DAX", "");
    tix::GrafikSatz& rechts = linie("DAX", "");  // both anchors right of the box
    rechts.Zeit1 = rechts.Zeit2 = zeit(8, 11);
    tix::GrafikSatz& punkt = linie("DAX", "Notiz", 3);  // a text at one point
    punkt.Zeit2 = punkt.Zeit1;
    punkt.Wert2 = punkt.Wert1;
    male();
    EXPECT_EQ(GrafikTabelle[1].LetztesFenster, 1);
    // The right end of the line, column 10. A later strip repaint compares its left border with
    // this value.
    EXPECT_FLOAT_EQ(GrafikTabelle[1].LetztesX, 10);
    EXPECT_EQ(GrafikTabelle[2].LetztesFenster, 0);
    EXPECT_EQ(GrafikTabelle[3].LetztesFenster, 1);
    EXPECT_EQ(auswahl.Zahl, 2);
    // The list leaves out the object that is not visible and holds table indices: its second entry
    // is object 3.
    EXPECT_EQ(auswahl.Index[2], 3);
    // Anchors at columns 3 and 10 give (3 + 10) / 2 = 6.5.
    EXPECT_FLOAT_EQ(auswahl.Elemente[1][0].x, 6.5f);  // midpoint
    EXPECT_FLOAT_EQ(auswahl.SkalaX, 44.0f / 12000);
    EXPECT_FLOAT_EQ(auswahl.SkalaY, 40.0f / 6000);

    // A strip repaint right of where an object ended leaves it out; order marks never.
    linie("DAX", "_O1 B1", 19);
    form.ClearRecord();
    // The full paint writes LetztesX for the order mark as well; its drawings are then thrown away
    // so that only the strip repaint is counted.
    male();
    form.ClearRecord();
    // The strip starts at column 20 and both lines ended at 10. The single line left is the order
    // mark's.
    tix::GEZeigen(1, form, geo, 1, 20, 1, 1, 0, &auswahl);
    EXPECT_EQ(von(PrimitiveKind::Line).size(), 1u);
}

TEST_F(Maler, ThePickListStopsAtThreeHundredAndStaysWithoutObjects)
{
    // All 305 objects are visible, so the list's limit of 300 cuts it off, not the choice of
    // objects. The first 300 in table order stay.
    for (int i = 0; i < 305; ++i) linie("DAX", "");
    male();
    EXPECT_EQ(auswahl.Zahl, 300);
    EXPECT_EQ(auswahl.Index[300], 300);
    male(0, 1);
    EXPECT_EQ(auswahl.Zahl, 300);
    // Now no object belongs to the chart, and the list keeps its old entries instead of becoming
    // empty.
    for (int32_t i = 1; i <= tix::GeAnzahl; ++i) GrafikTabelle[i].Schluessel = "SAP";
    male();
    EXPECT_EQ(auswahl.Zahl, 300);
    // Another chart than the focus chart leaves it alone too.
    for (int32_t i = 1; i <= tix::GeAnzahl; ++i) GrafikTabelle[i].Schluessel = "DAX";
    tix::AktChart[0] = 2;
    // A value the painter would not produce itself: a rebuilt list would hold 300 entries again.
    auswahl.Zahl = 5;
    male();
    EXPECT_EQ(auswahl.Zahl, 5);
}

TEST_F(Maler, BreakOutAlarmsSeeTheVisibleObjectsOnly)
{
    Alarme alarme;
    // The hook is a plain pointer to this local, so nothing may paint through it once the test has
    // ended.
    tix::grafik_hooks::LinienAlarme = &alarme;
    // Object 1 is visible and has alarm bits, object 2 is visible without bits, object 3 belongs
    // to another security and object 4 lies right of the chart. Marken gets only the first,
    // Pruefen the first two; bits do not help an object that is not visible.
    linie("DAX", "").AlarmBits = 2;
    linie("DAX", "");
    linie("SAP", "").AlarmBits = 1;
    tix::GrafikSatz& weg = linie("DAX", "");
    weg.Zeit1 = weg.Zeit2 = zeit(8, 11);
    weg.AlarmBits = 1;
    male();
    // Set up once for the paint, not once per object.
    EXPECT_EQ(alarme.eingerichtet, std::vector<int>{100 + wp});
    EXPECT_EQ(alarme.marken, std::vector<int>{1});
    EXPECT_EQ(alarme.geprueft, (std::vector<int>{1, 2}));
    // The column of the newest bar, 5 days * 8 bars = 40, not the chart's right edge at 44.
    EXPECT_FLOAT_EQ(alarme.xJetzt, 40);

    // Lines and texts switched off: nothing drawn, nothing tested.
    alarme = Alarme{};
    tix::LinienTexteAus = -1;
    form.ClearRecord();
    male();
    EXPECT_TRUE(form.Primitives().empty());
    EXPECT_TRUE(alarme.eingerichtet.empty());
    tix::LinienTexteAus = 0;
}

TEST_F(Maler, CaptionsArrowsAndPivotValues)
{
    // These two bits together put "^1x " in front of the caption.
    linie("DAX", "Ziel", 1).AlarmBits = 2 | 4;
    // A pivot text gets neither caption nor box until PivotWertanzeige is set, so the first paint
    // has three lines but two boxes.
    linie("DAX", "'P:R1", 2);
    linie("DAX", "_Start", 1);
    male();
    EXPECT_EQ(texte(), (std::vector<std::string>{"^1x Ziel", "Start"}));
    // The "_" text's line runs from anchor 2 to anchor 1; its box ends at anchor 1.
    const auto linien = von(PrimitiveKind::Line);
    ASSERT_EQ(linien.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(linien[2].user[1].x), 3);
    const auto boxen = von(PrimitiveKind::Box);
    ASSERT_EQ(boxen.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(boxen[1].user[0].x), 3);

    tix::PivotWertanzeige = 1;
    form.ClearRecord();
    male();
    const std::vector<std::string> t = texte();
    ASSERT_EQ(t.size(), 3u);
    // The value shown is the price at anchor 1, 100, and not the 110 at anchor 2.
    EXPECT_EQ(t[1], "'P:R1 " + tix::Preis2R8(100, 0));
}

TEST_F(Maler, MarkupBoxColoursAndTheRightEdge)
{
    // ";" separates the lines. "'FS 20" is no line itself but sets the font size for all lines
    // after it, so "zwei" and "drei" both have 20.
    linie("DAX", "eins;'FS 20;zwei;drei", 3);
    // The part up to "}" sets the colour of the box and is not shown.
    linie("DAX", "x:GELB}Hallo", 3);
    linie("DAX", "", 4).Wert2 = 100;  // an empty pivot caption still has its box
    tix::GrafikSatz& rand = linie("DAX", "ganz rechts am Rand", 3);
    rand.Zeit2 = zeit(4, 15, 30);  // column 39, next to the right edge at 44
    male();
    const auto text = von(PrimitiveKind::Text);
    // The empty pivot caption is one empty line.
    ASSERT_EQ(texte(), (std::vector<std::string>{"eins", "zwei", "drei", "Hallo", "", "ganz rechts am Rand"}));
    EXPECT_EQ(text[0].font.size, 8);
    EXPECT_EQ(text[2].font.size, 20);
    EXPECT_EQ(text[3].font.size, 8);  // the next object starts with the object-text font again
    EXPECT_EQ(text[0].stroke.color, 1053u);  // texts in palette element 53
    const auto boxen = von(PrimitiveKind::Box);
    ASSERT_EQ(boxen.size(), 4u);
    EXPECT_EQ(boxen[0].fill.color, 1052u);
    EXPECT_EQ(boxen[1].fill.color, platform::surface::Rgb(255, 255, 0));
    EXPECT_EQ(boxen[0].stroke.color, 0u);
    // Three lines of the object font's height; as wide as "zwei" at 20 points.
    EXPECT_NEAR(std::abs(boxen[0].pixel[0].y - boxen[0].pixel[1].y), 3 * 1.2 * 8 * 96 / 72.0, 0.5);
    // 4 * 0.6 * 20 * 96 / 72 = 64 pixels: the width does follow the larger font, where "eins" at 8
    // points needs only 25.6.
    EXPECT_NEAR(std::abs(boxen[0].pixel[0].x - boxen[0].pixel[1].x), 4 * 0.6 * 20 * 96 / 72.0, 0.5);
    EXPECT_DOUBLE_EQ(boxen[2].user[0].x, boxen[2].user[1].x);  // no width
    // The 19 characters at 8 points need about 122 pixels or 6.7 columns. From column 39 they
    // would end near 45.7, so the box is moved left to end at 44.
    EXPECT_NEAR(std::max(boxen[3].user[0].x, boxen[3].user[1].x), 44, 1e-4);
}

// A caption at the right edge stands wholly on the form: its box and its text end at the edge,
// whatever kind of object it labels, and every line of it starts at the box's left edge.
TEST_F(Maler, CaptionsAtTheRightEdgeStayWhole)
{
    struct Fall {
        int16_t typ;
        const char* text;
    };
    for (const Fall& f : {Fall{1, "up1008"}, Fall{2, "up1008"}, Fall{3, "up1008"}, Fall{1, "up;1008"}}) {
        SCOPED_TRACE(std::to_string(f.typ) + " " + f.text);
        tix::ResetGrafikTabelle();
        form.ClearRecord();
        tix::GrafikSatz& g = linie("DAX", f.text, f.typ);
        g.Zeit1 = zeit(4, 14, 30);  // column 38 to beyond the right edge at 44
        g.Zeit2 = zeit(5, 12, 30);
        // A text has one point only, and with that point beyond the edge it would not be shown at
        // all. Column 40 keeps it on the chart.
        if (f.typ == 3) g.Zeit1 = g.Zeit2 = zeit(4, 16, 30);
        male();
        const auto boxen = von(PrimitiveKind::Box);
        ASSERT_EQ(boxen.size(), 1u);
        // The two corners of a box may be recorded in either order.
        const double links = std::min(boxen[0].pixel[0].x, boxen[0].pixel[1].x);
        for (const Primitive& t : von(PrimitiveKind::Text)) {
            // TextWidth is in columns, and 800 / 44 turns it into pixels.
            const double breite = form.TextWidth(t.text) * 800 / 44;
            EXPECT_NEAR(t.pixel[0].x, links, 0.5) << t.text;
            EXPECT_LE(t.pixel[0].x + breite, 800 + 0.5) << t.text << " cut at the edge";
        }
    }
}

TEST_F(Maler, ATickObjectWhoseAnchorTickWasOverwrittenIsGone)
{
    tix::WPTabelle[wp].TickKapazitaet = 100;
    // 110 trades, one per second from 9:00, go into a ring of 100, so the first ten are
    // overwritten and trade 11 is the oldest left.
    for (int i = 1; i <= 110; ++i) tix::schreib_trade2(wp, {100.0f, 1, zeit(0, 9, 0) + i / 86400.0});
    tix::ChartSatz& c = tix::ChartFenster[1];
    c.Verdichtung = 1;
    c.ErsterSlot = 11;
    // The anchor at second 5 is overwritten, the one at second 50 is still there.
    for (double t : {5.0, 50.0}) {
        tix::GrafikSatz& g = linie("DAX", "", 1);
        g.TickFaktor = 1;
        g.Zeit1 = 20, g.Zeit2 = 40;
        g.TickZeit1 = zeit(0, 9, 0) + t / 86400.0;
        // 1e-4 days are 8.64 seconds. The first object's second anchor, at second 13.64, is still
        // in the ring, so the lost first anchor alone removes the object.
        g.TickZeit2 = g.TickZeit1 + 1e-4;
    }
    male();
    EXPECT_EQ(GrafikTabelle[1].LetztesFenster, 0);
    EXPECT_EQ(GrafikTabelle[2].LetztesFenster, 1);
}

// A small bar chart with a trend line, a channel, a text, a rectangle and a pivot line as a
// user would see it; saved where VX_BILD_ORDNER says, for looking at.
TEST_F(Maler, AChartPaintedIntoAPicture)
{
    platform::surface::ImageSurface bild(800, 400);
    bild.Scale(0, 120, 44, 80);
    // Real colours instead of coded numbers: 26 and 27 are the lines of types 1 and 2, 32 the
    // pivot line, 48 the rectangle's fill, 52 and 53 the caption's box and text.
    tix::grafik_hooks::palettenfarbe = [](int16_t, int16_t e) {
        switch (e) {
        case 26: return tix::Rgb(0, 0, 200);
        case 27: return tix::Rgb(200, 0, 0);
        case 32: return tix::Rgb(0, 150, 0);
        case 48: return tix::Rgb(255, 200, 120);
        case 52: return tix::Rgb(255, 255, 210);
        case 53: return tix::Rgb(0, 0, 0);
        default: return tix::Rgb(90, 90, 90);
        }
    };
    for (int b = 1; b <= 40; ++b) {
        const double c = 95 + 8 * std::sin(b / 5.0) + b * 0.3;
        bild.Line(b, c - 2, b, c + 2, platform::surface::Rgb(0, 0, 0));
    }
    linie("DAX", "Trend", 1).Wert1 = 90;
    tix::GrafikSatz& kanal = linie("DAX", "", 2);
    kanal.Wert1 = 97, kanal.Wert2 = 103;
    kanal.Dicke = 2;
    tix::GrafikSatz& text = linie("DAX", "x:GELB}Widerstand;bei 112", 3);
    text.Zeit1 = text.Zeit2 = zeit(2, 12);
    text.Wert1 = text.Wert2 = 112;
    tix::GrafikSatz& box = linie("DAX", "", 13);
    box.Zeit1 = zeit(3, 10), box.Zeit2 = zeit(3, 16), box.Wert1 = 88, box.Wert2 = 94, box.Fuellung = 1;
    tix::GrafikSatz& pivot = linie("DAX", "'P:R1", 2);
    pivot.Wert1 = pivot.Wert2 = 115;
    tix::PivotWertanzeige = 1;
    // Rectangles go first, so that the second call draws lines and texts over their fill.
    tix::GEZeigen(1, bild, geo, 0, 0, 2, 0, 0);
    tix::GEZeigen(1, bild, geo, 0, 0, 1, 1, 0);
    const QImage& img = bild.Image();
    if (const char* ordner = std::getenv("VX_BILD_ORDNER")) img.save(QString(ordner) + "/grafikobjekte.png");
    // This copy in the test's own folder is written in every run; the one above needs the
    // environment variable.
    ASSERT_TRUE(img.save(QString::fromStdString(folder() + "grafikobjekte.png")));
    // The rectangle's fill and the trend line's colour are in the picture.
    EXPECT_EQ(bild.PixelColor(static_cast<int>(bild.ToPixelX(27)), static_cast<int>(bild.ToPixelY(91))),
              platform::surface::Rgb(255, 200, 120));
}

}  // namespace
