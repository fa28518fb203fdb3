// The grid of a list window on a QTableWidget: grid row 0 is the table's horizontal header, grid
// row g its row g - 1; the column format of mainlist_kopf sets the columns ("<" left, ">" right,
// the rest the header, "|" between columns), each sized to its header text.
#pragma once
#include "mainwindow/list_grid.h"

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;
class QTimer;

namespace tix {

class QtListenGitter : public ListenGitter {
public:
    QtListenGitter(QTableWidget* tabelle, int16_t fenster);
    ~QtListenGitter() override;
    QTableWidget* Tabelle() const { return tabelle_; }
    // Columns and headers from a column format; every row keeps its cells up to the new count.
    void SetzeFormat(const std::string& format);
    // n grid rows below the header; the rows' data words follow (new rows 0).
    void SetzeZeilenzahl(int n);

    int16_t Fenster() const override { return fenster_; }
    int Zeilen() const override;
    int Spalten() const override;
    void Neuzeichnen(bool an) override;
    void ZeileEntfernen(int g) override;
    void ZeileEinfuegen(int g, const std::string& text) override;
    void ZeileFaerben(int g, int32_t farbe) override;
    std::string Zelle(int g, int c) const override;
    void SetzeZelle(int g, int c, const std::string& text) override;
    int32_t Zeilenwert(int g) const override;
    void SetzeZeilenwert(int g, int32_t wert) override;
    void AktuelleZelle(int g, int c) override;

    // Cell changes sooner than this after the last picture wait for the next one, which takes
    // them kBildZeilen rows per turn of the event loop (each turn's paint short for the bus).
    static constexpr uint32_t kBildAbstandMs = 40;
    static constexpr int kBildZeilen = 2;
    // Background of cells c1..c2 of row g (colour as 0x00BBGGRR), shown as a cell change.
    void SetzeHintergrund(int g, int c1, int c2, int32_t farbe);
    // Shows every change that waits for the next picture at once.
    void Zeigen();

private:
    struct Aenderung {
        std::optional<std::string> text;
        std::optional<int32_t> hintergrund;
    };
    // A change to cell (g, c): at once when the last picture is old enough, else kept for the
    // next one.
    void aendern(int g, int c, const Aenderung& a);
    void zeigeSchritt();
    void anwenden(int zeile, int c, const Aenderung& a);

    QTableWidget* tabelle_;
    QPointer<QTableWidget> bildTabelle_;  // the same, for the picture timer
    std::unique_ptr<QTimer> bildUhr_;
    std::map<int, std::map<int, Aenderung>> offen_;  // table row -> column -> change for the next picture
    // The picture being painted, taken whole from offen_ when it starts: changes meanwhile wait
    // for the next one, so rows changing all the time are not painted again within one picture.
    std::map<int, std::map<int, Aenderung>> bild_;
    uint32_t letztesBild_ = 0;
    bool bildGezeigt_ = false;  // letztesBild_ holds a time
    int16_t fenster_;
    std::vector<Qt::Alignment> ausrichtung_;
    std::vector<int32_t> werte_;  // per data row
};

}  // namespace tix
