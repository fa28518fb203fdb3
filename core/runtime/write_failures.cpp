#include "core/runtime/write_failures.h"

#include <utility>

namespace core::fs {
namespace {

std::function<void(const std::string&, int)>& wfReport()
{
    static std::function<void(const std::string&, int)> report;
    return report;
}

bool wfLaeuft = false;
unsigned long wfGescheitert = 0;

}  // namespace

void SetWriteFailureReport(std::function<void(const std::string& path, int fehler)> report)
{
    wfReport() = std::move(report);
}

WriteWatch::WriteWatch() : start_(wfGescheitert) {}

bool WriteWatch::Failed() const { return wfGescheitert != start_; }

void ReportWriteFailure(const std::string& path, int fehler)
{
    ++wfGescheitert;
    if (!wfReport() || wfLaeuft) return;
    wfLaeuft = true;
    struct Ende {
        ~Ende() { wfLaeuft = false; }
    } ende;
    // The writer raises its own error after this; a failing notice must not replace it.
    try {
        wfReport()(path, fehler);
    } catch (...) {
    }
}

}  // namespace core::fs
