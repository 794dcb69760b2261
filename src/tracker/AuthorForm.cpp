// SPDX-License-Identifier: MIT
#include "AuthorForm.h"

#include <algorithm>

namespace {

bool isBracket(QChar c) { return c == u'[' || c == u']'; }

bool isUserNameCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.' ||
           c == u'-';
}

// The whole of text is a real name, blanks and a user name. The user name, when there is one,
// is all from the last "[" on: a real name has no "]" and blanks are not one.
bool isAuthor(QStringView text)
{
    if (text.endsWith(u']')) {
        const auto open = text.lastIndexOf(u'[');
        if (open < 0)
            return false;
        const auto user = text.sliced(open + 1, text.size() - open - 2);
        if (user.isEmpty() || !std::all_of(user.begin(), user.end(), isUserNameCharacter))
            return false;
        text.truncate(open);
    }
    // Any text without brackets is a real name and the blanks after it (of any kind: the name
    // ends before them).
    return std::none_of(text.begin(), text.end(), isBracket);
}

} // namespace

bool IsWellFormedAuthor(const QString& author)
{
    // The end of the text, or a line feed that ends it.
    return isAuthor(author) || (author.endsWith(u'\n') && isAuthor(QStringView(author).chopped(1)));
}
