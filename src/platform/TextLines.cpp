#include "platform/TextLines.h"

#include <QFile>

namespace veltrano {

bool readTextLines(const QString& path, std::vector<std::string>& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    bool failed = file.error() != QFileDevice::NoError;
    file.close();
    if (failed)
        return false;
    std::string line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

} // namespace veltrano
