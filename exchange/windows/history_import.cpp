/*
 * Imports one or more history files named in a text field, separated by semicolons, and has the
 * minute generator build the intervals from them. The window supplies the steps as functions, and
 * HistoryImportLauf decides which of them run and in what order, without knowing any control.
 */
#include "exchange/windows/history_import.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "exchange/windows/window_once.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "exchange/minute_generator.h"
#include "exchange/progress_picture.h"
#include "exchange/windows/progress_box.h"
#include "exchange/windows/import_logic.h"
#include "exchange/windows/import_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>

#include <vector>

namespace tix {

// The last file decides how the run ends. For A.ASC;B.ASC;C.ASC a missing B.ASC is passed over
// silently; a missing C.ASC gives the notice and leaves the import window open, though A.ASC has
// been imported by then.
void HistoryImportLauf(const std::string& text1, const HistoryImportSchritte& s)
{
    const std::vector<std::string> teile = SemikolonTeile(text1);
    // i + 1 < size() leaves out the last part and, unlike size() - 1, cannot wrap around for an
    // unsigned zero.
    for (size_t i = 0; i + 1 < teile.size(); ++i)
        if (!teile[i].empty() && core::fs::IsFile(teile[i])) s.importiere(teile[i]);
    // Relies on SemikolonTeile giving at least one part, even for an empty text.
    const std::string& letzte = teile.back();
    if (!letzte.empty() && core::fs::IsFile(letzte)) {
        s.importiere(letzte);
        s.schliesseImport();
    } else {
        s.hinweis("Die Datei existiert nicht !");
    }
}

// The progress bar the minute generator draws on.
class HistoryImportFenster::Fortschritt final : public ExportBild {
public:
    using ExportBild::ExportBild;
};

HistoryImportFenster::HistoryImportFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("QVHistory Import");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    text1_ = new QLineEdit(this);
    auto* c1 = new QPushButton("&?", this);
    auto* c2 = new QPushButton("Importieren und Intervalle erzeugen", this);
    auto* c3 = new QPushButton("&X", this);
    picture1_ = new Fortschritt(this);
    label1_ = new QLabel(this);
    g->addWidget(new QLabel("Datei(en):", this), 0, 0);
    g->addWidget(text1_, 0, 1);
    g->addWidget(c1, 0, 2);
    g->addWidget(c2, 1, 0, 1, 2);
    g->addWidget(c3, 1, 2);
    g->addWidget(picture1_, 2, 0, 1, 3);
    g->addWidget(label1_, 3, 0, 1, 3);
    connect(c1, &QPushButton::clicked, this, [this] {
        std::string name;
        DateiDialog("HISTORY-Datei Laden", Basispfad, "ASCII-Dateien|2*.asc", name, 512);
        // An empty name leaves the files already entered in place; a chosen one replaces the whole
        // text.
        if (!name.empty()) text1_->setText(QString::fromStdString(core::Cp1252Upper(name)));
    });
    connect(c2, &QPushButton::clicked, this, [this] { Importieren(); });
    connect(c3, &QPushButton::clicked, this, [this] { close(); });
}

void HistoryImportFenster::Importieren()
{
    HistoryImportSchritte s;
    s.importiere = [this](const std::string& datei) {
        MinutenFenster f;
        // The generator draws on this window's picture and label and gets the window's place and
        // width, read anew for each file.
        f.Picture1 = picture1_;
        f.Label1 = label1_;
        f.Oben = y();
        f.Links = x();
        f.Breite = width();
        minutenimport(datei, f);
    };
    s.schliesseImport = [] {
        // The instance pointer is null when no import window is open, and then there is nothing to
        // close.
        if (auto& f = FormInstanz<ImportFenster>(); f) f->close();
    };
    s.hinweis = [](const std::string& t) { Hinweis(t, 0); };
    HistoryImportLauf(text1_->text().toStdString(), s);
}

void ZeigeHistoryImport()
{
    EinmalZeigen<HistoryImportFenster>().activateWindow();
}

}  // namespace tix
