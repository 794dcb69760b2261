// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// One line of a message of the core in the window's language. The core writes English and knows
// no Qt, so the line is looked up by its English text; a sentence that carries a path or a value
// is recognised by the words around them, and the values go into the translated sentence, each
// itself translated when it is one of the core's texts (the error named in a failed procedure's
// report) and as it stands otherwise. A line that matches nothing known shows as it is.
QString MessageLineInWindowLanguage(const QString& line);
