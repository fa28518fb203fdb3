/*
 * Lets the user pick the securities that carry the market depth flag. The list is built from the
 * security table as text lines that begin with the table index, and this number is the only link
 * back from a row to its security. The button hands all rows with their selection to
 * mt_uebernehmen, which sets or clears the flag and then calls mt_liste and md_schalten. Closing
 * the dialog in another way changes nothing.
 */
#include "addons/dialogs/depth_editor.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/form_instance.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "realtime/feed_link.h"
#include "realtime/market_depth.h"

namespace tix {

std::vector<std::string> mt_zeilen()
{
    std::vector<std::string> z;
    // Securities are counted from 1. The second condition guards against a count larger than the
    // table.
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<size_t>(i) < WPTabelle.size(); ++i) {
        // The ticker table may be shorter than the security table; the ticker is then left empty.
        const std::string ticker = static_cast<size_t>(i) < WPTicker.size() ? WPTicker[static_cast<size_t>(i)] : std::string();
        z.push_back(std::to_string(i) + " " + ticker + " " + WPFeld(WPTabelle[static_cast<size_t>(i)].Bezeichnung, 20));
    }
    return z;
}

// The two vectors belong together row by row; a row without an entry in gewaehlt counts as not
// selected. If a security is listed twice, the later row decides.
void mt_uebernehmen(const std::vector<std::string>& zeilen, const std::vector<bool>& gewaehlt)
{
    std::vector<bool> gelistet(WPTabelle.size(), false);
    for (size_t r = 0; r < zeilen.size(); ++r) {
        const int32_t wp = core::CLng(ValVorn(zeilen[r]));
        if (wp < 1 || static_cast<size_t>(wp) >= WPTabelle.size()) continue;
        int32_t& o = WPTabelle[static_cast<size_t>(wp)].Optionen;
        // Only this one bit is touched, so the other options of the security survive.
        if (r < gewaehlt.size() && gewaehlt[r]) o |= kMarkttiefeFlag;
        else o &= ~kMarkttiefeFlag;
        gelistet[static_cast<size_t>(wp)] = true;
    }
    // Securities that no row named lose the flag too, so an empty list switches it off for all of
    // them.
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<size_t>(i) < WPTabelle.size(); ++i)
        if (!gelistet[static_cast<size_t>(i)]) WPTabelle[static_cast<size_t>(i)].Optionen &= ~kMarkttiefeFlag;
    // Runs after all flags are final. The two calls are separate steps, so an error in the first
    // does not hold back the second.
    core::Quiet([] { mt_liste(); });
    core::Quiet([] { md_schalten(); });
}

MTiefeEdit::MTiefeEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName("MTiefeEdit");
    setWindowTitle("Markttiefe Editor");
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    List1 = new QListWidget(Frame1);
    // Must be set before the rows are selected below, since in single selection each new row would
    // deselect the one before.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Label1 = new QLabel(Frame1);
    Command1 = new QPushButton("&übernehmen", Frame1);
    auto* innen = new QVBoxLayout(Frame1);
    innen->addWidget(List1);
    innen->addWidget(Label1);
    innen->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    const auto zeilen = mt_zeilen();
    for (const std::string& z : zeilen) {
        auto* item = new QListWidgetItem(QString::fromStdString(z), List1);
        const int32_t wp = core::CLng(ValVorn(z));
        // The index needs no check because mt_zeilen only produces numbers inside the table.
        item->setSelected((WPTabelle[static_cast<size_t>(wp)].Optionen & kMarkttiefeFlag) != 0);
    }
    // The signal is connected only afterwards, so the selections made above are counted here once.
    zaehlen();
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { zaehlen(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void MTiefeEdit::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(Frame1);
}

void MTiefeEdit::zaehlen()
{
    Label1->setText(QString::fromStdString("Selektiert:" + core::Str(static_cast<int32_t>(List1->selectedItems().size()))));
}

void MTiefeEdit::Command1_Click()
{
    std::vector<std::string> zeilen;
    std::vector<bool> gewaehlt;
    for (int r = 0; r < List1->count(); ++r) {
        zeilen.push_back(List1->item(r)->text().toStdString());
        gewaehlt.push_back(List1->item(r)->isSelected());
    }
    mt_uebernehmen(zeilen, gewaehlt);
    zaehlen();
    // Comes last, because the dialog deletes itself on closing.
    close();
}

void ZeigeMTiefeEdit()
{
    QPointer<MTiefeEdit>& f = FormInstanz<MTiefeEdit>();
    // The pointer is null after a close, so a new dialog is built that reads the flags afresh.
    if (!f) f = new MTiefeEdit;
    Showup(f);
    // Shown modally (while another modal window is open) it may be closed, and so deleted, by now.
    if (f) f->activateWindow();
}

}  // namespace tix
