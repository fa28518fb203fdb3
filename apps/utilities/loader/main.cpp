// qvloader, the update loader: started in the main program's folder, it checks the update
// script qvloader.dat against qvloader.sha256, asks, closes the main program and runs the script.
// It ends with 0 when it ran the script or found no update, 1 when an update was left undone.
#include "apps/utilities/loader/update_loader.h"
#include "apps/utilities/meldung.h"
#include "apps/utilities/warte_live.h"
#include "core/form_placement.h"
#include "core/application.h"
#include "core/qt_translations.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// The copy's progress: red over yellow.
class Balken : public QWidget {
public:
    using QWidget::QWidget;
    double anteil = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 0));
        p.fillRect(QRect(0, 0, static_cast<int>(width() * anteil), height()), QColor(255, 0, 0));
    }
};

QLabel* zeile(QWidget* w, int y, int h)
{
    auto* l = new QLabel(w);
    l->setGeometry(0, y, w->width(), h);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

}  // namespace

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    app.setApplicationName("qvloader");
    tix::DeutscheQtTexte(app);

    // 3885 x 915 twips at 15 twips a pixel.
    QWidget w;
    w.setWindowTitle("QVLOADER");
    w.setFixedSize(259, 61);
    w.setObjectName("lader");
    w.setStyleSheet("#lader { background: #ffc080 } #lader > QLabel { font-weight: bold }");
    auto* phase = zeile(&w, 6, 22);
    auto* status = zeile(&w, 30, 19);
    auto* balken = new Balken(&w);
    balken->setGeometry(0, 48, w.width(), 10);
    tix::center(&w);
    w.show();

    util::LoaderAnzeige anzeige;
    anzeige.phase = [&](const std::string& t) {
        phase->setText(QString::fromStdString(t));
        phase->repaint();
    };
    anzeige.status = [&](const std::string& t) {
        status->setText(QString::fromStdString(t));
        status->repaint();
    };
    anzeige.fortschritt = [&](double a) {
        balken->anteil = a;
        balken->repaint();
    };
    anzeige.meldung = [&](const std::string& t) { util::Meldung(&w, "qvloader", QString::fromStdString(t)); };
    anzeige.pause = util::WarteLive;
    util::Updatelader lader({}, anzeige);
    int code = 0;
    QTimer::singleShot(100, [&] {
        code = util::Updatelader::Beendigungscode(lader.Lauf());
        QCoreApplication::quit();
    });
    app.exec();
    return code;
}
