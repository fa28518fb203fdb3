#include "exchange/windows/self_extract.h"

#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"

#include <algorithm>

namespace tix {

namespace {

// The archive is cut off behind the stub by its line count, so the stub ends in "exit" before
// the shell could read a byte of it.
constexpr const char* kKopfText =
    "#!/bin/sh\n"
    "# VELTRAX/32 Export: entpackt die angehaengten Kursdateien in den aktuellen Ordner.\n"
    "# Aufruf: sh export.exe\n"
    "if ! command -v lha >/dev/null 2>&1; then\n"
    "  echo \"Zum Entpacken fehlt lha (Paket jlha-utils: sudo apt-get install jlha-utils).\" >&2\n"
    "  exit 1\n"
    "fi\n"
    "ordner=$(mktemp -d) || exit 1\n"
    "tail -n +@ZEILE@ \"$0\" > \"$ordner/export.lzh\" && lha xf \"$ordner/export.lzh\"\n"
    "rc=$?\n"
    "rm -rf \"$ordner\"\n"
    "exit $rc\n";

std::string kopfBauen()
{
    std::string k = kKopfText;
    const auto zeilen = std::count(k.begin(), k.end(), '\n');
    const std::string marke = "@ZEILE@";
    k.replace(k.find(marke), marke.size(), std::to_string(zeilen + 1));
    return k;
}

}  // namespace

const std::string& SelbstentpackerKopf()
{
    static const std::string kopf = kopfBauen();
    return kopf;
}

std::string SchreibeSelbstentpacker(const std::string& archiv, const std::string& ziel)
{
    const auto bytes = core::fs::ReadBytes(archiv);
    if (!bytes || bytes->empty())
        return "Die Datei " + archiv + " gibt es nicht ! " + ziel + " wurde nicht erstellt.";
    try {
        core::fs::ReplaceFile(ziel, SelbstentpackerKopf() + *bytes);
    } catch (const core::RuntimeError& e) {
        return "Die Datei " + ziel + " kann nicht geschrieben werden (" + e.text() + ").";
    }
    return {};
}

}  // namespace tix
