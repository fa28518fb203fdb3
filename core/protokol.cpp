/*
 * Shows the protocol lists in a window that holds no log lines of its own. A ProtModel sits
 * between each list and its view: the view reads its rows straight from the list, and the list's
 * change calls come back through the model as Qt signals. A list keeps a single observer, so a
 * second model on the same list would take the place of the first. The buttons act on the shared
 * lists and not on the views.
 */
#include "core/protokol.h"

#include "core/form_instance.h"
#include "core/file_helpers.h"
#include "core/protocol_log.h"

#include <QAbstractListModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

// Empty until somebody sets it; calling an empty std::function throws, so VT_Click tests it first.
std::function<std::string()> BistenfoSchreiben;

namespace {

// Mirrors one protocol list for a list view; rows are inserted as the log grows.
class ProtModel : public QAbstractListModel, public ProtListe::Beobachter {
public:
    ProtModel(ProtListe& list, QListView* view, QObject* parent)
        : QAbstractListModel(parent), list_(list), view_(view)
    {
        list_.setBeobachter(this);
    }
    // The lists are static and outlive the window; without this a later log call would notify a
    // destroyed model.
    ~ProtModel() override { list_.setBeobachter(nullptr); }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : list_.count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() >= list_.count()) return {};
        return QString::fromStdString(list_.lines()[static_cast<std::size_t>(index.row())]);
    }

    // The list has already changed when these arrive; the model follows.
    void added(int index) override
    {
        beginInsertRows({}, index, index);
        endInsertRows();
    }
    void changed(int index) override { emit dataChanged(this->index(index), this->index(index)); }
    void cleared() override
    {
        beginResetModel();
        endResetModel();
    }
    void selected(int index) override
    {
        const QModelIndex i = this->index(index);
        view_->setCurrentIndex(i);
        view_->scrollTo(i);
    }

private:
    ProtListe& list_;
    QListView* view_;
};

QListView* protMakeList(QWidget* owner, QVBoxLayout* layout, const QString& title, int k, bool withClear,
                        protokol* window, bool mitVT = false)
{
    auto* box = new QGroupBox(title, owner);
    auto* inner = new QVBoxLayout(box);
    auto* view = new QListView(box);
    // Lets the view use one row's size for the others instead of measuring thousands of rows.
    view->setUniformItemSizes(true);
    view->setModel(new ProtModel(ProtokollListe(k), view, view));
    inner->addWidget(view);
    auto* buttons = new QHBoxLayout;
    if (withClear) {
        auto* clear = new QPushButton(QStringLiteral("&Löschen"), box);
        // Empties the list only: Zeilen1 keeps its old value until Padd's scroll step fails on it
        // and corrects it.
        QObject::connect(clear, &QPushButton::clicked, box, [k] { ProtokollListe(k).clear(); });
        buttons->addWidget(clear);
    }
    auto* save = new QPushButton(QStringLiteral("&-> Datei"), box);
    QObject::connect(save, &QPushButton::clicked, window, [window, k] { window->MachProtlist(k - 1); });
    buttons->addWidget(save);
    if (mitVT) {
        auto* vt = new QPushButton(QStringLiteral("&VT"), box);
        QObject::connect(vt, &QPushButton::clicked, window, [window] { window->VT_Click(); });
        buttons->addWidget(vt);
    }
    buttons->addStretch();
    inner->addLayout(buttons);
    layout->addWidget(box, 1);
    return view;
}


}  // namespace

protokol::protokol(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Protokoll"));
    auto* layout = new QVBoxLayout(this);
    List1 = protMakeList(this, layout, QStringLiteral("Ticks"), 1, true, this);
    List2 = protMakeList(this, layout, QStringLiteral("Programm"), 2, false, this, true);
    List3 = protMakeList(this, layout, QStringLiteral("Last"), 3, false, this);
    resize(640, 720);
}

protokol::~protokol() = default;

void protokol::MachProtlist(int k)
{
    // Without tix:: the name would find this method, which returns nothing, and not the function
    // that writes the file.
    const std::string path = tix::MachProtlist(k);
    ZeigeText(path);
}

void protokol::VT_Click()
{
    if (!BistenfoSchreiben) return;
    ZeigeText(BistenfoSchreiben());
}

protokol* ZeigeProtokoll()
{
    QPointer<protokol>& w = FormInstanz<protokol>();
    // QPointer turns null when the window is deleted, so the next call creates a new one instead
    // of using a dead address.
    if (!w) w = new protokol;
    w->showNormal();
    w->raise();
    w->activateWindow();
    return w;
}

}  // namespace tix
