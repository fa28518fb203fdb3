// The window "Dadezerudi" (up to five): the ten parameter rows, the optimisation with its
// result list, the protocol and the result figures of the last run.
#pragma once
#include <QWidget>
#include <array>
#include <functional>

#include "systems/grid/grid_backtest.h"
#include "systems/grid/grid_load.h"
#include "systems/grid/grid_optimiser.h"

class QComboBox;
class QLineEdit;
class QCheckBox;
class QListWidget;
class QPushButton;
class QLabel;
class QGroupBox;
class QKeyEvent;
class QResizeEvent;
class QCloseEvent;

namespace grid {

// Up to five windows; the flag of a window is -1 while it is open.
extern std::array<int16_t, 6> DadezerudiOffen;

// Draws a run into the window's graph place (empty = only the title line is shown).
using RasterGraph = std::function<void(QWidget* platz, const RasterSatz&, const RasterTabellen&, const Anzeigefenster&,
                                       const std::string& titel, const std::vector<SignalMarke>&)>;
extern RasterGraph rasterGraph;
// The graph's state block for rmoveop.prm (zoom switched off first) and its restore; the graph
// widget lives in the window's area "Pesgo1" (grafik()). Empty: nothing is stored or loaded.
extern std::function<std::string(QWidget* grafik)> grafikZustandHolen;
extern std::function<void(QWidget* grafik, const std::string& zustand)> grafikZustandSetzen;
inline constexpr const char* kGrafikZustandDatei = "rmoveop.prm";
// "Zoom zurück": the graph's zoom off (then the chart is redrawn).
extern std::function<void(QWidget* grafik)> grafikZoomZurueck;
// The chart options of the window whose run rasterGraph is drawing: "+-" (the running result on a
// second axis), "Zoombar", and the graph area. ("&Signale zeigen" decides whether marks are passed.)
struct GrafikOptionen {
  bool plusMinus = false;
  bool zoombar = false;
  QWidget* grafik = nullptr;
};
extern GrafikOptionen grafikOptionen;

class DadezerudiFenster : public QWidget {
public:
  DadezerudiFenster(int16_t nummer, const tix::ChartBereichSatz& bereich, QWidget* parent = nullptr);
  ~DadezerudiFenster() override;
  // The first timer tick: settings, points, display.
  void starten();
  void berechnung();  // "&Berechnung"
  void eindurchgang();
  void ende();        // "Ende": writes the .RMO file and closes
  void aktualisieren();  // "&aktuell": the range up to now, new points only
  void liveTick();       // live mode: an update when the tick ring moved
  void psichern();       // the graph's state into rmoveop.prm
  // the back-test frame: "&Backtest", a run (0 "&1 Lauf", 1 "&Multi-Lauf", 2 "&Detail"), a click
  // on a line of its list, "&Beenden"
  void backtestOeffnen();
  void backtestLauf(int art);
  void backtestKlick(int zeile);
  void backtestBeenden();
  std::vector<std::string>& backtestListe() { return list3Zeilen_; }
  QLineEdit* backtestVon() { return text11_; }
  QLineEdit* backtestBis() { return text12_; }
  // The floating field over a clicked "von", "bis" or "Schritt" label (row, column 0..2).
  void cclick(int zeile, int spalte);
  QLineEdit* text4() { return text4_; }
  QWidget* grafik() { return grafik_; }
  const tix::ChartBereichSatz& bereich() const { return bereich_; }
  RasterSatz& satz() { return satz_; }
  RasterTabellen& tabellen() { return tab_; }
  std::vector<std::string>& protokoll() { return prot_; }
  QComboBox* ergebnisse() { return combo4_; }
  void setzeZeile(int i, const std::string& von, const std::string& bis, const std::string& schritt);
  std::string rmoName() const;
  QWidget* Pesgo1 = nullptr;  // the graph's place

protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  void anordnen();
  void liveAn(bool an);
  RasterGitter gitter() const;
  void parameterausfenster();
  void zeigelauf();
  void zeilenSichtbar();
  int16_t nummer_;
  tix::ChartBereichSatz bereich_, bereichGesichert_;
  BacktestArt backtestArt_ = BacktestArt::EinLauf;
  bool backtestStop_ = false;
  std::vector<std::string> list3Zeilen_;
  QLabel* text4Ziel_ = nullptr;
  bool text4Fuellt_ = false;
  RasterSatz satz_;
  RasterTabellen tab_;
  LadeStand stand_;
  RasterLaufUmgebung lauf_;
  std::vector<std::string> prot_;
  bool abbruch_ = false;
  std::array<QLabel*, kZeilen> lab_{};
  std::array<std::array<QLabel*, 3>, kZeilen> zellen_{};  // von, bis, Schritt
  QComboBox *combo1_, *combo2_, *combo3_, *combo4_, *combo5_;
  QCheckBox *check1_, *check6_, *check7_, *check4_, *signale_, *zoombar_, *plusMinus_;
  QLineEdit *minGewinn_, *maxEinh_, *text4_, *text11_, *text12_;
  int32_t maxEinheiten_ = 10000;  // "Max.Einh." in force
  QPushButton *berechnen_, *stop_, *endeKnopf_, *aktuell_, *real_, *zurueck_, *command21_;
  QListWidget *list2_, *list3_;
  QGroupBox *frame1_, *frame2_, *frame3_, *frame5_;
  QWidget *frame11_, *grafik_;
  QLabel* label8_;
  QLabel *fortschritt_, *titel_;
  class QTimer* timer2_;
};

// Opens window nummer (1..5) for the range (the chart's "Dadezerudi-Heute/1-Tick").
void ZeigeDadezerudi(int16_t nummer, const tix::ChartBereichSatz& bereich);
// Hands the open windows to the chart windows' arrangement (anordnen_hooks).
void RegistriereDadezerudi();

}  // namespace grid
