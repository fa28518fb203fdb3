// The window "Dadezerudi" (up to five): the ten parameter rows, the optimisation with its
// result list, the protocol and the result figures of the last run.
#pragma once
#include <QWidget>
#include <array>
#include <functional>

#include "systems/grid/grid_load.h"
#include "systems/grid/grid_optimiser.h"

class QComboBox;
class QLineEdit;
class QCheckBox;
class QListWidget;
class QPushButton;
class QLabel;

namespace grid {

// Up to five windows; the flag of a window is -1 while it is open.
extern std::array<int16_t, 6> DadezerudiOffen;

// Draws a run into the window's graph place (empty = only the title line is shown).
using RasterGraph = std::function<void(QWidget* platz, const RasterSatz&, const RasterTabellen&, const Anzeigefenster&,
                                       const std::string& titel, const std::vector<SignalMarke>&)>;
extern RasterGraph rasterGraph;

class DadezerudiFenster : public QWidget {
public:
  DadezerudiFenster(int16_t nummer, const RasterBereich& bereich, QWidget* parent = nullptr);
  ~DadezerudiFenster() override;
  // The first timer tick: settings, points, display.
  void starten();
  void berechnung();  // "&Berechnung"
  void eindurchgang();
  void ende();        // "Ende": writes the .RMO file and closes
  void aktualisieren();  // "&aktuell": the range up to now, new points only
  void liveTick();       // live mode: an update when the tick ring moved
  RasterSatz& satz() { return satz_; }
  RasterTabellen& tabellen() { return tab_; }
  std::vector<std::string>& protokoll() { return prot_; }
  QComboBox* ergebnisse() { return combo4_; }
  void setzeZeile(int i, const std::string& von, const std::string& bis, const std::string& schritt);
  std::string rmoName() const;
  QWidget* Pesgo1 = nullptr;  // the graph's place

private:
  RasterGitter gitter() const;
  void parameterausfenster();
  void zeigelauf();
  void zeilenSichtbar();
  int16_t nummer_;
  RasterBereich bereich_;
  RasterSatz satz_;
  RasterTabellen tab_;
  LadeStand stand_;
  RasterLaufUmgebung lauf_;
  std::vector<std::string> prot_;
  bool abbruch_ = false;
  std::array<QLabel*, kZeilen> lab_{};
  std::array<QLineEdit*, kZeilen> von_{}, bis_{}, schritt_{};
  QComboBox *combo1_, *combo2_, *combo3_, *combo4_, *combo5_;
  QCheckBox *check1_, *check6_, *check7_, *check4_;
  QLineEdit *minGewinn_, *maxEinh_;
  QPushButton *berechnen_, *stop_;
  QListWidget* list2_;
  QLabel *fortschritt_, *titel_;
  class QTimer* timer2_;
};

// Opens window nummer (1..5) for the range (the chart's "Dadezerudi-Heute/1-Tick").
void ZeigeDadezerudi(int16_t nummer, const RasterBereich& bereich);
// Hands the open windows to the chart windows' arrangement (anordnen_hooks).
void RegistriereDadezerudi();

}  // namespace grid
