#include "apps/feedadapter/wpk_anzeige.h"

#include "core/number_fields.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace hapl {

bool WpkAnzeige::abfragen(std::string& neu)
{
    if (!adapter_.bibliothek) return false;
    std::string key = adapter_.bibliothek->stowpk(0);
    const auto p = key.find('\0');
    if (p != std::string::npos) key.resize(p);
    if (key == letzter_) return false;
    letzter_ = key;
    neu = key;
    return true;
}

std::vector<std::string> WpkAnzeige::doppelteRaus(std::vector<std::string> liste)
{
    // Each distinct key once; the old pass dropped the last key and added an empty first line.
    std::sort(liste.begin(), liste.end());
    liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
    return liste;
}

void WpkAnzeige::schreiben(const std::vector<std::string>& liste)
{
    std::string text;
    for (const auto& k : liste) text += k + "\r\n";
    core::fs::ReplaceFile("wpk.dat", text);
}

WpkFenster::WpkFenster(Adapter& adapter) : logik(adapter)
{
    setWindowTitle("WPK-Anzeige");
    auto* lay = new QGridLayout(this);
    list1 = new QListWidget(this);
    list1->setSortingEnabled(true);
    text1 = new QLineEdit("100", this);
    check1 = new QCheckBox("An/Aus", this);
    check1->setChecked(true);
    auto* command1 = new QPushButton("Doppelte raus", this);
    auto* command2 = new QPushButton("-> wpk.dat", this);
    lay->addWidget(list1, 0, 0, 1, 4);
    lay->addWidget(text1, 1, 0);
    lay->addWidget(check1, 1, 1);
    lay->addWidget(command1, 1, 2);
    lay->addWidget(command2, 1, 3);
    timer1 = new QTimer(this);
    timer1->setInterval(intervall());
    connect(timer1, &QTimer::timeout, this, [this] { tick(); });
    connect(check1, &QCheckBox::clicked, this, [this](bool an) {
        timer1->setInterval(intervall());
        if (an) timer1->start();
        else timer1->stop();
    });
    connect(command1, &QPushButton::clicked, this, [this] { setzeListe(WpkAnzeige::doppelteRaus(liste())); });
    connect(command2, &QPushButton::clicked, this, [this] {
        // A file that cannot be written must not stop the adapter.
        core::IgnoreErrors([&] { WpkAnzeige::schreiben(liste()); });
    });
    timer1->start();
}

int WpkFenster::intervall()
{
    if (!tix::ZahlFeld("Intervall [ms]", text1->text().toStdString(), core::Zahlbereich{1, 600000, true}, intervall_))
        text1->setText(QString::fromStdString(core::StrTrim(intervall_)));
    return intervall_;
}

void WpkFenster::tick()
{
    std::string neu;
    if (logik.abfragen(neu)) list1->addItem(QString::fromStdString(core::Cp1252ToUtf8(neu)));
}

std::vector<std::string> WpkFenster::liste() const
{
    std::vector<std::string> l;
    for (int i = 0; i < list1->count(); ++i) l.push_back(core::Utf8ToCp1252(list1->item(i)->text().toStdString()));
    return l;
}

void WpkFenster::setzeListe(const std::vector<std::string>& l)
{
    list1->clear();
    for (const auto& k : l) list1->addItem(QString::fromStdString(core::Cp1252ToUtf8(k)));
}

}  // namespace hapl
