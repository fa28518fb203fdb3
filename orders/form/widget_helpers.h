// Small helpers the order form's windows share: a Windows colour value as a style sheet
// background, texts at the Qt boundary, blanks cut at both ends.
#pragma once
#include <QColor>
#include <QString>

#include <cstdint>
#include <string>

namespace tix {

inline QColor WindowsFarbe(int32_t w) { return QColor(w & 255, (w >> 8) & 255, (w >> 16) & 255); }

inline QString HintergrundStil(int32_t w)
{
    return QStringLiteral("background-color: rgb(%1,%2,%3);").arg(w & 255).arg((w >> 8) & 255).arg((w >> 16) & 255);
}

inline QString QText(const std::string& t) { return QString::fromStdString(t); }

inline std::string OhneRandBlanks(const std::string& t)
{
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

}  // namespace tix
