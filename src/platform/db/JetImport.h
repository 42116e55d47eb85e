#pragma once
// Reading an Access file (Jet 3, Jet 4 or ACE) into a database of the engine: every
// table with all its columns and rows, and the file's indexes under their own names, so
// that seeks and index order behave as they did in the file. Values keep their kinds:
// Null stays apart from the empty text, Yes/No is -1 or 0, a date is the file's count of
// days since 1899-12-30, text columns compare without letter case, binary and OLE
// fields keep their bytes and memos are read whole.
//
// The file comes from outside and may be damaged or crafted, and the reader (libmdb) is
// not made for such files: it can loop, exhaust memory or read outside its buffers. So
// the file is read in a process of its own (the program trovoimport, started afresh) under
// a limit of memory and time, which writes the tables into a private temporary database;
// that database, read-only, is the copy. Everything the reader hands back is checked against the page it lies on; a file whose rows or
// objects cannot all be read is refused, never opened with data missing.
#include "Database.h"

#include <QString>
#include <memory>

namespace db {

// The file's tables, read-only, with the file's format. Raises 3343 when the file cannot
// be read whole as an Access file: its description says why.
std::unique_ptr<Database> importAccessFile(const QString& path);

// The import's program: beside this program's file (the installed player's folder, and the
// build's, where the player is built beside it), else the one of the build tree.
QString importProgram();

// The main of the import's program (trovoimport, installed beside the player), which
// importAccessFile() starts to read the file: see childMain().
[[noreturn]] void importProgramMain(int argc, char** argv);

} // namespace db
