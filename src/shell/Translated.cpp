// SPDX-License-Identifier: MIT
#include "Translated.h"

#include <QCoreApplication>

std::string Translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text).toStdString();
}

std::string Filled(std::string_view text, const std::vector<std::string>& values)
{
    std::string filled;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const bool marker = text[k] == '%' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9';
        const auto index = marker ? static_cast<std::size_t>(text[k + 1] - '1') : values.size();
        if (index < values.size()) {
            filled += values[index];
            ++k;
        } else {
            filled += text[k];
        }
    }
    return filled;
}
