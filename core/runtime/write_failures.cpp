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

}  // namespace

void SetWriteFailureReport(std::function<void(const std::string& path, int fehler)> report)
{
    wfReport() = std::move(report);
}

void ReportWriteFailure(const std::string& path, int fehler)
{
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
