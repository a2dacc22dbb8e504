// The two file types the open and save dialogs name: "text/plain" and "application/text".
#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {

struct FileType {
    QString name;
    QString extensions; // ";"-separated, as ".txt;.csv"
    QString macType;
    QString macCreator;
    // The dialogs' name filter, as "text/plain (*.txt *.csv)".
    QString filter() const;
};

namespace FileTypes {

inline const FileType* pTextPlain = nullptr;
inline const FileType* pApplicationText = nullptr;

// Makes and registers both types; safe to call again.
void _Initialize();
// Releases them at the end of the program.
void release();

} // namespace FileTypes
} // namespace veltrano
