/*
 * Turns a file type's semicolon-separated endings into a file dialog filter, and makes and frees
 * two shared text types.
 */
#include "common/DialogFilters.h"

namespace veltrano {

QString FileType::filter() const
{
    QStringList patterns;
    for (const QString& ext : extensions.split(';', Qt::SkipEmptyParts))
        patterns << (ext.startsWith('.') ? "*" + ext : "*" + ext);
    return name + " (" + patterns.join(' ') + ")";
}

namespace FileTypes {

void _Initialize()
{
    // Only a null pointer is filled, so repeated calls keep the existing objects.
    if (!pTextPlain)
        pTextPlain = new FileType{"text/plain",
            ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.csv;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT", "????"};
    if (!pApplicationText)
        pApplicationText = new FileType{"application/text", ".txt;.1st;.nfo;.readme;readme;.qif", "TEXT", "????"};
}

void release()
{
    delete pTextPlain;
    delete pApplicationText;
    // Nulling the pointers allows a second release and lets _Initialize make the types anew.
    pTextPlain = nullptr;
    pApplicationText = nullptr;
}

} // namespace FileTypes
} // namespace veltrano
