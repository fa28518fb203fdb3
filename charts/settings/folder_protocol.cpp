/*
 * Lets the user pick or create a folder, and shows chart rows in a grid window. The picker passes
 * data through two globals: it opens on OrdnerStart and leaves its answer in OrdnerWahl. The grid
 * window is a single form, created when first needed and reached through the paint_hooks
 * functions, so RegistriereChartprotokoll has to run before painting can fill it. Tabbed text rows
 * become cells in ProtokollZellen, and the first row serves as the header.
 */
#include "charts/settings/folder_protocol.h"

#include "charts/rendering/data_exports.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/paths.h"
#include "core/main_window_face.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace tix {

std::string OrdnerStart;
std::string OrdnerWahl;

bool NeuerOrdner(const std::string& pfad, const std::string& name, std::string& fehler)
{
    // Emptied first, so that after a success no message from an earlier call is left in the
    // caller's string.
    fehler.clear();
    // The name is checked before it is joined to the path, because a separator or an absolute name
    // could lead out of pfad.
    if (!core::SafeName(name)) {
        fehler = "Ungültiger Ordnername: " + name;
        return false;
    }
    std::error_code ec;
    const std::filesystem::path ziel = std::filesystem::path(pfad) / name;
    // If exists itself fails it returns false, and the attempt below then reports the reason
    // through ec.
    if (std::filesystem::exists(ziel, ec)) {
        fehler = "Der Ordner " + ziel.string() + " existiert bereits";
        return false;
    }
    // Creates just the last level; pfad itself must already exist, otherwise this fails with a
    // message.
    if (!std::filesystem::create_directory(ziel, ec)) {
        fehler = "Der Ordner " + ziel.string() + " konnte nicht angelegt werden: " + ec.message();
        return false;
    }
    return true;
}

void ZeigeOrdnerwahl()
{
    QDialog d(HauptfensterWidget());
    d.setObjectName("folderselect");
    d.setWindowTitle("Ordner-Auswahl");
    auto* l = new QVBoxLayout(&d);
    auto* laufwerke = new QComboBox;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady()) laufwerke->addItem(s.rootPath());
    l->addWidget(laufwerke);
    auto* modell = new QFileSystemModel(&d);
    // Folders only: files never show up in the tree.
    modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modell->setRootPath("/");
    auto* ordner = new QTreeView;
    ordner->setModel(modell);
    // Column 0 holds the name; the model's further columns are hidden.
    for (int c = 1; c < modell->columnCount(); ++c) ordner->hideColumn(c);
    ordner->header()->hide();
    l->addWidget(ordner, 1);
    std::string offen = OrdnerStart.empty() ? Arbeitsordner : OrdnerStart;
    // The path is remembered before the model is asked for it. If the model has no index for it,
    // the tree ends up without a current row and markiert falls back to offen. The lambdas here
    // hold references to locals, which works because exec below returns before those locals go.
    const auto oeffne = [&](const std::string& pfad) {
        offen = pfad;
        const QModelIndex i = modell->index(QString::fromStdString(pfad));
        ordner->setCurrentIndex(i);
        ordner->scrollTo(i);
        ordner->expand(i);
    };
    oeffne(offen);
    // textActivated comes only from a user's choice, and also when the same drive is chosen again,
    // which leads back to its root.
    QObject::connect(laufwerke, &QComboBox::textActivated, &d, [&](const QString& t) { oeffne(t.toStdString()); });
    auto* zeile = new QHBoxLayout;
    auto* text1 = new QLineEdit;
    auto* neu = new QPushButton("Neuer Ordner");
    zeile->addWidget(text1, 1);
    zeile->addWidget(neu);
    l->addLayout(zeile);
    const auto markiert = [&] {
        const QModelIndex i = ordner->currentIndex();
        return i.isValid() ? modell->filePath(i).toStdString() : offen;
    };
    QObject::connect(neu, &QPushButton::clicked, &d, [&] {
        std::string fehler;
        const std::string pfad = markiert();
        if (!NeuerOrdner(pfad, text1->text().toStdString(), fehler)) Hinweis(fehler, 0);
        // Reopens the parent after success and failure alike, so the new folder appears beneath it
        // while the parent stays the marked one.
        oeffne(pfad);
    });
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton("&OK");
    auto* abbruch = new QPushButton("&Abbruch");
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    l->addLayout(knoepfe);
    // Cleared before the dialog runs: Escape, the close box and "&Abbruch" then all leave the
    // empty text, and just the OK button writes a path.
    OrdnerWahl.clear();
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        OrdnerWahl = markiert();
        d.accept();
    });
    QObject::connect(abbruch, &QPushButton::clicked, &d, [&] { d.reject(); });
    d.resize(420, 480);
    d.exec();
}

// Every row yields the same number of cells, so callers may index without checking. With spalten =
// 3, "a\tb" gives "a", "b" and "". With spalten = 1 it gives "a", and the rest is dropped. A count
// of zero or less gives one empty cell list per row.
std::vector<std::vector<std::string>> ProtokollZellen(int16_t spalten, const std::vector<std::string>& zeilen)
{
    std::vector<std::vector<std::string>> r;
    const std::size_t n = spalten > 0 ? static_cast<std::size_t>(spalten) : 0;
    for (const std::string& z : zeilen) {
        std::vector<std::string> zellen;
        std::size_t a = 0;
        while (zellen.size() < n) {
            const std::size_t e = z.find('\t', a);
            if (a <= z.size()) zellen.push_back(z.substr(a, e == std::string::npos ? std::string::npos : e - a));
            else zellen.emplace_back();
            // size + 1 marks the row as used up. It differs from size, which is a valid empty cell
            // after a trailing tab; substr would throw for a start beyond size.
            a = e == std::string::npos ? z.size() + 1 : e + 1;
        }
        r.push_back(std::move(zellen));
    }
    return r;
}

namespace {

// Frame1 (the capture button and the file name) above the grid Fx.
class ChartprotokollForm : public QWidget {
public:
    // Qt::Window gives the form a frame of its own although the main window is its parent and
    // deletes it.
    ChartprotokollForm() : QWidget(HauptfensterWidget(), Qt::Window)
    {
        setObjectName("chartprotokoll");
        setWindowTitle("Chartprotokoll");
        auto* l = new QVBoxLayout(this);
        auto* frame1 = new QHBoxLayout;
        auto* fangen = new QPushButton("Fangen  Aktivieren");
        auto* text1 = new QLineEdit(QString::fromStdString(ChartProtokollDatei));
        frame1->addWidget(fangen);
        frame1->addWidget(text1, 1);
        l->addLayout(frame1);
        fx = new QTableWidget;
        fx->setObjectName("Fx");
        fx->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(fx, 1);
        connect(fangen, &QPushButton::clicked, this, [] { ChartProtokollAn = -1; });
        // Each keystroke goes straight into the global file name; there is no button to confirm
        // it.
        connect(text1, &QLineEdit::textChanged, this, [](const QString& t) { ChartProtokollDatei = t.toStdString(); });
        resize(640, 420);
    }
    void leeren()
    {
        // clear removes items and headers but keeps the dimensions, hence the two counts set to 0
        // afterwards.
        fx->clear();
        fx->setRowCount(0);
        fx->setColumnCount(0);
    }
    void fuellen(int16_t spalten, const std::vector<std::string>& zeilen)
    {
        const auto zellen = ProtokollZellen(spalten, zeilen);
        fx->setUpdatesEnabled(false);
        fx->setColumnCount(spalten);
        // One row fewer than the input, as row 0 becomes the header: 4 rows give 3 data rows. The
        // empty case is split off because size() - 1 would wrap around.
        fx->setRowCount(zellen.empty() ? 0 : static_cast<int>(zellen.size() - 1));
        // The header row stays fixed above the data.
        for (std::size_t r = 0; r < zellen.size(); ++r)
            for (int c = 0; c < spalten; ++c) {
                const QString t = QString::fromStdString(zellen[r][static_cast<std::size_t>(c)]);
                if (r == 0) fx->setHorizontalHeaderItem(c, new QTableWidgetItem(t));
                else fx->setItem(static_cast<int>(r - 1), c, new QTableWidgetItem(t));
            }
        fx->setUpdatesEnabled(true);
    }
    QTableWidget* fx = nullptr;
};

// Closing merely hides the form, so its grid is kept. QPointer turns null if the parent deletes
// the form, and protokollForm then builds a new one.
QPointer<ChartprotokollForm> protokoll;

ChartprotokollForm& protokollForm()
{
    if (!protokoll) protokoll = new ChartprotokollForm;
    return *protokoll;
}

}  // namespace

void ZeigeChartprotokoll()
{
    ChartprotokollForm& f = protokollForm();
    f.show();
    f.raise();
    f.activateWindow();
}

void RegistriereChartprotokoll()
{
    // Clearing and filling create the form if necessary but do not show it; that is left to the
    // second hook.
    paint_hooks::chartprotokoll_leeren = [] { protokollForm().leeren(); };
    paint_hooks::chartprotokoll_zeigen = [] { ZeigeChartprotokoll(); };
    paint_hooks::chartprotokoll_fuellen = [](int16_t spalten, const std::vector<std::string>& zeilen) {
        protokollForm().fuellen(spalten, zeilen);
    };
}

}  // namespace tix
