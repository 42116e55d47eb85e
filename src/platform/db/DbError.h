#pragma once
// Failures of the database layer: each is a vb::VbError carrying the number the player's
// handlers know from the original engine, with the description in Portuguese, as the user reads it.
#include "platform/vb/VbError.h"

#include <QString>

namespace db {

enum ErrorNumber : int {
    ErrObjectNotSet = 91,            // a recordset variable that holds nothing
    ErrReserved = 3000,              // any other failure of the engine
    ErrInvalidArgument = 3001,
    ErrNoCurrentIndex = 3019,
    ErrUpdateWithoutEdit = 3020,
    ErrNoCurrentRecord = 3021,
    ErrDuplicateValues = 3022,
    ErrFileNotFound = 3024,
    ErrReadOnly = 3027,
    ErrInvalidPassword = 3031,
    ErrNoTransaction = 3034,
    ErrDiskOrNetwork = 3043,
    ErrInvalidPath = 3044,
    ErrCannotOpenFile = 3051,
    ErrTooFewParameters = 3061,      // a query names a field the tables do not have
    ErrTableNotFound = 3078,
    ErrSyntax = 3075,
    ErrDatabaseExists = 3204,
    ErrLocked = 3218,
    ErrNotSupported = 3251,
    ErrRecordDeleted = 3167,
    ErrItemNotFound = 3265,          // no field of that name
    ErrUnrecognizedFormat = 3343,
    ErrDatabaseInUse = 3356,         // the file is open exclusively elsewhere
    ErrObjectInvalid = 3420,         // the recordset is closed
    ErrCriteriaTypeMismatch = 3464,
    ErrNotAnIndex = 3800,
};

// The error of `number` with the standard description of that number; `name` fills the
// place of the file, table, field or index the description speaks of.
vb::VbError error(int number, const QString& name = QString());

[[noreturn]] void raise(int number, const QString& name = QString());

} // namespace db
