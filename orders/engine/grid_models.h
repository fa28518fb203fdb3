// The three grids of the order form as table models: modules, orders and executions. Row r
// shows record r + 1 (column 0 "Nr" holds its number); the columns follow the user's column
// codes, plus one empty column at the end. Cells hold the texts built when a row was last drawn,
// so a record change shows once it was marked (Geaendert -1) and the refresh pass redrew it.
// Status cells carry the status colour as a Windows value in FarbRolle, which the view paints
// (the engine stays on QtCore).
#pragma once
#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <vector>

namespace tix {

class Trader;

class GridModell : public QAbstractTableModel {
public:
    // The raw Windows colour value of a cell (red + 256 green + 65536 blue), -1 = none.
    static constexpr int FarbRolle = Qt::UserRole + 1;

    explicit GridModell(Trader& trader);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column set: the list of codes, the codes 1..40, their number plus 1, widths 0..41 in
    // twips, and the grid's present column count (the one written to the column file).
    std::string Spaltenliste;
    std::vector<std::string> Spaltencodes;
    int16_t Spaltenzahl = 1;
    std::vector<int16_t> Spaltenbreiten;
    int16_t SpaltenAnzahl = 0;

    // Clears codes and widths.
    void leereSpalten();
    // Splits Spaltenliste into the codes.
    void teileSpalten();
    // The view reports a width changed by dragging.
    void setzeBreite(int spalte, int16_t twips);

    // Rebuilds the header and every row.
    void fuellen();
    // Redraws the row of record m (1-based).
    void zeichneZeile(int32_t m);
    // The texts of row m, column 0 first; empty when there is no such row.
    std::vector<std::string> zellen(int32_t m) const;
    // Row m as the row builders give it: the cells joined by tabs.
    std::string zeilentext(int32_t m) const;
    int32_t farbe(int32_t m, int spalte) const;
    std::string kopfText(int spalte) const;
    // The grid column holding code, 0 = none (the first one).
    int spalteVon(int code) const;
    void setzeFarbe(int32_t m, int spalte, int32_t farbe);

protected:
    struct Zeile {
        std::vector<std::string> texte;
        std::vector<int32_t> farben;
    };
    virtual std::string kopf(int code) const = 0;
    virtual std::string zelle(int32_t m, int code) const = 0;
    virtual int32_t anzahl() const = 0;
    virtual void merkeSonderspalten() {}
    virtual void faerben(int32_t m) { (void)m; }
    // After a row was redrawn in place (not at a fill).
    virtual void nachZeichnen(int32_t m) { (void)m; }
    // A row that cannot be replaced in place, as the grid of each table handles it.
    virtual void neueZeile(int32_t m, Zeile zeile);
    int code(int spalte) const;
    Zeile baueZeile(int32_t m) const;
    void setzeZeile(int32_t m, Zeile zeile);

    Trader& t_;
    std::vector<std::string> kopf_;
    std::vector<Zeile> zeilen_;
};

class ModulGrid final : public GridModell {
public:
    using GridModell::GridModell;
    int AktivSpalte = 0;
    int KonSpalte = 0;
    int ChildCtSpalte = 0;
    int StatusSpalten[3] = {0, 0, 0};

protected:
    std::string kopf(int code) const override;
    std::string zelle(int32_t m, int code) const override;
    int32_t anzahl() const override;
    void merkeSonderspalten() override;
    void faerben(int32_t m) override;
    void neueZeile(int32_t m, Zeile zeile) override;
};

class OrderGrid final : public GridModell {
public:
    using GridModell::GridModell;
    int StatusSpalten[3] = {0, 0, 0};

protected:
    std::string kopf(int code) const override;
    std::string zelle(int32_t m, int code) const override;
    int32_t anzahl() const override;
    void merkeSonderspalten() override;
    void faerben(int32_t m) override;
    void nachZeichnen(int32_t m) override;
};

class ExecGrid final : public GridModell {
public:
    using GridModell::GridModell;

protected:
    std::string kopf(int code) const override;
    std::string zelle(int32_t m, int code) const override;
    int32_t anzahl() const override;
};

}  // namespace tix
