/*
 * Tidies captions and labels as windows come up, through one event filter on the application
 * object. A label's lone "&" becomes a shortcut to the field beside it, or is dropped; this runs
 * when the label is polished and again when its window is shown. Showing also settles the caption
 * and the window's place before controls are widened, because the fitting measures the texts the
 * earlier steps leave behind. A property on the label remembers the text already handled, so
 * repeated runs leave it alone. The functions that return lists change nothing and report what
 * still looks wrong, measured with the same helpers.
 */
#include "core/form_texts.h"

#include "core/form_placement.h"
#include "core/window_group.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace tix {

namespace {

// The property that holds the text a label had when the rule handled it.
constexpr const char* kErledigt = "vx_zugriffstaste";

// Drops a lone "&" and turns a pair into one: "&Kurs" gives "Kurs", "A && B" gives "A & B", and a
// "&" at the very end vanishes. A second pass over the result would also remove the "&" of "A &
// B", so callers must not apply it twice.
QString OhneMarke(const QString& t)
{
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != u'&') {
            r += t[i];
        } else if (i + 1 < t.size() && t[i + 1] == u'&') {
            r += u'&';
            ++i;
        }
    }
    return r;
}

// In rich text a "&" can start an entity, so such labels are kept out of the "&" rule and the
// measuring. For AutoText this asks Qt's own heuristic.
bool IstRichText(const QLabel* l)
{
    return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

bool IstEingabefeld(const QWidget* w)
{
    // A scroll bar is itself a QAbstractSlider, so it must be turned away before the slider test
    // below accepts it.
    if (!w || qobject_cast<const QScrollBar*>(w)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// Searches nested layouts depth first. A widget that is no input field gives null at once: fields
// inside a container widget are not looked for. A null item is allowed, so empty grid cells can be
// passed in.
QWidget* ErstesFeld(QLayoutItem* item)
{
    if (!item) return nullptr;
    if (QWidget* w = item->widget()) return IstEingabefeld(w) ? w : nullptr;
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = ErstesFeld(l->itemAt(i))) return w;
    return nullptr;
}

// The field beside the widget in the layout that holds it (null: not in a layout, or no field).
QWidget* FeldImLayout(QLayout* layout, const QWidget* w, bool& gefunden)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            // Null alone is ambiguous: gefunden separates "found, but no field beside it" from
            // "not in this layout". Without it the search would carry on into later layouts after
            // a hit.
            gefunden = true;
            if (auto* g = qobject_cast<QGridLayout*>(layout)) {
                int r = 0, c = 0, rs = 1, cs = 1;
                g->getItemPosition(i, &r, &c, &rs, &cs);
                // The cell after the label's span comes first, then the one under it: a label at
                // row 2, column 0 that spans two columns looks at (2, 2), then at (3, 0).
                if (QWidget* f = ErstesFeld(g->itemAtPosition(r, c + cs))) return f;
                return ErstesFeld(g->itemAtPosition(r + rs, c));
            }
            if (auto* f = qobject_cast<QFormLayout*>(layout)) {
                int r = 0;
                QFormLayout::ItemRole rolle{};
                f->getItemPosition(i, &r, &rolle);
                // Only a widget in the label column has a partner; one in the field column or
                // across the whole row has none.
                if (rolle == QFormLayout::LabelRole) return ErstesFeld(f->itemAt(r, QFormLayout::FieldRole));
                return nullptr;
            }
            // In the remaining layouts only the directly following item counts, so a spacer in
            // between means no field.
            return i + 1 < layout->count() ? ErstesFeld(layout->itemAt(i + 1)) : nullptr;
        }
        if (QLayout* innen = item->layout()) {
            QWidget* f = FeldImLayout(innen, w, gefunden);
            if (gefunden) return f;
        }
    }
    return nullptr;
}

// Placed by hand: the nearest field right of the label on its row, else right below it.
QWidget* FeldDaneben(const QLabel* l)
{
    const QWidget* eltern = l->parentWidget();
    if (!eltern) return nullptr;
    const QRect g = l->geometry();
    QWidget* best = nullptr;
    int bestAbstand = 0;
    for (QWidget* f : eltern->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!IstEingabefeld(f)) continue;
        const QRect fg = f->geometry();
        // -1 stands for "no match"; a field that passes neither test below is skipped.
        int abstand = -1;
        // The label's vertical centre must fall within the field's height, so a label and a taller
        // field beside it still count as one row.
        const bool zeile = fg.top() <= g.center().y() && g.center().y() <= fg.bottom();
        if (zeile && fg.left() >= g.right() - 2) abstand = fg.left() - g.right();
        const bool darunter = fg.left() < g.right() && fg.right() > g.left() && fg.top() >= g.bottom() - 2;
        // A label 20 pixels high accepts a field up to 40 pixels below it; the floor of 10 still
        // allows 20 for a very flat label.
        if (abstand < 0 && darunter && fg.top() - g.bottom() <= 2 * std::max(g.height(), 10))
            abstand = 1000 + fg.top() - g.bottom();
        // Matches on the row reach 300 pixels and those below start from 1000, so the row wins: a
        // field 250 to the right beats one 5 below, which counts as 1005.
        if (abstand < 0 || (abstand < 1000 && abstand > 300)) continue;
        if (!best || abstand < bestAbstand) {
            best = f;
            bestAbstand = abstand;
        }
    }
    return best;
}

// Uses only the found flag of the search and discards the field. Nested layouts of the parent
// count too.
bool VomLayoutVerwaltet(const QWidget* w)
{
    bool gefunden = false;
    if (const QWidget* e = w->parentWidget()) FeldImLayout(e->layout(), w, gefunden);
    return gefunden;
}

QString KnopfText(const QAbstractButton* b) { return OhneMarke(b->text()); }

// The width a text needs on screen: its advance, or its ink where a last glyph reaches further.
int TextBreite(const QFontMetrics& fm, const QString& text)
{
    int breite = 0;
    for (const QString& zeile : text.split(u'\n'))
        breite = std::max({breite, fm.horizontalAdvance(zeile), fm.boundingRect(zeile).right() + 1});
    return breite;
}

// The size the control's text needs (0: the control has no text that must fit).
QSize Bedarf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // A default QSize is -1 by -1. Callers compare with greater-than, so such a control asks
        // for nothing.
        if (l->text().isEmpty() || IstRichText(l)) return {};
        // A wrapped label can trade width for lines, so it demands only the height its present
        // width leads to.
        if (l->wordWrap()) return {0, l->heightForWidth(l->width())};
        // With a buddy Qt hides the access key mark, so it must not be counted; without one the
        // "&" is drawn and takes room.
        const QString sichtbar = l->buddy() ? OhneMarke(l->text()) : l->text();
        const int rand = 2 * (l->margin() + l->frameWidth()) + std::max(l->indent(), 0);
        const QSize hint = l->sizeHint();
        return {std::max(hint.width(), TextBreite(l->fontMetrics(), sichtbar) + rand), hint.height()};
    }
    // The size hint already includes the indicator; height 0 makes no demand.
    if (auto* b = qobject_cast<const QCheckBox*>(w)) return b->text().isEmpty() ? QSize{} : QSize{b->sizeHint().width(), 0};
    if (auto* b = qobject_cast<const QRadioButton*>(w)) return b->text().isEmpty() ? QSize{} : QSize{b->sizeHint().width(), 0};
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().isEmpty()) return {};
        // The label is drawn inside the frame; the margins beyond it may shrink.
        const int rand = 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 2;
        const int symbol = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        // With a 2 pixel frame, a 16 pixel icon and 50 pixels of text: 50 + (2 * 2 + 2) + (16 + 4)
        // = 76.
        return {TextBreite(b->fontMetrics(), KnopfText(b)) + rand + symbol, 0};
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        const int haken = g->isCheckable() ? g->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, g) + 4 : 0;
        return {g->fontMetrics().horizontalAdvance(OhneMarke(g->title())) + 12 + haken, 0};
    }
    return {};
}

QString Name(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n;
}

QString Text(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

// isVisibleTo answers as if the window itself were shown, so this also works before it appears.
// Controls on a hidden page are left out.
bool Sichtbar(const QWidget* w, const QWidget* fenster) { return w->isVisibleTo(fenster) && w->width() > 0; }

// Moves a rectangle's edge outwards when the parent has room there: inside the parent and no
// other visible child of the parent in the added strip.
bool Platz(const QWidget* w, const QRect& neu)
{
    const QWidget* e = w->parentWidget();
    if (!e || !e->rect().contains(neu)) return false;
    for (const QWidget* s : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (s == w || s->isWindow() || !s->isVisibleTo(e)) continue;
        const QRect sg = s->geometry();
        // A frame the control lies on does not stand in its way.
        if (sg.contains(w->geometry())) continue;
        // A sibling that already overlapped the control before does not block it; only a newly
        // touched one does.
        if (sg.intersects(neu) && !sg.intersects(w->geometry())) return false;
    }
    return true;
}

// Grows a control by hand, width first, then height from the new rectangle. Growth is all or
// nothing: if the full size has no room, that direction stays as it was. A maximum size below the
// need is respected.
void Einpassen(QWidget* w)
{
    const QSize bedarf = Bedarf(w);
    QRect g = w->geometry();
    if (bedarf.width() > g.width() && w->maximumWidth() >= bedarf.width()) {
        QRect neu = g;
        const auto* l = qobject_cast<const QLabel*>(w);
        // A right-aligned label keeps its right edge and grows to the left: left 50, width 60 and
        // a need of 80 give left 109 + 1 - 80 = 30, with the right edge still at 109.
        if (l && (l->alignment() & Qt::AlignRight)) neu.setLeft(g.right() + 1 - bedarf.width());
        else neu.setWidth(bedarf.width());
        if (Platz(w, neu)) g = neu;
    }
    if (bedarf.height() > g.height() && w->maximumHeight() >= bedarf.height()) {
        QRect neu = g;
        neu.setHeight(bedarf.height());
        if (Platz(w, neu)) g = neu;
    }
    if (g != w->geometry()) w->setGeometry(g);
}

// Installed on the application, it sees events before their receivers do. It returns false
// throughout, so normal delivery goes on.
class FormRegeln : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Polish) {
            if (auto* l = qobject_cast<QLabel*>(o)) LabelZugriffstaste(l);
        } else if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // A sub-window of the MDI area is no window in Qt's sense, hence the second test.
            if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) {
                FensterTitelSetzen(w);
                // Before the window is mapped: the window manager stacks it by its owner.
                ModalUeberGruppe(w, Gruppeneigner());
                if (w->isWindow()) FreiVomHauptmenue(w);
                // Must come before the fitting: whether a label gets a buddy or loses its "&"
                // changes the width it needs. It also catches texts set since the label was
                // polished.
                for (QLabel* l : w->findChildren<QLabel*>()) LabelZugriffstaste(l);
                TexteEinpassen(w);
            } else if (qobject_cast<QStackedWidget*>(w->parentWidget())) {
                // A tab page is laid out when the user first turns to it.
                TexteEinpassen(w);
            }
        }
        return false;
    }
};

}  // namespace

// Paints the picture at 64 x 64 for each size and scales it down, so the coordinates are the same
// for 16, 32 and 64 pixels. The bodies are filled after the wicks and cover their middle.
QIcon ProgrammSymbol()
{
    QIcon symbol;
    for (int seite : {16, 32, 64}) {
        QPixmap bild(64, 64);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient grund(0, 0, 0, 64);
        grund.setColorAt(0, QColor(0x00, 0x00, 0x80));
        grund.setColorAt(1, QColor(0x60, 0xa0, 0xe0));
        p.setPen(Qt::NoPen);
        p.setBrush(grund);
        p.drawRoundedRect(2, 2, 60, 60, 8, 8);
        p.setPen(QPen(Qt::white, 2));
        for (const QLine& docht : {QLine(14, 30, 14, 50), QLine(26, 24, 26, 44), QLine(38, 14, 38, 36), QLine(50, 10, 50, 28)})
            p.drawLine(docht);
        p.setPen(Qt::NoPen);
        const QColor gruen(0x30, 0xc0, 0x30), rot(0xe0, 0x30, 0x30);
        p.fillRect(10, 34, 8, 12, gruen);
        p.fillRect(22, 28, 8, 10, rot);
        p.fillRect(34, 18, 8, 14, gruen);
        p.fillRect(46, 13, 8, 11, gruen);
        p.setPen(QPen(QColor(0xff, 0xd0, 0x40), 2.5));
        const QPoint linie[] = {{8, 54}, {20, 46}, {32, 42}, {44, 30}, {56, 20}};
        p.drawPolyline(linie, 5);
        // The painter has to let go of the pixmap before it is read for scaling.
        p.end();
        symbol.addPixmap(bild.scaled(seite, seite, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return symbol;
}

void FormRegelnInstallieren()
{
    static FormRegeln* regeln = nullptr;
    // Without an application object nothing is remembered, so a later call can still install the
    // filter. Once installed, further calls do nothing.
    if (regeln || !qApp) return;
    QApplication::setWindowIcon(ProgrammSymbol());
    regeln = new FormRegeln(qApp);
    qApp->installEventFilter(regeln);
}

// A label that already has a buddy keeps its text, marks included, since Qt interprets them then.
void LabelZugriffstaste(QLabel* label)
{
    if (!label || label->buddy() || !label->text().contains(u'&') || IstRichText(label)) return;
    // A text the rule has already handled keeps its plain "&" (it came from "&&").
    if (label->property(kErledigt).toString() == label->text()) return;
    bool imLayout = false;
    QWidget* feld = label->parentWidget() ? FeldImLayout(label->parentWidget()->layout(), label, imLayout) : nullptr;
    // Geometry decides only for labels placed by hand; one in a layout without a field beside it
    // gets no buddy.
    if (!imLayout) feld = FeldDaneben(label);
    const QString ohne = OhneMarke(label->text());
    // Only a lone "&" before a character is an access key; "&&" is a plain "&" in either case.
    if (feld && ohne.size() < label->text().size() - label->text().count(QStringLiteral("&&"))) label->setBuddy(feld);
    else label->setText(ohne);
    // Stores the text after the change: "A && B" is now "A & B", and without this note the next
    // show would strip its "&" as well.
    label->setProperty(kErledigt, label->text());
}

void FensterTitelSetzen(QWidget* fenster)
{
    if (!fenster) return;
    // A caption has no access key: its "&" (taken over from the form's own texts) is dropped.
    if (const QString titel = fenster->windowTitle(); titel.contains(QLatin1Char('&')))
        fenster->setWindowTitle(OhneMarke(titel));
    if (!fenster->windowTitle().isEmpty()) return;
    // Qt::Popup includes the Window bit, which ordinary windows have too, so it is masked out. The
    // bit left over is also part of the tool, tooltip and splash screen types; these stay without
    // a caption.
    if (fenster->windowFlags() & (Qt::Popup & ~Qt::Window)) return;
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(fenster)) {
        // The frame takes its form's caption; the program's name is only the fallback.
        if (rahmen->widget() && !rahmen->widget()->windowTitle().isEmpty()) {
            rahmen->setWindowTitle(rahmen->widget()->windowTitle());
            return;
        }
    }
    fenster->setWindowTitle(QGuiApplication::applicationDisplayName());
}

void TexteEinpassen(QWidget* fenster)
{
    if (!fenster) return;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!Sichtbar(w, fenster)) continue;
        if (!VomLayoutVerwaltet(w)) {
            Einpassen(w);
            continue;
        }
        // In a layout the control asks for its width; the layout makes the room.
        const int breite = Bedarf(w).width();
        // The minimum is only ever raised, and not beyond the maximum, so a control of fixed width
        // keeps it.
        if (breite > w->width() && breite > w->minimumWidth() && breite <= w->maximumWidth()) w->setMinimumWidth(breite);
    }
}

std::string SichtbarerLabeltext(const QLabel* label)
{
    if (!label) return {};
    const QString t = label->buddy() && !IstRichText(label) ? OhneMarke(label->text()) : label->text();
    return t.toStdString();
}

// Lists each affected label once, at its first hit. "R&D" is reported, "R & D" is not, as a space
// follows the "&".
std::vector<std::string> SichtbareUndZeichen(const QWidget* fenster)
{
    std::vector<std::string> funde;
    if (!fenster) return funde;
    for (const QLabel* l : fenster->findChildren<QLabel*>()) {
        // With a buddy Qt draws the access key underlined and "&&" as "&"; a text the rule
        // handled holds only plain "&"s. Otherwise every "&" before a character shows as it is.
        if (IstRichText(l) || !Sichtbar(l, fenster) || l->buddy() || l->property(kErledigt).toString() == l->text()) continue;
        const QString t = l->text();
        for (qsizetype i = 0; i + 1 < t.size(); ++i)
            if (t[i] == u'&' && (t[i + 1].isLetterOrNumber() || t[i + 1] == u'&')) {
                funde.push_back(Name(l).toStdString() + " '" + t.toStdString() + "'");
                break;
            }
    }
    return funde;
}

// Lists controls whose parent has a layout that does not manage them, so they would not move along
// when the parent is resized.
std::vector<std::string> LoseControls(const QWidget* fenster)
{
    std::vector<std::string> funde;
    if (!fenster) return funde;
    for (const QWidget* w : fenster->findChildren<QWidget*>()) {
        const QWidget* e = w->parentWidget();
        if (!e || !e->layout() || w->isWindow() || !Sichtbar(w, fenster) || VomLayoutVerwaltet(w)) continue;
        // Qt's own parts of a control carry names of their own; a main window's layout places
        // its bars and docks itself.
        if (w->objectName().startsWith(QStringLiteral("qt_")) || e->layout()->menuBar() == w) continue;
        if (qobject_cast<const QMainWindow*>(e)) continue;
        funde.push_back(Name(w).toStdString() + " (" + w->metaObject()->className() + ") liegt lose auf " + Name(e).toStdString());
    }
    return funde;
}

// Uses the same need as the fitting, so after TexteEinpassen it lists what found no room. If both
// directions are short, only the width is given.
std::vector<std::string> UnpassendeTexte(const QWidget* fenster)
{
    std::vector<std::string> funde;
    if (!fenster) return funde;
    for (const QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!Sichtbar(w, fenster)) continue;
        const QSize b = Bedarf(w);
        const bool breit = b.width() > w->width();
        const bool hoch = b.height() > w->height();
        if (!breit && !hoch) continue;
        funde.push_back(Name(w).toStdString() + " '" + Text(w).toStdString() + "' braucht " +
                        std::to_string(breit ? b.width() : b.height()) + ", hat " +
                        std::to_string(breit ? w->width() : w->height()) + (breit ? " (Breite)" : " (Höhe)"));
    }
    return funde;
}

}  // namespace tix
