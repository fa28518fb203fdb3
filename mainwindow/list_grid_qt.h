// The grid of a list window on a QTableWidget: grid row 0 is the table's horizontal header, grid
// row g its row g - 1; the column format of mainlist_kopf sets the columns ("<" left, ">" right,
// the rest the header, "|" between columns), each sized to its header text.
#pragma once
#include "mainwindow/list_grid.h"

#include <vector>

class QTableWidget;

namespace tix {

class QtListenGitter : public ListenGitter {
public:
    QtListenGitter(QTableWidget* tabelle, int16_t fenster);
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

private:
    QTableWidget* tabelle_;
    int16_t fenster_;
    std::vector<Qt::Alignment> ausrichtung_;
    std::vector<int32_t> werte_;  // per data row
};

}  // namespace tix
