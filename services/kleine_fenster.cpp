#include "services/kleine_fenster.h"

#include "core/form_instance.h"
#include "core/damaged_files.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

namespace {

QLabel* kfHinweis(QWidget* w, const char* text)
{
    auto* l = new QLabel(text, w);
    l->setWordWrap(true);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(l);
    return l;
}

}  // namespace

notizen::notizen(QWidget* parent) : QWidget(parent)
{
    setObjectName("notizen");
    setWindowTitle("Notizen");
    Text1 = new QPlainTextEdit(this);
    Command1 = new QPushButton("&Speichern", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    resize(480, 360);
    std::string text;
    // The user's notes: at most 32767 lines of an edit field's length.
    core::Lesebericht l(kNotizenDatei, std::size_t{32767} * 1026, core::Lesebericht::Einteilung::Zeilen);
    std::string z;
    while (l.Zeile(z))
        if (l.Genommen()) text += z + "\n";
    if (!text.empty()) text.pop_back();
    LeseberichtMelden(l, "Notizen", LeseFolge::ZeilenUebergangen);
    Text1->setPlainText(QString::fromStdString(text));
    connect(Command1, &QPushButton::clicked, this, [this] { Speichern(); });
}

void notizen::Speichern()
{
    const QStringList zeilen = Text1->toPlainText().split('\n');
    core::TextWriter w(kNotizenDatei);
    for (const QString& z : zeilen) w.line(z.toStdString());
    w.commit();
}

void notizen::closeEvent(QCloseEvent* e)
{
    Speichern();
    e->accept();
}

Garbage::Garbage(QWidget* parent) : QWidget(parent)
{
    setObjectName("Garbage");
    setWindowTitle("Dateien aufräumen");
    Label1 = kfHinweis(this, "Es sind keine Dateien zum Aufräumen festgelegt; es wird nichts gelöscht.");
    resize(360, 120);
}

Devisenrechner::Devisenrechner(QWidget* parent) : QWidget(parent)
{
    setObjectName("Devisenrechner");
    setWindowTitle("Devisenrechner");
    Label1 = kfHinweis(this, "Keine Devisenkurse vorhanden.");
    resize(320, 120);
}

notizen* ZeigeNotizen()
{
    QPointer<notizen>& f = FormInstanz<notizen>();
    if (!f) {
        f = new notizen;
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    f->show();
    f->raise();
    f->activateWindow();
    f->Text1->setFocus();
    return f;
}

}  // namespace tix
