/*
 * Fills the combination dialog from the lists of kombi_logik and hands the edited fields back to
 * it. Laden rebuilds the list of combinations and calls Auswahl, which stores the combination
 * being left, refills the leg lists and shows the newly chosen one. KombiNr is the combination the
 * fields belong to, which during a switch is not yet the one selected in Combo1. Filling the lists
 * fires the same signals as a user's change, so Fuellt holds back the change warning meanwhile.
 * Neu creates a combination, and Historie builds its quotes while drawing progress.
 */
#include "datawindows/combinations/spread_form.h"
#include "core/runtime/number_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "core/boxes.h"
#include "core/runtime/number_text.h"
#include "core/small_settings_files.h"
#include "core/text_helpers.h"
#include "datawindows/combinations/kombi_historie.h"
#include "datawindows/combinations/kombi_logik.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
int16_t nummer(const QComboBox* c) { return EintragNummer(c->currentText().toStdString()); }

// Leaves the box without a selection when n is 0 or no entry carries that number, so a leg that
// has dropped out of the list is not replaced by a neighbour.
void waehleNummer(QComboBox* c, int16_t n)
{
    c->setCurrentIndex(-1);
    for (int i = 0; i < c->count(); ++i)
        if (n != 0 && EintragNummer(c->itemText(i).toStdString()) == n) c->setCurrentIndex(i);
}

}  // namespace

Spread::Spread(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Einstellung der Spreads und Kombinationen"));
    auto* g = new QGridLayout(this);
    Combo1 = new QComboBox(this);
    Combo2 = new QComboBox(this);
    Combo3 = new QComboBox(this);
    Combo4 = new QComboBox(this);
    g->addWidget(new QLabel(QStringLiteral("Kombination:"), this), 0, 0);
    g->addWidget(Combo1, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Wertpapier 1:"), this), 1, 0);
    g->addWidget(Combo2, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Wertpapier 2:"), this), 2, 0);
    g->addWidget(Combo3, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Wertpapier 3:"), this), 3, 0);
    g->addWidget(Combo4, 3, 1, 1, 2);
    Frame2 = new QGroupBox(QStringLiteral("&Multiplikatoren"), this);
    auto* f = new QGridLayout(Frame2);
    Text1 = new QLineEdit(Frame2);
    Text2 = new QLineEdit(Frame2);
    f->addWidget(Text1, 0, 0);
    f->addWidget(Text2, 0, 1);
    // Row i of both arrays belongs to Option1[i], and ArtZeigen uses the same order to find the
    // kind again: 1/1 is 0, 0/1 is 1, 1/0 is 2.
    const char* arten[] = {"Spread 1-2", "Multi 1 * 2", "Divi 1 / 2"};
    const char* faktoren[][2] = {{"1", "1"}, {"0", "1"}, {"1", "0"}};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(arten[i]), Frame2);
        Option1[i] = o;
        f->addWidget(o, 1, i);
        // The lambda copies the whole pointer array, so it stays valid after the constructor
        // returns.
        connect(o, &QRadioButton::clicked, this, [this, faktoren, i] {
            Text1->setText(QString::fromUtf8(faktoren[i][0]));
            Text2->setText(QString::fromUtf8(faktoren[i][1]));
        });
    }
    g->addWidget(Frame2, 4, 0, 1, 3);
    auto* name = new QLabel(QStringLiteral("&Name:"), this);
    g->addWidget(name, 5, 0);
    Text3 = new QLineEdit(this);
    name->setBuddy(Text3);
    g->addWidget(Text3, 5, 1, 1, 2);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    auto* abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    Command4 = new QPushButton(QStringLiteral("&Historische Kurse erzeugen"), this);
    Command5[0] = new QPushButton(QStringLiteral("Neue Kombination automatisch anlegen"), this);
    Command5[1] = new QPushButton(QString::fromUtf8("dito mit Änderungsmöglichkeit"), this);
    Picture1 = new QLabel(this);
    Picture1->setMinimumHeight(14);
    g->addWidget(Command4, 6, 0);
    g->addWidget(Picture1, 6, 1, 1, 2);
    g->addWidget(Command5[0], 7, 0);
    g->addWidget(Command5[1], 7, 1);
    auto* k = new QHBoxLayout;
    k->addWidget(Command1);
    k->addWidget(abbruch);
    k->addWidget(hilfe);
    g->addLayout(k, 8, 0, 1, 3);
    // activated reports only the user's choices. Code that sets Combo1 itself has to call Auswahl
    // afterwards, as Laden and Neu do.
    connect(Combo1, &QComboBox::activated, this, [this](int) { Auswahl(); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int) { spread_geaendert(); });
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this](int) { spread_geaendert(); });
    connect(Combo4, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The factors are offered only for two legs: entry 0 is "SPREAD 1-2", and a later entry is
        // a third leg.
        Frame2->setVisible(i <= 0);
        spread_geaendert();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        spread_merken();
        accept();
    });
    // Cancelling drops only the fields now shown; a combination left earlier through Combo1 has
    // already been stored by Auswahl.
    connect(abbruch, &QPushButton::clicked, this, &Spread::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { Hilfe(16); });
    connect(Command4, &QPushButton::clicked, this, [this] { Historie(); });
    // The button's index becomes the pruefen argument of NeueKombination: 0 adds at once, 1 lets
    // the user change the dialog first.
    for (int16_t i = 0; i < 2; ++i) connect(Command5[i], &QPushButton::clicked, this, [this, i] { Neu(i); });
    Laden();
}

void Spread::Laden()
{
    // With no current combination, the Auswahl call below skips storing; the fields would
    // otherwise be written to the old number while the list is being rebuilt.
    KombiNr = 0;
    Combo1->clear();
    Combo1->addItem(QStringLiteral("NEUE KOMBINATION"));
    for (int16_t k : KombiListe()) Combo1->addItem(q(KombiEintrag(k)));
    Combo1->setCurrentIndex(0);
    Auswahl();
}

void Spread::Auswahl()
{
    Fuellt = 1;
    const bool neu = Combo1->currentIndex() <= 0;
    // A new combination has no record to store into, so OK is disabled and the two creating
    // buttons are shown instead.
    Command1->setEnabled(!neu);
    Command4->setVisible(!neu);
    Picture1->setVisible(!neu);
    Command5[0]->setVisible(neu);
    Command5[1]->setVisible(neu);
    // Has to come before KombiNr changes and the leg lists are cleared, because the fields still
    // show the combination being left.
    if (KombiNr > 0) spread_merken();
    KombiNr = neu ? int16_t{0} : nummer(Combo1);
    for (QComboBox* c : {Combo2, Combo3, Combo4}) c->clear();
    Combo4->addItem(QStringLiteral("SPREAD 1-2"));
    for (int16_t w : KandidatenListe())
        for (QComboBox* c : {Combo2, Combo3, Combo4}) c->addItem(q(KandidatEintrag(w)));
    const KombiFelder f = KombiNr > 0 ? KombiLaden(KombiNr) : KombiFelder{};
    waehleNummer(Combo2, f.bein1);
    waehleNummer(Combo3, f.bein2);
    if (f.bein3) waehleNummer(Combo4, f.bein3);
    else Combo4->setCurrentIndex(0);
    Text3->setText(q(f.name));
    Text1->setText(q(KombiNr > 0 ? f.faktor1 : std::string()));
    Text2->setText(q(KombiNr > 0 ? f.faktor2 : std::string()));
    ArtZeigen();
    Fuellt = 0;
}

void Spread::ArtZeigen()
{
    // The kind whose factors the fields hold is shown chosen; other factors choose none.
    const auto faktor = [](const QLineEdit* t) {
        const core::Zahlpruefung p = core::PruefeZahltext(t->text().toStdString(), core::zahlbereich::Kurs);
        return p ? *p.wert : -1.0;  // no number chooses no kind
    };
    const double f1 = faktor(Text1), f2 = faktor(Text2);
    const int art = f1 == 1 && f2 == 1 ? 0 : f1 == 0 && f2 == 1 ? 1 : f1 == 1 && f2 == 0 ? 2 : -1;
    // An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted while the
    // marks are set; factors such as 2/1 or 0/0 then show none. setChecked sends no clicked
    // signal, so the factor texts stay as they are.
    for (QRadioButton* o : Option1) o->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i) Option1[i]->setChecked(i == art);
    for (QRadioButton* o : Option1) o->setAutoExclusive(true);
}

void Spread::spread_geaendert()
{
    // Any change makes the history worth building again, after Historie has disabled the button.
    Command4->setEnabled(true);
    if (Combo1->currentIndex() > 0 && Fuellt == 0 && Gewarnt == 0) {
        Hinweis("Bei Verändern einer Kombination werden die Laufzeiten nicht automatisch korrigiert ! Wenn notwendig ist es "
                "besser eine NEUE Kombination anzulegen und die alte zu entfernen. Achten Sie auch auf Übereinstimmung der "
                "Minuten-Intervalle",
                0);
        Gewarnt = 1;
    }
}

void Spread::spread_merken()
{
    if (Combo1->currentIndex() < 0 || KombiNr <= 0) return;
    // The qualifier is needed because the member function hides the free function of the same
    // name.
    tix::spread_merken(KombiNr, Felder());
}

KombiFelder Spread::Felder() const
{
    KombiFelder f;
    f.bein1 = nummer(Combo2);
    f.bein2 = nummer(Combo3);
    f.bein3 = nummer(Combo4);
    f.name = Text3->text().toStdString();
    f.faktor1 = Text1->text().toStdString();
    f.faktor2 = Text2->text().toStdString();
    return f;
}

void Spread::Historie()
{
    // machspreadkurs is given the legs but no factors, so the edited ones have to be stored before
    // the run.
    spread_merken();
    const int16_t kombi = KombiNr;
    if (kombi <= 0) return;
    const int w = std::max(Picture1->width(), 1), h = std::max(Picture1->height(), 1);
    machspreadkurs(nummer(Combo2), nummer(Combo3), nummer(Combo4), kombi, [this, w, h](int16_t n, int32_t i, int32_t cap) {
        QPixmap p(w, h);
        p.fill(Qt::white);
        if (n > 0 && cap > 0) {
            QPainter m(&p);
            // Width is the finished share: record 20 of 40 in a 200 pixel label fills 100. The
            // blue grows with the interval number, 190 for the first and 250 for the third.
            m.fillRect(0, 0, static_cast<int>(static_cast<double>(i) * w / cap), h, QColor(0, 0, 160 + 30 * n));
        }
        Picture1->setPixmap(p);
        QApplication::processEvents();
    });
    Command4->setEnabled(false);
}

void Spread::Neu(int16_t index)
{
    const int16_t neu = NeueKombination(Felder(), index);
    Laden();
    if (neu <= 0) return;
    Hinzugefuegt = 1;
    Gewarnt = 1;
    // KombiListe is in number order, so the new combination is expected as the last entry.
    Combo1->setCurrentIndex(Combo1->count() - 1);
    Auswahl();
    Gewarnt = 0;
    if (Frage("Sollen die historischen Kurse gleich erzeugt werden ?") == kAntwortJa) Historie();
}

void Spread::reject()
{
    // The run yields to window messages; the form stays until it has finished.
    if (KombiLaufAktiv()) return;
    QDialog::reject();
}

}  // namespace tix
