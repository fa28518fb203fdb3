/*
 * Decodes both UTF-8 texts to QString and tests the window text either for containing the search
 * text or, past its leading blanks, for beginning with it.
 */
#include "caption_match.h"

#include <QString>

namespace platform::winmsg {

bool captionMatches(int mode, std::string_view windowText, std::string_view searchText)
{
    const QString text = QString::fromUtf8(windowText.data(), qsizetype(windowText.size()));
    const QString search = QString::fromUtf8(searchText.data(), qsizetype(searchText.size()));
    if (mode == kFindContainsAnyCase) return text.contains(search, Qt::CaseInsensitive);
    // Only U+0020 is skipped, and only in the window text, so a search text that itself begins
    // with a blank cannot match here.
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ') ++start;
    const QStringView rest = QStringView(text).mid(start);
    const bool anyCase = mode == kFindPrefixAnyCase || mode == kFindKindPrefixAnyCase;
    return rest.startsWith(search, anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

}  // namespace platform::winmsg
