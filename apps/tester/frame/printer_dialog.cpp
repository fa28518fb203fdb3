// The printer behind the tester's print jobs: lines collected until DruckEnde, then laid out one
// per line in the printer's current font on the system's default printer.
#include "apps/tester/frame/printer_dialog.h"

#include "apps/tester/frame/tester_model.h"
#include "platform/surface/printer_surface.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace trev {

Druckerausgabe::Druckerausgabe(TesterModel& m) : m_(m) {}

Druckerausgabe::~Druckerausgabe() = default;

void Druckerausgabe::zeile(const std::string& text) { zeilen_.push_back(text); }

// Printer and surface are made on the first call of a job and handed out again until ende() drops
// them, so several charts share one document. Without a default printer nothing is made and the
// caller gets null.
platform::surface::Surface* Druckerausgabe::seite()
{
    if (seite_) return seite_.get();
    if (QPrinterInfo::defaultPrinter().isNull()) {
        m_.protokoll("Kein Drucker eingerichtet: der Ausdruck entfällt");
        return nullptr;
    }
    drucker_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    seite_ = std::make_unique<platform::surface::PrinterSurface>(*drucker_);
    return seite_.get();
}

void Druckerausgabe::ende()
{
    if (seite_) {
        // A chart page: the document ends with it.
        if (!seite_->EndDoc()) m_.protokoll("Der Drucker nimmt den Ausdruck nicht an");
        // The surface goes before the printer it was built on; with both gone, the next seite()
        // starts a new document.
        seite_.reset();
        drucker_.reset();
    }
    const std::vector<std::string> zeilen = std::move(zeilen_);
    // A moved-from vector has no defined content, so clear() makes sure the next job starts empty,
    // also after the early returns below.
    zeilen_.clear();
    if (zeilen.empty()) return;
    if (QPrinterInfo::defaultPrinter().isNull()) {
        m_.protokoll("Kein Drucker eingerichtet: der Ausdruck entfällt");
        return;
    }
    QPrinter drucker(QPrinter::HighResolution);
    QPainter p;
    if (!p.begin(&drucker)) {
        m_.protokoll("Der Drucker nimmt den Ausdruck nicht an");
        return;
    }
    // The size is cut to a whole number (10.5 gives 10); 0 or less becomes 10.
    QFont f(QString::fromStdString(m_.drucker.Name), static_cast<int>(m_.drucker.Groesse > 0 ? m_.drucker.Groesse : 10));
    f.setBold(m_.drucker.Fett != 0);
    f.setItalic(m_.drucker.Kursiv != 0);
    p.setFont(f);
    const int hoehe = p.fontMetrics().lineSpacing();
    int y = hoehe;
    for (const auto& z : zeilen) {
        // y is the baseline of the line to draw. With a height of 1000 and a spacing of 100 the
        // baselines run from 100 to 900, nine lines; the tenth, at 1000, opens a new page.
        if (y > p.viewport().height() - hoehe) {
            drucker.newPage();
            y = hoehe;
        }
        p.drawText(0, y, QString::fromStdString(z));
        y += hoehe;
    }
    p.end();
}

}  // namespace trev
