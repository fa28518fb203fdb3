#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "core/testing/notice_capture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using core::Zahlbereich;
namespace zb = core::zahlbereich;

struct TextFall {
    const char* text;
    Zahlbereich bereich;
    bool genommen;
    double wert;
    const char* grund;
};

// Each case through the guard: taken or not, its reason, and the value taken.
template <std::size_t N>
void pruefeTexte(const TextFall (&faelle)[N], core::Zahlpruefung (*guard)(std::string_view, const Zahlbereich&))
{
    for (const TextFall& f : faelle) {
        const core::Zahlpruefung p = guard(f.text, f.bereich);
        EXPECT_EQ(bool(p), f.genommen) << f.text;
        EXPECT_EQ(p.grund, f.grund) << f.text;
        if (f.genommen && p) {
            EXPECT_EQ(*p.wert, f.wert) << f.text;
        }
    }
}

TEST(NumberGuard, TypedAndFileTexts)
{
    const std::string neunundfuenfzig = "-" + std::string(60, '9');
    const std::string dreihundert(400, '9');
    const TextFall faelle[] = {
        {" 12.5", zb::Kurs, true, 12.5, ""},
        {"12,5", zb::Kurs, true, 12, ""},  // Val's reading stops at the comma
        {"", zb::Kurs, true, 0, ""},
        {"   ", zb::Int16, true, 0, ""},
        {".5", zb::Kurs, true, 0.5, ""},
        {"-1e9", zb::Kurs, true, -1e9, ""},
        {"1e39", zb::Kurs, false, 0, "ist zu groß (höchstens 1000000000)"},
        {"-1e39", zb::Kurs, false, 0, "ist zu klein (mindestens -1000000000)"},
        {"1e39", zb::Single, false, 0, "ist zu groß (höchstens 3.40282346638529E+38)"},
        {"3e38", zb::Single, true, 3e38, ""},
        {neunundfuenfzig.c_str(), zb::Single, false, 0, "ist zu klein (mindestens -3.40282346638529E+38)"},
        {dreihundert.c_str(), zb::Kurs, false, 0, "ist zu groß (höchstens 1000000000)"},  // beyond double
        {"-1e400", zb::Kurs, false, 0, "ist zu klein (mindestens -1000000000)"},
        {"abc", zb::Kurs, false, 0, "ist keine Zahl"},
        {"nan", zb::Kurs, false, 0, "ist keine Zahl"},
        {"-", zb::Kurs, false, 0, "ist keine Zahl"},
        {"-.e5", zb::Kurs, false, 0, "ist keine Zahl"},
        {"32767.4", zb::Int16, true, 32767, ""},
        {"32767.6", zb::Int16, false, 0, "ist zu groß (höchstens 32767)"},
        {"12345678901234567890", zb::Int16, false, 0, "ist zu groß (höchstens 32767)"},
        {"2958465", zb::Datum, true, 2958465, ""},
        {"999999999999", zb::Datum, false, 0, "ist zu groß (höchstens 2958465)"},
    };
    pruefeTexte(faelle, core::PruefeZahltext);
}

// The numbers of the program's own files: written with a decimal point and every one written
// out, so a comma right after a number or an emptied field is damage; everything else as the
// guard reads a typed text.
TEST(NumberGuard, FileNumbersRefuseADecimalComma)
{
    const TextFall faelle[] = {
        {"1,5", zb::Double, false, 0, "ist keine Zahl (ein Komma statt des Dezimalpunkts)"},
        {" -12,25 ", zb::Kurs, false, 0, "ist keine Zahl (ein Komma statt des Dezimalpunkts)"},
        {"1e3,5", zb::Double, false, 0, "ist keine Zahl (ein Komma statt des Dezimalpunkts)"},
        {" 1.5 ", zb::Double, true, 1.5, ""},
        {" 8.1", zb::Single, true, 8.1, ""},
        {"", zb::Int16, false, 0, "fehlt (das Feld ist leer)"},
        {" \t ", zb::Double, false, 0, "fehlt (das Feld ist leer)"},
        {" 0 ", zb::Int16, true, 0, ""},
        {"abc,5", zb::Double, false, 0, "ist keine Zahl"},
        {"1e400", zb::Double, false, 0, "ist zu groß (höchstens 1.79769313486232E+308)"},
        {"2147483648", zb::Int32, false, 0, "ist zu groß (höchstens 2147483647)"},
        {"NaN", zb::Double, false, 0, "ist keine Zahl"},
        {"INF", zb::Double, false, 0, "ist keine Zahl"},
    };
    pruefeTexte(faelle, core::PruefeDateizahl);
}

// What may follow a number: a blank and whatever a person or a format writes after it (a unit,
// a separator, another field) is Val's, a control character is damage wherever it stands.
TEST(NumberGuard, AControlCharacterInANumberTextIsRefused)
{
    struct Fall {
        std::string text;
        double wert;  // NaN: refused for its control character
    };
    const double nein = std::nan("");
    const Fall faelle[] = {
        {"12 Stück", 12},
        {"12Stück", 12},
        {"1;2", 1},
        {"1/15/60", 1},
        {"5 %", 5},
        {"\t5\t", 5},
        {"\n5", 5},
        {"5\r", 5},
        {" 1E-05 ", 1e-5},
        {"1.5€", 1.5},
        {"0.2\x01", nein},
        {"0.2 \x1a", nein},
        {std::string("7\0", 2), nein},
        {"\x1b" "5", nein},
        {"5\x7f", nein},
        {"5\xc2\x81", nein},  // an unassigned Windows-1252 byte as it is decoded
        {"1e400\x02", nein},
    };
    for (const Fall& f : faelle) {
        const core::Zahlpruefung p = core::PruefeZahltext(f.text, zb::Kurs);
        if (std::isnan(f.wert)) {
            EXPECT_EQ(p.grund, "enthält Steuerzeichen") << f.text;
        } else {
            ASSERT_TRUE(p) << f.text << ": " << p.grund;
            EXPECT_EQ(*p.wert, f.wert) << f.text;
        }
    }
    // Beyond the double range the side is the sign's, not an exponent's.
    EXPECT_EQ(core::PruefeZahltext(std::string(400, '9') + "e-5", zb::Kurs).grund, "ist zu groß (höchstens 1000000000)");
    EXPECT_EQ(core::PruefeZahltext(" -" + std::string(400, '9'), zb::Kurs).grund, "ist zu klein (mindestens -1000000000)");
    // The notice shows the text readable.
    EXPECT_EQ(core::Zahlhinweis("Wert", "0.2\x01", "enthält Steuerzeichen"), "Wert 0.2? enthält Steuerzeichen");
}

TEST(NumberGuard, StoredValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(core::PruefeZahl(std::nan(""), zb::Kurs).grund, "ist keine Zahl");
    EXPECT_EQ(core::PruefeZahl(inf, zb::Kurs).grund, "ist zu groß (höchstens 1000000000)");
    EXPECT_EQ(core::PruefeZahl(-inf, zb::Single).grund, "ist zu klein (mindestens -3.40282346638529E+38)");
    EXPECT_EQ(core::PruefeZahl(1e300, zb::Kurs).grund, "ist zu groß (höchstens 1000000000)");
    EXPECT_EQ(*core::PruefeZahl(-2.5, zb::Int16).wert, -2);
    EXPECT_EQ(core::Zahlhinweis("Kurs", "  " + std::string(30, '1') + " ", "ist keine Zahl"),
              "Kurs " + std::string(24, '1') + "... ist keine Zahl");
    // A cut never splits a character.
    EXPECT_EQ(core::Zahlhinweis("T", std::string(23, 'a') + "ää", "x"), "T " + std::string(23, 'a') + "... x");
}

// A take-over of several fields: the taken ones change, the refused ones keep their old value,
// and one notice names every refused field with its old value.
TEST(NumberGuard, FieldsKeepTheirOldValueAndShareOneNotice)
{
    vxtest::Hinweise h;
    std::vector<std::string>& hinweise = h.texte;
    float preis = 100;
    double zeit = 45356.5;
    int16_t minuten = 5;
    int32_t nummer = 7;
    tix::Zahleingabe e;
    EXPECT_FALSE(e.feld("Wert", "1e39", zb::Kurs, preis));
    EXPECT_TRUE(e.feld("Tag", "45357.25", zb::Datum, zeit));
    EXPECT_FALSE(e.feld("Minuten", "70000", zb::Int16, minuten));
    EXPECT_TRUE(e.feld("Nummer", "12.5", zb::Int32, nummer));
    EXPECT_EQ(preis, 100);
    EXPECT_EQ(zeit, 45357.25);
    EXPECT_EQ(minuten, 5);
    EXPECT_EQ(nummer, 12);  // halves to even
    EXPECT_FALSE(e.alleGenommen());
    EXPECT_FALSE(e.melden());
    EXPECT_FALSE(e.melden());
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0],
              "Wert 1e39 ist zu groß (höchstens 1000000000) - der alte Wert 100 bleibt\n"
              "Minuten 70000 ist zu groß (höchstens 32767) - der alte Wert 5 bleibt");
    hinweise.clear();
    EXPECT_TRUE(tix::ZahlFeld("Wert", "99.5", zb::Kurs, preis));
    EXPECT_EQ(preis, 99.5f);
    EXPECT_TRUE(hinweise.empty());
}

}  // namespace

// A typed number as the user means it, from a line or an editable combo box: a decimal comma is
// a point; a whole-number field refuses the fraction so typed; a strict take-over (an order's, a
// position's) also refuses an empty field and any fraction of a count. After a refusal the control
// shows the value in force; after a decimal comma, the number read.
TEST(NumberGuard, TypedFieldsReadTheDecimalCommaAndShowTheValueInForce)
{
    struct Fall {
        const char* text;
        bool ganz, streng;
        bool genommen;
        double wert;          // the target afterwards (7 before)
        const char* gezeigt;  // what the control shows afterwards
        const char* hinweis;  // the notice; empty: none
    };
    const Fall faelle[] = {
        {"3950,5", false, false, true, 3950.5, "3950.5", ""},
        {"1,5", true, false, false, 7, "7", "Feld 1,5 ist keine ganze Zahl - der alte Wert 7 bleibt"},
        {"1.5", true, false, true, 2, "1.5", ""},  // halves to even, as typed numbers always were
        {"1.5", true, true, false, 7, "7", "Feld 1.5 ist keine ganze Zahl - der alte Wert 7 bleibt"},
        {"", false, false, true, 0, "0", ""},  // an emptied field shows the 0 it holds
        {"", false, true, false, 7, "7", "Feld ist leer - der alte Wert 7 bleibt"},
        {"1e40", false, false, false, 7, "7", "Feld 1e40 ist zu groß (höchstens 1000000000) - der alte Wert 7 bleibt"},
        {"NaN", false, true, false, 7, "7", "Feld NaN ist keine Zahl - der alte Wert 7 bleibt"},
        {"2", true, true, true, 2, "2", ""},
    };
    for (const Fall& f : faelle)
        for (const bool kombi : {false, true}) {
            vxtest::Hinweise h;
            QLineEdit zeile;
            QComboBox box;
            box.setEditable(true);
            zeile.setText(QString::fromUtf8(f.text));
            box.setEditText(QString::fromUtf8(f.text));
            const core::Zahlbereich b{-1e9, 1e9, f.ganz};
            double ziel = 7;
            tix::Zahleingabe e(f.streng);
            const bool ok = kombi ? e.feld("Feld", &box, b, ziel) : e.feld("Feld", &zeile, b, ziel);
            EXPECT_EQ(ok, f.genommen) << f.text << kombi;
            EXPECT_EQ(e.melden(), f.genommen) << f.text;
            EXPECT_EQ(ziel, f.wert) << f.text << kombi;
            EXPECT_EQ((kombi ? box.currentText() : zeile.text()).toStdString(), f.gezeigt) << f.text << kombi;
            if (*f.hinweis == 0) {
                EXPECT_TRUE(h.texte.empty()) << f.text;
            } else {
                ASSERT_EQ(h.texte.size(), 1u) << f.text;
                EXPECT_EQ(h.texte[0], f.hinweis);
            }
        }
}

// A number a window keeps as text (a timer's hour): a user's step names a refused one and the
// control shows the hour in force; the timer's own look passes it over silently; a decimal comma
// is taken as the number read.
TEST(NumberGuard, ANumberKeptAsTextIsTakenThroughTheGuard)
{
    const struct {
        const char* text;
        bool mitNotiz;
        const char* ziel;     // afterwards ("9" before)
        const char* gezeigt;  // the control afterwards
        size_t notizen;
    } faelle[] = {
        {"10,5", true, "10.5", "10.5", 0}, {"25", true, "9", "9", 1},    {"NaN", true, "9", "9", 1},
        {"1e400", false, "9", "1e400", 0}, {"17", false, "17", "17", 0}, {"-1e39", false, "9", "-1e39", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        vxtest::Hinweise h;
        QLineEdit feld(QString::fromUtf8(f.text));
        std::string ziel = "9";
        tix::Zahleingabe e;
        tix::ZahltextFeld(f.mitNotiz ? &e : nullptr, "Timerstart ab:", &feld, {0, 24}, ziel);
        e.melden();
        EXPECT_EQ(ziel, f.ziel);
        EXPECT_EQ(feld.text().toStdString(), f.gezeigt);
        EXPECT_EQ(h.texte.size(), f.notizen);
    }
}
