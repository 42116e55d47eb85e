#pragma once
// INI files as the original platform reads and writes them: "[section]" headers and
// "key=value" lines, section names and keys compared without letter case, blanks around
// keys and values ignored, a value in matching quotes given without them. The first
// matching section and key count. Files are read as UTF-8, or in the Windows code page
// 1252 when they are not valid UTF-8; a write keeps the file's encoding (UTF-8 for a new
// file, and for a code-page file only when the new value has no bytes in the code page).
#include <QString>

namespace sys {

// The value of key in section of the file, at most maxLength characters; "" when the
// file, the section or the key is absent. (The platform's profile-reading call.)
QString readProfileString(const QString& iniPath, const QString& section, const QString& key,
                          int maxLength = 254);

// Writes key=value into section of the file, replacing the key's line when the key is
// there, adding the key at the end of the section, or the section at the end of the file.
// Creates the file and its folder when they are absent. False when it cannot be written,
// or when a name or the value would break the file's structure (a line break in any of
// them, "=" in the key, "]" in the section, an empty key or section).
bool writeProfileString(const QString& iniPath, const QString& section, const QString& key,
                        const QString& value);

// LeIni: the key's value with trailing blanks removed, "" when absent or empty. Values
// longer than 254 characters come back cut to 254, as through the original's buffer.
QString LeIni(const QString& iniPath, const QString& section, const QString& key);

} // namespace sys
