#pragma once

#include <QString>

#include <string>
#include <string_view>

// The boundary between the core's ISO 8859-1 bytes and Qt's QString.
inline QString L1(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string ToL1(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Bytes that come from the system (paths, environment variables) in its own encoding.
QString SystemText(std::string_view bytes);

// True when every character of the text fits in ISO 8859-1, so it reaches a data file unchanged.
bool IsLatin1(const QString &text);
