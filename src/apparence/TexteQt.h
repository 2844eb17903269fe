#pragma once
// The windows' texts are QString, the engine's UTF-8 std::string: one conversion each way.
#include <QString>

#include <string>

namespace orvane {

inline QString TexteQt(const std::string& texte)
{
    return QString::fromStdString(texte);
}

inline std::string TexteStd(const QString& texte)
{
    return texte.toStdString();
}

} // namespace orvane
