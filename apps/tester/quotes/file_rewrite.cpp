/*
 * Chooses an unused temporary name beside the target for the caller to fill, then either renames
 * it into place or removes it when the object dies uncommitted.
 */
#include "apps/tester/quotes/file_rewrite.h"

#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"

#include <unistd.h>

namespace trev {

namespace {
int fr_zaehler = 0;
}

Umschreibung::Umschreibung(std::string ziel) : ziel_(std::move(ziel))
{
    const auto sep = ziel_.find_last_of("/\\");
    const std::string ordner = sep == std::string::npos ? std::string() : ziel_.substr(0, sep + 1);
    const std::string name = sep == std::string::npos ? ziel_ : ziel_.substr(sep + 1);
    do {
        // The process id separates running programs, the counter separates rewrites within one.
        temp_ = ordner + "~" + name + "." + core::StrTrim(static_cast<int32_t>(::getpid())) + "." +
                core::StrTrim(static_cast<int32_t>(++fr_zaehler)) + ".tmp";
    } while (core::fs::Exists(temp_));
}

Umschreibung::~Umschreibung()
{
    if (!fertig_) core::fs::Remove(temp_);
}

bool Umschreibung::fertig()
{
    // Set before the rename, because both outcomes are settled here and leave the destructor
    // nothing to remove.
    fertig_ = true;
    const bool ok = core::fs::Exists(ziel_) ? core::fs::RenameOver(temp_, ziel_) : core::fs::Rename(temp_, ziel_);
    if (!ok) core::fs::Remove(temp_);
    return ok;
}

}  // namespace trev
