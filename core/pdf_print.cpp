#include "core/pdf_print.h"

#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/write_failures.h"

#include <QPrinter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace tix {

namespace {

constexpr int kDateiEA = 57;

// Qt's PDF output ends a complete document with "%%EOF"; a document cut by a failing write does
// not. The file is flushed to the disk before it replaces the target.
bool pdVollstaendig(const std::string& pfad)
{
    std::string gefunden;
    const int fd = core::fs::Open(pfad, O_RDONLY, gefunden);
    if (fd < 0) return false;
    char ende[64];
    const off_t groesse = ::lseek(fd, 0, SEEK_END);
    const off_t von = std::max<off_t>(0, groesse - static_cast<off_t>(sizeof ende));
    const ssize_t n = groesse > 0 ? ::pread(fd, ende, static_cast<size_t>(groesse - von), von) : 0;
    const bool fest = ::fsync(fd) == 0;
    ::close(fd);
    return fest && n > 0 && std::string_view(ende, static_cast<size_t>(n)).find("%%EOF") != std::string_view::npos;
}

// The reason of the last file call that failed, or a plain file error when it gives none.
int pdGrund()
{
    const int fehler = core::fs::LastError();
    return fehler != 0 ? fehler : kDateiEA;
}

}  // namespace

PdfDruck::PdfDruck(QPrinter& drucker) : drucker_(drucker)
{
    if (drucker.outputFormat() != QPrinter::PdfFormat || drucker.outputFileName().isEmpty()) return;
    ziel_ = drucker.outputFileName().toStdString();
    // A file there must open for writing (not locked, not read-only), as a replacing writer's
    // would; the temporary file's folder tells the rest.
    if (!core::fs::Exists(ziel_) || core::fs::CanWrite(ziel_)) temp_ = core::fs::CreateTemp(ziel_);
    if (!temp_.empty()) {
        drucker.setOutputFileName(QString::fromStdString(temp_));
        return;
    }
    const int fehler = pdGrund();
    bereit_ = false;
    // A name no file can have (it ends in "/"): a print begun anyway opens on nothing, where an
    // empty name would send it to the system's printer.
    drucker.setOutputFileName(QString::fromStdString(ziel_ + ".~/"));
    core::fs::ReportWriteFailure(core::fs::Resolve(ziel_), fehler);
}

PdfDruck::~PdfDruck()
{
    if (!temp_.empty()) core::fs::Remove(temp_);
    if (!ziel_.empty() && drucker_.printerState() != QPrinter::Active) drucker_.setOutputFileName(QString::fromStdString(ziel_));
}

bool PdfDruck::Abschliessen(bool gedruckt)
{
    if (ziel_.empty()) return gedruckt;
    if (!bereit_) return false;
    bereit_ = false;
    const std::string temp = std::exchange(temp_, std::string());
    int fehler = 0;
    if (!gedruckt || !pdVollstaendig(temp)) fehler = kDateiEA;
    else if (!core::fs::RenameOver(temp, ziel_)) fehler = pdGrund();
    if (fehler == 0) return true;
    core::fs::Remove(temp);
    core::fs::ReportWriteFailure(core::fs::Resolve(ziel_), fehler);
    return false;
}

}  // namespace tix
