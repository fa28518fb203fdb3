/*
 * Makes and checks salted password hashes kept as one line of text with four parts split at "$".
 * Making and checking derive the key through the same phAbleiten, and the count and salt it needs
 * travel in the stored text, so a changed default count leaves older hashes usable.
 * PasswortPruefen and PasswortHashLesbar both parse with phLesen, so they agree on what is well
 * formed.
 */
#include "core/runtime/password_hash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace core {

namespace {

constexpr const char* phKennung = "pbkdf2-sha256";
constexpr int phSchluessel = 32;

QByteArray phAbleiten(std::string_view passwort, const QByteArray& salz, int iterationen)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                              QByteArray(passwort.data(), qsizetype(passwort.size())), salz,
                                              iterationen, phSchluessel);
}

std::vector<std::string> phTeile(std::string_view s)
{
    // Starts with one empty part, so the list is never empty and "a$$b" gives three parts, the
    // middle one empty.
    std::vector<std::string> teile(1);
    for (char c : s) {
        if (c == '$') teile.emplace_back();
        else teile.back() += c;
    }
    return teile;
}

}  // namespace

// iterationen has to lie in 1 to 10000000, the range phLesen accepts when the text is read back.
std::string PasswortHash(std::string_view passwort, int iterationen)
{
    QByteArray salz(16, '\0');
    QRandomGenerator::system()->generate(salz.begin(), salz.end());
    const QByteArray schluessel = phAbleiten(passwort, salz, iterationen);
    return std::string(phKennung) + "$" + std::to_string(iterationen) + "$" + salz.toHex().toStdString() + "$" +
           schluessel.toHex().toStdString();
}

namespace {

struct phGespeichert {
    int iterationen = 0;
    QByteArray salz, soll;
};

// QByteArray::fromHex skips characters that are not hex digits instead of failing, so damaged text
// has to be refused before it decodes.
bool phHex(const std::string& t)
{
    return !t.empty() && t.size() % 2 == 0 &&
           std::all_of(t.begin(), t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::optional<phGespeichert> phLesen(std::string_view gespeichert)
{
    const auto teile = phTeile(gespeichert);
    if (teile.size() != 4 || teile[0] != phKennung || !phHex(teile[2]) || !phHex(teile[3])) return std::nullopt;
    phGespeichert g;
    try {
        // std::stoi throws both for text without a number and for one beyond int.
        g.iterationen = std::stoi(teile[1]);
    } catch (...) {
        return std::nullopt;
    }
    if (g.iterationen < 1 || g.iterationen > 10000000) return std::nullopt;
    g.salz = QByteArray::fromHex(QByteArray::fromStdString(teile[2]));
    g.soll = QByteArray::fromHex(QByteArray::fromStdString(teile[3]));
    // The comparison in PasswortPruefen indexes phSchluessel bytes of soll, so any other length
    // must end here.
    if (g.salz.isEmpty() || g.soll.size() != phSchluessel) return std::nullopt;
    return g;
}

}  // namespace

bool PasswortHashLesbar(std::string_view gespeichert) { return phLesen(gespeichert).has_value(); }

bool PasswortPruefen(std::string_view passwort, std::string_view gespeichert)
{
    const auto g = phLesen(gespeichert);
    if (!g) return false;
    const QByteArray& soll = g->soll;
    const QByteArray ist = phAbleiten(passwort, g->salz, g->iterationen);
    // Constant time: every byte is compared whatever the first difference.
    unsigned char unterschied = 0;
    for (int i = 0; i < phSchluessel; ++i) unterschied |= static_cast<unsigned char>(ist[i] ^ soll[i]);
    return unterschied == 0;
}

}  // namespace core
