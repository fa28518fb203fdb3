#include "addons/pictures/export_run.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "addons/capture/capture_settings.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/pictures/picture_writer.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_trim.h"

namespace tix {

namespace export_hooks {
std::function<bool(int, QImage&, std::string&, std::string&)> fangen;
std::function<void()> ende;
}  // namespace export_hooks

namespace {

struct Durchgang {
    const char* endung;
    BildFormat format;
    int16_t bit;
};
constexpr Durchgang kDurchgaenge[3] = {{"bmp", BildFormat::Bmp, 1}, {"gif", BildFormat::Gif, 2}, {"jpg", BildFormat::Jpeg, 4}};

}  // namespace

std::vector<int> export_eintraege(bool alle, const std::array<bool, kExportEintraege>& gewaehlt, int16_t& naechster)
{
    std::vector<int> e;
    if (alle) {
        for (int i = 0; i < kExportEintraege; ++i) e.push_back(i);
        return e;
    }
    const int16_t start = naechster;
    do {
        ++naechster;
        if (naechster >= kExportEintraege) naechster = 0;
    } while (!gewaehlt[static_cast<size_t>(naechster)] && naechster != start);
    e.push_back(naechster);
    return e;
}

QImage export_kopfleiste(const QImage& quelle, const CaptureParaSatz& p, const std::string& text)
{
    QImage bild = quelle.convertToFormat(QImage::Format_RGB32);
    QPainter m(&bild);
    const int W = bild.width(), f = p.Rahmenbreite, s = p.Leistenhoehe;
    const auto farbe = [](int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    m.fillRect(QRect(QPoint(f, f), QPoint(W - f - 1, f + s - 1)), farbe(p.Hintergrund));
    QFont schrift(QString::fromStdString(core::Trim(p.Zeichensatz)));
    if (p.Schriftgroesse > 0) schrift.setPointSizeF(p.Schriftgroesse);
    schrift.setBold(p.Fett != 0);
    m.setFont(schrift);
    m.setPen(farbe(p.Textfarbe));
    const QFontMetrics fm(schrift);
    const QString t = QString::fromStdString(text);
    const int h = fm.height();
    m.drawText(W / 2 - fm.horizontalAdvance(t) / 2, f + s / 2 - h / 2 + fm.ascent(), t);
    return bild;
}

QImage export_ausschnitt(const QImage& bild, const CaptureParaSatz& p)
{
    const int w = bild.width() - p.LinksWeg - p.RechtsWeg, h = bild.height() - p.ObenWeg - p.UntenWeg;
    if (w <= 0 || h <= 0 || p.LinksWeg < 0 || p.ObenWeg < 0) return {};
    return bild.copy(p.LinksWeg, p.ObenWeg, w, h);
}

void makeit(const ExportOptionen& o, ExportZustand& z)
{
    if (z.laeuft) return;  // a run waiting in a capture holds the next one back
    z.laeuft = true;
    std::string ordner = o.zielordner;
    if (!ordner.empty() && ordner.back() != '/') ordner += "/";
    const std::vector<int> eintraege = export_eintraege(o.alleAufEinmal, o.gewaehlt, z.NaechsterEintrag);
    const CaptureParaSatz& p = CapturePara;
    std::string letzterTitel;
    for (const Durchgang& d : kDurchgaenge) {
        for (int i : eintraege) {
            if (!o.gewaehlt[static_cast<size_t>(i)]) continue;
            QImage bild;
            std::string fenstertext, titel;
            if (!export_hooks::fangen || !export_hooks::fangen(i, bild, fenstertext, titel)) continue;
            if (bild.isNull()) {
                Padd2("F:makeit " + std::to_string(i) + " kein Bild");
                continue;
            }
            if (i >= 2 && i <= 31) letzterTitel = titel;
            const CaptureSatz& job = CaptureTabelle[static_cast<size_t>(i)];
            std::string basis = job.Basisname;
            if (o.namenBestaetigen) basis = o.namenBestaetigen(basis);
            if ((o.formate & d.bit) == 0) continue;
            // The capture buffer keeps the strip once painted; the crop cuts from it.
            QImage puffer = bild;
            struct Variante {
                int32_t bit;
                std::string prefix;
            };
            for (const Variante& v : {Variante{1, ""}, Variante{2, core::Trim(p.HeaderPrefix)}, Variante{4, core::Trim(p.AusschnittPrefix)}}) {
                if ((job.Varianten & v.bit) != 0) {
                    const std::string name = v.prefix + basis;
                    // An outside name must stay one file in the target folder; an empty one writes nothing.
                    if (!basis.empty() && !core::SafeName(name)) {
                        Padd2("F:makeit " + std::to_string(i) + " Dateiname " + AussenText(name));
                        // a timed run repeats the job: the notice once per name, not per pass
                        if (z.abgelehnt.insert(name).second)
                            HinweisOhneModal("Der Name " + name + " ist kein gültiger Dateiname - das Bild wird nicht gespeichert.");
                    } else if (!basis.empty()) {
                        QImage aus = puffer;
                        if (v.bit == 2) aus = puffer = export_kopfleiste(puffer, p, p.EchterFenstertext != 0 ? fenstertext : letzterTitel);
                        if (v.bit == 4) aus = export_ausschnitt(puffer, p);  // margins leaving nothing: no file
                        if (!aus.isNull()) {
                            const std::string datei = ordner + name + "." + d.endung;
                            const bool ok = bild_schreiben(aus, datei, d.format, d.bit == 4 ? p.JpegQualitaet : int16_t{0});
                            z.log.push_back(ZeitHMS(core::clock::Now()) + " " + datei + (ok ? "" : " fehlgeschlagen"));
                            if (!ok) Padd2("F:makeit " + datei);
                        }
                    }
                }
                if (++z.Exportschritte > 1000) {
                    z.log.clear();
                    z.Exportschritte = 0;
                }
            }
        }
    }
    if (export_hooks::ende) export_hooks::ende();
    z.laeuft = false;
}

}  // namespace tix
