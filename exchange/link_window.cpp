/*
 * Runs link imports from a small dialog that exists at most once at a time. The button and the
 * timer that laden starts for a waiting list both go through importieren, which calls Einlinken
 * with the path in the text field. Einlinken tells a waiting list from a single quote file by the
 * end of the path, hands the files to LinkImport and deletes them afterwards. It reports the
 * current path through a callback, so it does not depend on the dialog.
 */
#include "exchange/link_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/skins.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "exchange/link_import.h"

namespace tix {

namespace {

constexpr std::size_t kLwListeMax = 100;

// The length test comes first because the subtraction after it would wrap round for a text shorter
// than the ending. Letter case counts.
bool lw_endet(const std::string& text, const std::string& ende)
{
    return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

class LinkFenster final : public QDialog {
public:
    LinkFenster()
    {
        setObjectName(QStringLiteral("linken"));
        setWindowTitle(QStringLiteral("LINKEN"));
        setAttribute(Qt::WA_DeleteOnClose);
        text1_ = new QLineEdit(this);
        label1_ = new QLabel(this);
        label1_->setMinimumWidth(320);
        auto* frage = new QPushButton(QStringLiteral("&?"), this);
        einlinken_ = new QPushButton(QStringLiteral("Einlinken"), this);
        auto* abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(text1_, 1);
        zeile->addWidget(frage);
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addWidget(einlinken_);
        knoepfe->addWidget(abbruch);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(zeile);
        layout->addWidget(label1_);
        layout->addLayout(knoepfe);
        timer1_.setInterval(100);
        connect(frage, &QPushButton::clicked, this, [this] {
            std::string name;
            DateiDialog("Linkdatei laden", "", "Kursdateien|*.bi*", name, 0);
            if (!name.empty()) text1_->setText(QString::fromStdString(name));
        });
        connect(einlinken_, &QPushButton::clicked, this, [this] { importieren(); });
        connect(abbruch, &QPushButton::clicked, this, &QDialog::close);
        connect(&timer1_, &QTimer::timeout, this, [this] {
            // Stopped before the import starts: LinkImport pumps events, and a further timeout
            // would begin a second import inside the first.
            timer1_.stop();
            importieren();
            close();
        });
        MachSkin(this, 0);
    }

    // What the window does when it loads: a waiting list is taken at once.
    void laden()
    {
        if (AktienordnerPfad.empty()) return;
        const std::string liste = AktienordnerPfad + "/linkme";
        // As in the link import, DateiDa answers -1 for a file that exists.
        if (DateiDa(liste) == -1) {
            text1_->setText(QString::fromStdString(liste));
            // The timeout comes from the event loop, so the import begins with the window already
            // shown and not inside this call.
            timer1_.start();
        }
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QDialog::resizeEvent(e);
        if (isMaximized()) NichtMaximiert(this);
    }

private:
    void importieren()
    {
        // LinkImport pumps events while it runs, so a click on an enabled button could start
        // another import within this one.
        einlinken_->setEnabled(false);
        core::Step("F:Einlinken ", [&] {
            Einlinken(text1_->text().toStdString(), label1_,
                      [this](const std::string& t) { text1_->setText(QString::fromStdString(t)); });
        });
        einlinken_->setEnabled(true);
    }

    QLineEdit* text1_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* einlinken_ = nullptr;
    QTimer timer1_;
};

QPointer<LinkFenster>& lw_fenster()
{
    // The window deletes itself on close (WA_DeleteOnClose); QPointer then turns null, which is
    // how ZeigLinken knows that it has to create a new one.
    static QPointer<LinkFenster> f;
    return f;
}

}  // namespace

void Einlinken(const std::string& text1, QLabel* anzeige, const std::function<void(const std::string&)>& zeige)
{
    // Without a stock folder nothing could be written, and the file would be deleted unread.
    if (AktienordnerPfad.empty()) {
        Hinweis("Es ist kein Aktienordner geöffnet!", 0);
        return;
    }
    // Only the test uses the upper-case copy, so the path that laden builds, ending in "/linkme",
    // counts as a waiting list while the file is still opened under its own spelling.
    const std::string gross = core::Cp1252Upper(text1);
    if (lw_endet(gross, "\\LINKME") || lw_endet(gross, "/LINKME")) {
        // The waiting list: a path a line, a hundred of them taken; a path with control
        // characters is passed over, and the list is named before it is deleted.
        std::vector<std::string> eintraege;
        {
            core::Lesebericht l(text1, 2 * kLwListeMax * 300, core::Lesebericht::Einteilung::Zeilen);
            for (std::string e; eintraege.size() < kLwListeMax && l.Zeile(e); e.clear())
                if (l.Genommen()) eintraege.push_back(e);
            LeseberichtMelden(l, "Warteliste zum Einlinken", LeseFolge::ZeilenUebergangen);
        }
        killif(text1);
        // Entries that are not imported in this run; they keep their order and form the new list.
        std::vector<std::string> bleiben;
        for (const std::string& e : eintraege) {
            if (e.empty()) continue;
            if (lw_endet(e, ".LNK")) {
                bleiben.push_back(e);
                continue;
            }
            // The callback may be empty; the import itself does not need it.
            if (zeige) zeige(e);
            // One file that fails does not stop the others.
            core::Step("F:Einlinken ", [&] { LinkImport(e, anzeige, 0); });
            killif(e);
        }
        // The list was deleted above, so it exists again only when entries remain. Without this
        // condition an empty list would be left behind, and the next new window would start an
        // import for it.
        if (!bleiben.empty()) core::Step("F:Einlinken ", [&] { core::WriteLines(text1, bleiben); });
        return;
    }
    LinkImport(text1, anzeige, 0);
    goKill(text1);
}

void ZeigLinken()
{
    QPointer<LinkFenster>& f = lw_fenster();
    const bool neu = f.isNull();
    if (neu) f = new LinkFenster;
    f->show();
    f->raise();
    f->activateWindow();
    // Only a new window looks for a waiting list; one that was already open is just brought to the
    // front, with its text field untouched.
    if (neu) f->laden();
}

}  // namespace tix
