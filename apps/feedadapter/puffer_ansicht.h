// The buffer viewer "Puffer": one row per security of the adapter's quote buffer, one column per
// field, changed rows selected, a chart of the intake rate and the choice of the security the
// requests trace. puffer.txt keeps the one-line form of each row.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"
#include "apps/feedadapter/hapl_raten.h"

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QScrollBar;
class QTimer;

namespace hapl {


// The viewer's logic without a window, so that it can be driven directly.
class PufferAnsicht {
public:
    explicit PufferAnsicht(Adapter& adapter);

    static std::string r2(float x);
    static std::string r3(float x);
    static std::string r5(float x);
    static std::string r8(float x);
    static int16_t min_i(int16_t a, int16_t b) { return a < b ? a : b; }

    std::string ruferzeile(int16_t k);
    // The same values one text per column, numbers in full (the line cuts them to fit).
    std::vector<std::string> ruferfelder(int16_t k);
    // The column captions for the feed kind (the b.i.s DDE feed shows fewer fields).
    static std::vector<std::string> spalten(int16_t feedart);

    // One refresh of the rows first..first+rows-1; false while the list is held.
    struct Zeile {
        std::string text;                 // the line, as compared and written to puffer.txt
        std::vector<std::string> felder;  // the columns shown
        bool geaendert = false;
    };
    bool aktualisieren(int rows, int first, std::vector<Zeile>& zeilen);
    // Counts a refresh; true at every 21st, when the chart is due.
    bool diagrammFaellig();
    bool Angehalten = false;

    // The bars of the rate chart, newest at the right: x and the rate of that bar.
    struct Balken {
        int32_t x = 0;
        float rate = 0;
    };
    std::vector<Balken> diagramm(const Ratenverlauf& r) const;
    // The read-out under the mouse at chart position (x, y).
    static std::string anzeige(const Ratenverlauf& r, double x, double y);

    // Check2 and Text3: the security whose deliveries are traced.
    void beobachten(bool an, const std::string& text);

    // Writes puffer.txt in the current folder with every security's line.
    void dateiSchreiben();

private:
    static int32_t rv_slot(const Ratenverlauf& r, int32_t i);
    // The security's record; for the b.i.s DDE feed fetched from the library first.
    formats::PufferSatz satz(int16_t k);
    Adapter& adapter_;
    std::vector<std::string> vorher_;
    int16_t zaehler_ = 0;
};

class PufferFenster : public QWidget {
public:
    PufferFenster(Adapter& adapter, const Ratenverlauf* raten = nullptr);
    ~PufferFenster() override;
    // What a timer tick does, callable from outside.
    void aktualisieren();

    PufferAnsicht logik;
    QTreeWidget* list1 = nullptr;  // one column per field
    QCheckBox* check1 = nullptr;  // &Liste anhalten
    QCheckBox* check2 = nullptr;  // 1
    QLineEdit* text3 = nullptr;
    QScrollBar* hscroll1 = nullptr;
    QLabel* label1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void diagrammZeichnen();
    Adapter& adapter_;
    const Ratenverlauf* raten_;
    QFrame* frame1_ = nullptr;
    QLabel* picture1_ = nullptr;
    QTimer* timer1_ = nullptr;
    bool gross_ = false;
    bool spaltenGesetzt_ = false;
};

}  // namespace hapl
