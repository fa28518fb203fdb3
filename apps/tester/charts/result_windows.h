// The windows that show a backtest, MDI children of the main window: the backtest chart
// `P_Chart`, the zoom window `zoom`, the single-trade view `LPic` and the trade list `PListe`.
// Each draws through ZeichneAlles on a picture of its own (a drawing surface on a QImage).
// `Ergebnisfenster` owns them, is the frame's ChartFenster and closes them in SchliesseErgebnisse.
#pragma once
#include "apps/tester/backtest/backtest_results.h"
#include "apps/tester/charts/chart_drawing.h"
#include "apps/tester/frame/neighbours.h"

#include <QWidget>

#include <functional>
#include <memory>

class QListWidget;
class QMdiArea;
class QPushButton;
class QTimer;

namespace platform::surface {
class ImageSurface;
}

namespace trev {

struct TesterModel;
class ChartMaus;

// A picture control: a drawing surface kept between paints, shown as the widget's picture.
class Bildflaeche : public QWidget {
public:
    explicit Bildflaeche(QWidget* parent = nullptr);
    ~Bildflaeche() override;
    platform::surface::ImageSurface& flaeche() { return *flaeche_; }
    std::function<void(int knopf, float x, float y)> gedrueckt, losgelassen, bewegt;
    std::function<void()> groesse;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    std::unique_ptr<platform::surface::ImageSurface> flaeche_;
};

class P_Chart : public QWidget {
public:
    P_Chart(TesterModel& m, Nachbarn& n, std::function<void()> zoomOeffnen);
    ~P_Chart() override;
    Bildflaeche* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QTimer* Timer1 = nullptr;
    // The same as a paint: a redraw unless windows are being arranged or quotes loaded.
    void neu();
    void zeichne();
    void drucke();
    Bild bild();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TesterModel& m_;
    Nachbarn& n_;
    std::unique_ptr<ChartMaus> maus_;
};

class Zoomfenster : public QWidget {
public:
    Zoomfenster(TesterModel& m, Nachbarn& n, std::function<void()> chartNeu);
    ~Zoomfenster() override;
    Bildflaeche* Picture1 = nullptr;
    QTimer* Timer1 = nullptr;
    void zeichne();
    void drucke();
    void uebernehmen();

private:
    TesterModel& m_;
    Nachbarn& n_;
    std::function<void()> chartNeu_;
    std::array<float, 2> kreuz_{};
    bool kreuzDa_ = false;
    int16_t pfeileVorher_ = 0;
};

class LPic : public QWidget {
public:
    LPic(TesterModel& m, Nachbarn& n);
    ~LPic() override;
    Bildflaeche* Picture1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::string Tag;
    void zeichne();

private:
    TesterModel& m_;
    Nachbarn& n_;
    int32_t erster_ = 0;
};

class PListe : public QWidget, public Listenziel {
public:
    PListe(TesterModel& m, Nachbarn& n, std::function<void(const std::string&)> tradeZeigen);
    ~PListe() override;
    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command5 = nullptr;
    int16_t IsSkinInit = 1;

    void beginnen() override;
    void zeile(const std::string& text) override;
    void fertig() override;
    void setzeZeile(int zeile, const std::string& text) override;
    std::string zeileText(int zeile) const override;
    void bedienbar(bool an) override;

    std::vector<std::string> zeilen() const;
    void drucken();
    void speichern();
    void oeffnen();
    void mischen();

private:
    TesterModel& m_;
    Nachbarn& n_;
};

class Ergebnisfenster : public ChartFenster {
public:
    Ergebnisfenster(TesterModel& m, Nachbarn& n, QMdiArea* mdi);
    ~Ergebnisfenster() override;

    bool offen() const override;
    void zeigen() override;
    void fadenkreuzLoeschen() override;
    void zeichne(int32_t von, int32_t anzahl, int16_t mitErgebnis) override;
    void neu() override;
    void anordnen(int32_t links, int32_t oben, int32_t breite, int32_t hoehe) override;
    void listeAnordnen(int32_t links, int32_t oben, int32_t breite, int32_t hoehe) override;

    P_Chart* chart() const { return chart_; }
    PListe* liste();
    Zoomfenster* zoomfenster() const { return zoom_; }
    LPic* tradebild() const { return lpic_; }
    void oeffneZoom();
    void zeigeTrade(const std::string& zeile);
    // SchliesseErgebnisse(1).
    void schliesse(int16_t modus);

private:
    QWidget* einhaengen(QWidget* w);
    void rahmenZu(QWidget* w);
    // The frame's trade-list target: it opens the list window on the first line written.
    class Listenweg : public Listenziel {
    public:
        explicit Listenweg(Ergebnisfenster& f) : f_(f) {}
        void beginnen() override { f_.liste()->beginnen(); }
        void zeile(const std::string& text) override { f_.liste()->zeile(text); }
        void fertig() override { f_.liste()->fertig(); }
        void setzeZeile(int zeile, const std::string& text) override { f_.liste()->setzeZeile(zeile, text); }
        std::string zeileText(int zeile) const override { return f_.liste_ ? f_.liste_->zeileText(zeile) : std::string(); }
        void bedienbar(bool an) override
        {
            if (f_.liste_) f_.liste_->bedienbar(an);
        }

    private:
        Ergebnisfenster& f_;
    };
    TesterModel& m_;
    Nachbarn& n_;
    Listenweg listenweg_{*this};
    ChartFenster* chartVorher_ = nullptr;
    Listenziel* listeVorher_ = nullptr;
    std::function<void(int16_t)> schliessenVorher_;
    // Context of the windows' destroyed signals: windows closed after this object are not
    // reported to it.
    QObject waechter_;
    QMdiArea* mdi_;
    P_Chart* chart_ = nullptr;
    PListe* liste_ = nullptr;
    Zoomfenster* zoom_ = nullptr;
    LPic* lpic_ = nullptr;
    std::array<int32_t, 4> listenLage_{};
};

}  // namespace trev
