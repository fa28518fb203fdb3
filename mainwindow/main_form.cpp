#include "mainwindow/main_form.h"

#include "core/protocol_log.h"
#include "core/protokol.h"

#include "platform/winmsg/bus.h"

#include <QEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

namespace tix {
namespace {
MainForm* mainFormInstance = nullptr;
}

// The main window as the other programs see it on the bus.
struct MainForm::BusWindow : platform::winmsg::Handler {
    explicit BusWindow(MainForm* f) : form(f) {}
    MainForm* form;
    void onActivate() override
    {
        form->raise();
        form->activateWindow();
    }
    void onRestore() override { form->showNormal(); }
    bool onClose() override
    {
        // Closed from the event loop, after the requester has its answer.
        QTimer::singleShot(0, form, &QWidget::close);
        return true;
    }
};

MainForm::MainForm(QWidget* parent) : QMainWindow(parent)
{
    mdi = new QMdiArea(this);
    setCentralWidget(mdi);
    QMenu* m1_0 = menuBar()->addMenu(QStringLiteral("&Datei"));
    m2_11 = m1_0->addAction(QStringLiteral("&Beenden"));
    connect(m2_11, &QAction::triggered, this, &QWidget::close);
    QMenu* m2_0 = menuBar()->addMenu(QStringLiteral("&Anzeige"));
    m2_4 = m2_0->addAction(QStringLiteral("P&rotokoll"));
    connect(m2_4, &QAction::triggered, this, &MainForm::m2_4_Click);
    resize(1024, 720);
    busWindow_ = std::make_unique<BusWindow>(this);
    busHandle_ = platform::winmsg::Bus::instance().registerWindow("", "tixmain", busWindow_.get());
}

MainForm::~MainForm()
{
    if (busHandle_) platform::winmsg::Bus::instance().unregisterWindow(busHandle_);
    if (mainFormInstance == this) mainFormInstance = nullptr;
}

void MainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange && busHandle_)
        platform::winmsg::Bus::instance().setCaption(busHandle_, windowTitle().toStdString());
    QMainWindow::changeEvent(event);
}

void MainForm::m2_4_Click()
{
    ProtokollAn = 1;
    ZeigeProtokoll();
}

MainForm* Hauptfenster() { return mainFormInstance; }
void SetHauptfenster(MainForm* form) { mainFormInstance = form; }

}  // namespace tix
